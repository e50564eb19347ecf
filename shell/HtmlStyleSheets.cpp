#include "shell/HtmlStyleSheets.h"

#include <fstream>
#include <string>

#include "data/HtmlPages.h"

namespace mosaro {

namespace {

// The first MaxSize bytes of the sheet Href names inside Folder; false when there is none.
bool ReadLinkedSheet(const std::string& Href, const std::filesystem::path& Folder, std::string& Text) {
    const auto path = ResolvePagePath(Href, Folder);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return false;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return false;
    Text.resize(TCssStyleSheet::MaxSize);
    in.read(Text.data(), static_cast<std::streamsize>(Text.size()));
    Text.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

}  // namespace

std::vector<TCssStyleSheet> ReadPageStyleSheets(const THtmlDocument& Doc, const std::filesystem::path& Folder) {
    std::vector<TCssStyleSheet> sheets;
    for (const THtmlStyleSource& source : Doc.StyleSources()) {
        if (!source.Linked) {
            sheets.emplace_back().Parse(source.Text);
            continue;
        }
        std::string text;
        if (!ReadLinkedSheet(source.Text, Folder, text)) continue;
        TCssStyleSheet& sheet = sheets.emplace_back();
        sheet.Parse(text);
        // Addresses inside a sheet are relative to where the sheet lies.
        const std::size_t slash = source.Text.find_last_of("/\\");
        if (slash != std::string::npos) sheet.RebaseUrls(std::string_view(source.Text).substr(0, slash + 1));
    }
    return sheets;
}

}  // namespace mosaro
