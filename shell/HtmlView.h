// THtmlView: the page window's page view. It reads the page's style sheets (style elements, style
// attributes and linked sheets from inside the page folder), computes every element's style,
// lays the THtmlDocument out in the control's width (shell/HtmlLayout.h), paints it through the
// shell platform, keeps an edit box for every text input (its text is the input's value), and
// reports a click of the left button with the innermost element that holds both the press and the
// release (a press and a release on two links click neither). It never follows a link: what a
// click means is its owner's business.
//
// The element under the mouse is the page's hovered one: when the page's sheets style hovered
// elements, the view computes its styles anew and lays the page out again as the mouse moves
// onto another element or leaves the view.
//
// A page larger than the view scrolls: the view shows a scroll bar in each direction the page
// does not fit (laying the page out in the width the vertical bar leaves), and its bars and the
// mouse wheel move the page under it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/CssStyle.h"
#include "classlib/Graphics.h"
#include "classlib/HtmlDocument.h"
#include "shell/HtmlLayout.h"
#include "shell/HtmlViewScroll.h"

namespace mosaro {

class TEdit;

class THtmlView : public TCustomControl {
public:
    explicit THtmlView(TComponent* owner = nullptr);
    ~THtmlView() override;
    std::string ClassName() const override { return "THtmlView"; }

    // Shows Doc (kept by the caller); images and linked style sheets are looked up inside
    // Folder only.
    void SetDocument(THtmlDocument* Doc, const std::filesystem::path& Folder);
    // The computed styles of the document's elements.
    const THtmlStyles& Styles() const { return styles_; }
    THtmlDocument* Document() const { return document_; }
    // Lays the document out in the present size (also after the document changed), with the
    // scroll bars it needs; the page stays scrolled as far as its new extent allows.
    void Relayout();

    // The extent of the laid-out content.
    int ScrollWidth() const { return scrollWidth_; }
    int ScrollHeight() const { return scrollHeight_; }
    // The scroll bars, and the page's pixel at the view's top-left corner.
    const TScrollBarState& HorzScrollBar() const { return scroller_.Bar(TScrollAxis::Horizontal); }
    const TScrollBarState& VertScrollBar() const { return scroller_.Bar(TScrollAxis::Vertical); }
    TPoint ScrollPosition() const { return scroller_.Position(); }
    // Scrolls as a bar or the wheel asks (a line is a line of the page's text, a notch of the
    // wheel as many lines as the system says). True when the page moved.
    bool Scroll(const TScrollRequest& Request);
    // Scrolls the page's point Position to the view's top-left corner, as far as it goes.
    void ScrollTo(TPoint Position);
    // The innermost element at (X, Y) of the view, or nil.
    THtmlElement* ElementAt(int X, int Y) const;
    // The element under the mouse (nil: none); setting it restyles the page when the page's
    // sheets style hovered elements.
    THtmlElement* Hovered() const { return hovered_; }
    void SetHovered(THtmlElement* Element);
    // Where an element's first box lies in the view (empty when it shows nothing).
    TRect ElementRect(const THtmlElement& Element) const;
    // The edit box of a text input, or nil.
    TEdit* InputEdit(const THtmlElement& Element) const;

    std::function<void(THtmlElement& Source)> OnElementClick;

    // What the layout placed, in paint order and in the page's coordinates (the view shows them
    // moved by ScrollPosition), and the page's background: its colour and picture (of the root
    // element when it has one, else of the body), tiled from the page's top-left corner.
    using TBox = THtmlBox;
    const std::vector<TBox>& Boxes() const { return boxes_; }
    TColor Background() const;
    const TGraphic* BackgroundPicture() const;
    TCssRepeat BackgroundRepeat() const;
    // The height of a line of the page's body text: the step of the scroll bars' arrows.
    int LineStep() const { return lineStep_; }

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void CaptureLost() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void CMMouseLeave() override;
    void Resize() override;
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;
    void CreateWnd() override;
    // The page's painting covers the whole window, so a scrolled page does not flicker.
    bool EraseBackground() override { return false; }

protected:
    void Paint() override;

private:
    // Lays the page out in Width pixels and gives its extent.
    TSize LayoutAt(int Width);
    // The inputs' edit boxes follow the page, and the bars show where it is.
    void Scrolled();
    const TGraphic* ImageOf(THtmlElement& img);
    const TGraphic* PictureAt(const std::string& Name);

    THtmlDocument* document_ = nullptr;
    std::filesystem::path folder_;
    THtmlStyles styles_;
    std::vector<TCssStyleSheet> sheets_;
    THtmlElement* hovered_ = nullptr;
    THtmlElement* pressed_ = nullptr;  // under the left button's press, until its release
    std::unique_ptr<THtmlLayout> layout_;
    std::vector<TBox> boxes_;
    std::map<const THtmlElement*, const TGraphic*> images_;
    std::map<std::string, std::unique_ptr<TPicture>> pictures_;  // by name in the page folder
    std::map<const THtmlElement*, TEdit*> edits_;  // owned by the control
    int scrollWidth_ = 0;
    int scrollHeight_ = 0;
    int lineStep_ = 1;
    TPageScroller scroller_;
    bool laying_ = false;
};

}  // namespace mosaro
