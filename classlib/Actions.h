// Actions: a command with its caption and state kept in one place, which menu and toolbar items
// follow through action links. TBasicAction runs a command (OnExecute) and refreshes its state
// (OnUpdate); TCustomAction adds the properties its clients show. A client holds a TActionLink
// whose setters copy a new value to the client only while the client's value still equals the
// action's (the client has not been given its own).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "classlib/Events.h"
#include "classlib/Persistent.h"

namespace mosaro {

class TActionLink;

class TBasicAction : public TComponent {
public:
    explicit TBasicAction(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TBasicAction() override;
    std::string ClassName() const override { return "TBasicAction"; }

    // Runs OnExecute; false when it is unassigned.
    virtual bool Execute();
    // Runs OnUpdate; false when it is unassigned.
    virtual bool Update();

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

    // Tells every client link that the action changed as a whole (its clients take all its
    // properties again): called after OnExecute is given a new handler, for instance.
    void Change();

protected:
    friend class TActionLink;
    std::vector<TActionLink*> clients_;
};

// Called to show a hint; a handler may change the text or forbid showing it.
using THintEvent = std::function<void(std::string& hintText, bool& canShow)>;

class TCustomAction : public TBasicAction {
public:
    using TBasicAction::TBasicAction;
    std::string ClassName() const override { return "TCustomAction"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int v);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int v);
    uint16_t ShortCut() const { return shortCut_; }
    void SetShortCut(uint16_t v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);

    // True when the hint may be shown (OnHint may change it or forbid it).
    bool DoHint(std::string& hintText);
    THintEvent OnHint;

private:
    // Offers the new value to every client link before storing it, so that a link can compare
    // its client's value with the old one.
    template <typename T, typename V>
    void Store(T& field, std::type_identity_t<V> v, void (TActionLink::*offer)(V));
    bool IsClient(const TActionLink* link) const;

    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    int helpContext_ = 0;
    std::string hint_;
    int imageIndex_ = -1;
    uint16_t shortCut_ = 0;
    bool visible_ = true;
};

// A client's link to an action. Subclasses answer which properties are linked and copy values.
class TActionLink {
public:
    TActionLink() = default;
    virtual ~TActionLink() { SetAction(nullptr); }
    TActionLink(const TActionLink&) = delete;
    TActionLink& operator=(const TActionLink&) = delete;

    TBasicAction* Action() const { return action_; }
    void SetAction(TBasicAction* action);
    bool Execute() { return action_ && action_->Execute(); }
    bool Update() { return action_ && action_->Update(); }

    // Called when the action changed (OnChange) and when it is freed (OnFree; the link is empty
    // by then).
    std::function<void(TBasicAction*)> OnChange;
    std::function<void()> OnFree;

    // A property is linked when the action has it (a TCustomAction).
    virtual bool IsCaptionLinked() const { return IsCustom(); }
    virtual bool IsCheckedLinked() const { return IsCustom(); }
    virtual bool IsEnabledLinked() const { return IsCustom(); }
    virtual bool IsHelpContextLinked() const { return IsCustom(); }
    virtual bool IsHintLinked() const { return IsCustom(); }
    virtual bool IsImageIndexLinked() const { return IsCustom(); }
    virtual bool IsShortCutLinked() const { return IsCustom(); }
    virtual bool IsVisibleLinked() const { return IsCustom(); }
    virtual bool IsOnExecuteLinked() const { return action_ != nullptr; }

    // Called by the action before it stores a new value.
    virtual void SetCaption(const std::string&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetHelpContext(int) {}
    virtual void SetHint(const std::string&) {}
    virtual void SetImageIndex(int) {}
    virtual void SetShortCut(uint16_t) {}
    virtual void SetVisible(bool) {}

protected:
    TCustomAction* Custom() const { return dynamic_cast<TCustomAction*>(action_); }

private:
    friend class TBasicAction;
    bool IsCustom() const { return Custom() != nullptr; }
    TBasicAction* action_ = nullptr;
};

}  // namespace mosaro
