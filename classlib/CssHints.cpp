/*
 * Turns the presentational attributes of older HTML into CSS declarations for one element, chosen
 * by its tag name. Three helpers each normalise one kind of attribute text (a length, a colour, an
 * alignment) and return an empty string when the text is not of that kind. AddHint drops empty or
 * over-long values, so call sites pass a helper's result straight in. Table cells also read their
 * nearest TABLE ancestor, and anchors take their colour from the body element passed in; every
 * declaration made here is not important.
 */
#include "classlib/CssHints.h"

#include <string>
#include <utility>

#include "classlib/CssValues.h"

namespace mosaro {

namespace {

// An attribute's number of pixels or percentage ("200", "50%"), as a declaration's value.
std::string AttributeLength(const std::string& text) {
    // At most six leading digits are kept, so "1234567" gives "123456px"; text after the digits
    // other than '%' is ignored, so "200abc" gives "200px" and "50%" gives "50%".
    std::size_t digits = 0;
    while (digits < text.size() && digits < 6 && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Text that does not start with a digit (empty, "auto", " 50") yields no value, which AddHint
    // then skips.
    if (digits == 0) return {};
    const bool percent = digits < text.size() && text[digits] == '%';
    return text.substr(0, digits) + (percent ? "%" : "px");
}

void AddHint(std::vector<TCssDeclaration>& out, const char* property, std::string value) {
    // Empty values come from helpers that rejected their attribute, so skipping them here spares
    // each caller the check; MaxValue is the parser's own limit on one value.
    if (value.empty() || value.size() > TCssStyleSheet::MaxValue) return;
    // The third field is Important, left false, so any important declaration of a sheet outweighs
    // a hint.
    out.push_back({property, std::move(value), false});
}

// An attribute colour: a CSS colour, or six hexadecimal digits without their '#'.
std::string AttributeColour(const std::string& text) {
    TColor c;
    // A text that already parses as a colour is returned as written; only text of exactly six
    // characters is retried with a '#' prefix, so "ff0000" becomes "#ff0000".
    if (ParseCssColor(text, c)) return text;
    if (text.size() == 6 && ParseCssColor("#" + text, c)) return "#" + text;
    return {};
}

std::string AttributeAlign(const std::string& text) {
    // Compared in lower case, so "CENTER" gives "center"; "middle" is taken as center and anything
    // else yields nothing.
    const std::string lower = CssLower(text);
    if (lower == "left" || lower == "right" || lower == "center" || lower == "justify") return lower;
    if (lower == "middle") return "center";
    return {};
}

}  // namespace

std::vector<TCssDeclaration> PresentationalHints(const THtmlElement& e, const THtmlElement& body) {
    std::vector<TCssDeclaration> out;
    const std::string& tag = e.TagName();
    const bool cell = tag == "TD" || tag == "TH";
    if (tag == "BODY" || tag == "TABLE" || tag == "TR" || cell) {
        AddHint(out, "background-color", AttributeColour(e.Attribute("bgcolor")));
        // The address is wrapped in url("..."); one holding a ')' is not used, since that
        // character would end the url() inside the value.
        if (const std::string image = e.Attribute("background"); !image.empty() && image.find(')') == std::string::npos)
            AddHint(out, "background-image", "url(\"" + image + "\")");
    }
    if (tag == "BODY") AddHint(out, "color", AttributeColour(e.Attribute("text")));
    // A linked anchor takes the body's link colour, not an attribute of its own.
    if (tag == "A" && e.HasAttribute("href")) AddHint(out, "color", AttributeColour(body.Attribute("link")));
    if (tag == "FONT") {
        AddHint(out, "color", AttributeColour(e.Attribute("color")));
        // A face containing ';', '{', '}' or '"' is passed over; an empty face reaches AddHint and
        // is skipped there.
        if (const std::string face = e.Attribute("face"); face.find_first_of(";{}\"") == std::string::npos)
            AddHint(out, "font-family", face);
        // Sizes 1 to 7 index this table: size "3" gives sizes[2], 16px. Relative sizes such as
        // "+1" are not one digit and give nothing.
        static constexpr const char* sizes[] = {"10px", "13px", "16px", "18px", "24px", "32px", "48px"};
        const std::string size = e.Attribute("size");
        if (size.size() == 1 && size[0] >= '1' && size[0] <= '7') AddHint(out, "font-size", sizes[size[0] - '1']);
    }
    // H1 to H6 are matched by shape: two characters, 'H' then a digit from 1 to 6.
    if (tag == "P" || tag == "DIV" || tag == "TR" || cell || tag == "CAPTION" ||
        (tag.size() == 2 && tag[0] == 'H' && tag[1] >= '1' && tag[1] <= '6'))
        AddHint(out, "text-align", AttributeAlign(e.Attribute("align")));
    if (tag == "IMG" || tag == "TABLE" || cell || tag == "INPUT") {
        AddHint(out, "width", AttributeLength(e.Attribute("width")));
        AddHint(out, "height", AttributeLength(e.Attribute("height")));
    }
    if (cell || tag == "TR") {
        const std::string valign = CssLower(e.Attribute("valign"));
        if (valign == "top" || valign == "middle" || valign == "bottom" || valign == "baseline")
            AddHint(out, "vertical-align", valign);
    }
    if (tag == "TABLE") {
        if (CssLower(e.Attribute("align")) == "center") {
            AddHint(out, "margin-left", "auto");
            AddHint(out, "margin-right", "auto");
        }
        // Only a pixel length (ending in "px", hence 'x') is used; "50%" is refused, and "2" gives
        // "2px outset #808080".
        if (const std::string border = AttributeLength(e.Attribute("border")); !border.empty() && border.back() == 'x')
            AddHint(out, "border", border + " outset #808080");
        if (const std::string spacing = AttributeLength(e.Attribute("cellspacing")); !spacing.empty() && spacing.back() == 'x')
            AddHint(out, "border-spacing", spacing);
    }
    if (cell) {
        // The table's border and padding attributes reach its cells.
        for (const THtmlElement* t = e.ParentElement(); t; t = t->ParentElement()) {
            if (t->TagName() != "TABLE") continue;
            const std::string border = AttributeLength(t->Attribute("border"));
            // Any nonzero pixel border on the table gives each cell a 1px inset border, whatever
            // its width: border="3" still gives 1px.
            if (!border.empty() && border != "0px" && border.back() == 'x') AddHint(out, "border", "1px inset #808080");
            const std::string padding = AttributeLength(t->Attribute("cellpadding"));
            if (!padding.empty() && padding.back() == 'x') AddHint(out, "padding", padding);
            // Only the nearest TABLE ancestor counts.
            break;
        }
    }
    if (tag == "IMG") {
        const std::string border = AttributeLength(e.Attribute("border"));
        if (!border.empty() && border.back() == 'x') AddHint(out, "border", border + " solid");
    }
    return out;
}

}  // namespace mosaro
