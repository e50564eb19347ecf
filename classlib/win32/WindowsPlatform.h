// The class library's Windows platform: the window system, the controls' bindings, the dialogs,
// file access and replacement, the hint window, picture drawing and the bitmaps' pixel storage on
// Win32. InstallClasslibWindowsPlatform installs
// them all; a Windows program calls it first thing in its main, as the Windows test programs'
// main does.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "classlib/AtomicFile.h"
#include "classlib/Bitmap.h"
#include "classlib/ClipboardPlatform.h"
#include "classlib/CodePage.h"
#include "classlib/ControlBindings.h"
#include "classlib/FileAccess.h"
#include "classlib/GraphicDrawing.h"
#include "classlib/HintPlatform.h"
#include "classlib/SystemDialogs.h"
#include "classlib/WindowSystem.h"

namespace mosaro {

void InstallClasslibWindowsPlatform();

// Windows, message queue and window timers (WindowPeer.cpp, MessageLoop.cpp, FormsWin.cpp).
class TWindowsWindowSystem final : public IWindowSystem {
public:
    std::unique_ptr<TWindowPeer> CreatePeer(TWinControl& control) override;
    int BeginChildPaint(TCanvas* canvas, const TRect& bounds) override;
    void EndChildPaint(TCanvas* canvas, int saved) override;
    void CancelCapture() override;

    bool ProcessOne(bool& quit) override;
    void WaitMessage() override;
    void PostQuit() override;
    void PostCallWake() override;
    void SynchronizeWake() override;
    TTimerBackend& Timers() override;

    TSize FrameExtent(const TForm& form) override;
    std::vector<void*> DisableOtherWindows(TForm& form) override;
    void EnableWindows(const std::vector<void*>& windows) override;
    void BringToFront(TForm& form) override;
    bool ModalCanWait() override { return true; }
    TPoint ScreenSize() override;
};

// The standard controls as the platform's own controls or drawn with GDI (StdCtrlsWin.cpp), the
// common controls of comctl32 (ComCtrlsWin.cpp), and forms' frames, regions and icons
// (FormsWin.cpp).
class TWindowsControlBindings final : public IControlBindings {
public:
    std::unique_ptr<TControlBinding> BindLabel(TLabel& label) override;
    std::unique_ptr<TControlBinding> BindButton(TButton& button) override;
    std::unique_ptr<TControlBinding> BindEdit(TEdit& edit) override;
    std::unique_ptr<TControlBinding> BindList(TCustomListControl& list, bool comboBox) override;
    std::unique_ptr<TControlBinding> BindPanel(TPanel& panel) override;
    std::unique_ptr<TControlBinding> BindShape(TShape& shape) override;
    std::unique_ptr<TControlBinding> BindImage(TImage& image) override;
    std::unique_ptr<TControlBinding> BindProgressBar(TProgressBar& bar) override;
    std::unique_ptr<TControlBinding> BindStatusBar(TStatusBar& bar) override;
    std::unique_ptr<TControlBinding> BindListView(TListView& view) override;
    std::unique_ptr<TFormBinding> BindForm(TForm& form) override;
};

// Message boxes (DialogsWin.cpp) and the common file dialogs (FileDialogsWin.cpp).
class TWindowsSystemDialogs final : public ISystemDialogs {
public:
    int ShowMessageBox(const std::string& text, const std::string& caption, TMsgDlgType type,
                       TMsgDlgButtons buttons) override;
    bool FileDialog(TOpenDialog& dialog) override;
    bool ShowHelp(const std::string& file, unsigned command, intptr_t data) override;
};

// Wide paths and the C runtime's 64-bit positions and sizes (FileAccessWin.cpp).
class TWindowsFileAccess final : public IFileAccess {
public:
    std::FILE* Open(const std::filesystem::path& path, const char* mode) override;
    bool Seek(std::FILE* file, int64_t offset, int whence) override;
    int64_t Tell(std::FILE* file) override;
    bool Resize(std::FILE* file, const std::filesystem::path& path, int64_t size) override;
};

// Replacement files made with CREATE_NEW and flushed with FlushFileBuffers, renames that replace
// the target in one step, written through, and the system's message for every failure
// (FileReplace.cpp).
class TWindowsFileReplace final : public IFileReplace {
public:
    std::unique_ptr<IReplacementFile> CreateNew(const std::filesystem::path& path, bool& nameTaken,
                                                std::string& reason) override;
    bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string& reason) override;
    void Remove(const std::filesystem::path& path) override;
};

// The hint window, its measures and times (HintWindowWin.cpp).
class TWindowsHintPlatform final : public IHintPlatform {
public:
    TSize MeasureHint(const std::string& text) override;
    void ShowHintWindow(const std::string& text, const TRect& bounds) override;
    void HideHintWindow() override;
    uint32_t HoverTime() override;
    uint32_t HideTime() override;
    int CursorBelow() override;
    TRect WorkAreaAt(TPoint point) override;
};

// Pictures drawn with GDI and bitmaps' canvases (GraphicsDraw.cpp).
class TGdiGraphicDrawing final : public IGraphicDrawing {
public:
    void DrawBitmap(TCanvas& canvas, const TBitmap& bitmap, const TRect& rect,
                    std::optional<TColor> transparentColor) override;
    void DrawIcon(TCanvas& canvas, const TIcon& icon, const TRect& rect) override;
    void DrawMetafile(TCanvas& canvas, const TMetafile& metafile, const TRect& rect) override;
    std::unique_ptr<TBitmapCanvas> CreateBitmapCanvas(void* dc, std::function<void()> changed) override;
};

// The system's clipboard, opened for the GUI thread's utility window; global memory blocks,
// bitmap and enhanced-metafile handles (ClipboardWin.cpp).
class TWindowsClipboardPlatform final : public IClipboardPlatform {
public:
    unsigned RegisterFormat(const std::string& name) override;
    bool Open() override;
    void Close() override;
    bool Clear() override;
    std::vector<unsigned> Formats() override;
    void* GetData(unsigned format) override;
    bool SetData(unsigned format, void* handle) override;
    bool HasFormat(unsigned format) override;
    void* NewBlock(std::span<const uint8_t> bytes) override;
    bool BlockBytes(void* block, std::vector<uint8_t>& bytes) override;
    void* NewBitmapHandle(const TBitmap& bitmap) override;
    bool BitmapFromHandle(void* handle, TBitmap& bitmap) override;
    void* NewMetafileHandle(std::span<const uint8_t> bytes) override;
    bool MetafileBytes(void* handle, std::vector<uint8_t>& bytes) override;
    void FreeData(unsigned format, void* handle) override;
};

// The system's ANSI code page (CodePageWin.cpp).
class TWindowsCodePage final : public ICodePage {
public:
    std::string Encode(char32_t Ch) override;
};

// DIB sections selected into a memory device context (GraphicsDraw.cpp).
class TDibStorage final : public IBitmapStorage {
public:
    std::unique_ptr<TBitmapPixels> Create(int32_t width, int32_t height) override;
};

}  // namespace mosaro
