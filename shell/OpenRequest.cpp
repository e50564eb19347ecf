/*
 * Decides what a project's or a page's request may hand to the system shell, as a web address or
 * an absolute file path, or nothing. Lower and StartsWith give case-blind prefix and extension
 * tests. IsWebAddress is checked first by each of the three target functions, so a web address is
 * never read as a file name. SafeOpenTarget then vets a project's file name character by character
 * before touching the file system, and it asks the caller's RunsAsProgram last. The two page
 * functions instead resolve the name inside the page's folder through ResolvePagePath.
 */
#include "shell/OpenRequest.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <system_error>

#include "data/HtmlPages.h"

namespace mosaro {
namespace {

// Each char goes through unsigned char before std::tolower, because passing a negative char value
// to tolower is undefined.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool StartsWith(const std::string& lowered, std::string_view prefix) {
    return lowered.size() > prefix.size() && lowered.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// The extension is compared lower-cased, so "A.PDF" matches ".pdf". A name with no extension gives
// "", which is not in the table, so the result is false.
bool IsDocumentType(const std::filesystem::path& File) {
    static constexpr std::string_view kDocumentTypes[] = {
        // pages and text
        ".htm", ".html", ".txt", ".rtf", ".csv",
        // PDF
        ".pdf",
        // pictures
        ".bmp", ".dib", ".jpg", ".jpeg", ".jpe", ".gif", ".png", ".tif", ".tiff", ".ico", ".webp",
        // sound and video
        ".wav", ".mid", ".midi", ".rmi", ".mp3", ".wma", ".ogg", ".flac", ".m4a", ".aac", ".avi", ".wmv",
        ".mpg", ".mpeg", ".mp4", ".m4v", ".mov", ".mkv", ".webm",
        // office documents (without the macro-enabled kinds)
        ".doc", ".docx", ".xls", ".xlsx", ".ppt", ".pptx", ".odt", ".ods", ".odp",
    };
    const std::string ext = Lower(File.extension().string());
    return std::find(std::begin(kDocumentTypes), std::end(kDocumentTypes), ext) != std::end(kDocumentTypes);
}

// Only the scheme test is case-blind. The character test runs on the original text and refuses
// every space, every control character, DEL and the double quote.
bool IsWebAddress(const std::string& Text) {
    const std::string lowered = Lower(Text);
    if (!StartsWith(lowered, "http://") && !StartsWith(lowered, "https://") && !StartsWith(lowered, "mailto:"))
        return false;
    // The address reaches the browser's command line: nothing that could end or split it.
    return std::none_of(Text.begin(), Text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"';
    });
}

std::optional<std::string> SafeOpenTarget(const std::string& Text,
                                          const std::function<bool(const std::filesystem::path&)>& RunsAsProgram) {
    if (Text.empty()) return std::nullopt;
    if (IsWebAddress(Text)) return Text;
    // Any other scheme ("file:", "javascript:", a protocol handler) is refused; so are control
    // characters, network names and names the system would read differently from how they look
    // (a trailing dot or space drops the extension; a second colon names a stream).
    if (std::any_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '"'; }))
        return std::nullopt;
    if (Text.back() == '.' || Text.back() == ' ') return std::nullopt;
    // Names starting with two backslashes or two slashes are network names and are refused.
    if (Text.rfind("\\\\", 0) == 0 || Text.rfind("//", 0) == 0) return std::nullopt;
    const std::size_t colon = Text.find(':');
    if (colon != std::string::npos && colon != 1) return std::nullopt;
    if (colon == 1 && (!std::isalpha(static_cast<unsigned char>(Text[0])) || Text.find(':', 2) != std::string::npos))
        return std::nullopt;

    // Both absolute and is_regular_file use the non-throwing overloads, so any error gives no
    // target instead of an exception. The path must exist as a plain file, not a folder.
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(Text), ec);
    if (ec || !std::filesystem::is_regular_file(file, ec) || ec) return std::nullopt;
    if (!IsDocumentType(file)) return std::nullopt;
    // An empty RunsAsProgram function skips this check. Otherwise it is asked last, only for an
    // existing file of a document type.
    if (RunsAsProgram && RunsAsProgram(file)) return std::nullopt;
    return file.string();
}

// The file's existence and type are not checked here. Only a web address, or a name that
// ResolvePagePath accepts, gives a result.
std::optional<std::string> PageLinkTarget(const std::string& Link, const std::filesystem::path& PageFolder) {
    if (IsWebAddress(Link)) return Link;
    const std::optional<std::filesystem::path> file = ResolvePagePath(Link, PageFolder);
    if (!file) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(*file, ec);
    if (ec) return std::nullopt;
    return absolute.string();
}

// Unlike SafeOpenTarget, any file type may be started, programs included. Only shortcut types and
// names that ResolvePagePath rejects give nothing.
std::optional<std::string> PageRunTarget(const std::string& Target, const std::filesystem::path& PageFolder) {
    // Files that only point at another file, anywhere, and start that.
    static constexpr std::string_view kShortcutTypes[] = {".lnk", ".pif", ".url", ".scf", ".appref-ms"};
    if (IsWebAddress(Target)) return Target;
    const std::optional<std::filesystem::path> file = ResolvePagePath(Target, PageFolder);
    if (!file) return std::nullopt;
    // The shortcut test is on the lower-cased extension and comes before the existence test, so a
    // shortcut is refused whether or not it exists.
    const std::string ext = Lower(file->extension().string());
    if (std::find(std::begin(kShortcutTypes), std::end(kShortcutTypes), ext) != std::end(kShortcutTypes))
        return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec) || ec) return std::nullopt;
    const std::filesystem::path absolute = std::filesystem::absolute(*file, ec);
    if (ec) return std::nullopt;
    return absolute.string();
}

}  // namespace mosaro
