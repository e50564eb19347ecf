// The Windows shell platform: the system shell, the help engine, the screen and the pointer,
// window stacking, the simple-sound player, and GDI drawing: the skin clocks' text, the picture
// buttons' faces and the page view.
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "classlib/Controls.h"
#include "classlib/win32/Canvas.h"
#include "classlib/win32/GdiHandle.h"
#include "classlib/win32/WindowHandle.h"
#include "data/ProjectData.h"
#include "shell/HtmlView.h"
#include "imaging/Bitmap32.h"
#include "shell/ShellPlatform.h"
#include "shell/win32/WindowsPlatform.h"

namespace mosaro {
namespace {

HWND WindowOf(TWinControl* control) {
    return control && control->HandleAllocated() ? static_cast<HWND>(control->Handle()) : nullptr;
}

class TWindowsShellPlatform final : public IShellPlatform {
public:
    void OpenDocument(TWinControl* Owner, const std::string& Text) override {
        ShellExecuteA(WindowOf(Owner), "open", Text.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    bool RunsAsProgram(const std::filesystem::path& File) override {
        const std::string ext = File.extension().string();
        if (ext.empty()) return true;
        // Types the command interpreter runs by name.
        char pathExt[2048] = {};
        const DWORD n = GetEnvironmentVariableA("PATHEXT", pathExt, sizeof(pathExt));
        if (n > 0 && n < sizeof(pathExt)) {
            const std::string list = std::string(";") + pathExt + ";";
            if (StrStrIA(list.c_str(), (";" + ext + ";").c_str())) return true;
        }
        // Types whose "open" command is the file itself, or that have no command to open them with.
        char command[1024] = {};
        DWORD size = sizeof(command);
        if (FAILED(AssocQueryStringA(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, ext.c_str(), "open", command, &size)))
            return false;
        std::string text(command);
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos) return true;
        text.erase(0, start);
        return text.rfind("%1", 0) == 0 || text.rfind("\"%1\"", 0) == 0 || text.rfind("%L", 0) == 0 ||
               text.rfind("\"%L\"", 0) == 0;
    }
    void OpenHelp(TWinControl* Owner, const std::filesystem::path& HelpFile) override {
        WinHelpA(WindowOf(Owner), HelpFile.string().c_str(), HELP_FINDER, 0);
    }
    TRect WorkArea() override {
        RECT area{0, 0, 800, 600};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        return {area.left, area.top, area.right, area.bottom};
    }
    TRect ScreenOf(TWinControl& Window) override {
        RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (Window.HandleAllocated() &&
            GetMonitorInfoW(MonitorFromWindow(ControlHandle(Window), MONITOR_DEFAULTTONEAREST), &info))
            screen = info.rcMonitor;
        return {screen.left, screen.top, screen.right, screen.bottom};
    }
    TPoint CursorPos() override {
        POINT p{};
        GetCursorPos(&p);
        return {p.x, p.y};
    }
    TPoint ClientToScreen(TWinControl& Control, TPoint Client) override {
        POINT p{Client.X, Client.Y};
        if (Control.HandleAllocated()) ::ClientToScreen(ControlHandle(Control), &p);
        return {p.x, p.y};
    }
    void SendToBack(TWinControl& Control) override {
        Control.HandleNeeded();
        SetWindowPos(ControlHandle(Control), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    void StopSimpleSound() override { PlaySoundA(nullptr, nullptr, SND_ASYNC); }
    void SetClockFont(TBitmap32& Clock, const TClockFont& Stored) override {
        TFont& font = Clock.Font();
        font.SetName(Stored.Name);
        // The stored height and size are both kept; the size decides.
        if (Stored.Size != 0)
            font.SetSize(Stored.Size);
        else
            font.SetHeight(Stored.Height);
        font.SetColor(static_cast<TColor>(Stored.Color));
        font.SetStyle(static_cast<TFontStyles>(Stored.Style & (fsBold | fsItalic | fsUnderline | fsStrikeOut)));
    }
    void DrawClockText(TBitmap32& Back, TBitmap32& Clock, TPoint At, const std::string& Text,
                       const std::string& Sample) override {
        Back.Font().Assign(Clock.Font());
        const TSize size = Back.TextExtent(Sample);
        Back.Textout(At.X + (Clock.Width() - size.cx) / 2, At.Y + (Clock.Height() - size.cy) / 2, Text);
    }
    void PaintPicture(TCustomControl& Control, const TGraphic& Graphic) override {
        if (TCanvas* canvas = Control.Canvas()) canvas->Draw(0, 0, Graphic);
    }
    TSize TextExtent(const std::string& FontName, int Size, uint8_t Style, const std::string& Text) override {
        const TMemoryDC dc(nullptr);
        TCanvas canvas(dc.Get());
        canvas.Font().SetName(FontName);
        canvas.Font().SetSize(Size);
        canvas.Font().SetStyle(Style);
        return canvas.TextExtent(Text);
    }
    void PaintPage(THtmlView& View) override {
        TCanvas* canvas = View.Canvas();
        if (!canvas) return;
        canvas->Brush().SetStyle(bsSolid);
        canvas->Brush().SetColor(View.Background());
        canvas->FillRect(View.ClientRect());
        for (const THtmlView::TBox& box : View.Boxes()) {
            if (box.Image) {
                canvas->StretchDraw(box.Rect, *box.Image);
                continue;
            }
            if (box.Button) {
                RECT r{box.Rect.Left, box.Rect.Top, box.Rect.Right, box.Rect.Bottom};
                DrawEdge(canvas->Handle(), &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
            }
            if (box.Text.empty()) continue;
            canvas->Font().SetName(THtmlView::kFontName);
            canvas->Font().SetSize(box.Size);
            canvas->Font().SetStyle(static_cast<uint8_t>(box.Style | (box.Link ? fsUnderline : 0)));
            canvas->Font().SetColor(box.Link ? clBlue : clBlack);
            canvas->Brush().SetStyle(bsClear);
            int x = box.Rect.Left, y = box.Rect.Top;
            if (box.Button) {
                const TSize size = canvas->TextExtent(box.Text);
                x += (box.Rect.Width() - size.cx) / 2;
                y += (box.Rect.Height() - size.cy) / 2;
            }
            canvas->TextOut(x, y, box.Text);
            canvas->Brush().SetStyle(bsSolid);
        }
    }
};

}  // namespace

IShellPlatform& WindowsShellPlatform() {
    static TWindowsShellPlatform platform;
    return platform;
}

void InstallShellWindowsPlatform() { SetShellPlatform(&WindowsShellPlatform()); }

}  // namespace mosaro
