// TfrmHTML: the page window. It shows one of the project's pages in its page view, fills the
// high-score table into it, fits itself to the page, and turns clicks on links and buttons into
// script items for its execute event (by default: run the item through the action dispatcher,
// or close the page for "ACT_CLOSE").
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "classlib/Forms.h"
#include "classlib/HtmlDocument.h"
#include "data/HighScore.h"
#include "data/ScriptAction.h"
#include "shell/HtmlView.h"

namespace mosaro {

class TfrmHTML : public TForm {
public:
    explicit TfrmHTML(TComponent* owner = nullptr);
    ~TfrmHTML() override;
    std::string ClassName() const override { return "TfrmHTML"; }

    THtmlView* WebBrowser1;
    THtmlDocument Document;

    // The table filled into pages (nil: none) and its level (0 Easy, 1 Normal, 2 Hard, 3 Very Easy).
    void SetHighScore(const THighScore* value) { highScore_ = value; }
    uint8_t Level = 0;
    // Runs a page action; the default handler when unset.
    using TExecuteEvent = std::function<void(TScriptItem& Item)>;
    void SetCustomExecuteEvent(TExecuteEvent value) { customExecute_ = std::move(value); }
    TNotifyEvent OnComplete;
    int32_t LastScriptID = 0;
    std::string LastScriptParam;

    // Shows page Name: the path JoinPath gives for it and Folder. A page that is not there (or
    // too large to be a page) shows the error page with that path instead.
    void NavigatePage(const std::string& Name, const std::filesystem::path& Folder);
    // Shows the text as a page whose pictures lie in Folder.
    void LoadDocument(std::string_view Text, const std::filesystem::path& Folder);
    // The folder of the page shown: its pictures, style sheets and the files its links name lie
    // there.
    const std::filesystem::path& Folder() const { return folder_; }

    // A click on Source in the page view.
    void ElementClick(THtmlElement& Source);
    // The default execute event. The page window is the sender of the commands it runs.
    void DefaultExecute(TScriptItem& Item);

    // A turn of the mouse wheel while the window itself has the focus scrolls the page.
    bool WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) override;

private:
    void DocumentComplete();

    TScriptItem item_;
    const THighScore* highScore_ = nullptr;
    TExecuteEvent customExecute_;
    std::filesystem::path folder_;
};

}  // namespace mosaro
