/*
 * Shows an HTML document in a scrolling control. SetDocument reads the page's sheets, computes the
 * styles and builds a THtmlLayout whose callbacks measure text and fonts through the shell
 * platform and load pictures from the page folder. Relayout then fits the layout to the control
 * and its scroll bars. The boxes the layout leaves, in page coordinates and offset by the scroll
 * position, drive hit testing, the placing of each input's edit box, and painting. Hovering
 * restyles and lays the page out again only when the sheets use hover, and a left press and
 * release together report one click.
 */
#include "shell/HtmlView.h"

#include <algorithm>
#include <utility>

#include "classlib/StdCtrls.h"
#include "data/HtmlPages.h"
#include "shell/HtmlFonts.h"
#include "shell/HtmlStyleSheets.h"
#include "shell/ShellPlatform.h"

namespace mosaro {

namespace {

// A maxlength of one to five plain digits is clamped to 1..255, and anything else (empty, signed,
// longer) gives 255: "0" gives 1, "99999" gives 255 and "-5" gives 255. Five digits keep stoi
// within int range.
int MaxLength(const THtmlElement& e) {
    const std::string text = e.Attribute("maxlength");
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 255;
    return std::clamp(std::stoi(text), 1, 255);
}

// The innermost element holding both A and B (each counts as holding itself), or nil.
THtmlElement* CommonAncestor(THtmlElement* a, THtmlElement* b) {
    // Each of a's ancestors, innermost first, is checked against every ancestor of b, so the first
    // match is the innermost common one. A nil on either side gives nil.
    for (THtmlElement* x = a; x; x = x->ParentElement())
        for (THtmlElement* y = b; y; y = y->ParentElement())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

THtmlView::THtmlView(TComponent* owner) : TCustomControl(owner) {}
THtmlView::~THtmlView() = default;

void THtmlView::SetDocument(THtmlDocument* Doc, const std::filesystem::path& Folder) {
    // The edits and both image caches refer to the old document's elements or folder, so they go
    // before the new document is set.
    for (auto& [element, edit] : edits_) FreeComponent(edit);
    edits_.clear();
    images_.clear();
    pictures_.clear();
    boxes_.clear();
    layout_.reset();
    styles_.Clear();
    sheets_.clear();
    hovered_ = nullptr;
    pressed_ = nullptr;
    document_ = Doc;
    folder_ = Folder;
    scroller_.Reset();
    if (document_) {
        sheets_ = ReadPageStyleSheets(*document_, folder_);
        styles_.Compute(*document_, sheets_);
        layout_ = std::make_unique<THtmlLayout>(
            styles_,
            [](const std::string& font, int pixels, uint8_t style, const std::string& text) {
                return ShellPlatform().PageTextExtent(font, pixels, style, text);
            },
            [this](THtmlElement& e) { return ImageOf(e); }, [this](const std::string& url) { return PictureAt(url); },
            [](const std::vector<std::string>& families) { return PageFontFace(families, ShellPlatform()); },
            [](const std::string& font, int pixels, uint8_t style) {
                return ShellPlatform().PageFontMetrics(font, pixels, style);
            });
        // One edit box per text input, a child of the view. Its bounds come later from the input's
        // box in Scrolled.
        document_->ForEachElement([&](THtmlElement& e) {
            if (!IsTextInput(e)) return;
            auto* edit = new TEdit(this);
            edit->SetParent(this);
            edit->SetMaxLength(MaxLength(e));
            // The text in the font the page gives the input (the layout's box is made for it).
            const TCssStyle& s = styles_.Of(e);
            TFontSpec font;
            // With no family list, the single family name is used as it stands.
            font.Name = s.FontFamilies.empty() ? s.FontFamily : PageFontFace(s.FontFamilies, ShellPlatform());
            font.Pixels = THtmlLayout::Pixels(s.FontSize);
            font.Bold = s.Bold;
            font.Color = s.Color;
            edit->SetFont(font);
            edit->SetText(e.Value());
            // Every change of the edit is written back into the element, so the document always
            // holds the typed text.
            edit->OnChange = [edit, element = &e](TObject*) { element->SetValue(edit->Text()); };
            edits_[&e] = edit;
        });
    }
    // This also runs with no document, leaving the page empty.
    Relayout();
}

// Pictures are cached by name, and a file that is missing or unreadable is cached as nil, so it is
// tried only once per document.
const TGraphic* THtmlView::PictureAt(const std::string& Name) {
    auto found = pictures_.find(Name);
    if (found != pictures_.end()) return found->second ? found->second->Graphic() : nullptr;
    std::unique_ptr<TPicture> picture;
    // Only files inside the page folder are read.
    if (const auto path = ResolvePagePath(Name, folder_)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(*path, ec)) {
            try {
                picture = std::make_unique<TPicture>();
                picture->LoadFromFile(*path);
            } catch (const Exception&) {
                picture.reset();  // a picture that cannot be read is left out
            }
        }
    }
    // The graphic is taken before the move. The map then owns the picture, so the pointer stays
    // valid until SetDocument clears the map.
    const TGraphic* graphic = picture ? picture->Graphic() : nullptr;
    pictures_[Name] = std::move(picture);
    return graphic;
}

const TGraphic* THtmlView::ImageOf(THtmlElement& img) {
    const auto found = images_.find(&img);
    if (found != images_.end()) return found->second;
    const TGraphic* graphic = PictureAt(img.Attribute("src"));
    images_[&img] = graphic;
    return graphic;
}

TSize THtmlView::LayoutAt(int Width) {
    boxes_.clear();
    if (!document_ || !layout_) return {};
    // The layout appends to boxes_, so it is emptied before every run.
    return layout_->Run(document_->Body(), Width, boxes_);
}

void THtmlView::Relayout() {
    // A Relayout that starts while a fit is running returns at once.
    if (laying_) return;
    laying_ = true;
    // The fit may lay the page out more than once, trying widths with and without room for the
    // scroll bars.
    const TPageFit fit =
        FitPage({Width(), Height()}, ShellPlatform().ScrollBarSize(), [this](int width) { return LayoutAt(width); });
    scrollWidth_ = fit.Horizontal.Content;
    scrollHeight_ = fit.Vertical.Content;
    const TCssStyle& body = document_ ? styles_.Of(document_->Body()) : TCssStyle{};
    const std::string face = PageFontFace(body.FontFamilies, ShellPlatform());
    // The line step is the height of "X" in the body's font, at least 1, so an arrow always moves
    // the page.
    lineStep_ = std::max(1, ShellPlatform().PageTextExtent(face, THtmlLayout::Pixels(body.FontSize), 0, "X").cy);
    scroller_.SetFit(fit);
    laying_ = false;
    Scrolled();
}

void THtmlView::Scrolled() {
    const TPoint origin = scroller_.Position();
    // Each box of an input sets its edit's bounds, so the input's last box in the list decides
    // where the edit lies.
    for (const TBox& box : boxes_)
        if (box.Element)
            if (TEdit* edit = InputEdit(*box.Element))
                edit->SetBounds(box.Rect.Left - origin.X, box.Rect.Top - origin.Y, box.Rect.Width(), box.Rect.Height());
    ShellPlatform().SetScrollBars(*this, HorzScrollBar(), VertScrollBar());
    Invalidate();
}

bool THtmlView::Scroll(const TScrollRequest& Request) {
    // A request that moves nothing causes no repaint.
    if (!scroller_.Apply(Request, lineStep_, ShellPlatform().WheelScrollLines())) return false;
    Scrolled();
    return true;
}

void THtmlView::ScrollTo(TPoint Position) {
    // Both axes are applied before either result is checked, so neither is skipped.
    const bool horizontal = scroller_.ScrollTo(TScrollAxis::Horizontal, Position.X);
    const bool vertical = scroller_.ScrollTo(TScrollAxis::Vertical, Position.Y);
    if (horizontal || vertical) Scrolled();
}

bool THtmlView::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    TScrollRequest request;
    if (!ShellPlatform().ScrollRequestOf(*this, Msg, WParam, LParam, request))
        return TCustomControl::WndProc(Msg, WParam, LParam, Result);
    Scroll(request);
    Result = 0;
    return true;
}

void THtmlView::CreateWnd() {
    TCustomControl::CreateWnd();
    ShellPlatform().SetScrollBars(*this, HorzScrollBar(), VertScrollBar());
}

void THtmlView::Resize() {
    TCustomControl::Resize();
    Relayout();
}

// View coordinates become page coordinates. Boxes are searched from last to first, so the box
// painted on top decides, even when that box has no element.
THtmlElement* THtmlView::ElementAt(int X, int Y) const {
    const TPoint origin = scroller_.Position();
    X += origin.X;
    Y += origin.Y;
    for (auto it = boxes_.rbegin(); it != boxes_.rend(); ++it)
        if (X >= it->Rect.Left && X < it->Rect.Right && Y >= it->Rect.Top && Y < it->Rect.Bottom) return it->Element;
    return nullptr;
}

// The first box of the element, moved by the scroll position. Returns an empty rectangle when the
// element has no box.
TRect THtmlView::ElementRect(const THtmlElement& Element) const {
    const TPoint origin = scroller_.Position();
    for (const TBox& box : boxes_)
        if (box.Element == &Element)
            return {box.Rect.Left - origin.X, box.Rect.Top - origin.Y, box.Rect.Right - origin.X,
                    box.Rect.Bottom - origin.Y};
    return {};
}

TEdit* THtmlView::InputEdit(const THtmlElement& Element) const {
    const auto found = edits_.find(&Element);
    return found == edits_.end() ? nullptr : found->second;
}

void THtmlView::SetHovered(THtmlElement* Element) {
    if (Element == hovered_) return;
    // The hovered element is recorded even when nothing is restyled, so Hovered always reports it.
    hovered_ = Element;
    if (!document_ || !styles_.UsesHover()) return;
    // Styles point into the document's elements only: the layout keeps no other state of them.
    styles_.Compute(*document_, sheets_, hovered_);
    Relayout();
}

void THtmlView::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    SetHovered(ElementAt(X, Y));
}

void THtmlView::CMMouseLeave() {
    TCustomControl::CMMouseLeave();
    SetHovered(nullptr);
}

void THtmlView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    pressed_ = ElementAt(X, Y);
    // The release comes back here wherever the pointer goes meanwhile.
    SetMouseCapture(true);
}

void THtmlView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // The press is cleared before any handler runs, so a handler cannot see a stale press.
    THtmlElement* const pressed = std::exchange(pressed_, nullptr);
    SetMouseCapture(false);
    // Because of the capture, a release outside the view still arrives here, but it clicks
    // nothing.
    if (!pressed || !OnElementClick || X < 0 || Y < 0 || X >= Width() || Y >= Height()) return;
    // The click is on what holds both ends of it: a press on one link and a release on another,
    // or on the text around it, click no link.
    if (THtmlElement* element = CommonAncestor(pressed, ElementAt(X, Y)))
        RaiseEvent(*this, OnElementClick, *element);
}

void THtmlView::CaptureLost() {
    TCustomControl::CaptureLost();
    // Without a capture, no release will come back, so the pending press is forgotten.
    pressed_ = nullptr;
}

TColor THtmlView::Background() const {
    if (!document_) return clWhite;
    // Takes the canvas element's background, and a page with none (clNone) shows white.
    const TColor colour = styles_.Of(THtmlLayout::CanvasElement(*document_, styles_)).Background;
    return colour == clNone ? clWhite : colour;
}

const TGraphic* THtmlView::BackgroundPicture() const {
    if (!document_) return nullptr;
    // Only a picture the layout has already loaded is in the cache. This method never reads a file
    // itself.
    const std::string& name = styles_.Of(THtmlLayout::CanvasElement(*document_, styles_)).BackgroundImage;
    const auto found = pictures_.find(name);
    return name.empty() || found == pictures_.end() || !found->second ? nullptr : found->second->Graphic();
}

TCssRepeat THtmlView::BackgroundRepeat() const {
    // With no document, the background is tiled.
    return document_ ? styles_.Of(THtmlLayout::CanvasElement(*document_, styles_)).BackgroundRepeat : TCssRepeat::Repeat;
}

void THtmlView::Paint() { ShellPlatform().PaintPage(*this); }

}  // namespace mosaro
