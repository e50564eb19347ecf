// What the game does with its HTML pages apart from showing them: the action words of links and
// buttons, where the project's pages and the files a page names lie, the page command's
// "file,width,height" text, the high-score tables filled into pages, the entry name read back,
// and the document shown for a page that cannot be found.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "classlib/HtmlDocument.h"
#include "data/ActionCodes.h"
#include "data/HighScore.h"
#include "data/ScriptAction.h"

namespace mosaro {

// Sets Item's code and parameters from the word after the last "/" of Text (the whole text when
// it has none): "ACT_CLOSE" acClosePage, "ACT_NONE" acNone, "ACT_EXIT_APP" acExit,
// "ACT_EXIT_APP_NO_CONFIRM" acExitNoConfirm, "ACT_ABOUT_DLG" acAbout, "ACT_NEW_GAME" acNewGame,
// "ACT_LOAD_GAME" acOpenSavedGame, "ACT_EXECUTE_APP" acOpenDocumentShown with Target, "ACT_PLAY_"n
// acPlayPicture with n (acNone and nothing when n is no number or -1). Any other text is
// acOpenDocumentHidden with the whole text: a web address stays whole, and a document named by a
// path keeps its folder. Every text yields an action.
void ParseActionUrl(std::string_view Text, std::string_view Target, TScriptItem& Item);

// The action of a click on Source in Doc, into Item (cleared first): a link's href, a button's
// name, an image inside a link (its link), and a button-like or image input on a page that holds
// "ACT_NEW_HIGHSCORE_ENTRY" (acConfirmHighScoreEntry). An element inside a link or button counts as a click on
// that link or button. False when the click means nothing.
bool RouteClick(const THtmlDocument& Doc, THtmlElement& Source, TScriptItem& Item);

// The path of a page the project names: Name as it stands when it holds a drive (":\" or
// ":/"), else Name after Folder (Name alone when Folder is empty). The project chooses its pages,
// so a name may lead anywhere; whether the page is there is found when it is shown.
std::filesystem::path JoinPath(std::string_view Name, const std::filesystem::path& Folder);

// The path of a file a page names (a picture, a style sheet, a document it opens or runs) in
// Folder, or nothing when the name could leave the folder: empty names, absolute or rooted paths,
// drives, URLs and any ".." part are refused.
std::optional<std::filesystem::path> ResolvePagePath(std::string_view Name, const std::filesystem::path& Folder);

// The page command's parameter "file[,width,height]". The size is taken only with exactly three
// parts that are both decimal numbers.
struct TPageRequest {
    std::string File;
    std::optional<int> Width;
    std::optional<int> Height;
};
TPageRequest ParsePageRequest(std::string_view Text);

// Writes the names and times of Level's table into the elements "HIGHSCORE_NAME_"n and
// "HIGHSCORE_TIME_"n (n = 0..9): an empty name as " ", an empty entry as " " for both.
void FillHighScorePage(THtmlDocument& Doc, const THighScore& Scores, uint8_t Level,
                       const std::function<std::string(int32_t)>& FormatTime);

// The entry page's name: the value of the element "HIGHSCORE_ENTRY_NAME" when it is an input,
// else its text; empty when there is none.
std::string ReadEntryName(const THtmlDocument& Doc);

// The document shown instead of a page that cannot be found (the URL escaped).
std::string ErrorDocument(std::string_view Url);

}  // namespace mosaro
