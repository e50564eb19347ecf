// THtmlView: the page window's page view. It lays out a THtmlDocument (text with headings, bold
// and italic, paragraphs, lists, line breaks, tables, links, images and inputs) in the control's
// width, paints it with GDI text and the picture classes, keeps an edit box for every text input
// (its text is the input's value), and reports a click with the innermost element under the
// mouse. It never follows a link: what a click means is its owner's business.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Graphics.h"
#include "classlib/HtmlDocument.h"

namespace mosaro {

class TEdit;

class THtmlView : public TCustomControl {
public:
    explicit THtmlView(TComponent* owner = nullptr);
    ~THtmlView() override;
    std::string ClassName() const override { return "THtmlView"; }

    // Shows Doc (kept by the caller); images are looked up inside Folder only.
    void SetDocument(THtmlDocument* Doc, const std::filesystem::path& Folder);
    THtmlDocument* Document() const { return document_; }
    // Lays the document out in the present width (also after the document changed).
    void Relayout();

    // The extent of the laid-out content.
    int ScrollWidth() const { return scrollWidth_; }
    int ScrollHeight() const { return scrollHeight_; }
    // The innermost element at (X, Y), or nil.
    THtmlElement* ElementAt(int X, int Y) const;
    // Where an element's first box lies (empty when it shows nothing).
    TRect ElementRect(const THtmlElement& Element) const;
    // The edit box of a text input, or nil.
    TEdit* InputEdit(const THtmlElement& Element) const;

    std::function<void(THtmlElement& Source)> OnElementClick;

    // What the layout placed, in paint order, and the page's background colour.
    struct TBox {
        TRect Rect;
        THtmlElement* Element = nullptr;
        std::string Text;
        uint8_t Style = 0;  // font styles
        int Size = 10;      // points
        bool Link = false;
        bool Button = false;
        const TGraphic* Image = nullptr;
    };
    const std::vector<TBox>& Boxes() const { return boxes_; }
    TColor Background() const;
    // The font of the page's text.
    static constexpr const char* kFontName = "Tahoma";

    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Resize() override;

protected:
    void Paint() override;

private:
    struct TFlow;
    void LayoutNode(THtmlElement& node, TFlow& flow, int depth);
    void LayoutTable(THtmlElement& table, TFlow& flow, int depth);
    void PlaceBox(TFlow& flow, TBox box, int width, int height);
    TSize Measure(const std::string& text, uint8_t style, int size);
    const TGraphic* ImageOf(THtmlElement& img);

    THtmlDocument* document_ = nullptr;
    std::filesystem::path folder_;
    std::vector<TBox> boxes_;
    std::map<const THtmlElement*, std::unique_ptr<TPicture>> images_;
    std::map<const THtmlElement*, TEdit*> edits_;  // owned by the control
    int scrollWidth_ = 0;
    int scrollHeight_ = 0;
    bool laying_ = false;
};

}  // namespace mosaro
