/*
 * Decides whether a page's start puts browsers in quirks mode by looking only at what precedes and
 * forms its DOCTYPE. IsQuirksModePage skips leading space, comments and processing instructions
 * and then requires a DOCTYPE. It hands the text after the keyword to a reader: Read parses the
 * name and the optional public and system identifiers, and Legacy, used only after a successful
 * Read, compares them without case against constant tables. Any cut-short or malformed construct
 * counts as quirks.
 */
#include "classlib/HtmlQuirks.h"

#include <string>

namespace mosaro {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Lowers both sides, so the mixed-case tables match any casing on the page; a text shorter than
// the prefix never matches.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && Lower(s.substr(0, prefix.size())) == Lower(prefix);
}

// The public identifiers of the legacy definitions, by their start.
constexpr std::string_view kLegacyPrefixes[] = {
    "+//Silmaril//dtd html Pro v0r11 19970101//",
    "-//AS//DTD HTML 3.0 asWedit + extensions//",
    "-//AdvaSoft Ltd//DTD HTML 3.0 asWedit + extensions//",
    "-//IETF//DTD HTML 2.0 Level 1//",
    "-//IETF//DTD HTML 2.0 Level 2//",
    "-//IETF//DTD HTML 2.0 Strict Level 1//",
    "-//IETF//DTD HTML 2.0 Strict Level 2//",
    "-//IETF//DTD HTML 2.0 Strict//",
    "-//IETF//DTD HTML 2.0//",
    "-//IETF//DTD HTML 2.1E//",
    "-//IETF//DTD HTML 3.0//",
    "-//IETF//DTD HTML 3.2 Final//",
    "-//IETF//DTD HTML 3.2//",
    "-//IETF//DTD HTML 3//",
    "-//IETF//DTD HTML Level 0//",
    "-//IETF//DTD HTML Level 1//",
    "-//IETF//DTD HTML Level 2//",
    "-//IETF//DTD HTML Level 3//",
    "-//IETF//DTD HTML Strict Level 0//",
    "-//IETF//DTD HTML Strict Level 1//",
    "-//IETF//DTD HTML Strict Level 2//",
    "-//IETF//DTD HTML Strict Level 3//",
    "-//IETF//DTD HTML Strict//",
    "-//IETF//DTD HTML//",
    "-//Metrius//DTD Metrius Presentational//",
    "-//Microsoft//DTD Internet Explorer 2.0 HTML Strict//",
    "-//Microsoft//DTD Internet Explorer 2.0 HTML//",
    "-//Microsoft//DTD Internet Explorer 2.0 Tables//",
    "-//Microsoft//DTD Internet Explorer 3.0 HTML Strict//",
    "-//Microsoft//DTD Internet Explorer 3.0 HTML//",
    "-//Microsoft//DTD Internet Explorer 3.0 Tables//",
    "-//Netscape Comm. Corp.//DTD HTML//",
    "-//Netscape Comm. Corp.//DTD Strict HTML//",
    "-//O'Reilly and Associates//DTD HTML 2.0//",
    "-//O'Reilly and Associates//DTD HTML Extended 1.0//",
    "-//O'Reilly and Associates//DTD HTML Extended Relaxed 1.0//",
    "-//SQ//DTD HTML 2.0 HoTMetaL + extensions//",
    "-//SoftQuad Software//DTD HoTMetaL PRO 6.0::19990601::extensions to HTML 4.0//",
    "-//SoftQuad//DTD HoTMetaL PRO 4.0::19971010::extensions to HTML 4.0//",
    "-//Spyglass//DTD HTML 2.0 Extended//",
    "-//Sun Microsystems Corp.//DTD HotJava HTML//",
    "-//Sun Microsystems Corp.//DTD HotJava Strict HTML//",
    "-//W3C//DTD HTML 3 1995-03-24//",
    "-//W3C//DTD HTML 3.2 Draft//",
    "-//W3C//DTD HTML 3.2 Final//",
    "-//W3C//DTD HTML 3.2//",
    "-//W3C//DTD HTML 3.2S Draft//",
    "-//W3C//DTD HTML 4.0 Frameset//",
    "-//W3C//DTD HTML 4.0 Transitional//",
    "-//W3C//DTD HTML Experimental 19960712//",
    "-//W3C//DTD HTML Experimental 970421//",
    "-//W3C//DTD W3 HTML//",
    "-//W3O//DTD W3 HTML 3.0//",
    "-//WebTechs//DTD Mozilla HTML 2.0//",
    "-//WebTechs//DTD Mozilla HTML//",
};

// Public identifiers that are legacy only as a whole, and those that are legacy without a system
// identifier.
constexpr std::string_view kLegacyPublic[] = {"-//W3O//DTD W3 HTML Strict 3.0//EN//",
                                              "-/W3C/DTD HTML 4.0 Transitional/EN", "HTML"};
constexpr std::string_view kLegacyWithoutSystem[] = {"-//W3C//DTD HTML 4.01 Frameset//",
                                                     "-//W3C//DTD HTML 4.01 Transitional//"};
constexpr std::string_view kLegacySystem = "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd";

// Read advances pos_ and nothing resets it, so each reader reads once; the viewed text must
// outlive the reader.
class TDoctypeReader {
public:
    explicit TDoctypeReader(std::string_view text) : s_(text) {}

    // Reads the DOCTYPE after "<!DOCTYPE" up to its '>'; false when it is cut short or
    // malformed (which browsers read as a legacy page).
    bool Read() {
        SkipSpace();
        const std::size_t nameStart = pos_;
        while (pos_ < s_.size() && !IsSpace(s_[pos_]) && s_[pos_] != '>') ++pos_;
        // An empty name ('>' or the text's end right after space) fails the read, so the page
        // reads as quirks.
        if (pos_ == nameStart) return false;
        name_ = Lower(s_.substr(nameStart, pos_ - nameStart));
        SkipSpace();
        // A bare name such as "<!DOCTYPE html>" ends here with no identifiers, which Legacy treats
        // as standards mode.
        if (At('>')) return true;
        // The keyword is matched without case and needs no following space, since Quoted skips any
        // first; six is its length.
        if (StartsWithNoCase(s_.substr(pos_), "public")) {
            pos_ += 6;
            if (!Quoted(public_)) return false;
            hasPublic_ = true;
            SkipSpace();
            if (At('>')) return true;
            // Anything but '>' after the public identifier must be a quoted system identifier, or
            // the read fails.
            if (!Quoted(system_)) return false;
            hasSystem_ = true;
        } else if (StartsWithNoCase(s_.substr(pos_), "system")) {
            pos_ += 6;
            if (!Quoted(system_)) return false;
            hasSystem_ = true;
        } else {
            return false;
        }
        // Anything after the identifiers is ignored up to the '>'.
        while (pos_ < s_.size() && s_[pos_] != '>') ++pos_;
        // Reaching the end without a '>' means the DOCTYPE is cut short.
        return pos_ < s_.size();
    }

    bool Legacy() const {
        if (name_ != "html") return true;
        if (hasSystem_ && Lower(system_) == Lower(kLegacySystem)) return true;
        if (!hasPublic_) return false;
        const std::string id = Lower(public_);
        for (std::string_view whole : kLegacyPublic)
            if (id == Lower(whole)) return true;
        for (std::string_view prefix : kLegacyPrefixes)
            if (StartsWithNoCase(id, prefix)) return true;
        // Public "-//W3C//DTD HTML 4.01 Transitional//EN" is legacy alone, but not when a system
        // identifier follows it.
        if (!hasSystem_)
            for (std::string_view prefix : kLegacyWithoutSystem)
                if (StartsWithNoCase(id, prefix)) return true;
        return false;
    }

private:
    bool At(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
    void SkipSpace() {
        while (pos_ < s_.size() && IsSpace(s_[pos_])) ++pos_;
    }
    // A quoted identifier after optional space; false when there is no quote or the '>' or the
    // text's end comes before the closing one.
    bool Quoted(std::string& out) {
        SkipSpace();
        if (!At('"') && !At('\'')) return false;
        const char quote = s_[pos_++];
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != quote && s_[pos_] != '>') ++pos_;
        if (!At(quote)) return false;
        out = std::string(s_.substr(start, pos_ - start));
        ++pos_;
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string name_, public_, system_;
    bool hasPublic_ = false, hasSystem_ = false;
};

}  // namespace

// True means quirks; each early return below gives true, and false comes only from a well-formed
// DOCTYPE that Legacy does not flag.
bool IsQuirksModePage(std::string_view Text) {
    if (Text.substr(0, 3) == "\xEF\xBB\xBF") Text.remove_prefix(3);
    // Space, comments and processing instructions may come before the DOCTYPE.
    for (;;) {
        while (!Text.empty() && IsSpace(Text.front())) Text.remove_prefix(1);
        if (Text.substr(0, 4) == "<!--") {
            const std::size_t end = Text.find("-->", 4);
            // A comment with no "-->" leaves no DOCTYPE to find, so the page is quirks.
            if (end == std::string_view::npos) return true;
            Text.remove_prefix(end + 3);
        } else if (Text.substr(0, 2) == "<?") {
            const std::size_t end = Text.find('>');
            if (end == std::string_view::npos) return true;
            Text.remove_prefix(end + 1);
        } else {
            break;
        }
    }
    if (!StartsWithNoCase(Text, "<!doctype")) return true;
    TDoctypeReader reader(Text.substr(9));
    // Legacy runs only after Read succeeds, so it never sees half-read identifiers.
    return !reader.Read() || reader.Legacy();
}

}  // namespace mosaro
