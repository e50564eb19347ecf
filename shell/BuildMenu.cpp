/*
 * Builds menu items from the project's menu records and makes each plain item its script command's
 * sender. ForEachMenuCommand later reaches those items through the senders, and ForgetMenuSenders
 * clears them before the items are freed. LookOf is a separate table from look codes to theme and
 * bar settings.
 */
#include "shell/BuildMenu.h"

#include "data/ActionCodes.h"
#include "shell/MenuClasses.h"
#include "shell/SkinLayout.h"

namespace mosaro {

TLookRow LookOf(uint16_t Code) {
    switch (Code) {
        case kDefaultThemeLook: return {kDefaultTheme, false, TBarChange::Shown, TBarChange::Shown, false};
        case kOfficeXPLook: return {kOfficeXPTheme, true, TBarChange::Shown, TBarChange::Shown, false};
        case kStripesLook: return {kStripesTheme, true, TBarChange::Shown, TBarChange::Shown, false};
        // The skinned look keeps the current theme and hides both bars for a borderless window;
        // any other unknown code gives a row where nothing changes.
        case kSkinnedLook: return {nullptr, false, TBarChange::Hidden, TBarChange::Hidden, true};
        default: return {};
    }
}

void BuildMenu(const TMenuTree& Records, uint8_t MenuByte, TTBCustomItem& Parent, const TMenuCommand& Run) {
    for (const TMenuExRec& r : Records) {
        // The byte filter applies at every depth, so a child with another menu byte is skipped,
        // along with its own children, even under a matching parent.
        if (r.Level != MenuByte) continue;
        TScriptItem* command = r.Script.get();
        // A record with no script, or one whose ID is acNoMenuCommand, gets an item with no click
        // handler and is made no command's sender.
        const bool runs = command && command->ID() != acNoMenuCommand;
        const std::string& caption = r.Caption.empty() ? r.Name : r.Caption;
        TTBCustomItem* item = nullptr;
        if (r.Caption == "-" && r.Children.empty()) {
            Parent.Add(new TGameSeparatorItem());
            continue;
        }
        if (!r.Children.empty()) {
            // Submenus follow their record's Visible flag at every depth.
            item = new TGameSubmenuItem();
            item->SetCaption(caption);
            item->SetVisible(r.Visible != 0);
        } else {
            item = new TGameMenuItem();
            item->SetCaption(caption);
            item->SetVisible(r.Visible != 0);
            // Every plain item, nested ones too, is its command's sender, so that the items of
            // the switches show their state.
            if (runs) command->SetActualSender(item);
        }
        if (runs) item->OnClick = [command, Run](TObject*) { Run(*command); };
        Parent.Add(item);
        if (!r.Children.empty()) BuildMenu(r.Children, MenuByte, *item, Run);
    }
}

void ForgetMenuSenders(const TMenuTree& Records, uint8_t MenuByte) {
    for (const TMenuExRec& r : Records) {
        if (r.Level != MenuByte) continue;
        if (r.Script) r.Script->SetActualSender(nullptr);
        ForgetMenuSenders(r.Children, MenuByte);
    }
}

void ForEachMenuCommand(const TMenuTree& Records, uint8_t MenuByte,
                        const std::function<void(TTBCustomItem& Item, int32_t Code)>& Visit) {
    for (const TMenuExRec& r : Records) {
        if (r.Level != MenuByte) continue;
        // Only leaves whose sender is still a menu item are visited. After ForgetMenuSenders the
        // sender is null, the cast yields null and nothing is visited.
        if (r.Children.empty() && r.Script)
            if (auto* item = dynamic_cast<TTBCustomItem*>(r.Script->ActualSender())) Visit(*item, r.Script->ID());
        ForEachMenuCommand(r.Children, MenuByte, Visit);
    }
}

}  // namespace mosaro
