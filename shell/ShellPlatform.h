// What the game's windows need from the platform beyond the class library: the system shell
// (documents), the screen's geometry, the pointer and its busy shape, the
// stacking of windows, the
// simple-sound player, drawing text and pictures on the shell's own controls, and the page
// view's scroll bars and wheel.
//
// The headless platform answers until another is installed: it has the form library's screen,
// measures text by a fixed rule and draws nothing. The Windows one (shell/win32/WindowsPlatform.h)
// is installed at start-up; tests install fakes of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "classlib/Types.h"
#include "shell/HtmlFonts.h"

namespace mosaro {

class TBitmap32;
class TCustomControl;
class TForm;
class TGraphic;
class THtmlView;
class TWinControl;
struct TClockFont;
struct TScrollBarState;
struct TScrollRequest;

class IShellPlatform {
public:
    virtual ~IShellPlatform() = default;
    // Opens Text (a web address or a document checked by SafeOpenTarget, or the file a page's run
    // link names in its folder, PageRunTarget) with the system shell's "open" verb in a normal
    // window. Owner: the window asking (nil when it has no window yet).
    virtual void OpenDocument(TWinControl* Owner, const std::string& Text) = 0;
    // True when opening File would start a program: the system runs files of its type itself
    // or opens them with the file as the command.
    virtual bool RunsAsProgram(const std::filesystem::path& File) = 0;
    // The work area of the screen (without the task bar).
    virtual TRect WorkArea() = 0;
    // The whole screen Window is on.
    virtual TRect ScreenOf(TWinControl& Window) = 0;
    // The pointer's position on the screen.
    virtual TPoint CursorPos() = 0;
    // The point Client of Control on the screen.
    virtual TPoint ClientToScreen(TWinControl& Control, TPoint Client) = 0;
    // Puts Control's window under its siblings.
    virtual void SendToBack(TWinControl& Control) = 0;
    // Keeps Window above Owner while both show (Window belongs to Owner), also when Owner is
    // active; it is raised above Owner at once, without taking the activation from it.
    virtual void KeepAbove(TForm& Window, TForm& Owner) = 0;
    // Stops whatever the simple-sound player is playing.
    virtual void StopSimpleSound() = 0;
    // Shows the busy pointer while Busy holds: the game works for a while without handling
    // messages. False puts back the pointer it replaced.
    virtual void SetBusyPointer(bool Busy) = 0;

    // The skinned look's clocks. Gives Clock (a clock's picture) the stored font.
    virtual void SetClockFont(TBitmap32& Clock, const TClockFont& Font) = 0;
    // Writes Text on Back in Clock's font, centred on Clock placed at At as Sample would be.
    virtual void DrawClockText(TBitmap32& Back, TBitmap32& Clock, TPoint At, const std::string& Text,
                               const std::string& Sample) = 0;

    // The shell's own controls, called while they paint. Draws Graphic at the top-left corner
    // of Control (a picture button's face).
    virtual void PaintPicture(TCustomControl& Control, const TGraphic& Graphic) = 0;
    // The extent of Text in font FontName of Size points and Styles, as the page view and the
    // shell's controls draw it.
    virtual TSize TextExtent(const std::string& FontName, int Size, uint8_t Styles, const std::string& Text) = 0;
    // The page view's text: the extent of Text in font FontName whose em is Pixels pixels high
    // (a page's font-size), with Styles, as the page view draws it; and that font's vertical
    // measures. The headless platform measures as TextExtent does a font of as many pixels (a
    // character half the em wide, a line one em high) with PlainFontMetrics.
    virtual TSize PageTextExtent(const std::string& FontName, int Pixels, uint8_t Styles, const std::string& Text);
    virtual TPageFontMetrics PageFontMetrics(const std::string& FontName, int Pixels, uint8_t Styles);
    // True when the system has the font face Face. The headless platform has every face.
    virtual bool HasFontFace(const std::string& Face);
    // A face of the generic family Generic ("serif", "sans-serif", "monospace", "cursive" or
    // "fantasy") that the system has; empty when it has none of that kind. The headless
    // platform names the faces that usually stand for them.
    virtual std::string GenericFontFace(const std::string& Generic);
    // Paints a page view: its background, then its boxes in order, moved by its scroll position.
    virtual void PaintPage(THtmlView& View) = 0;

    // The page view's scrolling. The width of a vertical scroll bar (cx) and the height of a
    // horizontal one (cy).
    virtual TSize ScrollBarSize() = 0;
    // The lines a notch of the mouse wheel scrolls (kWheelPageScroll: a page).
    virtual int WheelScrollLines() = 0;
    // Shows View's bars as the states say (nothing while it has no window).
    virtual void SetScrollBars(TWinControl& View, const TScrollBarState& Horizontal,
                               const TScrollBarState& Vertical) = 0;
    // When the platform message Msg to View is a request of its own scroll bars or a turn of
    // the mouse wheel, fills Request and answers true.
    virtual bool ScrollRequestOf(TWinControl& View, uint32_t Msg, uintptr_t WParam, intptr_t LParam,
                                 TScrollRequest& Request) = 0;
};

// The platform in use: the one installed by SetShellPlatform, else the headless one.
IShellPlatform& ShellPlatform();
// Installs Platform (nil puts the headless one back) and returns the one it replaces. The caller
// keeps it alive while installed.
IShellPlatform* SetShellPlatform(IShellPlatform* Platform);
IShellPlatform& HeadlessShellPlatform();

}  // namespace mosaro
