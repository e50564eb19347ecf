// TSkinLook: the looks of the main window, owned by it: the plain window, the skinned window
// (shaped by its skin picture, with image buttons and clock areas, dragged by its background)
// and the full-screen window. It works on the parts of the window it is given; the window keeps
// the game (choosing a skin redraws the game's background there).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/Skins.h"

namespace mosaro {

class TForm;
class TGameBanners;
class TImage32;
class TMosaroProject2;
class TScriptItem;
class TStatusBar;
struct TSkinRec;

class TSkinLook {
public:
    // The parts of the main window a look changes. RunCommand runs a skin button's command, from
    // the button's own event (the command may change the skin or start a game, which frees the
    // button once its event has returned). HideMenuBar hides the window's menu bar (a skin has
    // none).
    struct TParts {
        TForm& Window;
        TStatusBar& StatusBar;
        TImage32& PlayArea;
        TGameBanners& Banners;
        std::function<void(TScriptItem& Command)> RunCommand;
        std::function<void()> HideMenuBar;
    };
    TSkinLook(const TComponentPtr<TMosaroProject2>& Project, TParts Parts);
    ~TSkinLook();
    TSkinLook(const TSkinLook&) = delete;
    TSkinLook& operator=(const TSkinLook&) = delete;

    // The look code's status bar and border, then its layout when a game starts.
    void ApplyLook();
    void ApplyLayout();
    // Skin Index of the project (its last skin when out of range), when it is a skinned look.
    void ApplySkin(int Index);
    void ApplyFullScreen();
    // Draws Text into the skin's clock areas.
    void DrawClocks(const std::string& Text);

    // The background of the skinned and full-screen looks, under the play area (made with the
    // first of them, owned by the window); the skin in use; its buttons and clocks.
    TImage32* ImageBack = nullptr;
    int SkinIndex = 0;
    std::vector<TSkinButtonRec> SkinButtons;
    std::vector<TSkinClock> Clocks;

private:
    void EnsureImageBack();
    void CreateSkinButtons(const TSkinRec& Skin);
    void CreateClocks(const TSkinRec& Skin);
    // Dragging the borderless window by its background: the point held.
    void ImageBackMouseDown(int X, int Y);
    void ImageBackMouseMove();

    const TComponentPtr<TMosaroProject2>& project_;
    TParts parts_;
    int dragX_ = 0, dragY_ = 0;
};

}  // namespace mosaro
