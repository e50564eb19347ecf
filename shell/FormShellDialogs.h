// The game's dialogs as forms: what the main window asks through IShellDialogs, answered by the
// dialog forms (each made for one use, shown modally and freed; the progress display and the
// splash are modeless).
#pragma once

#include <memory>

#include "classlib/Persistent.h"
#include "shell/ShellDialogs.h"

namespace mosaro {

class TComponent;
class TForm;
class TfrmAbout;
class TfrmProgressInfo;

class TFormShellDialogs : public IShellDialogs {
public:
    TFormShellDialogs();
    ~TFormShellDialogs() override;

    int Message(const std::string& text, const std::string& caption, TMsgDlgType type,
                TMsgDlgButtons buttons) override;
    void ShowSplash(const TMosaroProject2& project) override;
    void HideSplash() override;
    void BeginProgress() override;
    void Progress(int position, int count) override;
    void EndProgress() override;
    int ChoosePicture(const TMosaroProject2& project) override;
    std::string EnterName() override;
    void ShowWin(const TWinDialogText& text) override;
    void ShowHighScores(const std::vector<THighScoreRow>& rows) override;
    int NextPicture() override;
    int PlayAgain() override;
    bool ChooseDifficulty(int& minPieces, int& maxPieces) override;
    void ShowAbout(const TMosaroProject2* project, const std::optional<TRect>& skinArea) override;
    bool ChooseSkin(const TMosaroProject2& project, int& index) override;

    // The modeless forms while they are shown (nullptr otherwise).
    TfrmProgressInfo* ProgressForm() const { return progress_.get(); }
    TfrmAbout* SplashForm() const { return splash_.get(); }

private:
    TComponentPtr<TfrmProgressInfo> progress_;
    TComponentPtr<TfrmAbout> splash_;
};

// Places the about form: centred over SkinArea (its client area's size against the area's, offset
// by the area's corner), or on the screen when there is none.
void PlaceAbout(TForm& form, const std::optional<TRect>& skinArea);

}  // namespace mosaro
