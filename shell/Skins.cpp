// The looks of the main window: the skinned window (shaped by its skin picture, with image buttons
// and clock areas, dragged by its background), the full-screen window, and switching skins.
#include <windows.h>

#include <algorithm>

#include "classlib/Application.h"
#include "classlib/Bitmap.h"
#include "classlib/Streams.h"
#include "classlib/SystemColors.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/WindowHandle.h"
#include "data/ActionCodes.h"
#include "imaging/ColorConvert.h"
#include "imaging/RegionRuns.h"
#include "shell/MainForm.h"

namespace mosaro {
namespace {

constexpr uint16_t kSkinnedLook = 19;
constexpr uint16_t kFullScreenLook = 49;
// A clock area larger than this on either side is cut to it.
constexpr int32_t kMaxClockSide = 4096;

// A button picture from its stored raw 32-bit pixels, row by row. Only as many pixels as are
// stored are copied; the rest stay zero. No pixels give no picture.
void ButtonPicture(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, TPicture& picture) {
    picture.SetGraphic(nullptr);
    if (pixels.empty() || width == 0 || height == 0 || uint64_t{width} * height > TBitmap::kMaxPixels) return;
    TBitmap& bmp = picture.Bitmap();
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    const std::size_t count = std::min<std::size_t>(pixels.size() / 4, std::size_t{width} * height);
    uint32_t* bits = bmp.Bits();
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* p = &pixels[i * 4];
        bits[i] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
}

// The codes a skin button runs when it is pressed (the others run on its click): they start a
// game or change the skin.
bool RunsOnPress(int32_t code) {
    return code == acOpenSavedGame || code == acSelectSkin || code == acPlayPicture || code == acNewGame ||
           code == acDifficulty;
}

void ClockFont(const TClockFont& stored, TFont& font) {
    font.SetName(stored.Name);
    // The stored height and size are both kept; the size decides.
    if (stored.Size != 0)
        font.SetSize(stored.Size);
    else
        font.SetHeight(stored.Height);
    font.SetColor(static_cast<TColor>(stored.Color));
    font.SetStyle(static_cast<TFontStyles>(stored.Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut)));
}

}  // namespace

void TfrmMain::EnsureImageBack() {
    if (ImageBack) return;
    ImageBack = new TImage32(this);
    ImageBack->SetParent(this);
    ImageBack->SetAlign(alClient);
    ImageBack->SetColor(clAppWorkSpace);
    ImageBack->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int x, int y, TCustomLayer*) {
        if (button == mbLeft) ImageBackMouseDown(x, y);
    };
    ImageBack->OnMouseMove = [this](TObject*, TShiftState shift, int, int, TCustomLayer*) {
        if (shift & ssLeft) ImageBackMouseMove();
    };
    // The background lies under the play area.
    ImageBack->HandleNeeded();
    SetWindowPos(ControlHandle(*ImageBack), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TfrmMain::ImageBackMouseDown(int X, int Y) {
    dragX_ = X;
    dragY_ = Y;
}

void TfrmMain::ImageBackMouseMove() {
    POINT p{};
    GetCursorPos(&p);
    SetBounds(p.x - dragX_, p.y - dragY_, Width(), Height());
}

void TfrmMain::ApplyLook() {
    if (!Project) return;
    switch (Project->SkinLook) {
        case 15:
        case 20:
        case 21:
            // The theme and the menu bar of these looks belong to the themed bars.
            StatusBar1->Show();
            break;
        case kSkinnedLook:
            StatusBar1->Hide();
            SetBorderStyle(bsNone);
            break;
        default: break;
    }
}

void TfrmMain::ApplyLayout() {
    switch (Project->SkinLook) {
        case kSkinnedLook:
            ApplySkin(SkinIndex);
            DrawClocks("00:00:00");
            break;
        case kFullScreenLook: ApplyFullScreen(); break;
        default:
            ShowPlainBanners();
            Image321->SetAlign(alClient);
            break;
    }
    if (Image321->Align() == alClient)
        Image321->Bitmap().SetSize(Image321->ClientWidth(), Image321->ClientHeight());
}

void TfrmMain::ApplySkin(int Index) {
    if (!Project || Project->Skins.empty()) return;
    const std::vector<TSkinRec>& skins = Project->Skins;
    const TSkinRec& skin =
        Index >= 0 && Index < static_cast<int>(skins.size()) ? skins[static_cast<std::size_t>(Index)] : skins.back();
    if (skin.Look != kSkinnedLook) return;
    StatusBar1->Hide();
    SetWindowState(wsNormal);
    EnsureImageBack();
    ShowBanners(ImageBack, skin.ID);
    if (pnlBanner) pnlBanner->Hide();
    SetBorderStyle(bsNone);
    if (!skin.Bitmap.empty()) {
        TMemoryStream stream(skin.Bitmap);
        TBitmap picture;
        picture.LoadFromStream(stream);
        SetWindowRegion(BitmapToRegion(picture, 0));
        ImageBack->Bitmap().Assign(picture);
        SetClientSize(picture.Width(), picture.Height());
    }
    // A play area of no size, or larger than a picture may be, leaves the play area as it is.
    const TPlayRect& r = skin.PlayRect;
    if (r.Width > 0 && r.Height > 0 && r.Width <= TBitmap::kMaxSide && r.Height <= TBitmap::kMaxSide &&
        int64_t{r.Width} * r.Height <= TBitmap::kMaxPixels) {
        Image321->SetAlign(alNone);
        Image321->SetBounds(r.Left, r.Top, r.Width, r.Height);
        Image321->Bitmap().SetSize(r.Width, r.Height);
    }
    SkinButtons.clear();
    CreateSkinButtons(skin);
    Clocks.clear();
    CreateClocks(skin);
    ImageBack->Changed();
}

void TfrmMain::CreateSkinButtons(const TSkinRec& Skin) {
    for (const TSkinButton& rec : Project->SkinButtons) {
        for (const uint32_t id : Skin.ButtonIDs) {
            if (id != rec.ID) continue;
            TSkinButtonRec entry;
            entry.ID = rec.ID;
            entry.ActionCode = static_cast<int32_t>(rec.ActionCode);
            entry.Button = std::make_unique<TImgBtn>();
            TImgBtn& button = *entry.Button;
            button.SetParent(ImageBack);
            button.SetBounds(rec.Left, rec.Top, static_cast<int>(std::min<uint32_t>(rec.Width, TBitmap::kMaxSide)),
                             static_cast<int>(std::min<uint32_t>(rec.Height, TBitmap::kMaxSide)));
            TPicture picture;
            ButtonPicture(rec.Normal, rec.Width, rec.Height, picture);
            button.SetPic(picture);
            ButtonPicture(rec.Up, rec.Width, rec.Height, picture);
            button.SetPicUp(picture);
            ButtonPicture(rec.Down, rec.Width, rec.Height, picture);
            button.SetPicDown(picture);
            for (TSkinButtonAction& action : Project->SkinButtonActions)
                if (action.ButtonID == rec.ID) {
                    entry.Script = action.Script.get();
                    break;
                }
            if (TScriptItem* item = entry.Script) {
                item->SetID(entry.ActionCode);
                // The command may start a game or change the skin, which frees this button: it
                // runs once the button's own handling has returned.
                const auto run = [this, item, project = Project.get(), alive = std::weak_ptr<int>(alive_)] {
                    Application().PostCall([this, item, project, alive] {
                        if (!alive.expired() && !destroyed_ && Project.get() == project) item->Execute();
                    });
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

void TfrmMain::CreateClocks(const TSkinRec& Skin) {
    const TBitmap32& back = ImageBack->Bitmap();
    for (const TClockArea& rec : Project->ClockAreas) {
        if (rec.SkinID != Skin.ID) continue;
        TSkinClock clock;
        clock.ID = rec.ID;
        clock.Left = rec.Left;
        clock.Top = rec.Top;
        clock.Bitmap = std::make_unique<TBitmap32>();
        TBitmap32& bmp = *clock.Bitmap;
        bmp.SetSize(std::clamp(rec.Width, 0, kMaxClockSide), std::clamp(rec.Height, 0, kMaxClockSide));
        ClockFont(rec.Font, bmp.Font());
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

void TfrmMain::DrawClocks(const std::string& Text) {
    if (!ImageBack || Clocks.empty()) return;
    TBitmap32& back = ImageBack->Bitmap();
    for (const TSkinClock& clock : Clocks) {
        const TBitmap32& bmp = *clock.Bitmap;
        back.Draw(clock.Left, clock.Top, &bmp);
        back.Font().Assign(clock.Bitmap->Font());
        const TSize size = back.TextExtent(Text == "00:00:00" ? Text : std::string("88:88:88"));
        back.Textout(clock.Left + (bmp.Width() - size.cx) / 2, clock.Top + (bmp.Height() - size.cy) / 2, Text);
    }
    ImageBack->Changed();
}

void TfrmMain::ApplyFullScreen() {
    StatusBar1->Hide();
    SetWindowState(wsNormal);
    SetBorderStyle(bsNone);
    // The screen the window is on, whatever its place now.
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (HandleAllocated() &&
        GetMonitorInfoW(MonitorFromWindow(ControlHandle(*this), MONITOR_DEFAULTTONEAREST), &info))
        screen = info.rcMonitor;
    SetBounds(screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top);
    ShowPlainBanners();
    EnsureImageBack();
    ImageBack->SetAlign(alClient);
    ImageBack->Bitmap().SetSize(ImageBack->ClientWidth(), ImageBack->ClientHeight());
    Image321->SetAlign(alClient);
    Image321->Bitmap().SetSize(Image321->ClientWidth(), Image321->ClientHeight());
}

void TfrmMain::SelectSkin() {
    if (!Project) return;
    const bool paused = Board && Board->Board().GamePaused();
    int chosen = Project->SkinIndex;
    if (!dialogs_.ChooseSkin(*Project, chosen) || chosen == SkinIndex) return;
    SkinIndex = chosen;
    Project->SkinIndex = chosen;
    ApplySkin(chosen);
    if (!Board || PictureIndex < 0) return;
    TSpriteDrawParam param;
    std::vector<uint8_t> background;
    PreparePicture(PictureIndex, param, background);
    TMemoryStream backgroundStream(std::move(background));
    if (backgroundStream.Size() > 0) param.BackgroundStream = &backgroundStream;
    Board->ApplyBackground(param, Image321->Width(), Image321->Height());
    if (paused)
        Board->DrawBackgroundOnly();
    else
        Board->Redraw(true);
}

}  // namespace mosaro
