/*
 * Lays out the main window for the project's look: plain, skinned or full screen. ApplyLayout
 * picks the case. ApplySkin builds the skinned look in a fixed order: the background image first,
 * then the window region and size from the skin picture, the play rectangle, the buttons, and last
 * the clocks, which may copy the background under them. The background image is created once and
 * also lets the borderless window be dragged. The button and clock lists are rebuilt on each skin
 * change. DrawClocks later repaints only the clock rectangles. Its ShellPlatform calls do the
 * drawing and geometry that the form library lacks.
 */
#include "shell/SkinLook.h"

#include <algorithm>

#include "classlib/Bitmap.h"
#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "classlib/Streams.h"
#include "classlib/SystemColors.h"
#include "data/Project.h"
#include "imaging/ColorConvert.h"
#include "imaging/Image32.h"
#include "imaging/RegionRuns.h"
#include "shell/BuildMenu.h"
#include "shell/GameBanners.h"
#include "shell/ShellPlatform.h"
#include "shell/SkinLayout.h"

namespace mosaro {

TSkinLook::TSkinLook(const TComponentPtr<TMosaroProject2>& Project, TParts Parts)
    : project_(Project), parts_(std::move(Parts)) {}

TSkinLook::~TSkinLook() = default;

// Created once and kept across skin changes, so later calls only return.
void TSkinLook::EnsureImageBack() {
    if (ImageBack) return;
    ImageBack = new TImage32(&parts_.Window);
    ImageBack->SetParent(&parts_.Window);
    ImageBack->SetAlign(alClient);
    ImageBack->SetColor(clAppWorkSpace);
    ImageBack->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y, TCustomLayer*) {
        if (button == mbLeft) ImageBackMouseDown(x, y);
    };
    ImageBack->OnMouseMove = [this](TObject*, TShiftState shift, int, int, TCustomLayer*) {
        if (shift & ssLeft) ImageBackMouseMove();
    };
    // The background lies under the play area.
    ShellPlatform().SendToBack(*ImageBack);
}

// Keeps the point pressed inside the image. ImageBackMouseMove places the window so that point
// stays under the pointer: pressed at (30,10) with the pointer at (500,300) puts the window at
// (470,290).
void TSkinLook::ImageBackMouseDown(int X, int Y) {
    dragX_ = X;
    dragY_ = Y;
}

void TSkinLook::ImageBackMouseMove() {
    const TPoint p = ShellPlatform().CursorPos();
    TForm& window = parts_.Window;
    window.SetBounds(p.X - dragX_, p.Y - dragY_, window.Width(), window.Height());
}

// Only the status bar and border are set here. A look row with Unchanged leaves the status bar as
// it was, and a bordered look does not restore a border.
void TSkinLook::ApplyLook() {
    if (!project_) return;
    // The theme and the menu bar of the look belong to the window's menus.
    const TLookRow look = LookOf(project_->SkinLook);
    switch (look.StatusBar) {
        case TBarChange::Shown: parts_.StatusBar.Show(); break;
        case TBarChange::Hidden: parts_.StatusBar.Hide(); break;
        case TBarChange::Unchanged: break;
    }
    if (look.Borderless) parts_.Window.SetBorderStyle(bsNone);
}

// In each case where the play area fills the client area, its bitmap is resized to that area. A
// skin's play rectangle sets alNone and has already sized its bitmap.
void TSkinLook::ApplyLayout() {
    TImage32& playArea = parts_.PlayArea;
    switch (project_->SkinLook) {
        case kSkinnedLook:
            ApplySkin(SkinIndex);
            DrawClocks("00:00:00");
            break;
        case kFullScreenLook: ApplyFullScreen(); break;
        default:
            parts_.Banners.ShowPlain();
            playArea.SetAlign(alClient);
            break;
    }
    if (playArea.Align() == alClient) playArea.Bitmap().SetSize(playArea.ClientWidth(), playArea.ClientHeight());
}

// An out-of-range Index, -1 included, falls back to the last skin. With 3 skins, Index 7 uses
// skins[2]. A skin of another look changes nothing.
void TSkinLook::ApplySkin(int Index) {
    if (!project_ || project_->Skins.empty()) return;
    const std::vector<TSkinRec>& skins = project_->Skins;
    const TSkinRec& skin =
        Index >= 0 && Index < static_cast<int>(skins.size()) ? skins[static_cast<std::size_t>(Index)] : skins.back();
    if (skin.Look != kSkinnedLook) return;
    TForm& window = parts_.Window;
    parts_.StatusBar.Hide();
    window.SetWindowState(wsNormal);
    // The background image must exist before the banners are shown on it and the buttons are
    // parented to it.
    EnsureImageBack();
    parts_.Banners.Show(ImageBack, skin.ID);
    if (parts_.Banners.pnlBanner) parts_.Banners.pnlBanner->Hide();
    window.SetBorderStyle(bsNone);
    if (parts_.HideMenuBar) parts_.HideMenuBar();
    // A skin without a stored picture keeps the previous region, background and size.
    if (!skin.Bitmap.empty()) {
        TMemoryStream stream(skin.Bitmap);
        TBitmap picture;
        picture.LoadFromStream(stream);
        window.SetWindowRegion(BitmapToRegion(picture, 0));
        ImageBack->Bitmap().Assign(picture);
        window.SetClientSize(picture.Width(), picture.Height());
    }
    // A rectangle that PlayRectFits rejects leaves the play area's place and size as they were.
    const TPlayRect& r = skin.PlayRect;
    if (PlayRectFits(r)) {
        TImage32& playArea = parts_.PlayArea;
        playArea.SetAlign(alNone);
        playArea.SetBounds(r.Left, r.Top, r.Width, r.Height);
        playArea.Bitmap().SetSize(r.Width, r.Height);
    }
    // The old buttons and clocks are dropped before the new skin's are made. Clocks come after the
    // background picture is assigned because transparent clocks copy it.
    SkinButtons.clear();
    CreateSkinButtons(skin);
    Clocks.clear();
    CreateClocks(skin);
    ImageBack->Changed();
}

// Buttons follow the project's button order, not the skin's ID list. An ID listed twice in the
// skin creates the button twice.
void TSkinLook::CreateSkinButtons(const TSkinRec& Skin) {
    TMosaroProject2& project = *project_;
    for (const TSkinButton& rec : project.SkinButtons) {
        for (const uint32_t id : Skin.ButtonIDs) {
            if (id != rec.ID) continue;
            TSkinButtonRec entry;
            entry.ID = rec.ID;
            entry.ActionCode = static_cast<int32_t>(rec.ActionCode);
            entry.Button.reset(new TImgBtn());
            TImgBtn& button = *entry.Button;
            button.SetParent(ImageBack);
            // The bounds are capped at kMaxSide, while ButtonPicture gets the stored size and
            // applies its own pixel limit.
            button.SetBounds(rec.Left, rec.Top, static_cast<int>(std::min<uint32_t>(rec.Width, TBitmap::kMaxSide)),
                             static_cast<int>(std::min<uint32_t>(rec.Height, TBitmap::kMaxSide)));
            TPicture picture;
            ButtonPicture(rec.Normal, rec.Width, rec.Height, picture);
            button.SetPic(picture);
            ButtonPicture(rec.Up, rec.Width, rec.Height, picture);
            button.SetPicUp(picture);
            ButtonPicture(rec.Down, rec.Width, rec.Height, picture);
            button.SetPicDown(picture);
            // Only the first action naming the button is used. A button without one gets no
            // handler and runs nothing.
            for (TSkinButtonAction& action : project.SkinButtonActions)
                if (action.ButtonID == rec.ID) {
                    entry.Script = action.Script.get();
                    break;
                }
            if (TScriptItem* item = entry.Script) {
                item->SetID(entry.ActionCode);
                // The item belongs to this project: a button outliving it runs nothing.
                const auto run = [this, item, project = project_.get()] {
                    if (project_.get() == project) parts_.RunCommand(*item);
                };
                if (RunsOnPress(entry.ActionCode))
                    button.OnMouseDown = [run](TObject*, uint32_t) { run(); };
                else
                    button.OnClick = [run](TObject*) { run(); };
            }
            button.Show();
            SkinButtons.push_back(std::move(entry));
        }
    }
}

// Each clock keeps its own bitmap of its empty face. DrawClocks draws that face before the digits,
// which wipes out the previous time.
void TSkinLook::CreateClocks(const TSkinRec& Skin) {
    const TBitmap32& back = ImageBack->Bitmap();
    for (const TClockArea& rec : project_->ClockAreas) {
        if (rec.SkinID != Skin.ID) continue;
        TSkinClock clock;
        clock.ID = rec.ID;
        clock.Left = rec.Left;
        clock.Top = rec.Top;
        clock.Bitmap = std::make_unique<TBitmap32>();
        TBitmap32& bmp = *clock.Bitmap;
        bmp.SetSize(ClockSide(rec.Width), ClockSide(rec.Height));
        ShellPlatform().SetClockFont(bmp, rec.Font);
        if (rec.Transparent) {
            // The skin behind the clock shows through around its digits (the part of the clock
            // outside the skin stays empty).
            back.DrawTo(bmp, -rec.Left, -rec.Top);
        } else {
            bmp.Clear(Color32(static_cast<TColor>(rec.BackColor)));
        }
        Clocks.push_back(std::move(clock));
    }
}

// Nothing is drawn before the skin has a background image and clocks.
void TSkinLook::DrawClocks(const std::string& Text) {
    if (!ImageBack || Clocks.empty()) return;
    TBitmap32& back = ImageBack->Bitmap();
    // The digits are centred as the widest time would be, so that they do not move as it runs;
    // the zero time is centred as itself.
    const std::string sample = Text == "00:00:00" ? Text : std::string("88:88:88");
    // Only the clocks change: drawing on the background does not repaint all of it, and only
    // the clocks' rectangles are repainted afterwards.
    {
        ImageBack->BeginUpdate();
        // EndUpdate runs even if drawing throws, so the image is never left stuck in an update.
        const ScopeExit endUpdate([this] { ImageBack->EndUpdate(); });
        for (const TSkinClock& clock : Clocks) {
            TBitmap32& bmp = *clock.Bitmap;
            back.Draw(clock.Left, clock.Top, &bmp);
            ShellPlatform().DrawClockText(back, bmp, {clock.Left, clock.Top}, Text, sample);
        }
    }
    // The buffer is marked stale, but only each clock's rectangle, moved by where the bitmap sits
    // in the control, is invalidated.
    ImageBack->SetBufferValid(false);
    const TRect shown = ImageBack->GetBitmapRect();
    for (const TSkinClock& clock : Clocks) {
        const int left = shown.Left + clock.Left, top = shown.Top + clock.Top;
        ImageBack->InvalidateRect({left, top, left + clock.Bitmap->Width(), top + clock.Bitmap->Height()}, false);
    }
}

// Full screen covers the whole screen the window is on, task bar included. The background and the
// play area both fill it, with their bitmaps sized to the new client area.
void TSkinLook::ApplyFullScreen() {
    TForm& window = parts_.Window;
    parts_.StatusBar.Hide();
    window.SetWindowState(wsNormal);
    window.SetBorderStyle(bsNone);
    // The screen the window is on, whatever its place now.
    const TRect screen = ShellPlatform().ScreenOf(window);
    window.SetBounds(screen.Left, screen.Top, screen.Width(), screen.Height());
    parts_.Banners.ShowPlain();
    EnsureImageBack();
    ImageBack->SetAlign(alClient);
    ImageBack->Bitmap().SetSize(ImageBack->ClientWidth(), ImageBack->ClientHeight());
    TImage32& playArea = parts_.PlayArea;
    playArea.SetAlign(alClient);
    playArea.Bitmap().SetSize(playArea.ClientWidth(), playArea.ClientHeight());
}

}  // namespace mosaro
