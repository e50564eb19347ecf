/*
 * Checks the text line by line, reading each record's fields, its unique id, a parent from an
 * earlier line and the nesting depth, and collects the records in a flat list. The tree is then
 * built from that list by parent id, starting from the top-level id 0. Each fault throws
 * EMenuLinesError with the number of its line.
 */
#include "data/MenuLines.h"

#include <charconv>
#include <map>
#include <sstream>
#include <vector>

#include "data/Project.h"

namespace mosaro {
namespace {

// Each parsed record, held beside its parent id until the tree is built.
struct TFlatRecord {
    TMenuExRec Record;
    uint32_t Parent = 0;
};

[[noreturn]] void Bad(int line, const std::string& what) {
    throw EMenuLinesError("line " + std::to_string(line) + ": " + what);
}

// The fields between bars; the seventh, the parameter, is the rest of the line.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        // After six fields no more bars are searched for, so a string parameter may hold '|'.
        // Example: "1|0|0|Open|1|5|s:a|b" gives the seventh field "s:a|b".
        const std::size_t bar = fields.size() == 6 ? std::string::npos : text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// A whole decimal number within [Low, High].
long long Number(int line, const std::string& text, const char* what, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading blanks or '+', so " 5" and "+5" are errors, as is any value
    // outside [low, high].
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        Bad(line, std::string("bad ") + what + " \"" + text + "\"");
    return value;
}

// The records whose parent is ParentID, in line order, each with its own children.
TMenuTree Children(std::vector<TFlatRecord>& flat, uint32_t parentID) {
    TMenuTree list;
    // Each call scans every record. Ids are unique and never 0, so each parent id is asked for
    // once and each record is moved out once.
    for (TFlatRecord& f : flat)
        if (f.Parent == parentID) list.push_back(std::move(f.Record));
    for (TMenuExRec& r : list) r.Children = Children(flat, r.ID);
    return list;
}

}  // namespace

std::string AddLineParameter(TScriptItem& Item, const std::string& Text) {
    // rfind at position 0 is a prefix test. "s:" takes the rest as it stands, an empty rest
    // included.
    if (Text.rfind("s:", 0) == 0) {
        Item.AddStringParam(Text.substr(2));
        return "";
    }
    if (Text.rfind("i:", 0) != 0) return "bad parameter \"" + Text + "\" (i:NUMBER or s:TEXT)";
    const std::string number = Text.substr(2);
    int32_t value = 0;
    const char* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, value);
    // "i:-5" is accepted, while "i:+5", "i:" and values outside the 32-bit range are rejected and
    // nothing is added.
    if (number.empty() || ec != std::errc() || ptr != end) return "bad integer parameter \"" + number + "\"";
    Item.Parameter().Add(kScriptParamInteger, sizeof value, &value);
    return "";
}

TMenuTree ParseMenuLines(const std::string& Text) {
    std::vector<TFlatRecord> flat;
    std::map<uint32_t, int> depthOf;  // the records read so far, by id
    std::istringstream in(Text);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        // A trailing '\r' is removed so text with CRLF line ends parses.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Only a '#' in the first column marks a comment; "  #x" is parsed as a record.
        if (text.find_first_not_of(" \t") == std::string::npos || text[0] == '#') continue;
        const std::vector<std::string> f = SplitFields(text);
        if (f.size() != 6 && f.size() != 7)
            Bad(line, "expected ID|PARENT|BYTE|CAPTION|VISIBLE|CODE[|PARAMETER], found " + std::to_string(f.size()) +
                          " fields");
        TFlatRecord r;
        r.Record.ID = static_cast<uint32_t>(Number(line, f[0], "id", 1, UINT32_MAX));
        r.Parent = static_cast<uint32_t>(Number(line, f[1], "parent id", 0, UINT32_MAX));
        r.Record.ParentID = r.Parent;
        r.Record.Level = static_cast<uint8_t>(Number(line, f[2], "menu byte", 0, 255));
        r.Record.Name = r.Record.Caption = f[3];
        r.Record.Visible = static_cast<uint8_t>(Number(line, f[4], "visible flag", 0, 1));
        r.Record.Script->SetID(static_cast<int32_t>(Number(line, f[5], "action code", INT32_MIN, INT32_MAX)));
        if (f.size() == 7)
            if (const std::string wrong = AddLineParameter(*r.Record.Script, f[6]); !wrong.empty()) Bad(line, wrong);
        // The id is checked for reuse only after all of the line's fields are valid, so a field
        // error is reported first.
        if (depthOf.count(r.Record.ID)) Bad(line, "id " + f[0] + " is used twice");
        int depth = 0;
        if (r.Parent != 0) {
            const auto parent = depthOf.find(r.Parent);
            // Parents must come on earlier lines, which keeps cycles out of the tree.
            if (parent == depthOf.end()) Bad(line, "parent " + f[1] + " is not on an earlier line");
            // Top-level records have depth 0 and a child has its parent's depth plus one, so a
            // grandchild has depth 2.
            depth = parent->second + 1;
            if (depth > TMosaroProject2::kMaxMenuDepth)
                Bad(line, "nested deeper than " + std::to_string(TMosaroProject2::kMaxMenuDepth) + " levels");
        }
        depthOf[r.Record.ID] = depth;
        flat.push_back(std::move(r));
    }
    return Children(flat, 0);
}

}  // namespace mosaro
