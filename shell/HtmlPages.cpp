// The main window's HTML pages: the page command and the page window's life.
#include <algorithm>
#include <memory>
#include <optional>

#include "classlib/Application.h"

#include "data/HtmlPages.h"
#include "shell/FormHtml.h"
#include "shell/GamePause.h"
#include "shell/MainForm.h"

namespace mosaro {

namespace {

// A page size from the project, kept on the screen.
int ClampSide(int value, int screen) { return std::clamp(value, 100, std::max(100, screen)); }

}  // namespace

std::filesystem::path TfrmMain::PageFolder() const {
    if (Embedded) return ProgramDir;
    if (Args().size() == 3) return std::filesystem::path(Args()[2]).parent_path();
    if (!Args().empty()) return std::filesystem::path(Args()[0]).parent_path();
    return ProgramDir;
}

void TfrmMain::HideHtmlPage() {
    if (!HtmlPage || !HtmlPage->Visible()) return;
    if (HtmlPage->Modal())
        HtmlPage->SetModalResult(mrOk);
    else
        HtmlPage->Hide();
}

void TfrmMain::ShowHtmlPage(const TScriptParameter& Parameters) {
    HideHtmlPage();
    if (Parameters.Count() != 1) return;
    const std::optional<std::string> parameter = Parameters.StringAt(0);
    if (!parameter) return;
    TGamePause pause(Game.Board);
    Life.CloseHtmlAfterAction = true;
    if (!HtmlPage) HtmlPage = new TfrmHTML(this);
    const TPageRequest request = ParsePageRequest(*parameter);
    const TPoint screen = ScreenSize();
    if (request.Width && request.Height)
        HtmlPage->SetBounds(HtmlPage->Left(), HtmlPage->Top(), ClampSide(*request.Width, screen.X),
                            ClampSide(*request.Height, screen.Y));
    HtmlPage->SetHighScore(&HighScores);
    HtmlPage->Level = Game.Level;
    HtmlPage->NavigatePage(request.File, PageFolder());
    // Every page is centred on the screen at the size it has now, modal or not, first or not.
    HtmlPage->SetBounds((screen.X - HtmlPage->Width()) / 2, (screen.Y - HtmlPage->Height()) / 2, HtmlPage->Width(),
                        HtmlPage->Height());
    if (HtmlPage->Modal())
        // A page still shown modally (its loop ends once the command that closed it has
        // returned) shows this page instead: its loop goes on.
        HtmlPage->SetModalResult(mrNone);
    else if (Life.RunningStartScript)
        HtmlPage->ShowModal();
    else
        HtmlPage->Show();
    // However the page ended, the game it paused goes on, unless its command started another
    // game or ended this one (the pause then leaves the game as the command left it): a link that
    // starts no game (a web link, a saved game that does not load) never leaves the player on a
    // still board with nothing that says so.
}

// The high-score entry page: a page window of its own, shown modally; only its confirmation
// (acConfirmHighScoreEntry) closes it with result 1, and only then is the name in "HIGHSCORE_ENTRY_NAME" taken.
std::optional<std::string> TfrmMain::EnterNameOnPage() {
    const TCustomHighscoreEntryDlg& settings = Project->HighscoreEntry;
    auto page = MakeComponent<TfrmHTML>();
    const TPoint screen = ScreenSize();
    if (settings.Width > 0 && settings.Height > 0)
        page->SetBounds(0, 0, ClampSide(static_cast<int>(std::min<uint32_t>(settings.Width, 100000)), screen.X),
                        ClampSide(static_cast<int>(std::min<uint32_t>(settings.Height, 100000)), screen.Y));
    page->SetHighScore(&HighScores);
    page->Level = Game.Level;
    TfrmHTML* window = page.get();
    page->SetCustomExecuteEvent([window](TScriptItem& Item) {
        if (Item.ID() == acConfirmHighScoreEntry) window->SetModalResult(mrOk);
    });
    page->NavigatePage(settings.PageName, PageFolder());
    EntryPage = window;
    const int result = page->ShowModal();
    EntryPage = nullptr;
    if (result != mrOk) return std::nullopt;
    return ReadEntryName(page->Document);
}

}  // namespace mosaro
