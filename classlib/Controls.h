// Controls: TControl (bounds, parent, visibility, alignment, mouse and key events), TWinControl
// (a control with a window of its own that holds child controls), TCustomControl (a windowed
// control that paints itself on its canvas) and TGraphicControl (a windowless control painted by
// its parent).
//
// The portable classes hold the state and the event logic; the window behind a TWinControl is a
// TWindowPeer: a real window on Windows (classlib/win32/), a headless stand-in natively. The
// peer feeds input and paint requests back through the public dispatch methods below, which
// tests may call directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Cursors.h"
#include "classlib/Events.h"
#include "classlib/Exceptions.h"
#include "classlib/Graphics.h"
#include "classlib/Hints.h"
#include "classlib/SystemColors.h"
#include "classlib/Persistent.h"
#include "classlib/Types.h"

namespace mosaro {

class TCanvas;
class TGraphicControl;
class TWinControl;

MOSARO_EXCEPTION(EInvalidOperation, Exception);

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The edges of its parent a control is anchored to (a set); left and top by default.
enum TAnchorKind : uint8_t { akLeft = 0x01, akTop = 0x02, akRight = 0x04, akBottom = 0x08 };
using TAnchors = uint8_t;

// Bits of a control's answer to the platform's dialog-code query.
enum TDialogCode : uint32_t { dcWantArrows = 0x0001, dcWantTab = 0x0002, dcWantChars = 0x0080 };

class TControl : public TComponent, public IHintSource {
public:
    explicit TControl(TComponent* owner = nullptr);
    ~TControl() override;

    std::string ClassName() const override { return "TControl"; }

    // --- Position and size, in the parent's client coordinates -------------------------------
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    // Negative sizes become 0. On a change: the window moves, Resize runs on a size change, and
    // the parent realigns its aligned controls.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    virtual TRect ClientRect() const { return {0, 0, width_, height_}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }

    // --- Tree and state ------------------------------------------------------------------------
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible here and in every parent.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors value) { anchors_ = value; }
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    bool AutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool value);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value) { tabStop_ = value; }
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& value);
    // --- Hint and pointer -----------------------------------------------------------------------
    // The text of the hint window over the control, shown while ShowHint holds.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    // Whether the control shows its hint: its parent's answer while ParentShowHint holds (the
    // default), else its own. Setting ShowHint clears ParentShowHint.
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value) { parentShowHint_ = value; }
    // The pointer's shape over the control; crDefault leaves it to the window.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value) { cursor_ = value; }
    // The hint at a point: the whole control shows Hint while ShowHint holds. Controls with
    // hints per part (a toolbar's items) answer with the part's text and rectangle.
    bool GetHintInfo(TPoint ClientPos, THintInfo& Info) override;

    // The form designer's state; never set in the game, which always runs.
    bool Designing() const { return designing_; }
    void SetDesigning(bool value) { designing_ = value; }

    // --- Painting ------------------------------------------------------------------------------
    // Marks the control for repainting at the next paint pass.
    virtual void Invalidate();
    // Paints what is invalid now.
    virtual void Update();
    void Repaint() {
        Invalidate();
        Update();
    }

    // --- Mouse capture -------------------------------------------------------------------------
    // While a control holds the capture it receives every mouse message (the platform's capture
    // is taken when the control's window, or its parent's, exists).
    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    // --- Input dispatch (the window layer calls these; X and Y are client coordinates) ---------
    // Each raises its event last; a left press then release inside the control also clicks.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    virtual void Click();
    virtual void DblClick();
    // The pointer came into or left the control.
    virtual void CMMouseEnter() {}
    virtual void CMMouseLeave() {}
    // The capture was taken away by someone else.
    virtual void CaptureLost();
    // Runs after Visible changed (a form raises its show and hide events here).
    virtual void VisibleChanged() {}

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;

protected:
    // Runs after a size change; raises OnResize.
    virtual void Resize();
    // A visible change of the control's look or place: its parent repaints the old area.
    void InvalidateControl();

private:
    friend class TWinControl;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    bool autoSize_ = false;
    bool tabStop_ = false;
    bool designing_ = false;
    bool leftPressed_ = false;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    std::string hint_;
    TAlign align_ = alNone;
    TAnchors anchors_ = akLeft | akTop;
    TColor color_ = clBtnFace;
    std::string caption_;
};

// The control holding the mouse capture, or nullptr.
TControl* GetCaptureControl();

// The window behind a windowed control. Rectangles are in the parent's client coordinates (the
// screen's for a control without a parent).
class TWindowPeer {
public:
    virtual ~TWindowPeer() = default;
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void Invalidate() = 0;
    // A part of the client area; the whole window where the peer cannot tell parts apart.
    virtual void InvalidateRect(const TRect& r, bool erase) {
        static_cast<void>(r), static_cast<void>(erase);
        Invalidate();
    }
    virtual void Update() = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    // The client area, for windows with a frame.
    virtual TRect ClientRect() const = 0;
    // The canvas drawing on the window (Windows only; nullptr natively).
    virtual TCanvas* Canvas() = 0;
    // The platform's handle (HWND on Windows).
    virtual void* Handle() const = 0;
    // Whether the window is handling one of its messages now.
    virtual bool Dispatching() const { return false; }
    // Moves the window under Parent's window, keeping it (and its handle); false when it cannot.
    virtual bool Reparent(TWinControl& parent) {
        static_cast<void>(parent);
        return false;
    }
    // Hands the peer over to itself: it hides its window, ignores further messages and frees
    // itself once its message handling has returned.
    virtual void Orphan() {}
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner = nullptr);
    // Frees the controls it owns, then lets go of any other child controls.
    ~TWinControl() override;

    std::string ClassName() const override { return "TWinControl"; }

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

    // The window is made on demand: by HandleNeeded, by a parent whose window exists, or by the
    // first paint or focus request. Its children's windows follow.
    bool HandleAllocated() const { return peer_ != nullptr; }
    void HandleNeeded();
    void DestroyHandle();
    TWindowPeer* Peer() const { return peer_.get(); }
    void* Handle();

    TRect ClientRect() const override;
    // Showing, enabled, and inside a parent or with a window of its own.
    bool CanFocus() const;
    void SetFocus();
    bool Focused() const;

    void Invalidate() override;
    // Marks a part of the client area for repainting (with its background erased when Erase).
    void InvalidateRect(const TRect& r, bool erase);
    void Update() override;
    void SetCaption(const std::string& value) override;

    // Places the aligned children: top, bottom, left and right ones take the edges in list
    // order, client ones the rest.
    void Realign();
    // The windowed controls below this one in the order the keyboard's Tab visits them: each
    // windowed child in child order, followed by its own list. A control may leave out children
    // it shows in a way of its own.
    virtual void GetTabOrderList(std::vector<TWinControl*>& list) const;

    // --- Called by the window layer -------------------------------------------------------------
    // Paints the control and then its visible windowless children.
    void PaintWindow();
    // Whether the window's background is to be filled with Color before painting; a control
    // whose painting covers the whole window answers false.
    virtual bool EraseBackground();
    virtual uint32_t DialogCode() const { return 0; }
    // Whether the window survives a change of parent (moved under the new parent's window)
    // instead of being made anew there; never for a control leaving every parent.
    virtual bool KeepsHandleOnReparent() const { return false; }

    // How the window layer makes the window: a platform window class to use instead of the
    // library's own (a standard control of the platform), and the platform's style bits (0 keeps
    // the defaults).
    struct TCreateParams {
        std::string WinClassName;
        uint32_t Style = 0;
        uint32_t ExStyle = 0;
    };
    virtual void CreateParams(TCreateParams& Params) const { static_cast<void>(Params); }
    // Runs once the window exists, before the children's windows are made: a control whose state
    // lives in its window pushes it there.
    virtual void CreateWnd() {}
    // A platform message for the control, before the library's own handling: the window's own
    // messages, and the notifications a standard control sends its parent, reflected to the
    // control (see the Windows side). Returns true when handled, with Result.
    virtual bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
        static_cast<void>(Msg), static_cast<void>(WParam), static_cast<void>(LParam);
        static_cast<void>(Result);
        return false;
    }
    // The window's size changed from outside (the user resized a top-level window).
    void WindowResized(const TRect& bounds);
    // The visible, enabled windowless child under a point of the client area (the topmost one),
    // or nullptr.
    TControl* ControlAtPos(TPoint ClientPos) const;
    // The pointer's shape at a point of the client area: that of the windowless child there, else
    // the control's own. A control that draws parts of its own (a toolbar's items) may answer for
    // them.
    virtual TCursor CursorAt(TPoint ClientPos) const;
    // Mouse input routed to a windowless child under the point or holding the capture; returns
    // whether a child took it.
    bool RouteMouse(int kind, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    virtual void Paint() {}
    // A control has just become a child of this one (Inserting), or has just stopped being one
    // (moved elsewhere, or being freed: then only its TControl part is left and Control is only to
    // be compared). Not raised while this control itself is being freed.
    virtual void ControlChange(TControl* control, bool inserting) {
        static_cast<void>(control), static_cast<void>(inserting);
    }

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void PaintGraphicChild(TGraphicControl& child, TCanvas* canvas);

    std::vector<TControl*> controls_;
    std::unique_ptr<TWindowPeer> peer_;
    bool aligning_ = false;
};

// A windowed control that draws itself in Paint on its canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner = nullptr) : TWinControl(owner) {}
    std::string ClassName() const override { return "TCustomControl"; }
    // The window's canvas (made with the window); nullptr natively or before the window exists.
    TCanvas* Canvas();
};

// A control without a window of its own: its parent paints it (Paint, with the canvas's origin
// at the control's top-left) and hands it the mouse input over it.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner = nullptr) : TControl(owner) {}
    std::string ClassName() const override { return "TGraphicControl"; }
    // The parent's canvas while the control paints; nullptr otherwise.
    TCanvas* Canvas() const { return canvas_; }

    void Invalidate() override;
    void Update() override;

protected:
    virtual void Paint() {}

private:
    friend class TWinControl;
    TCanvas* canvas_ = nullptr;
};

}  // namespace mosaro
