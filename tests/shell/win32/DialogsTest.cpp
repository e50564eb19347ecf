// The dialog forms driven through their controls: modal results of every button, Enter and Esc
// pressed on the keyboard, the picture chooser's reported picture, the difficulty ranges, the skin
// list, the name and score table, the splash that ignores clicks and Esc, the solution's
// proportions. Modal loops are answered by posted calls, real button messages or keys pressed from
// a timer, so nothing waits for a person.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/Streams.h"
#include "classlib/win32/WindowHandle.h"
#include "data/Project.h"
#include "shell/DialogAbout.h"
#include "shell/DialogDifficulty.h"
#include "shell/DialogHighScore.h"
#include "shell/DialogPicture.h"
#include "shell/DialogProgress.h"
#include "shell/DialogSkin.h"
#include "shell/DialogSolution.h"
#include "shell/DialogVictory.h"
#include "shell/FormShellDialogs.h"
#include "shell/ShellPlatform.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/SystemInput.h"
#include "tests/support/win32/TimedSteps.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

// Runs `step` from the modal loop of the form shown next.
void WhenShown(std::function<void()> step) { Application().PostCall(std::move(step)); }

// Sets the format before the size, then writes the same value into every pixel row by row through
// ScanLine, so any pixel read back later (the middle of a cell, the corner of a preview) has that
// one value.
void FillBitmap(TBitmap& bitmap, int width, int height, uint32_t pixel) {
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.ScanLine(y)[x] = pixel;
}

// Every pixel has the same value and only the size differs, so the chooser tests tell pictures
// apart by the width and height of the preview alone, such as 40 wide for the first and 50 high
// for the third.
std::vector<uint8_t> JpegBytes(int width, int height) {
    return mosaro::testing::JpegOf(width, height, [](int, int) { return 0xFF3060C0u; });
}

// A filled 24-bit bitmap saved to memory; the skin tests rely on its width and height surviving
// the round trip, since the thumbnails are checked by size.
std::vector<uint8_t> BmpBytes(int width, int height) {
    TBitmap bitmap;
    FillBitmap(bitmap, width, height, 0xFF20A040);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.TakeData();
}

// `make` builds the form and hands back the button through the reference, so the posted click
// reaches a button of the very form that ShowModal then runs; `result` is the modal result that
// button must give.
struct ButtonCase {
    const char* name;
    std::function<std::unique_ptr<TForm>(TButton*&)> make;
    int result;
};

TEST(DialogsTest, EveryButtonClosesItsDialogWithItsResult) {
    const std::vector<ButtonCase> cases = {
        {"win OK", [](TButton*& b) { auto f = std::make_unique<TfrmWin>(); b = f->btnOk; return f; }, 1},
        {"play again", [](TButton*& b) { auto f = std::make_unique<TfrmPlayAgain>(); b = f->btnTrayAgain; return f; }, 1},
        {"stop playing", [](TButton*& b) { auto f = std::make_unique<TfrmPlayAgain>(); b = f->btnStop; return f; }, 2},
        {"next picture", [](TButton*& b) { auto f = std::make_unique<TfrmNextBitmap>(); b = f->btnPlayNext; return f; }, 1},
        {"current picture", [](TButton*& b) { auto f = std::make_unique<TfrmNextBitmap>(); b = f->btnPlayCurrent; return f; }, 6},
        {"stop sequence", [](TButton*& b) { auto f = std::make_unique<TfrmNextBitmap>(); b = f->btnStop; return f; }, 2},
        {"score OK", [](TButton*& b) { auto f = std::make_unique<TfmHighScore>(); b = f->btnOk; return f; }, 1},
        {"name OK", [](TButton*& b) { auto f = std::make_unique<TfmBestTopTen>(); b = f->btnOk; return f; }, 1},
        {"difficulty OK", [](TButton*& b) { auto f = std::make_unique<TfrmDifficulty>(); b = f->Button1; return f; }, 1},
        {"difficulty cancel", [](TButton*& b) { auto f = std::make_unique<TfrmDifficulty>(); b = f->Button2; return f; }, 2},
        {"skin OK", [](TButton*& b) { auto f = std::make_unique<TfrmSelectSkin>(); b = f->btnOk; return f; }, 1},
        {"skin cancel", [](TButton*& b) { auto f = std::make_unique<TfrmSelectSkin>(); b = f->btnCancel; return f; }, 2},
    };
    // Each case builds a fresh form. The lambda below captures `button` by value, so it has to be
    // posted after `make` has filled it in, not before.
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        TButton* button = nullptr;
        auto form = c.make(button);
        // The platform's own button: a click message sent to its window.
        WhenShown([button] { SendMessageW(ControlHandle(*button), BM_CLICK, 0, 0); });
        // ShowModal returns once the posted click has set the form's modal result, and that value
        // is compared with the case's.
        EXPECT_EQ(form->ShowModal(), c.result);
        // Closing through a button also hides the form, not only ends its loop.
        EXPECT_FALSE(form->Visible());
    }
}

TEST(DialogsTest, EnterInTheNextBitmapDialogPlaysTheNextBitmap) {
    TfrmNextBitmap next;
    // Enter pressed in the dialog's window (the key reaches the form through the focused control).
    // Without a default button the dialog is closed another way, so a failure never hangs.
    WhenShown([&next] {
        // When the posted call runs, the keyboard focus is on the control the shown dialog
        // focused, so the key takes the route a real keystroke would.
        SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
        // If Enter set no result, mrCancel ends the loop, and the expectation of 1 then fails with
        // a wrong value.
        if (next.ModalResult() == mrNone) next.SetModalResult(mrCancel);
    });
    // 1 is also the result of btnPlayNext in the button table, so Enter acts as that button.
    EXPECT_EQ(next.ShowModal(), 1);
}

// One row per dialog: how to build it and the result each of the two keys must give.
struct KeyCase {
    const char* name;
    std::function<std::unique_ptr<TForm>()> make;
    int enter, escape;  // the modal results of the two keys
};

// A factory that matches KeyCase::make for forms that need no setup before they are shown.
template <class Form>
std::unique_ptr<TForm> Make() {
    return std::make_unique<Form>();
}

// The about form is set up before it is shown. With an empty picture it takes its text layout (see
// AboutWithoutPictureShowsTextAndOkCloses), and both of its keys are expected to give mrCancel.
std::unique_ptr<TForm> AboutText() {
    auto about = std::make_unique<TfrmAbout>();
    about->SetUpAbout({});
    return about;
}

// True when `wnd` is the window itself or any descendant of it; a null `wnd` (nothing focused)
// gives false.
bool Within(HWND window, HWND wnd) { return wnd && (wnd == window || IsChild(window, wnd)); }

// Enter presses a dialog's default button and Esc its cancel button, wherever the dialog put the
// keyboard (the difficulty's list, the score table, the name's edit box); afterwards the keyboard
// is back with the window the dialog came from.
TEST(DialogsTest, EnterAndEscPressTheDefaultAndTheCancelButtonAndTheKeyboardGoesBack) {
    // Shown and made active first, so that each case can check that activation and focus come back
    // to it after the dialog closes.
    TForm game;  // stands for the game's window
    game.SetBounds(10, 10, 400, 300);
    game.Show();
    Application().ProcessMessages();
    // Activation arrives through messages, so the loop pumps until it has happened rather than
    // checking once.
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == ControlHandle(game); }));
    const std::vector<KeyCase> cases = {
        {"win", Make<TfrmWin>, 1, 1},
        {"play again", Make<TfrmPlayAgain>, 1, 2},
        {"next picture", Make<TfrmNextBitmap>, 1, 2},
        {"high scores", Make<TfmHighScore>, 1, 1},
        {"name", Make<TfmBestTopTen>, 1, 1},
        {"difficulty", Make<TfrmDifficulty>, 1, 2},
        {"skin", Make<TfrmSelectSkin>, 1, 2},
        {"picture", Make<TfrmChooseBitmap>, 1, 1},
        {"about", AboutText, mrCancel, mrCancel},
    };
    // Nine dialogs times two keys gives eighteen modal runs, each on a newly built form, so a
    // result left by the previous key cannot carry over.
    for (const KeyCase& c : cases)
        for (const WORD key : {WORD{VK_RETURN}, WORD{VK_ESCAPE}}) {
            SCOPED_TRACE(std::string(c.name) + (key == VK_RETURN ? " Enter" : " Esc"));
            std::unique_ptr<TForm> form = c.make();
            bool focusInDialog = false;
            // A key that presses nothing leaves the dialog open: it is then closed with a result
            // no button has.
            TTimedSteps steps(400, [&] { form->SetModalResult(99); });
            // The step reports false while the dialog is not yet visible and active, so the key is
            // sent only once the dialog owns the keyboard. Focus is recorded before the key, to
            // show where the dialog put it.
            steps.Start({[&] {
                if (!form->Visible() || GetActiveWindow() != ControlHandle(*form)) return false;
                focusInDialog = Within(ControlHandle(*form), GetFocus());
                // The key goes in as system input to whatever window is active, not as a message
                // to one control.
                Key(key, false);
                Key(key, true);
                return true;
            }});
            const int result = form->ShowModal();
            // Stopped as soon as the loop ends, so the fallback, which captures `form` by
            // reference, cannot fire after this iteration's form is destroyed.
            steps.Stop();
            // 99 is neither result of any case, so a key that pressed nothing fails the result
            // check below instead of passing.
            EXPECT_TRUE(focusInDialog);
            EXPECT_EQ(result, key == VK_RETURN ? c.enter : c.escape);
            // Activation returns through messages, so the loop pumps until the game window is
            // active again, and the focus must then lie inside it.
            EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == ControlHandle(game); }));
            EXPECT_TRUE(Within(ControlHandle(game), GetFocus()));
        }
}

// Enter in an open drop-down list chooses its line and closes the list; the dialog stays open.
TEST(DialogsTest, EnterInAnOpenListChoosesTheLineAndLeavesTheDialogOpen) {
    TfrmDifficulty form;
    int result = mrNone;
    bool stillOpen = false;
    TTimedSteps steps(400, [&] { form.SetModalResult(99); });
    // Two steps in order: the first chooses in the open list, and the second presses Enter again
    // only after the list has closed.
    steps.Start({
        [&] {
            if (!form.Visible() || GetActiveWindow() != ControlHandle(form)) return false;
            // The list is opened first, so the Enter that follows goes to the list rather than to
            // the dialog's default button.
            SendMessageW(ControlHandle(*form.ComboBox1), CB_SHOWDROPDOWN, TRUE, 0);
            // Down moves one line. The range expected at the end (25 to 50, the second line) shows
            // that the list opened on the first line.
            Key(VK_DOWN, false);
            Key(VK_DOWN, true);
            Key(VK_RETURN, false);
            Key(VK_RETURN, true);
            return true;
        },
        [&] {
            // Still dropped down means the first Enter has not yet been handled, so the step
            // waits.
            if (SendMessageW(ControlHandle(*form.ComboBox1), CB_GETDROPPEDSTATE, 0, 0)) return false;
            // Recorded before the second Enter: the list's Enter must have left the dialog open
            // with no result set.
            stillOpen = form.Visible() && form.ModalResult() == mrNone;
            Key(VK_RETURN, false);
            Key(VK_RETURN, true);
            return true;
        },
    });
    result = form.ShowModal();
    steps.Stop();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 1);
    // The line chosen in the list: the second, 25 to 50 pieces.
    EXPECT_EQ(form.NumPiecesMin, 25);
    EXPECT_EQ(form.NumPiecesMax, 50);
}

TEST(DialogsTest, CaptionsAndTexts) {
    TfrmPlayAgain again;
    EXPECT_EQ(again.Caption(), "Play");
    EXPECT_EQ(again.Lbl1->Caption(), "Play Again ?");
    EXPECT_EQ(again.btnTrayAgain->Caption(), "Play Again");
    TfrmNextBitmap next;
    EXPECT_EQ(next.Caption(), "Next Bitmap");
    EXPECT_EQ(next.Lbl1->Caption(), "Continue With Next Bitmap ?");
    EXPECT_EQ(next.btnPlayCurrent->Caption(), "Play Current Bitmap");
    TfrmProgressInfo progress;
    EXPECT_EQ(progress.Caption(), "Creating Pieces Data...");
    EXPECT_EQ(progress.Lbl1->Caption(), "Building ...");
    TfrmWin win;
    EXPECT_EQ(win.Caption(), "You Win!");
    EXPECT_EQ(win.BorderStyle(), bsDialog);
    EXPECT_EQ(win.Position(), poScreenCenter);
    // The label's text reaches the platform's control.
    win.HandleNeeded();
    char text[64] = {};
    GetWindowTextA(ControlHandle(*win.Label4), text, sizeof(text));
    EXPECT_STREQ(text, "You Win!");
}

class PictureChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        project.Pictures.push_back({1, "Lake", JpegBytes(40, 30), 0});
        project.Pictures.push_back({0x10000, "Wall", JpegBytes(8, 8), 0});  // a wallpaper: not listed
        project.Pictures.push_back({2, "Hill", JpegBytes(20, 50), 0});
        project.Pictures.push_back({3, "Bay", JpegBytes(16, 16), 0});
        // The form reads the project through this pointer. `project` is declared before `form`, so
        // it is built before the form and destroyed after it.
        form.project = &project;
    }
    TMosaroProject2 project;
    TfrmChooseBitmap form;
};

TEST_F(PictureChooserTest, ListsPuzzlePicturesAndPreviewsTheChosenLine) {
    WhenShown([this] {
        EXPECT_EQ(form.ListBox1->Items().Lines(), (std::vector<std::string>{"Lake", "Hill", "Bay"}));
        EXPECT_EQ(form.ListBox1->ItemIndex(), 0);
        EXPECT_EQ(form.image1->Picture().Width(), 40);
        // A real selection in the platform's list box.
        HWND list = ControlHandle(*form.ListBox1);
        SendMessageW(list, LB_SETCURSEL, 1, 0);
        // LB_SETCURSEL does not notify the parent, so the selection-change notification is sent by
        // hand, as the list box would send it for a click.
        SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(0, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        EXPECT_EQ(form.image1->Picture().Height(), 50);
        form.btnPlay->Click();
    });
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_EQ(form.BitmapIndex, 2);
    EXPECT_EQ(form.LineIndices(), (std::vector<int>{0, 2, 3}));
}

TEST_F(PictureChooserTest, APictureThatDoesNotDecodeHasNoPreviewAndTheOthersCanStillBeChosen) {
    // Only a few bytes are left in the first picture's stream, so it cannot decode, yet it stays
    // listed, as the count of 3 shows.
    project.Pictures[0].Stream = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
    WhenShown([this] {
        EXPECT_EQ(form.ListBox1->Items().Count(), 3);
        EXPECT_EQ(form.image1->Picture().Width(), 0);
        form.ListBox1->ChooseItem(1);
        EXPECT_EQ(form.image1->Picture().Height(), 50);
        form.ListBox1->ChooseItem(0);
        EXPECT_EQ(form.image1->Picture().Width(), 0) << "the last good preview is not left standing";
        form.ListBox1->ChooseItem(2);
        form.btnPlay->Click();
    });
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_EQ(form.BitmapIndex, 3);
}

TEST_F(PictureChooserTest, ClosingWithTheWindowsCloseButtonStillReportsTheSelection) {
    WhenShown([this] {
        form.ListBox1->ChooseItem(2);
        SendMessageW(ControlHandle(form), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.BitmapIndex, 3);
}

// The adapter returns 1, the position of Hill among the puzzle pictures, whereas the form's
// BitmapIndex for the same line would be 2 because of the unlisted entry.
TEST_F(PictureChooserTest, ShellAdapterReportsThePositionAmongPuzzlePictures) {
    TFormShellDialogs dialogs;
    // The next form shown is the chooser the adapter makes.
    WhenShown([] {
        // FindControl maps the foreground window back to its form object; the cast is null if that
        // form is not a chooser.
        auto* chooser = dynamic_cast<TfrmChooseBitmap*>(FindControl(GetForegroundWindow()));
        ASSERT_NE(chooser, nullptr);
        chooser->ListBox1->ChooseItem(1);
        chooser->Close();
    });
    EXPECT_EQ(dialogs.ChoosePicture(project), 1);
}

// `line` is the list line that the range selects; `min` and `max` are the range.
struct RangeCase {
    int min, max;
    int line;
};

TEST(DifficultyTest, RangeSelectsLineOnShowing) {
    const RangeCase cases[] = {{0, 24, 0}, {25, 50, 1}, {51, 100, 2}, {101, 150, 3}, {120, 200, 3}, {30, 40, 0}, {50, 100, 0}};
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        TfrmDifficulty form;
        EXPECT_EQ(form.ComboBox1->Items().Count(), 4);
        form.NumPiecesMin = c.min;
        form.NumPiecesMax = c.max;
        int line = -1;
        WhenShown([&] {
            line = form.ComboBox1->ItemIndex();
            // Button2 closes with 2, and the check below shows that the line selected on showing
            // did not change the range.
            form.Button2->Click();
        });
        EXPECT_EQ(form.ShowModal(), 2);
        EXPECT_EQ(line, c.line);
        // The range is untouched until a line is chosen.
        EXPECT_EQ(form.NumPiecesMin, c.min);
    }
}

TEST(DifficultyTest, ChosenLineSetsRange) {
    const RangeCase cases[] = {{0, 24, 0}, {25, 50, 1}, {51, 100, 2}, {101, 150, 3}};
    for (const RangeCase& c : cases) {
        TfrmDifficulty form;
        // 7..9 matches no line, so the range seen afterwards can only come from the chosen line.
        form.NumPiecesMin = 7;
        form.NumPiecesMax = 9;
        WhenShown([&] {
            HWND combo = ControlHandle(*form.ComboBox1);
            SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(c.line), 0);
            // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand for the form to
            // read the chosen line.
            SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
            form.Button1->Click();
        });
        EXPECT_EQ(form.ShowModal(), 1);
        EXPECT_EQ(form.NumPiecesMin, c.min);
        EXPECT_EQ(form.NumPiecesMax, c.max);
    }
}

TEST(DifficultyTest, AdapterChangesRangeOnlyOnOk) {
    TFormShellDialogs dialogs;
    int lo = 25, hi = 50;
    WhenShown([] {
        auto* form = dynamic_cast<TfrmDifficulty*>(FindControl(GetForegroundWindow()));
        ASSERT_NE(form, nullptr);
        form->ComboBox1->ChooseItem(2);
        form->Button2->Click();
    });
    EXPECT_FALSE(dialogs.ChooseDifficulty(lo, hi));
    EXPECT_EQ(lo, 25);
    WhenShown([] {
        auto* form = dynamic_cast<TfrmDifficulty*>(FindControl(GetForegroundWindow()));
        ASSERT_NE(form, nullptr);
        form->ComboBox1->ChooseItem(2);
        form->Button1->Click();
    });
    EXPECT_TRUE(dialogs.ChooseDifficulty(lo, hi));
    EXPECT_EQ(lo, 51);
    EXPECT_EQ(hi, 100);
}

// The skins are 64, 128 and 192 wide and all 64 high. Every thumbnail is 128 by 128, and the
// preview shows skin 1 at its own width of 128.
TEST(SkinDialogTest, ListsSkinsWithThumbnailsAndKeepsChoiceOnlyOnOk) {
    TMosaroProject2 project;
    for (int i = 0; i < 3; ++i) {
        TSkinRec skin;
        skin.ID = static_cast<uint32_t>(i + 1);
        skin.Bitmap = BmpBytes(64 + 64 * i, 64);
        project.Skins.push_back(std::move(skin));
    }
    TfrmSelectSkin form;
    EXPECT_EQ(form.BorderStyle(), bsSingle);
    form.project = &project;
    form.SkinIndex = 1;
    WhenShown([&] {
        EXPECT_EQ(form.ListBox1->Items().Lines(), (std::vector<std::string>{"Skin #1", "Skin #2", "Skin #3"}));
        EXPECT_EQ(form.ListBox1->ItemIndex(), 1);
        ASSERT_EQ(form.ImageList1().size(), 3u);
        EXPECT_EQ(form.ImageList1()[2]->Width(), 128);
        EXPECT_EQ(form.ImageList1()[2]->Height(), 128);
        EXPECT_EQ(form.Image1->Picture().Width(), 128);
        form.ListBox1->ChooseItem(2);
        form.btnCancel->Click();
    });
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(form.SkinIndex, 1);
    WhenShown([&] {
        form.ListBox1->ChooseItem(2);
        form.btnOk->Click();
    });
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_EQ(form.SkinIndex, 2);
}

TEST(SkinDialogTest, ASkinPictureThatDoesNotReadGetsAnEmptyThumbnailAndIsStillListed) {
    TMosaroProject2 project;
    // The first skin holds only a few bytes and cannot be read as a bitmap; the second is a real
    // 64 by 32 bitmap.
    for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{'B', 'M', 0xFF, 0xFF, 0xFF, 0x7F}, BmpBytes(64, 32)}) {
        TSkinRec skin;
        skin.ID = static_cast<uint32_t>(project.Skins.size() + 1);
        skin.Bitmap = std::move(bytes);
        project.Skins.push_back(std::move(skin));
    }
    TfrmSelectSkin form;
    form.project = &project;
    WhenShown([&] {
        EXPECT_EQ(form.ListBox1->Items().Lines(), (std::vector<std::string>{"Skin #1", "Skin #2"}));
        ASSERT_EQ(form.ImageList1().size(), 2u);
        // The empty cell and the picture's thumbnail differ in the middle of the cell.
        EXPECT_NE(form.ImageList1()[0]->ScanLine(64)[64], form.ImageList1()[1]->ScanLine(64)[64]);
        form.ListBox1->ChooseItem(1);
        form.btnOk->Click();
    });
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_EQ(form.SkinIndex, 1);
}

// The dialog is closed with Close, not OK, and the text in the edit box is still returned. The box
// takes at most 30 characters.
TEST(ScoreDialogsTest, TypedNameIsReadWhateverClosedTheDialog) {
    TFormShellDialogs dialogs;
    WhenShown([] {
        auto* form = dynamic_cast<TfmBestTopTen*>(FindControl(GetForegroundWindow()));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->edName->MaxLength(), 30);
        // Typed into the platform's edit box.
        SetWindowTextA(ControlHandle(*form->edName), "Ann");
        form->Close();
    });
    EXPECT_EQ(dialogs.EnterName(), "Ann");
}

TEST(ScoreDialogsTest, TableHasItsColumnsAndTheCallersRows) {
    TFormShellDialogs dialogs;
    int rows = -1, columns = -1;
    std::string time;
    WhenShown([&] {
        auto* form = dynamic_cast<TfmHighScore*>(FindControl(GetForegroundWindow()));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ListView1->Column(0).Caption, "No");
        EXPECT_EQ(form->ListView1->Column(1).Width, 250);
        EXPECT_EQ(form->ListView1->Column(2).Alignment, taCenter);
        HWND view = ControlHandle(*form->ListView1);
        // Both counts come from the platform's controls: the rows from the list view, and the
        // columns from its header control.
        rows = static_cast<int>(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0));
        columns = static_cast<int>(SendMessageW(reinterpret_cast<HWND>(SendMessageW(view, LVM_GETHEADER, 0, 0)),
                                                HDM_GETITEMCOUNT, 0, 0));
        // Row 1 is Bob; sub-item 1 is the third column, his time.
        time = form->ListView1->Item(1).SubItems[1];
        form->btnOk->Click();
    });
    dialogs.ShowHighScores({{"1", "Ann", "00:00:10"}, {"2", "Bob", "00:01:00"}});
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(time, "00:01:00");
}

TEST(AboutTest, SplashIgnoresClicksAndEscapeButAboutClosesOnThem) {
    TBitmap picture;
    FillBitmap(picture, 120, 80, 0xFF808080);
    // Tag 1 is the splash, which stays visible after a click and after Esc. Tag 0 closes on
    // either. Both take the picture's layout: no border, client area 120 by 80, and no text panel.
    for (int tag : {1, 0}) {
        SCOPED_TRACE(tag);
        TfrmAbout form;
        form.SetTag(tag);
        form.ShowPicture(picture);
        EXPECT_EQ(form.BorderStyle(), bsNone);
        EXPECT_EQ(form.ClientWidth(), 120);
        EXPECT_EQ(form.ClientHeight(), 80);
        EXPECT_FALSE(form.Panel1->Visible());
        form.Show();
        form.Image1->Click();
        EXPECT_EQ(form.Visible(), tag == 1);
        form.Show();
        SendMessageW(ControlHandle(form), WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(form.Visible(), tag == 1);
    }
}

TEST(AboutTest, AboutWithoutPictureShowsTextAndOkCloses) {
    TfrmAbout form;
    form.SetUpAbout({});
    // Without a picture: dialog border, text panel shown, picture hidden. With one: no border,
    // sized to the 64 by 48 picture.
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    EXPECT_TRUE(form.Panel1->Visible());
    EXPECT_FALSE(form.Image1->Visible());
    WhenShown([&] { SendMessageW(ControlHandle(*form.BtnOK), BM_CLICK, 0, 0); });
    form.ShowModal();
    EXPECT_FALSE(form.Visible());

    TfrmAbout withPicture;
    withPicture.SetUpAbout(JpegBytes(64, 48));
    EXPECT_EQ(withPicture.BorderStyle(), bsNone);
    EXPECT_EQ(withPicture.Image1->Width(), 64);
    EXPECT_EQ(withPicture.ClientHeight(), 48);
}

TEST(SolutionTest, FormTakesThePicturesProportionsAtItsHeight) {
    TBitmap solution;
    FillBitmap(solution, 300, 200, 0xFF102030);
    TfrmSolution form;
    form.SetHeight(151);
    form.SolutionBitmap = &solution;
    form.Show();
    // 300 * 151 / 200 = 226.5, rounded half to even.
    EXPECT_EQ(form.Width(), 226);
    EXPECT_EQ(form.Image1->Picture().Width(), 226);
    EXPECT_EQ(form.Image1->Picture().Height(), 151);
    form.Hide();

    // Without SolutionBitmap nothing is scaled, and the form keeps a width of 320.
    TfrmSolution none;
    none.Show();
    EXPECT_EQ(none.Width(), 320);
}

TEST(ProgressTest, AdapterDrivesTheBarWhileShown) {
    TFormShellDialogs dialogs;
    // Before BeginProgress there is no form, and the call is ignored; the form exists only between
    // Begin and End.
    dialogs.Progress(1, 2);  // nothing shown yet: nothing happens
    dialogs.BeginProgress();
    ASSERT_NE(dialogs.ProgressForm(), nullptr);
    EXPECT_TRUE(dialogs.ProgressForm()->Visible());
    dialogs.Progress(3, 12);
    TProgressBar& bar = *dialogs.ProgressForm()->ProgressBar1;
    EXPECT_EQ(bar.Max(), 12);
    EXPECT_EQ(bar.Position(), 3);
    // Checked on the platform's control as well as on the wrapper.
    EXPECT_EQ(SendMessageW(ControlHandle(bar), PBM_GETPOS, 0, 0), 3);
    dialogs.EndProgress();
    EXPECT_EQ(dialogs.ProgressForm(), nullptr);
}

TEST(ProgressTest, ACutOfManyPiecesMovesTheBarInStepsAndToItsEnd) {
    TFormShellDialogs dialogs;
    dialogs.BeginProgress();
    TProgressBar& bar = *dialogs.ProgressForm()->ProgressBar1;
    int moves = 0;
    // 900 pieces. The expectation inside means piece minus position times 32 stays under 900, so
    // the bar is never more than 28 pieces behind. Between 32 and 33 changes in all means about
    // one move per thirty-second of the cut, and the last piece puts the bar at exactly 900.
    for (int piece = 1; piece <= 900; ++piece) {
        const int before = bar.Position();
        dialogs.Progress(piece, 900);
        if (bar.Position() != before) ++moves;
        // The bar never falls a whole step behind the cut.
        EXPECT_LT((piece - bar.Position()) * 32, 900) << piece;
    }
    EXPECT_LE(moves, 33);
    EXPECT_GE(moves, 32);
    EXPECT_EQ(bar.Position(), 900);
    EXPECT_EQ(SendMessageW(ControlHandle(bar), PBM_GETPOS, 0, 0), 900);
    dialogs.EndProgress();
}

TEST(WinDialogTest, AdapterShowsCallersTexts) {
    TFormShellDialogs dialogs;
    std::string caption, headline, clock;
    int size = 0, labelLeft = 0, labelWidth = 0, formWidth = 0;
    WhenShown([&] {
        auto* form = dynamic_cast<TfrmWin*>(FindControl(GetForegroundWindow()));
        ASSERT_NE(form, nullptr);
        caption = form->Caption();
        headline = form->Label4->Caption();
        size = form->Label4->Font().Size;
        clock = form->PNClock->Caption();
        labelLeft = form->Label4->Left();
        labelWidth = form->Label4->Width();
        formWidth = form->Width();
        form->btnOk->Click();
    });
    // The record's fields, in order, are the caption, the headline, its font size, the clock label
    // and the time. Only the clock's value, 00:02:03, is read back from the form.
    dialogs.ShowWin({"Win with cheat", "You win but you cheat 3X", 16, "Time to complete puzzle: ", "00:02:03"});
    EXPECT_EQ(caption, "Win with cheat");
    EXPECT_EQ(headline, "You win but you cheat 3X");
    EXPECT_EQ(size, 16);
    EXPECT_EQ(clock, "00:02:03");
    // The headline is as wide as its text in its font and centred in the form.
    EXPECT_EQ(labelWidth, ShellPlatform().TextExtent("MS Sans Serif", 16, fsBold, "You win but you cheat 3X").cx);
    EXPECT_GT(labelWidth, 0);
    // Centring uses integer halving: a form 300 wide with a 201-wide label gives a left of 49.
    EXPECT_EQ(labelLeft, (formWidth - labelWidth) / 2);
}

}  // namespace
