/*
 * Turns the action words of links and buttons into script items, works out page and file paths,
 * splits the page command's text and moves high-score tables into and out of HTML documents. A
 * click goes through RouteClick, which walks up from the clicked element to the nearest link,
 * button or button-like input and hands its attribute text to ParseActionUrl. ResolvePagePath is
 * the strict path check for names taken from pages, while JoinPath trusts names the project gives.
 */
#include "data/HtmlPages.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace mosaro {

namespace {

// Parameters are cleared along with the code, so a reused item carries no parameter from an
// earlier action.
void SetCode(TScriptItem& item, int32_t code) {
    item.Parameter().Clear();
    item.SetID(code);
}

// Blanks at both ends and one leading '+' are removed, because from_chars takes neither; the rest
// must be the whole number. Examples: " +12 " gives 12, "-3" gives -3, and "12a", "" or an
// out-of-range value give nothing.
std::optional<int> ParseDecimal(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool IsButtonInput(const THtmlElement& e) {
    if (e.TagName() != "INPUT") return false;
    std::string type = e.Attribute("type");
    // The type is lower-cased ASCII first, so "Submit" counts as "submit".
    for (char& c : type) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    return type == "button" || type == "submit" || type == "reset" || type == "image";
}

}  // namespace

void ParseActionUrl(std::string_view Text, std::string_view Target, TScriptItem& Item) {
    // Example: "pages/ACT_PLAY_7" yields the word "ACT_PLAY_7".
    const std::size_t slash = Text.rfind('/');
    const std::string_view word = slash == std::string_view::npos ? Text : Text.substr(slash + 1);
    static constexpr std::array<std::pair<std::string_view, int32_t>, 7> plain{{
        {"ACT_CLOSE", acClosePage},
        {"ACT_NONE", acNone},
        {"ACT_EXIT_APP", acExit},
        {"ACT_EXIT_APP_NO_CONFIRM", acExitNoConfirm},
        {"ACT_ABOUT_DLG", acAbout},
        {"ACT_NEW_GAME", acNewGame},
        {"ACT_LOAD_GAME", acOpenSavedGame},
    }};
    // Words must match exactly, so "ACT_EXIT_APP_NO_CONFIRM" never matches "ACT_EXIT_APP".
    for (const auto& [w, code] : plain)
        if (w == word) {
            SetCode(Item, code);
            return;
        }
    if (word == "ACT_EXECUTE_APP") {
        SetCode(Item, acOpenDocumentShown);
        Item.AddStringParam(std::string(Target));
        return;
    }
    constexpr std::string_view play = "ACT_PLAY_";
    if (word.substr(0, play.size()) == play) {
        const std::optional<int> n = ParseDecimal(word.substr(play.size()));
        if (!n || *n == -1) {
            SetCode(Item, acNone);
            return;
        }
        SetCode(Item, acPlayPicture);
        const int32_t value = *n;
        // The number goes in as a parameter of kind 1 holding its 4 bytes.
        Item.Parameter().Add(1, sizeof value, &value);
        return;
    }
    // The fallback keeps the whole Text, not just the word after the slash.
    SetCode(Item, acOpenDocumentHidden);
    Item.AddStringParam(std::string(Text));
}

bool RouteClick(const THtmlDocument& Doc, THtmlElement& Source, TScriptItem& Item) {
    // Item is reset first, so a false result leaves acNone with no parameters.
    SetCode(Item, acNone);
    for (THtmlElement* e = &Source; e; e = e->ParentElement()) {
        if (e->TagName() == "A") {
            ParseActionUrl(e->Attribute("href"), e->Attribute("target"), Item);
            return true;
        }
        if (e->TagName() == "BUTTON") {
            ParseActionUrl(e->Attribute("name"), e->Attribute("value"), Item);
            return true;
        }
        if (IsButtonInput(*e)) {
            // A button input on a page without the entry element ends the walk with false; its
            // ancestors are not looked at.
            if (!Doc.GetElementById("ACT_NEW_HIGHSCORE_ENTRY")) return false;
            SetCode(Item, acConfirmHighScoreEntry);
            return true;
        }
    }
    return false;
}

std::filesystem::path JoinPath(std::string_view Name, const std::filesystem::path& Folder) {
    if (Name.find(":\\") != std::string_view::npos || Name.find(":/") != std::string_view::npos)
        return std::filesystem::path(Name);
    // Appended as text: a rooted name stays inside the folder's text rather than replacing it.
    std::string joined = Folder.string();
    if (joined.empty()) return std::filesystem::path(Name);
    // A separator is added only when the folder text does not already end in one.
    if (joined.back() != '/' && joined.back() != '\\') joined += static_cast<char>(std::filesystem::path::preferred_separator);
    joined += Name;
    return std::filesystem::path(joined);
}

std::optional<std::filesystem::path> ResolvePagePath(std::string_view Name, const std::filesystem::path& Folder) {
    // Names longer than 1024 characters are refused outright.
    if (Name.empty() || Name.size() > 1024) return std::nullopt;
    // No drive, URL scheme or stream name, no rooted path.
    if (Name.find(':') != std::string_view::npos) return std::nullopt;
    if (Name.front() == '/' || Name.front() == '\\') return std::nullopt;
    std::filesystem::path relative;
    std::size_t start = 0;
    // Splitting runs up to start == size, so a trailing separator gives a final empty part. Empty
    // and "." parts are dropped. Example: "img/./a.png" gives Folder/img/a.png, while "./" leaves
    // nothing and is refused.
    while (start <= Name.size()) {
        std::size_t end = Name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = Name.size();
        const std::string_view part = Name.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (part.find('\0') != std::string_view::npos) return std::nullopt;
        if (!part.empty() && part != ".") relative /= std::string(part);
        start = end + 1;
    }
    if (relative.empty()) return std::nullopt;
    return Folder / relative;
}

TPageRequest ParsePageRequest(std::string_view Text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = Text.find(',', start);
        // Every comma splits, so parts always has at least one element and parts[0] can be read.
        parts.push_back(Text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    TPageRequest r;
    r.File = std::string(parts[0]);
    // Examples: "a.htm,640,480" gives both sizes, while "a.htm,640", "a.htm,x,480" and "a,1,2,3"
    // give only the file.
    if (parts.size() == 3) {
        const std::optional<int> w = ParseDecimal(parts[1]);
        const std::optional<int> h = ParseDecimal(parts[2]);
        if (w && h) {
            r.Width = w;
            r.Height = h;
        }
    }
    return r;
}

void FillHighScorePage(THtmlDocument& Doc, const THighScore& Scores, uint8_t Level,
                       const std::function<std::string(int32_t)>& FormatTime) {
    // All ten rows are written on each call; a row whose element is missing from the page is
    // skipped.
    for (int n = 0; n < 10; ++n) {
        const THighScoreData d = Scores.GetScore(Level, n);
        std::string name = " ", time = " ";
        if (d.Time != -1) {
            if (!d.Name.empty()) name = d.Name;
            time = FormatTime(d.Time);
        }
        if (THtmlElement* e = Doc.GetElementById("HIGHSCORE_NAME_" + std::to_string(n))) e->SetInnerText(name);
        if (THtmlElement* e = Doc.GetElementById("HIGHSCORE_TIME_" + std::to_string(n))) e->SetInnerText(time);
    }
}

std::string ReadEntryName(const THtmlDocument& Doc) {
    const THtmlElement* e = Doc.GetElementById("HIGHSCORE_ENTRY_NAME");
    if (!e) return {};
    return e->TagName() == "INPUT" ? e->Value() : e->InnerText();
}

std::string ErrorDocument(std::string_view Url) {
    // The URL is escaped before it is put into the markup.
    return "<html><head><title>Error Loading</title></head><body>URL:<b>" + HtmlEscape(Url) +
           "</b> cannot be found.</body></html>";
}

}  // namespace mosaro
