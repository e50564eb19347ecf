/*
 * Serves the shell's dialogs with the program's forms. Modal dialogs are built locally, filled
 * from the arguments, shown, and then read back. The splash and progress windows are modeless and
 * live in splash_ and progress_ from ShowSplash or BeginProgress until HideSplash or EndProgress.
 * ChooseDifficulty and ChooseSkin write back into their references only on mrOk, while
 * ChoosePicture returns the selected line however the dialog closed.
 */
#include "shell/FormShellDialogs.h"

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "data/Project.h"
#include "shell/DialogAbout.h"
#include "shell/DialogDifficulty.h"
#include "shell/DialogHighScore.h"
#include "shell/DialogPicture.h"
#include "shell/DialogProgress.h"
#include "shell/DialogSkin.h"
#include "shell/DialogVictory.h"
#include "shell/ShellPlatform.h"

namespace mosaro {

TFormShellDialogs::TFormShellDialogs() = default;
TFormShellDialogs::~TFormShellDialogs() = default;

int TFormShellDialogs::Message(const std::string& text, const std::string& caption, TMsgDlgType type,
                               TMsgDlgButtons buttons) {
    return MessageBoxDlg(text, caption, type, buttons);
}

void TFormShellDialogs::ShowSplash(const TMosaroProject2& project) {
    // With no splash picture no window is made, and HideSplash then only resets an empty pointer.
    if (project.Splash.Empty()) return;
    TBitmap picture;
    picture.Assign(project.Splash);
    splash_ = MakeComponent<TfrmAbout>();
    splash_->SetTag(1);
    splash_->SetPosition(poScreenCenter);
    splash_->ShowPicture(picture);
    splash_->Show();
    // Once round the queue, so that it paints.
    Application().ProcessMessages();
}

void TFormShellDialogs::HideSplash() {
    if (splash_) splash_->Hide();
    splash_.reset();
}

void TFormShellDialogs::BeginProgress() {
    // A second BeginProgress replaces the earlier form, destroying it.
    progress_ = MakeComponent<TfrmProgressInfo>();
    progress_->Show();
}

void TFormShellDialogs::Progress(int position, int count) {
    if (!progress_) return;
    // Every change of the bar repaints it at once, so it changes in kProgressSteps steps over the
    // whole range (and at the end), not at every report: a cut reports each piece, and each repaint
    // holds up the thread that is also cutting.
    constexpr int64_t kProgressSteps = 32;
    TProgressBar& bar = *progress_->ProgressBar1;
    const auto step = [](int64_t at, int64_t of) { return of > 0 ? at * kProgressSteps / of : 0; };
    // The range is set again whenever count differs, and that change also forces the position to
    // be set.
    const bool rangeChanged = bar.Min() != 0 || bar.Max() != count;
    if (rangeChanged) bar.SetRange(0, count);
    // Example: with count 1000, step gives 0 up to position 31, 1 from 32, and 2 from 63, so the
    // bar moves about every 31 pieces and always at 1000.
    if (bar.Position() != position &&
        (rangeChanged || position == count || step(position, count) != step(bar.Position(), count)))
        bar.SetPosition(position);
}

void TFormShellDialogs::EndProgress() {
    if (progress_) progress_->Hide();
    progress_.reset();
}

int TFormShellDialogs::ChoosePicture(const TMosaroProject2& project) {
    TfrmChooseBitmap form;
    form.project = &project;
    form.ShowModal();
    // The position of the chosen line among the puzzle pictures (whatever closed the dialog).
    const int line = form.ListBox1->ItemIndex();
    // A dialog closed with no line selected yields picture 0.
    return line < 0 ? 0 : line;
}

std::string TFormShellDialogs::EnterName() {
    TfmBestTopTen form;
    form.ShowModal();
    // The typed name is returned whatever closed the dialog.
    return form.edName->Text();
}

void TFormShellDialogs::ShowWin(const TWinDialogText& text) {
    TfrmWin form;
    form.SetCaption(text.Caption);
    form.Label4->SetCaption(text.Headline);
    if (text.FontSize > 0) {
        TFontSpec font = form.Label4->Font();
        font.Size = text.FontSize;
        form.Label4->SetFont(font);
    }
    // The headline is as wide as its text and centred in the form.
    const TFontSpec& font = form.Label4->Font();
    // Measuring in the headline's own font keeps the centring true. Example: form width 360 and
    // text width 200 give left (360 - 200) / 2 = 80.
    const int width = ShellPlatform().TextExtent(font.Name, font.Size, font.Bold ? fsBold : 0, text.Headline).cx;
    form.Label4->SetBounds((form.Width() - width) / 2, form.Label4->Top(), width, form.Label4->Height());
    form.Label6->SetCaption(text.TimeLabel);
    form.PNClock->SetCaption(text.TimeText);
    form.ShowModal();
}

void TFormShellDialogs::ShowHighScores(const std::vector<THighScoreRow>& rows) {
    TfmHighScore form;
    form.ListView1->ClearItems();
    for (const THighScoreRow& row : rows) form.ListView1->AddItem(row.Position, {row.Name, row.Time});
    form.ShowModal();
}

int TFormShellDialogs::NextPicture() {
    TfrmNextBitmap form;
    // Returns the modal result: mrOk for the next picture, mrYes for the current one, mrCancel to
    // stop.
    return form.ShowModal();
}

int TFormShellDialogs::PlayAgain() {
    TfrmPlayAgain form;
    return form.ShowModal();
}

bool TFormShellDialogs::ChooseDifficulty(int& minPieces, int& maxPieces) {
    TfrmDifficulty form;
    form.NumPiecesMin = minPieces;
    form.NumPiecesMax = maxPieces;
    if (form.ShowModal() != mrOk) return false;
    minPieces = form.NumPiecesMin;
    maxPieces = form.NumPiecesMax;
    return true;
}

void TFormShellDialogs::ShowAbout(const TMosaroProject2* project, const std::optional<TRect>& skinArea) {
    TfrmAbout form;
    // Without a project, the about form gets an empty picture.
    form.SetUpAbout(project ? project->AboutPicture : std::vector<uint8_t>{});
    PlaceAbout(form, skinArea);
    form.ShowModal();
}

void PlaceAbout(TForm& form, const std::optional<TRect>& skinArea) {
    if (!skinArea) {
        form.SetPosition(poScreenCenter);
        return;
    }
    form.SetPosition(poDesigned);
    // Centres the client area within skinArea. Example: area left 100, width 800 and client width
    // 400 give left (800 - 400) / 2 + 100 = 300.
    form.SetLeft((skinArea->Width() - form.ClientWidth()) / 2 + skinArea->Left);
    form.SetTop((skinArea->Height() - form.ClientHeight()) / 2 + skinArea->Top);
}

bool TFormShellDialogs::ChooseSkin(const TMosaroProject2& project, int& index) {
    TfrmSelectSkin form;
    form.project = &project;
    // The index goes in as the current skin and is changed only when the dialog returns mrOk.
    form.SkinIndex = index;
    form.SetPosition(poScreenCenter);
    if (form.ShowModal() != mrOk) return false;
    index = form.SkinIndex;
    return true;
}

}  // namespace mosaro
