// The dialogs the game flow asks, behind one interface: the main window calls them, tests answer
// them with a recording fake, and the game's dialog forms implement them (TFormShellDialogs).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classlib/Dialogs.h"
#include "classlib/Types.h"

namespace mosaro {

class TMosaroProject2;

// What the win and loss dialogs show.
struct TWinDialogText {
    std::string Caption;
    std::string Headline;
    int FontSize = 0;
    std::string TimeLabel;
    std::string TimeText;
};

// One row of the high-score table: position (1-based), name and time text.
struct THighScoreRow {
    std::string Position;
    std::string Name;
    std::string Time;
};

class IShellDialogs {
public:
    virtual ~IShellDialogs() = default;
    // A message box captioned Caption; returns the modal result.
    virtual int Message(const std::string& text, const std::string& caption, TMsgDlgType type,
                        TMsgDlgButtons buttons) = 0;
    // The splash picture of the project while the first picture is cut; hidden again after.
    virtual void ShowSplash(const TMosaroProject2& project) = 0;
    virtual void HideSplash() = 0;
    // The progress of a cut (shown from Begin to End).
    virtual void BeginProgress() = 0;
    virtual void Progress(int position, int count) = 0;
    virtual void EndProgress() = 0;
    // The picture chooser: a position in the play list (the first by default).
    virtual int ChoosePicture(const TMosaroProject2& project) = 0;
    // The player's name for a high score.
    virtual std::string EnterName() = 0;
    virtual void ShowWin(const TWinDialogText& text) = 0;
    virtual void ShowHighScores(const std::vector<THighScoreRow>& rows) = 0;
    // mrOk next picture, mrYes the same picture again, mrCancel stop.
    virtual int NextPicture() = 0;
    // mrOk plays again, anything else stops.
    virtual int PlayAgain() = 0;
    // The difficulty dialog on a range; true (the range changed in place) when accepted.
    virtual bool ChooseDifficulty(int& minPieces, int& maxPieces) = 0;
    // The about form, centred over SkinArea (the current skin's picture where the main window
    // shows it, in screen coordinates) when a skin is in use, else on the screen.
    virtual void ShowAbout(const TMosaroProject2* project, const std::optional<TRect>& skinArea) = 0;
    // The skin chooser on the project's skins, starting at Index; true, with Index the chosen
    // skin, when accepted.
    virtual bool ChooseSkin(const TMosaroProject2& project, int& index) {
        static_cast<void>(project), static_cast<void>(index);
        return false;
    }
};

}  // namespace mosaro
