#include "shell/HtmlView.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "classlib/StdCtrls.h"
#include "data/HtmlPages.h"
#include "shell/ShellPlatform.h"

namespace mosaro {

namespace {

constexpr int kMargin = 8;
constexpr int kMaxImageSide = 4096;

std::string Lowered(std::string s) {
    for (char& c : s) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    return s;
}

bool IsTextInput(const THtmlElement& e) {
    if (e.TagName() != "INPUT") return false;
    const std::string type = Lowered(e.Attribute("type"));
    return type.empty() || type == "text" || type == "password";
}

int AttributeSize(const THtmlElement& e, const char* name, int fallback) {
    const std::string text = e.Attribute(name);
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return std::min(std::stoi(text), kMaxImageSide);
}

// "#rrggbb" as a colour, or nothing.
std::optional<TColor> ParseColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned long v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        const int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<unsigned long>(d);
    }
    return static_cast<TColor>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

}  // namespace

struct THtmlView::TFlow {
    int Left = 0;
    int Right = 0;
    int X = 0;
    int Y = 0;
    int LineHeight = 0;
    int MaxRight = 0;
    uint8_t Style = 0;
    int Size = 10;
    bool Link = false;
    bool PendingSpace = false;

    void NewLine() {
        Y += LineHeight;
        X = Left;
        LineHeight = 0;
        PendingSpace = false;
    }
    // Ends the line when anything stands on it.
    void EndLine() {
        if (X > Left || LineHeight > 0) NewLine();
    }
};

THtmlView::THtmlView(TComponent* owner) : TCustomControl(owner) {}
THtmlView::~THtmlView() = default;

void THtmlView::SetDocument(THtmlDocument* Doc, const std::filesystem::path& Folder) {
    for (auto& [element, edit] : edits_) delete edit;
    edits_.clear();
    images_.clear();
    boxes_.clear();
    document_ = Doc;
    folder_ = Folder;
    scroller_.Reset();
    if (document_) {
        document_->ForEachElement([&](THtmlElement& e) {
            if (!IsTextInput(e)) return;
            auto* edit = new TEdit(this);
            edit->SetParent(this);
            edit->SetMaxLength(std::clamp(AttributeSize(e, "maxlength", 255), 1, 255));
            edit->SetText(e.Value());
            edit->OnChange = [edit, element = &e](TObject*) { element->SetValue(edit->Text()); };
            edits_[&e] = edit;
        });
    }
    Relayout();
}

const TGraphic* THtmlView::ImageOf(THtmlElement& img) {
    auto found = images_.find(&img);
    if (found != images_.end()) return found->second ? found->second->Graphic() : nullptr;
    std::unique_ptr<TPicture> picture;
    // Only files inside the page folder are read.
    if (const auto path = ResolvePagePath(img.Attribute("src"), folder_)) {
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
    const TGraphic* graphic = picture ? picture->Graphic() : nullptr;
    images_[&img] = std::move(picture);
    return graphic;
}

TSize THtmlView::Measure(const std::string& text, uint8_t style, int size) {
    return ShellPlatform().TextExtent(kFontName, size, style, text);
}

void THtmlView::PlaceBox(TFlow& flow, TBox box, int width, int height) {
    if (flow.X + width > flow.Right && flow.X > flow.Left) flow.NewLine();
    box.Rect = {flow.X, flow.Y, flow.X + width, flow.Y + height};
    flow.X += width;
    flow.LineHeight = std::max(flow.LineHeight, height);
    flow.MaxRight = std::max(flow.MaxRight, flow.X);
    boxes_.push_back(std::move(box));
}

void THtmlView::LayoutTable(THtmlElement& table, TFlow& flow, int depth) {
    std::vector<THtmlElement*> rows;
    for (const auto& child : table.Children()) {
        if (child->TagName() == "TR") rows.push_back(child.get());
        if (child->TagName() == "TBODY" || child->TagName() == "THEAD" || child->TagName() == "TFOOT")
            for (const auto& row : child->Children())
                if (row->TagName() == "TR") rows.push_back(row.get());
    }
    std::size_t columns = 1;
    for (THtmlElement* row : rows) {
        std::size_t n = 0;
        for (const auto& cell : row->Children()) n += (cell->TagName() == "TD" || cell->TagName() == "TH") ? 1 : 0;
        columns = std::max(columns, n);
    }
    const int pad = std::clamp(AttributeSize(table, "cellpadding", 2), 0, 32);
    const int columnWidth = std::max(1, (flow.Right - flow.Left) / static_cast<int>(columns));
    for (THtmlElement* row : rows) {
        const int top = flow.Y;
        int bottom = top;
        int column = 0;
        for (const auto& cell : row->Children()) {
            if (cell->TagName() != "TD" && cell->TagName() != "TH") continue;
            TFlow sub;
            sub.Left = sub.X = flow.Left + column * columnWidth + pad;
            sub.Right = flow.Left + (column + 1) * columnWidth - pad;
            sub.Y = top + pad;
            sub.Style = static_cast<uint8_t>(flow.Style | (cell->TagName() == "TH" ? fsBold : 0));
            sub.Size = flow.Size;
            for (const auto& child : cell->Children()) LayoutNode(*child, sub, depth + 1);
            sub.EndLine();
            bottom = std::max(bottom, sub.Y + pad);
            flow.MaxRight = std::max(flow.MaxRight, sub.MaxRight + pad);
            ++column;
        }
        flow.Y = bottom;
    }
}

void THtmlView::LayoutNode(THtmlElement& node, TFlow& flow, int depth) {
    if (depth > THtmlDocument::MaxDepth + 2) return;
    if (node.IsText()) {
        THtmlElement* owner = node.ParentElement();
        const std::string& text = node.Text();
        const int spaceWidth = Measure(" ", flow.Style, flow.Size).cx;
        std::size_t i = 0;
        while (i < text.size()) {
            if (static_cast<unsigned char>(text[i]) <= ' ') {
                flow.PendingSpace = true;
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
            const std::string word = text.substr(i, end - i);
            const TSize size = Measure(word, flow.Style, flow.Size);
            if (flow.PendingSpace && flow.X > flow.Left) {
                if (flow.X + spaceWidth + size.cx <= flow.Right)
                    flow.X += spaceWidth;
                else
                    flow.NewLine();
            }
            flow.PendingSpace = false;
            TBox box;
            box.Element = owner;
            box.Text = word;
            box.Style = flow.Style;
            box.Size = flow.Size;
            box.Link = flow.Link;
            PlaceBox(flow, std::move(box), size.cx, size.cy);
            i = end;
        }
        return;
    }
    const std::string& tag = node.TagName();
    if (tag == "HEAD" || tag == "TITLE" || tag == "SELECT" || tag == "TEXTAREA") return;
    if (tag == "BR") {
        if (flow.LineHeight == 0) flow.LineHeight = Measure("X", flow.Style, flow.Size).cy;
        flow.NewLine();
        return;
    }
    if (tag == "IMG") {
        const TGraphic* image = ImageOf(node);
        const int w = AttributeSize(node, "width", image ? image->Width() : 0);
        const int h = AttributeSize(node, "height", image ? image->Height() : 0);
        if (w <= 0 || h <= 0) return;
        TBox box;
        box.Element = &node;
        box.Image = image;
        PlaceBox(flow, std::move(box), w, h);
        return;
    }
    if (tag == "INPUT") {
        const std::string type = Lowered(node.Attribute("type"));
        if (type == "hidden") return;
        TBox box;
        box.Element = &node;
        box.Size = flow.Size;
        if (IsTextInput(node)) {
            const int chars = std::clamp(AttributeSize(node, "size", 20), 1, 100);
            PlaceBox(flow, std::move(box), chars * 7 + 8, Measure("X", 0, flow.Size).cy + 8);
            return;
        }
        if (type == "image") {
            box.Image = ImageOf(node);
            const int w = AttributeSize(node, "width", box.Image ? box.Image->Width() : 0);
            const int h = AttributeSize(node, "height", box.Image ? box.Image->Height() : 0);
            if (w > 0 && h > 0) PlaceBox(flow, std::move(box), w, h);
            return;
        }
        box.Button = true;
        box.Text = node.Attribute("value");
        if (box.Text.empty()) box.Text = type == "reset" ? "Reset" : "Submit";
        const TSize size = Measure(box.Text, 0, flow.Size);
        PlaceBox(flow, std::move(box), size.cx + 16, size.cy + 8);
        return;
    }

    const bool block = tag == "P" || tag == "DIV" || tag == "TABLE" || tag == "UL" || tag == "OL" || tag == "LI" ||
                       tag == "CENTER" || tag == "HR" || tag == "BLOCKQUOTE" || tag == "PRE" || tag == "FORM" ||
                       (tag.size() == 2 && tag[0] == 'H' && tag[1] >= '1' && tag[1] <= '6');
    if (block) flow.EndLine();
    const TFlow saved = flow;
    if (tag == "B" || tag == "STRONG" || tag == "TH") flow.Style |= fsBold;
    if (tag == "I" || tag == "EM") flow.Style |= fsItalic;
    if (tag == "U") flow.Style |= fsUnderline;
    if (tag == "A") flow.Link = true;
    if (tag.size() == 2 && tag[0] == 'H' && tag[1] >= '1' && tag[1] <= '6') {
        static constexpr int sizes[] = {20, 16, 13, 11, 10, 9};
        flow.Size = sizes[tag[1] - '1'];
        flow.Style |= fsBold;
    }
    if (tag == "UL" || tag == "OL") flow.Left = flow.X = std::min(flow.Left + 20, flow.Right);

    if (tag == "TABLE") {
        LayoutTable(node, flow, depth);
    } else if (tag == "BUTTON") {
        // The button's frame comes first so that its content paints over it.
        const std::size_t frame = boxes_.size();
        TBox outline;
        outline.Element = &node;
        outline.Button = true;
        boxes_.push_back(outline);
        flow.X += 8;
        const int top = flow.Y;
        for (const auto& child : node.Children()) LayoutNode(*child, flow, depth + 1);
        flow.X += 8;
        flow.MaxRight = std::max(flow.MaxRight, flow.X);
        int left = flow.X, right = flow.X, bottom = top + 4;
        for (std::size_t i = frame + 1; i < boxes_.size(); ++i) {
            left = std::min(left, boxes_[i].Rect.Left - 8);
            right = std::max(right, boxes_[i].Rect.Right + 8);
            bottom = std::max(bottom, boxes_[i].Rect.Bottom + 4);
        }
        if (frame + 1 == boxes_.size()) left = flow.X - 16;
        boxes_[frame].Rect = {left, top, right, bottom};
        flow.LineHeight = std::max(flow.LineHeight, bottom - flow.Y);
    } else if (tag == "HR") {
        TBox rule;
        rule.Element = &node;
        rule.Button = true;
        PlaceBox(flow, std::move(rule), std::max(0, flow.Right - flow.Left), 2);
    } else {
        for (const auto& child : node.Children()) LayoutNode(*child, flow, depth + 1);
    }

    flow.Style = saved.Style;
    flow.Size = saved.Size;
    flow.Link = saved.Link;
    flow.Left = saved.Left;
    if (block) {
        flow.EndLine();
        if (tag != "LI" && tag != "DIV" && tag != "CENTER") flow.Y += 6;
        flow.X = flow.Left;
    }
}

TSize THtmlView::LayoutAt(int Width) {
    boxes_.clear();
    TFlow flow;
    flow.Left = flow.X = kMargin;
    flow.Right = std::max(kMargin + 1, Width - kMargin);
    flow.Y = kMargin;
    if (document_) LayoutNode(document_->Body(), flow, 0);
    flow.EndLine();
    return {flow.MaxRight + kMargin, flow.Y + kMargin};
}

void THtmlView::Relayout() {
    if (laying_) return;
    laying_ = true;
    const TPageFit fit =
        FitPage({Width(), Height()}, ShellPlatform().ScrollBarSize(), [this](int width) { return LayoutAt(width); });
    scrollWidth_ = fit.Horizontal.Content;
    scrollHeight_ = fit.Vertical.Content;
    lineStep_ = std::max(1, Measure("X", 0, TFlow{}.Size).cy);
    scroller_.SetFit(fit);
    laying_ = false;
    Scrolled();
}

void THtmlView::Scrolled() {
    const TPoint origin = scroller_.Position();
    for (const TBox& box : boxes_)
        if (box.Element)
            if (TEdit* edit = InputEdit(*box.Element))
                edit->SetBounds(box.Rect.Left - origin.X, box.Rect.Top - origin.Y, box.Rect.Width(), box.Rect.Height());
    ShellPlatform().SetScrollBars(*this, HorzScrollBar(), VertScrollBar());
    Invalidate();
}

bool THtmlView::Scroll(const TScrollRequest& Request) {
    if (!scroller_.Apply(Request, lineStep_, ShellPlatform().WheelScrollLines())) return false;
    Scrolled();
    return true;
}

void THtmlView::ScrollTo(TPoint Position) {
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

THtmlElement* THtmlView::ElementAt(int X, int Y) const {
    const TPoint origin = scroller_.Position();
    X += origin.X;
    Y += origin.Y;
    for (auto it = boxes_.rbegin(); it != boxes_.rend(); ++it)
        if (X >= it->Rect.Left && X < it->Rect.Right && Y >= it->Rect.Top && Y < it->Rect.Bottom) return it->Element;
    return nullptr;
}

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

void THtmlView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !OnElementClick) return;
    if (THtmlElement* element = ElementAt(X, Y)) OnElementClick(*element);
}

TColor THtmlView::Background() const {
    if (document_)
        if (const auto colour = ParseColour(document_->Body().Attribute("bgcolor"))) return *colour;
    return clWhite;
}

void THtmlView::Paint() { ShellPlatform().PaintPage(*this); }

}  // namespace mosaro
