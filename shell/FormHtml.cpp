#include "shell/FormHtml.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "data/HtmlPages.h"
#include "shell/GameRules.h"
#include "shell/OpenRequest.h"
#include "shell/ShellPlatform.h"

namespace mosaro {

TfrmHTML::TfrmHTML(TComponent* owner) : TForm(owner) {
    SetCaption("HTML");
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 600, 400);
    WebBrowser1 = new THtmlView(this);
    WebBrowser1->SetParent(this);
    WebBrowser1->SetAlign(alClient);
    WebBrowser1->OnElementClick = [this](THtmlElement& source) { ElementClick(source); };
    DoCreate();
}

TfrmHTML::~TfrmHTML() = default;

void TfrmHTML::NavigatePage(const std::string& Name, const std::filesystem::path& Folder) {
    const std::filesystem::path path = JoinPath(Name, Folder);
    std::error_code ec;
    // A name cut short by a zero byte would be read as another file.
    if (Name.find('\0') == std::string::npos && std::filesystem::is_regular_file(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        std::string text;
        if (in) {
            const auto size = std::filesystem::file_size(path, ec);
            if (!ec && size <= THtmlDocument::MaxSize) {
                text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                LoadDocument(text, path.parent_path());
                return;
            }
        }
    }
    LoadDocument(ErrorDocument(path.string()), Folder);
}

void TfrmHTML::LoadDocument(std::string_view Text, const std::filesystem::path& Folder) {
    folder_ = Folder;
    WebBrowser1->SetDocument(nullptr, Folder);
    try {
        Document.LoadFromString(Text);
    } catch (const EHtmlError&) {
        Document.LoadFromString(ErrorDocument("page"));
    }
    DocumentComplete();
}

void TfrmHTML::DocumentComplete() {
    if (highScore_) FillHighScorePage(Document, *highScore_, Level, FormatTicks);
    WebBrowser1->SetDocument(&Document, folder_);
    // Fit the window to the page, at most to the screen. A page that will scroll one way gets
    // room for that bar when the window grows the other way.
    const TPoint screen = ScreenSize();
    const int frameWidth = Width() - ClientWidth(), frameHeight = Height() - ClientHeight();
    int width = Width(), height = Height();
    const int scrollWidth = WebBrowser1->ScrollWidth(), scrollHeight = WebBrowser1->ScrollHeight();
    const TSize bars = ShellPlatform().ScrollBarSize();
    const bool scrollsDown = scrollHeight + frameHeight > screen.Y;
    const bool scrollsAcross = scrollWidth + frameWidth > screen.X;
    if (scrollWidth >= screen.X)
        width = screen.X;
    else if (scrollWidth + frameWidth > width)
        width = std::min(scrollWidth + frameWidth + (scrollsDown ? bars.cx : 0), screen.X);
    if (scrollHeight >= screen.Y)
        height = screen.Y;
    else if (scrollHeight + frameHeight > height)
        height = std::min(scrollHeight + frameHeight + (scrollsAcross ? bars.cy : 0), screen.Y);
    if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);
    const std::string title = Document.Title();
    SetCaption(title);
    RaiseEvent(*this, OnComplete, this);
}

bool TfrmHTML::WndProc(uint32_t Msg, uintptr_t WParam, intptr_t LParam, intptr_t& Result) {
    TScrollRequest request;
    if (ShellPlatform().ScrollRequestOf(*this, Msg, WParam, LParam, request) && request.Code == TScrollCode::Wheel) {
        WebBrowser1->Scroll(request);
        Result = 0;
        return true;
    }
    return TForm::WndProc(Msg, WParam, LParam, Result);
}

void TfrmHTML::ElementClick(THtmlElement& Source) {
    if (!RouteClick(Document, Source, item_)) return;
    LastScriptID = item_.ID();
    LastScriptParam = item_.Parameter().Count() > 0 ? item_.Parameter().StringAt(0).value_or("") : "";
    if (customExecute_)
        customExecute_(item_);
    else
        DefaultExecute(item_);
}

void TfrmHTML::DefaultExecute(TScriptItem& Item) {
    if (Item.ID() == acClosePage) {
        if (Modal())
            SetModalResult(mrCancel);
        else
            Hide();
        return;
    }
    if (Item.ID() == acOpenDocumentHidden) {
        // Any other link: a web address, or a document of the page folder by its full path. The
        // command runs either way (and so closes the page); what it may not open (another
        // scheme, a name that leaves the folder, a program) it is not given.
        TScriptItem open;
        open.SetID(acOpenDocumentHidden);
        if (const std::optional<std::string> link = Item.Parameter().StringAt(0))
            if (const std::optional<std::string> target = PageLinkTarget(*link, folder_)) open.AddStringParam(*target);
        open.Execute();
        return;
    }
    // The command runs on a copy of the item: a click during its own loops (a dialog, a modal
    // page) rewrites the page's item, never the parameters of the command still running.
    TScriptItem command;
    command.Assign(Item);
    command.SetActualSender(this);
    command.Execute();
}

}  // namespace mosaro
