#include "shell/ShellPlatform.h"

#include <utility>

#include "classlib/Controls.h"
#include "classlib/Forms.h"
#include "shell/HtmlViewScroll.h"

namespace mosaro {

TSize IShellPlatform::PageTextExtent(const std::string&, int Pixels, uint8_t, const std::string& Text) {
    return {static_cast<int32_t>(Text.size()) * (Pixels / 2), Pixels};
}

TPageFontMetrics IShellPlatform::PageFontMetrics(const std::string& FontName, int Pixels, uint8_t Styles) {
    return PlainFontMetrics(PageTextExtent(FontName, Pixels, Styles, "X").cy);
}

bool IShellPlatform::HasFontFace(const std::string&) { return true; }

std::string IShellPlatform::GenericFontFace(const std::string& Generic) {
    static constexpr std::pair<const char*, const char*> usual[] = {
        {"serif", "Times New Roman"}, {"sans-serif", "Arial"}, {"monospace", "Courier New"},
        {"cursive", "Comic Sans MS"}, {"fantasy", "Impact"}};
    for (const auto& [generic, face] : usual)
        if (Generic == generic) return face;
    return {};
}

namespace {

IShellPlatform* installed = nullptr;

// Without windows: no system shell or help engine, the form library's screen, the pointer at
// the origin, no simple sounds, text measured by a fixed rule and nothing drawn; scroll bars 16
// pixels thick and three lines a notch, but no bars shown and no messages.
class THeadlessShellPlatform final : public IShellPlatform {
public:
    void OpenDocument(TWinControl*, const std::string&) override {}
    bool RunsAsProgram(const std::filesystem::path&) override { return false; }
    TRect WorkArea() override {
        const TPoint screen = ScreenSize();
        return {0, 0, screen.X, screen.Y};
    }
    TRect ScreenOf(TWinControl&) override { return WorkArea(); }
    TPoint CursorPos() override { return {}; }
    TPoint ClientToScreen(TWinControl&, TPoint Client) override { return Client; }
    void SendToBack(TWinControl& Control) override { Control.HandleNeeded(); }
    void StopSimpleSound() override {}
    void KeepAbove(TForm&, TForm&) override {}
    void SetBusyPointer(bool) override {}
    void SetClockFont(TBitmap32&, const TClockFont&) override {}
    void DrawClockText(TBitmap32&, TBitmap32&, TPoint, const std::string&, const std::string&) override {}
    void PaintPicture(TCustomControl&, const TGraphic&) override {}
    // Every character two thirds of the size wide, lines four thirds of it high.
    TSize TextExtent(const std::string&, int Size, uint8_t, const std::string& Text) override {
        return {static_cast<int32_t>(Text.size()) * Size * 2 / 3, Size * 4 / 3};
    }
    void PaintPage(THtmlView&) override {}
    TSize ScrollBarSize() override { return {16, 16}; }
    int WheelScrollLines() override { return 3; }
    void SetScrollBars(TWinControl&, const TScrollBarState&, const TScrollBarState&) override {}
    bool ScrollRequestOf(TWinControl&, uint32_t, uintptr_t, intptr_t, TScrollRequest&) override { return false; }
};

}  // namespace

IShellPlatform& HeadlessShellPlatform() {
    static THeadlessShellPlatform platform;
    return platform;
}

IShellPlatform& ShellPlatform() { return installed ? *installed : HeadlessShellPlatform(); }

IShellPlatform* SetShellPlatform(IShellPlatform* Platform) {
    IShellPlatform* previous = installed;
    installed = Platform;
    return previous;
}

}  // namespace mosaro
