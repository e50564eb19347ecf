// What the drag loop remembers between pointer positions (private to the dockable window).
#pragma once

#include <vector>

#include "classlib/Cursors.h"
#include "toolbars/DockGeometry.h"

namespace mosaro {

class TTBDock;

// Where one pointer position would put the dragged window: a dock (with row and position), the
// floating state (at Rect), or nowhere.
struct TDragPlan {
    TTBDock* Dock = nullptr;
    TRect Rect{};  // the window's (or its frame's) rectangle on the screen
    int Row = 0;
    bool NewRow = false;
    bool Keep = false;
    int Pos = 0;
    bool Float = false;
};

struct TDragState {
    struct TCandidate {
        TTBDock* Dock;
        TSize Size;  // the window's size in that dock
        std::vector<TRowExtent> Rows;
    };
    TTBDock* StartDock = nullptr;
    int StartRow = 0, StartPos = 0;
    bool StartFloating = false;
    TPoint StartFramePos{0, 0};
    TPoint Press{0, 0};
    TGrab Grab{};
    std::vector<TCandidate> Candidates;
    TSize FloatSize{};
    bool First = true;
    TTBDock* Target = nullptr;
    // The pointer's shape for the last position.
    TCursor Cursor = crDefault;
};

}  // namespace mosaro
