// The common controls' bindings on Windows: progress bar, status bar and list view of comctl32,
// which is loaded from the system directory.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <vector>

#include "classlib/ComCtrls.h"
#include "classlib/win32/SystemLibrary.h"
#include "classlib/win32/WindowHandle.h"
#include "classlib/win32/WindowsPlatform.h"

namespace mosaro {

namespace {

// Registers the common control classes once (the library is loaded from the system directory
// only, never from the program's folder).
void EnsureCommonControls() {
    // The function-local static runs the lambda once, on the first CreateParams of any binding. A
    // failure is remembered and not retried.
    static const bool done = [] {
        HMODULE module = LoadSystemLibrary(L"comctl32.dll");
        if (!module) return false;
        using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        // InitCommonControlsEx is looked up in the module loaded above, so no import of it is
        // needed.
        auto init = reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(module, "InitCommonControlsEx")));
        if (!init) return false;
        // Only the classes these bindings create are registered: progress bar, status bar and list
        // view.
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
        return init(&icc) != FALSE;
    }();
    // The result serves only the one-time initialisation; callers go on either way.
    static_cast<void>(done);
}

// --- TProgressBar --------------------------------------------------------------------------------

class TProgressBarBinding final : public TControlBinding {
public:
    explicit TProgressBarBinding(TProgressBar& bar) : bar_(bar) {}

    void CreateParams(TWinControl::TCreateParams& params) const override {
        // The classes must be registered before a window of msctls_progress32 can be created, so
        // each CreateParams ensures it first.
        EnsureCommonControls();
        params.WinClassName = "msctls_progress32";
        params.Style = WS_CHILD;
    }

    // A new window takes the component's current range and position at once.
    void CreateWnd() override { Sync(); }

    void Sync() override {
        // Without a window the values stay in the component, and CreateWnd pushes them later.
        if (!bar_.HandleAllocated()) return;
        HWND wnd = ControlHandle(bar_);
        // The range is set before the position, so the control does not clamp the position to an
        // old range.
        SendMessageW(wnd, PBM_SETRANGE32, static_cast<WPARAM>(bar_.Min()), static_cast<LPARAM>(bar_.Max()));
        SendMessageW(wnd, PBM_SETPOS, static_cast<WPARAM>(bar_.Position()), 0);
    }

private:
    TProgressBar& bar_;
};

// --- TStatusBar ----------------------------------------------------------------------------------

class TStatusBarBinding final : public TControlBinding {
public:
    explicit TStatusBarBinding(TStatusBar& bar) : bar_(bar) {}

    void CreateParams(TWinControl::TCreateParams& params) const override {
        EnsureCommonControls();
        params.WinClassName = "msctls_statusbar32";
        // The library places the bar itself (aligned to the bottom).
        params.Style = WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE;
    }

    void CreateWnd() override { Sync(); }

    void Sync() override {
        if (!bar_.HandleAllocated()) return;
        HWND wnd = ControlHandle(bar_);
        const auto count = static_cast<std::size_t>(bar_.PanelCount());
        std::vector<int> edges;
        int right = 0;
        // SB_SETPARTS wants each part's right edge, with -1 for a part that reaches the window's
        // right side. Widths 100, 50 and 80 give edges 100, 150 and -1, so the last panel's own
        // width is not used.
        for (std::size_t i = 0; i < count; ++i) {
            right += bar_.Panel(static_cast<int>(i)).Width;
            edges.push_back(i + 1 == count ? -1 : right);
        }
        // With no panels, one part spanning the whole bar is still set.
        if (edges.empty()) edges.push_back(-1);
        SendMessageW(wnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
        // Texts go by part index; with no panels none is set, and the single part keeps its text.
        for (std::size_t i = 0; i < count; ++i)
            SendMessageA(wnd, SB_SETTEXTA, i, reinterpret_cast<LPARAM>(bar_.Panel(static_cast<int>(i)).Text.c_str()));
    }

private:
    TStatusBar& bar_;
};

// --- TListView -----------------------------------------------------------------------------------

class TListViewBinding final : public TControlBinding {
public:
    explicit TListViewBinding(TListView& view) : view_(view) {}

    void CreateParams(TWinControl::TCreateParams& params) const override {
        EnsureCommonControls();
        params.WinClassName = "SysListView32";
        // A report view with one selection at a time, which stays visible when the control loses
        // focus.
        params.Style = WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    }

    void CreateWnd() override { Sync(); }

    void Sync() override {
        if (!view_.HandleAllocated()) return;
        HWND wnd = ControlHandle(view_);
        // Redraw stays off while the control is rebuilt from scratch, so the cleared and
        // half-filled states never paint.
        SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
        SendMessageW(wnd, LVM_DELETEALLITEMS, 0, 0);
        // Deleting column 0 fails once no column is left, so the loop removes every column.
        while (SendMessageW(wnd, LVM_DELETECOLUMN, 0, 0)) {
        }
        for (int i = 0; i < view_.ColumnCount(); ++i) {
            const TListColumn& c = view_.Column(i);
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
            // Alignments other than centre and right justify come out left aligned.
            column.fmt = c.Alignment == taCenter         ? LVCFMT_CENTER
                         : c.Alignment == taRightJustify ? LVCFMT_RIGHT
                                                         : LVCFMT_LEFT;
            column.cx = c.Width;
            column.pszText = const_cast<char*>(c.Caption.c_str());
            column.iSubItem = i;
            SendMessageA(wnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
        }
        for (int row = 0; row < view_.ItemCount(); ++row) {
            const TListItem& item = view_.Item(row);
            LVITEMA lv{};
            lv.mask = LVIF_TEXT;
            lv.iItem = row;
            lv.pszText = const_cast<char*>(item.Caption.c_str());
            // Inserting at iItem = row appends the rows in order, and the row's cells are then set
            // on that index.
            SendMessageA(wnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv));
            for (std::size_t sub = 0; sub < item.SubItems.size(); ++sub) {
                LVITEMA cell{};
                // Subitem 0 is the caption's column, so SubItems[0] goes to column 1.
                cell.iSubItem = static_cast<int>(sub + 1);
                cell.pszText = const_cast<char*>(item.SubItems[sub].c_str());
                SendMessageA(wnd, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
            }
        }
        // Redraw is turned back on and the control invalidated, because re-enabling WM_SETREDRAW
        // does not repaint by itself.
        SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
        view_.Invalidate();
    }

private:
    TListView& view_;
};

}  // namespace

// Each binding keeps a reference to its component, so the component must outlive it.
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindProgressBar(TProgressBar& bar) {
    return std::make_unique<TProgressBarBinding>(bar);
}
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindStatusBar(TStatusBar& bar) {
    return std::make_unique<TStatusBarBinding>(bar);
}
std::unique_ptr<TControlBinding> TWindowsControlBindings::BindListView(TListView& view) {
    return std::make_unique<TListViewBinding>(view);
}

}  // namespace mosaro
