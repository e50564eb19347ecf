// The common controls on Windows: progress bar, status bar and list view of comctl32, which is
// loaded from the system directory.
#include <windows.h>
#include <commctrl.h>

#include "classlib/ComCtrls.h"
#include "classlib/win32/WindowHandle.h"

namespace mosaro {

namespace {

// Registers the common control classes once (the library is loaded from the system directory
// only, never from the program's folder).
void EnsureCommonControls() {
    static const bool done = [] {
        HMODULE module = LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module) return false;
        using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
        auto init = reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(module, "InitCommonControlsEx")));
        if (!init) return false;
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
        return init(&icc) != FALSE;
    }();
    static_cast<void>(done);
}

}  // namespace

// --- TProgressBar --------------------------------------------------------------------------------

void TProgressBar::CreateParams(TCreateParams& Params) const {
    EnsureCommonControls();
    Params.WinClassName = "msctls_progress32";
    Params.Style = WS_CHILD;
}

void TProgressBar::CreateWnd() { SyncWindow(); }

void TProgressBar::SyncWindow() {
    if (!HandleAllocated()) return;
    HWND wnd = ControlHandle(*this);
    SendMessageW(wnd, PBM_SETRANGE32, static_cast<WPARAM>(min_), static_cast<LPARAM>(max_));
    SendMessageW(wnd, PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

// --- TStatusBar ----------------------------------------------------------------------------------

void TStatusBar::CreateParams(TCreateParams& Params) const {
    EnsureCommonControls();
    Params.WinClassName = "msctls_statusbar32";
    // The library places the bar itself (aligned to the bottom).
    Params.Style = WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE;
}

void TStatusBar::CreateWnd() { SyncWindow(); }

void TStatusBar::SyncWindow() {
    if (!HandleAllocated()) return;
    HWND wnd = ControlHandle(*this);
    std::vector<int> edges;
    int right = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        right += panels_[i].Width;
        edges.push_back(i + 1 == panels_.size() ? -1 : right);
    }
    if (edges.empty()) edges.push_back(-1);
    SendMessageW(wnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (std::size_t i = 0; i < panels_.size(); ++i)
        SendMessageA(wnd, SB_SETTEXTA, i, reinterpret_cast<LPARAM>(panels_[i].Text.c_str()));
}

// --- TListView -----------------------------------------------------------------------------------

void TListView::CreateParams(TCreateParams& Params) const {
    EnsureCommonControls();
    Params.WinClassName = "SysListView32";
    Params.Style = WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
}

void TListView::CreateWnd() { SyncWindow(); }

void TListView::SyncWindow() {
    if (!HandleAllocated()) return;
    HWND wnd = ControlHandle(*this);
    SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
    SendMessageW(wnd, LVM_DELETEALLITEMS, 0, 0);
    while (SendMessageW(wnd, LVM_DELETECOLUMN, 0, 0)) {
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const TListColumn& c = columns_[i];
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.fmt = c.Alignment == taCenter ? LVCFMT_CENTER : c.Alignment == taRightJustify ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = c.Width;
        column.pszText = const_cast<char*>(c.Caption.c_str());
        column.iSubItem = static_cast<int>(i);
        SendMessageA(wnd, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    for (std::size_t row = 0; row < items_.size(); ++row) {
        const TListItem& item = items_[row];
        LVITEMA lv{};
        lv.mask = LVIF_TEXT;
        lv.iItem = static_cast<int>(row);
        lv.pszText = const_cast<char*>(item.Caption.c_str());
        SendMessageA(wnd, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lv));
        for (std::size_t sub = 0; sub < item.SubItems.size(); ++sub) {
            LVITEMA cell{};
            cell.iSubItem = static_cast<int>(sub + 1);
            cell.pszText = const_cast<char*>(item.SubItems[sub].c_str());
            SendMessageA(wnd, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
        }
    }
    SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
    Invalidate();
}

}  // namespace mosaro
