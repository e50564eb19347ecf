// The page window and the main window's pages on real windows: a page shows its text and picture,
// a clicked action link runs through the dispatcher, the high-score page is filled, the entry
// page's name is read when it is confirmed, a page name with a drive is shown as it stands and any
// other from the page folder, and a page taller than the screen scrolls by the wheel, the bar's
// arrow and its thumb. With MOSARO_SHOTS set, the pages shown are written there (shell-page.bmp,
// shell-page-scrolled.bmp).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/Jpeg.h"
#include "classlib/StdCtrls.h"
#include "classlib/Streams.h"
#include "classlib/Timer.h"
#include "classlib/win32/GdiHandle.h"
#include "data/Project.h"
#include "shell/FormHtml.h"
#include "shell/MainForm.h"
#include "shell/ShellPlatform.h"
#include "tests/shell/RecordingShellPlatform.h"
#include "tests/support/JpegMaker.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/ScopedInstall.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/PumpUntil.h"
#include "tests/support/win32/Shots.h"
#include "tests/support/win32/SystemInput.h"
#include "tests/support/win32/WindowTest.h"

namespace fs = std::filesystem;
using namespace mosaro;

namespace {

class FakeDialogs : public mosaro::testing::RecordingDialogs {
public:
    std::string EnterName() override {
        ++names;
        return "Dialog";
    }
    int NextPicture() override { return 1; }
    void ShowAbout(const TMosaroProject2*, const std::optional<TRect>&) override { ++abouts; }
    int names = 0, abouts = 0;
};

std::vector<uint8_t> TestJpeg(int w, int h) {
    return mosaro::testing::JpegOf(w, h, [](int, int) { return 0x406080u; });
}

HWND WindowOf(TWinControl& control) { return static_cast<HWND>(control.Handle()); }

// A real left click in the page view on the element's first box.
void ClickElement(THtmlView& view, const THtmlElement& element) {
    const TRect r = view.ElementRect(element);
    ASSERT_GT(r.Width(), 0);
    const LPARAM at = MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    SendMessageA(WindowOf(view), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(WindowOf(view), WM_LBUTTONUP, 0, at);
}

// A left press in the page view on one element (none: no press) and its release on another.
void PressAndRelease(THtmlView& view, const THtmlElement* press, const THtmlElement& release) {
    const auto middle = [&view](const THtmlElement& e) {
        const TRect r = view.ElementRect(e);
        EXPECT_GT(r.Width(), 0);
        return MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    if (press) SendMessageA(WindowOf(view), WM_LBUTTONDOWN, MK_LBUTTON, middle(*press));
    SendMessageA(WindowOf(view), WM_LBUTTONUP, 0, middle(release));
}

// Sets how many lines a notch of the wheel scrolls, and puts the setting back.
class ScopedWheelLines {
public:
    explicit ScopedWheelLines(UINT lines) {
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &saved_, 0);
        SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
    }
    ~ScopedWheelLines() { SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, saved_, nullptr, 0); }
    ScopedWheelLines(const ScopedWheelLines&) = delete;
    ScopedWheelLines& operator=(const ScopedWheelLines&) = delete;

private:
    UINT saved_ = 3;
};

// Turns the wheel where the pointer is by Delta (negative: towards the user).
void TurnWheel(int delta) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = static_cast<DWORD>(delta);
    SendInput(1, &in, sizeof(in));
}

class HtmlPagesTest : public mosaro::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        InstallActionDispatcher();
        pages = dir / "pages";
        fs::create_directories(pages);
        program = dir / "mosaro.exe";
        std::ofstream(program, std::ios::binary) << "MZ";
        TBitmap red;
        red.SetPixelFormat(pf24bit);
        red.SetSize(40, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) red.ScanLine(y)[x] = 0xFFFF0000u;  // red
        red.SaveToFile(pages / "red.bmp");
    }
    void FreeWindows() override {
        form.reset();
        page.reset();
    }

    static void WriteColourBitmap(const fs::path& file, int w, int h, uint32_t argb) {
        TBitmap bmp;
        bmp.SetPixelFormat(pf24bit);
        bmp.SetSize(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) bmp.ScanLine(y)[x] = argb;
        bmp.SaveToFile(file);
    }

    void WritePage(const std::string& name, const std::string& text) {
        std::ofstream(pages / name, std::ios::binary) << text;
    }

    // A main window on a project file in the page folder.
    void CreateMain(bool htmlEntry = false) {
        TMosaroProject2 p;
        p.Title = "Pages";
        p.AddPicture(0).Stream = TestJpeg(160, 120);
        p.SoundOn = 0;
        if (htmlEntry) {
            p.HighscoreEntry.UseHtmlEntry = 1;
            p.HighscoreEntry.PageName = "entry.html";
            p.HighscoreEntry.Width = 500;
            p.HighscoreEntry.Height = 300;
        }
        const fs::path file = pages / "game.prj";
        {
            TFileStream out(file, fmCreate);
            p.SaveToStream(out);
        }
        form = std::make_unique<TfrmMain>(program, std::vector<std::string>{file.string()}, dialogs);
        form->OnTerminate = [] {};
        form->FormCreate();
        Application().ProcessMessages();
    }

    void RunPageCommand(const std::string& parameter) {
        TScriptItem item;
        item.SetID(13);
        item.AddStringParam(parameter);
        item.Execute();
        Application().ProcessMessages();
    }

    TManualTimerClock clock;
    ScopedTimerBackend timers{clock};
    FakeDialogs dialogs;
    mosaro::testing::ScratchFolder dir{"mosaro-html-"};
    fs::path pages, program;
    std::unique_ptr<TfrmMain> form;
    std::unique_ptr<TfrmHTML> page;
};

TEST_F(HtmlPagesTest, APageShowsItsTextAndPicture) {
    WritePage("show.html", "<html><head><title>Show</title></head><body>"
                           "<h1 id=head>Welcome</h1><p><img id=pic src=red.bmp></p></body></html>");
    page = std::make_unique<TfrmHTML>();
    page->NavigatePage("show.html", pages);
    EXPECT_EQ(page->Caption(), "Show");
    page->Show();
    Application().ProcessMessages();
    THtmlView& view = *page->WebBrowser1;
    UpdateWindow(WindowOf(view));
    const TWindowDC windowDC(WindowOf(view), GetDC(WindowOf(view)));
    const HDC dc = windowDC.Get();
    const TRect picture = view.ElementRect(*page->Document.GetElementById("pic"));
    ASSERT_EQ(picture.Width(), 40);
    EXPECT_EQ(GetPixel(dc, picture.Left + 20, picture.Top + 15), RGB(255, 0, 0));
    const TRect heading = view.ElementRect(*page->Document.GetElementById("head"));
    ASSERT_GT(heading.Width(), 0);
    int inked = 0;
    for (int y = heading.Top; y < heading.Bottom; ++y)
        for (int x = heading.Left; x < heading.Right; ++x) inked += GetPixel(dc, x, y) != RGB(255, 255, 255);
    EXPECT_GT(inked, 20);
    EXPECT_EQ(GetPixel(dc, view.ClientWidth() - 3, view.ClientHeight() - 3), RGB(255, 255, 255));
    mosaro::testing::WriteShot(view, "shell-page");
}

TEST_F(HtmlPagesTest, AClickedActionLinkRunsThroughTheDispatcher) {
    WritePage("menu.html", "<title>Menu</title><a id=about href=\"x/ACT_ABOUT_DLG\">About</a> "
                           "<a id=close href=ACT_CLOSE>Close</a> <span id=plain>text</span>");
    CreateMain();
    RunPageCommand("menu.html,640,480");
    ASSERT_NE(form->HtmlPage, nullptr);
    TfrmHTML& html = *form->HtmlPage;
    EXPECT_TRUE(html.Visible());
    EXPECT_EQ(html.Caption(), "Menu");
    EXPECT_EQ(html.Width(), 640);
    ClickElement(*html.WebBrowser1, *html.Document.GetElementById("plain"));
    EXPECT_EQ(dialogs.abouts, 0);
    ClickElement(*html.WebBrowser1, *html.Document.GetElementById("about"));
    EXPECT_EQ(dialogs.abouts, 1);
    EXPECT_EQ(html.LastScriptID, 5);
    // The about dialog returns to the page that opened it.
    EXPECT_TRUE(html.Visible());
    ClickElement(*html.WebBrowser1, *html.Document.GetElementById("close"));
    EXPECT_FALSE(html.Visible());
    // A page command with two parts keeps the size.
    RunPageCommand("menu.html,300");
    EXPECT_EQ(form->HtmlPage->Width(), 640);
}

// As in a browser, a link runs only when the press and the release are on it: a press on another
// link or on plain text, or a release alone, runs nothing, and the page stays.
TEST_F(HtmlPagesTest, APressAndAReleaseOnDifferentLinksRunNeither) {
    WritePage("menu.html", "<title>Menu</title><a id=start href=ACT_CLOSE>Start playing</a> "
                           "<a id=about href=ACT_ABOUT_DLG>About</a> <span id=plain>text</span>");
    CreateMain();
    RunPageCommand("menu.html,640,480");
    ASSERT_NE(form->HtmlPage, nullptr);
    TfrmHTML& html = *form->HtmlPage;
    THtmlView& view = *html.WebBrowser1;
    const THtmlElement& start = *html.Document.GetElementById("start");
    const THtmlElement& about = *html.Document.GetElementById("about");
    const THtmlElement& plain = *html.Document.GetElementById("plain");
    PressAndRelease(view, &start, about);
    PressAndRelease(view, &plain, about);
    PressAndRelease(view, &about, start);
    PressAndRelease(view, nullptr, about);
    EXPECT_EQ(dialogs.abouts, 0);
    EXPECT_TRUE(html.Visible());
    EXPECT_EQ(GetCapture(), nullptr);
    PressAndRelease(view, &about, about);
    EXPECT_EQ(dialogs.abouts, 1);
}

// Links that are no action word, clicked: the web address is opened as it stands (never the
// local file of the same name), a document of the page folder by its path, anything else
// nowhere; each closes the page.
TEST_F(HtmlPagesTest, ALinkToAWebAddressOrAFolderDocumentOpensItAndClosesThePage) {
    std::ofstream(pages / "x.pdf") << "%PDF local";
    std::ofstream(pages / "notes.txt") << "notes";
    WritePage("links.html", "<title>Links</title><p><a id=web href=\"http://www.example.com/\">Web</a></p>"
                            "<p><a id=pdf href=\"http://host.example/x.pdf\">PDF</a></p>"
                            "<p><a id=doc href=notes.txt>Notes</a></p><p><a id=exe href=mosaro.exe>Program</a></p>");
    CreateMain();
    mosaro::testing::RecordingShellPlatform shell;
    const struct {
        const char* id;
        std::vector<std::string> opened;
    } cases[] = {
        {"web", {"http://www.example.com/"}},
        {"pdf", {"http://host.example/x.pdf"}},
        {"doc", {fs::absolute(pages / "notes.txt").string()}},
        {"exe", {}},
    };
    for (const auto& c : cases) {
        RunPageCommand("links.html");
        TfrmHTML& html = *form->HtmlPage;
        ASSERT_TRUE(html.Visible()) << c.id;
        shell.opened.clear();
        {
            const mosaro::testing::ScopedInstall<IShellPlatform> recording{&SetShellPlatform, shell};
            ClickElement(*html.WebBrowser1, *html.Document.GetElementById(c.id));
        }
        EXPECT_EQ(shell.opened, c.opened) << c.id;
        EXPECT_FALSE(html.Visible()) << c.id;
    }
}

TEST_F(HtmlPagesTest, TheHighScorePageIsFilled) {
    WritePage("scores.html", "<table><tr><td id=HIGHSCORE_NAME_0>-</td><td id=HIGHSCORE_TIME_0>-</td>"
                             "<tr><td id=HIGHSCORE_NAME_1>-</td><td id=HIGHSCORE_TIME_1>-</td></table>");
    CreateMain();
    form->HighScores.AddScore({"Ann", 3725, 0});
    RunPageCommand("scores.html");
    ASSERT_NE(form->HtmlPage, nullptr);
    const THtmlDocument& doc = form->HtmlPage->Document;
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_NAME_0")->InnerText(), "Ann");
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_TIME_0")->InnerText(), "01:02:05");
    EXPECT_EQ(doc.GetElementById("HIGHSCORE_NAME_1")->InnerText(), " ");
}

TEST_F(HtmlPagesTest, TheEntryPageNameIsReadWhenConfirmed) {
    WritePage("entry.html", "<title>Entry</title><p>Your name: <input id=HIGHSCORE_ENTRY_NAME value=\"\">"
                            "<input type=button id=ACT_NEW_HIGHSCORE_ENTRY value=OK>"
                            "<a id=other href=ACT_NEW_GAME>New</a>");
    CreateMain(true);
    const int before = form->HighScores.Count(0);
    Application().PostCall([this] {
        ASSERT_NE(form->EntryPage, nullptr);
        TfrmHTML& entry = *form->EntryPage;
        // Other page actions are ignored on the entry page.
        ClickElement(*entry.WebBrowser1, *entry.Document.GetElementById("other"));
        ASSERT_TRUE(entry.Visible());
        TEdit* edit = entry.WebBrowser1->InputEdit(*entry.Document.GetElementById("HIGHSCORE_ENTRY_NAME"));
        ASSERT_NE(edit, nullptr);
        SetWindowTextA(static_cast<HWND>(edit->Handle()), "Zed");
        ClickElement(*entry.WebBrowser1, *entry.Document.GetElementById("ACT_NEW_HIGHSCORE_ENTRY"));
    });
    form->EnterHighScore();
    EXPECT_EQ(form->EntryPage, nullptr);
    EXPECT_EQ(dialogs.names, 0);
    ASSERT_EQ(form->HighScores.Count(0), before + 1);
    EXPECT_EQ(form->HighScores.GetScore(0, 0).Name, "Zed");

    // Closed without confirming: no entry.
    Application().PostCall([this] { form->EntryPage->SetModalResult(mrCancel); });
    form->EnterHighScore();
    EXPECT_EQ(form->HighScores.Count(0), before + 1);
}

TEST_F(HtmlPagesTest, APageNameWithADriveIsShownAsItStandsAndOthersFromThePageFolder) {
    fs::create_directories(dir / "other");
    std::ofstream(dir / "other" / "outside.html") << "<title>Outside</title>elsewhere";
    WritePage("inside.html", "<title>Inside</title>");
    const std::string absolute = fs::absolute(dir / "other" / "outside.html").string();
    ASSERT_NE(absolute.find(":\\"), std::string::npos);
    page = std::make_unique<TfrmHTML>();
    const struct {
        std::string name;
        const char* caption;
    } cases[] = {
        {"inside.html", "Inside"},
        {absolute, "Outside"},
        {"../other/outside.html", "Outside"},
        {"missing.html", "Error Loading"},
        {"http://example.invalid/x.html", "Error Loading"},
        // A name holding a zero byte is no page, though its text before the zero names one.
        {std::string("inside.html\0.txt", 16), "Error Loading"},
    };
    for (const auto& c : cases) {
        page->NavigatePage(c.name, pages);
        EXPECT_EQ(page->Caption(), c.caption) << c.name;
    }
    // The error page names the path looked for, the name as it stands after the page folder, also
    // in a folder of its own.
    for (const std::string name : {"missing.html", "sub/missing.html", "../other/sub/missing.html"}) {
        page->NavigatePage(name, pages);
        EXPECT_NE(page->Document.Body().InnerText().find(pages.string() + "\\" + name), std::string::npos)
            << page->Document.Body().InnerText();
    }
}

// A page of twelve 300 x 200 blocks, one under the other in red, green and blue by turns: taller
// than any screen, so the window takes the screen's height and the page scrolls in it.
TEST_F(HtmlPagesTest, APageTallerThanTheScreenScrollsByTheWheelAndByItsBar) {
    constexpr int kBlock = 200;
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
    WriteColourBitmap(pages / "r.bmp", 300, kBlock, 0xFFFF0000u);
    WriteColourBitmap(pages / "g.bmp", 300, kBlock, 0xFF00A000u);
    WriteColourBitmap(pages / "b.bmp", 300, kBlock, 0xFF0000FFu);
    std::string text = "<title>Tall</title><body>";
    for (int i = 0; i < 12; ++i) text += std::string("<img id=b") + std::to_string(i) + " src=" + "rgb"[i % 3] + ".bmp><br>";
    WritePage("tall.html", text + "</body>");
    const ScopedWheelLines wheelLines(3);

    page = std::make_unique<TfrmHTML>();
    page->NavigatePage("tall.html", pages);
    page->Show();
    Application().ProcessMessages();
    THtmlView& view = *page->WebBrowser1;
    const HWND wnd = WindowOf(view);
    ASSERT_EQ(view.Height(), page->ClientHeight());
    ASSERT_GT(view.ScrollHeight(), 12 * kBlock);

    // The window's own vertical bar shows the page's extent and the view's height.
    EXPECT_NE(GetWindowLongW(wnd, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(GetWindowLongW(wnd, GWL_STYLE) & WS_HSCROLL, 0);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(wnd, SB_VERT, &info));
    EXPECT_EQ(info.nMax, view.ScrollHeight() - 1);
    RECT client{};
    GetClientRect(wnd, &client);
    EXPECT_EQ(static_cast<int>(info.nPage), client.bottom);
    EXPECT_EQ(client.right, view.Width() - GetSystemMetrics(SM_CXVSCROLL));

    // What is drawn at the seams between the blocks in the view, for the present position: the
    // last row of one block and the first row of the next.
    const TWindowDC windowDC(wnd, GetDC(wnd));
    const HDC dc = windowDC.Get();
    const auto expectSeamsDrawn = [&](const char* when) {
        UpdateWindow(wnd);
        const int top = view.ElementRect(*page->Document.GetElementById("b0")).Top;
        int seams = 0;
        for (int i = 1; i < 12; ++i) {
            const int y = top + i * kBlock;
            if (y - 1 < 0 || y >= client.bottom) continue;
            ++seams;
            EXPECT_EQ(GetPixel(dc, 150, y - 1), colours[(i - 1) % 3]) << when << ", seam " << i;
            EXPECT_EQ(GetPixel(dc, 150, y), colours[i % 3]) << when << ", seam " << i;
        }
        EXPECT_GT(seams, 0) << when;
    };
    expectSeamsDrawn("at the top");
    EXPECT_EQ(view.ElementRect(*page->Document.GetElementById("b0")).Top, 8);

    // A notch of the wheel towards the user: three lines of the page's text further down.
    const int line = view.LineStep();
    ASSERT_EQ(line, ShellPlatform().TextExtent("Times New Roman", 12, 0, "X").cy);
    mosaro::testing::MoveTo(mosaro::testing::On(wnd, 150, 150));
    TurnWheel(-WHEEL_DELTA);
    ASSERT_TRUE(mosaro::testing::PumpUntil([&] { return view.ScrollPosition().Y != 0; }));
    EXPECT_EQ(view.ScrollPosition().Y, 3 * line);
    EXPECT_EQ(view.ElementRect(*page->Document.GetElementById("b0")).Top, 8 - 3 * line);
    expectSeamsDrawn("after the wheel");

    // The bar's lower arrow: a line further.
    RECT bar{};
    GetWindowRect(wnd, &bar);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL), arrow = GetSystemMetrics(SM_CYVSCROLL);
    const POINT lowerArrow{bar.right - barWidth / 2, bar.bottom - arrow / 2};
    mosaro::testing::MoveTo(lowerArrow);
    mosaro::testing::Press();
    mosaro::testing::Release();
    mosaro::testing::WaitForMouseRelease();
    EXPECT_EQ(view.ScrollPosition().Y, 4 * line);
    expectSeamsDrawn("after the arrow");

    // The thumb dragged down a hundred pixels: the page follows it.
    SCROLLBARINFO sbi{};
    sbi.cbSize = sizeof(sbi);
    ASSERT_TRUE(GetScrollBarInfo(wnd, OBJID_VSCROLL, &sbi));
    const POINT thumb{bar.right - barWidth / 2, sbi.rcScrollBar.top + (sbi.xyThumbTop + sbi.xyThumbBottom) / 2};
    const int before = view.ScrollPosition().Y;
    mosaro::testing::Drag(thumb, {{thumb.x, thumb.y + 50}, {thumb.x, thumb.y + 100}});
    const int moved = view.ScrollPosition().Y - before;
    const int track = sbi.rcScrollBar.bottom - sbi.rcScrollBar.top - 2 * arrow;
    const int expected = 100 * view.ScrollHeight() / track;
    EXPECT_GT(moved, expected - expected / 5);
    EXPECT_LT(moved, expected + expected / 5);
    ASSERT_TRUE(GetScrollInfo(wnd, SB_VERT, &info));
    EXPECT_EQ(info.nPos, view.ScrollPosition().Y);
    expectSeamsDrawn("after the thumb");
    RECT window{};
    GetWindowRect(WindowOf(*page), &window);
    mosaro::testing::WriteScreenShot(window, "shell-page-scrolled");

    // Back to the top by the wheel; the page stops there.
    TurnWheel(100 * WHEEL_DELTA);
    ASSERT_TRUE(mosaro::testing::PumpUntil([&] { return view.ScrollPosition().Y == 0; }));
    expectSeamsDrawn("back at the top");
}

}  // namespace

