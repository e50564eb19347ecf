/*
 * Tests for the toolbar item tree: its child list, change notifications, check groups, option
 * inheritance, relays through embedded groups, linked subitems, shortcut search and deferred
 * clicks. Most tests use the TBItemTree fixture, which holds the platform fakes, a root item and a
 * Recorder that logs each notification as text, so a whole sequence of notifications can be
 * compared in one assertion. The fixture's members are destroyed in reverse order, so the Recorder
 * unregisters while the root still exists, and the fakes outlive both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "tests/toolbars/FakeTBPlatform.h"
#include "toolbars/TBItem.h"
#include "toolbars/TBShortCut.h"

namespace mosaro {
namespace {

// Records every notification of the item it listens to, as "kind:index:caption".
struct Recorder {
    std::vector<std::string> log;
    // The one item this recorder is registered on, kept so the destructor can unregister from the
    // same item.
    TTBCustomItem* on = nullptr;
    void Changed(TTBCustomItem* sender, bool relayed, TTBItemChangeKind kind, int index, TTBCustomItem* item) {
        // Looked up by the numeric value of kind, so the table is in the same order as
        // TTBItemChangeKind; an insert of C at index 2 logs as "ins:2:C".
        static const char* names[] = {"ins", "del", "sub", "begin", "end", "inv", "resize", "recreate", "name", "img"};
        // A null item is written as "-", and a relayed notification gets ":r" appended; for
        // example, a begin-update logs as "begin:-1:-".
        log.push_back(std::string(names[kind]) + ":" + std::to_string(index) + ":" + (item ? item->Caption() : "-") +
                      (relayed ? ":r" : ""));
    }
    void Listen(TTBCustomItem& item) {
        on = &item;
        item.RegisterNotification(TTBItemChangedProc::Of<&Recorder::Changed>(this));
    }
    ~Recorder() {
        // Unregistering takes an equal proc value, built from the same member function and the
        // same this, so it matches the entry Listen registered.
        if (on) on->UnregisterNotification(TTBItemChangedProc::Of<&Recorder::Changed>(this));
    }
};

// Returns a parentless item that the caller owns until it is added; the tests delete by hand only
// the items that were never inserted or were taken out again.
TTBCustomItem* NewItem(const std::string& caption) {
    auto* i = new TTBItem();
    i->SetCaption(caption);
    return i;
}

// Members are declared in this order on purpose: the fakes are built first, and rec goes before
// root.
class TBItemTree : public ::testing::Test {
protected:
    testing::ScopedTBFakes fakes;
    TTBRootItem root;
    Recorder rec;
};

TEST_F(TBItemTree, ChildListOperations) {
    root.Add(NewItem("A"));
    root.Add(NewItem("B"));
    rec.Listen(root);
    // Count is 2 here, so index 2 is valid and appends; the insert is wrapped in a begin/end pair
    // that carries index -1 and no item.
    root.Insert(2, NewItem("C"));  // Insert(Count) appends
    EXPECT_EQ(rec.log, (std::vector<std::string>{"begin:-1:-", "ins:2:C", "end:-1:-"}));
    auto* extra = NewItem("X");
    try {
        // Index 4 is past Count 3, so Insert throws before it adopts the item, which is why extra
        // stays parentless and is deleted here.
        root.Insert(4, extra);
        FAIL();
    } catch (const ETBItemError& e) {
        EXPECT_STREQ(e.what(), "Toolbar item index out of range");
    }
    EXPECT_EQ(extra->Parent(), nullptr);
    delete extra;
    // Items accepts only 0 through Count-1, so with three children both 3 and -1 throw.
    EXPECT_THROW(root.Items(3), ETBItemError);
    EXPECT_THROW(root.Items(-1), ETBItemError);

    rec.log.clear();
    TTBCustomItem* b = root.Items(1);
    // Delete only detaches: it sends a single "del" with no begin/end pair, and the caller becomes
    // the owner of B.
    root.Delete(1);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"del:1:B"}));
    EXPECT_EQ(b->Parent(), nullptr);  // not freed
    EXPECT_EQ(root.IndexOf(b), -1);
    delete b;

    rec.log.clear();
    // A move to the same index is a no-op and notifies nothing.
    root.Move(1, 1);
    EXPECT_TRUE(rec.log.empty());
    // With children A and C, moving index 0 to index 1 leaves C first; the moves are wrapped in a
    // begin/end pair.
    root.Move(0, 1);
    EXPECT_EQ(root.Items(0)->Caption(), "C");
    EXPECT_EQ(rec.log.front(), "begin:-1:-");
    EXPECT_EQ(rec.log.back(), "end:-1:-");

    root.Clear();
    EXPECT_EQ(root.Count(), 0);
}

TEST_F(TBItemTree, InsertingAnItemThatHasAParentChangesNothing) {
    TTBRootItem other;
    auto* a = NewItem("A");
    root.Add(a);
    Recorder otherRec;
    otherRec.Listen(other);
    try {
        // The add is rejected before anything changes: a stays under root, and other neither gains
        // a child nor notifies.
        other.Add(a);
        FAIL();
    } catch (const ETBItemError& e) {
        EXPECT_STREQ(e.what(), "Toolbar item already inserted");
    }
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(other.Count(), 0);
    EXPECT_TRUE(otherRec.log.empty());
    // Nor can an item go under itself or its own descendants.
    auto* sub = new TTBSubmenuItem();
    root.Add(sub);
    auto* deeper = new TTBSubmenuItem();
    sub->Add(deeper);
    // Remove makes sub parentless while deeper stays inside it; adding sub under deeper, or under
    // itself, would create a cycle, so both throw.
    root.Remove(sub);
    EXPECT_THROW(deeper->Add(sub), ETBItemError);
    EXPECT_THROW(sub->Add(sub), ETBItemError);
    delete sub;
}

// A bad index never leaves the views locked: every Begin gets its End.
TEST_F(TBItemTree, MoveWithABadIndexRaisesWithoutLockingViews) {
    root.Add(NewItem("A"));
    root.Add(NewItem("B"));
    rec.Listen(root);
    // Each pair has an index out of range for two children, including the destination in {2, 1};
    // they are checked before any Begin is sent, so the log stays empty.
    for (auto [cur, dest] : {std::pair{5, 0}, {0, 5}, {-1, 0}, {0, -1}, {2, 1}}) {
        EXPECT_THROW(root.Move(cur, dest), ETBItemError) << cur << "->" << dest;
    }
    EXPECT_TRUE(rec.log.empty());
    // A handler that raises inside Insert still lets End through.
    struct Thrower {
        int begins = 0, ends = 0;
        void Changed(TTBCustomItem*, bool, TTBItemChangeKind kind, int, TTBCustomItem*) {
            if (kind == ickBeginUpdate) ++begins;
            if (kind == ickEndUpdate) ++ends;
            // Move sends its own Begin, then Insert sends another, and the insert notification
            // throws here; both Ends must still arrive, giving two of each.
            if (kind == ickInserted) throw Exception("handler failed");
        }
    } thrower;
    root.RegisterNotification(TTBItemChangedProc::Of<&Thrower::Changed>(&thrower));
    EXPECT_THROW(root.Move(0, 1), Exception);
    EXPECT_EQ(thrower.begins, 2);  // Move's and Insert's
    EXPECT_EQ(thrower.ends, 2);
    // Unregistered here because root outlives the local thrower.
    root.UnregisterNotification(TTBItemChangedProc::Of<&Thrower::Changed>(&thrower));
}

TEST_F(TBItemTree, PropertyChangesNotifyTheParent) {
    auto* a = NewItem("A");
    root.Add(a);
    rec.Listen(root);
    struct Case {
        std::function<void()> change;
        std::vector<std::string> expected;
    } cases[] = {
        {[&] { a->SetCaption("A"); }, {}},  // the same value: nothing
        {[&] { a->SetCaption("B"); }, {"resize:-1:B"}},
        {[&] { a->SetChecked(true); }, {"inv:-1:B"}},
        {[&] { a->SetEnabled(false); }, {"inv:-1:B"}},
        {[&] { a->SetVisible(false); }, {"resize:-1:B"}},
        {[&] { a->SetImageIndex(3); }, {"resize:-1:B"}},
        {[&] { a->SetImageIndex(5); }, {"inv:-1:B"}},
        {[&] { a->SetImageIndex(-1); }, {"resize:-1:B"}},
        {[&] { a->SetRadioItem(true); }, {"inv:-1:B"}},
        {[&] { a->SetName("Named"); }, {"name:-1:B"}},
    };
    // The log is cleared before each change, so each case is checked on its own.
    for (auto& c : cases) {
        rec.log.clear();
        c.change();
        EXPECT_EQ(rec.log, c.expected);
    }
}

TEST_F(TBItemTree, CheckGroups) {
    TTBCustomItem* items[4];
    for (int i = 0; i < 4; ++i) {
        items[i] = NewItem(std::string(1, char('A' + i)));
        // A, B and C form group 1; D is in group 0, which is not a check group.
        items[i]->SetGroupIndex(i < 3 ? 1 : 0);
        root.Add(items[i]);
    }
    // Items are checked in the order A, B, C, D: checking B unchecks A, and checking C unchecks B.
    for (auto* item : items) item->SetChecked(true);
    // Each checked member of group 1 turned the previous one off; group 0 never is.
    EXPECT_FALSE(items[0]->Checked());
    EXPECT_FALSE(items[1]->Checked());
    EXPECT_TRUE(items[2]->Checked());
    EXPECT_TRUE(items[3]->Checked());
    items[0]->SetChecked(true);
    EXPECT_TRUE(items[0]->Checked());
    EXPECT_FALSE(items[2]->Checked());
    EXPECT_TRUE(items[3]->Checked());
    // Moving a checked item into a group turns that group's checked item off.
    items[3]->SetGroupIndex(1);
    EXPECT_FALSE(items[0]->Checked());
    EXPECT_TRUE(items[3]->Checked());
}

TEST_F(TBItemTree, EffectiveOptions) {
    struct Case {
        TTBItemOptions parent;
        bool inherit;
        TTBItemOptions mask, own, expected;
    } cases[] = {
        {tboDefault | tboShowHint, true, 0, 0, tboShowHint},
        {tboShowHint, false, 0, 0, 0},
        {tboShowHint | tboNoAutoHint, true, tboShowHint, 0, tboNoAutoHint},
        {0, true, 0, tboToolbarSize, 0},
        {tboToolbarStyle, true, 0, tboToolbarSize, tboToolbarStyle},  // filtered when assigned
        {tboToolbarStyle | tboToolbarSize, true, 0, 0, tboToolbarStyle | tboToolbarSize},
        {tboToolbarStyle | tboToolbarSize, true, tboToolbarStyle, 0, 0},
        {tboSameWidth, true, 0, tboDefault, tboSameWidth | tboDefault},
    };
    // Each case uses a fresh parent. The child takes the parent's inheritable options less its
    // mask, plus its own: parent ShowHint|NoAutoHint with mask ShowHint yields NoAutoHint. The
    // parent's tboDefault is not inherited, while an own tboDefault is kept.
    for (const auto& c : cases) {
        TTBSubmenuItem parent;
        parent.SetOptions(c.parent);
        auto* child = NewItem("C");
        child->SetInheritOptions(c.inherit);
        child->SetMaskOptions(c.mask);
        child->SetOptions(c.own);
        parent.Add(child);
        EXPECT_EQ(child->EffectiveOptions(), c.expected) << c.parent << " " << c.own;
    }
    // A visual option change re-lays out the views; a non-visual one does not.
    auto* child = NewItem("C");
    root.Add(child);
    rec.Listen(root);
    root.SetOptions(tboShowHint);
    EXPECT_TRUE(rec.log.empty());
    // Adding tboSameWidth to the root sends a resize that names its only child, C; tboShowHint
    // alone sent nothing.
    root.SetOptions(tboShowHint | tboSameWidth);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"resize:-1:C"}));
}

TEST_F(TBItemTree, HandlersMayUnregisterDuringANotification) {
    struct H {
        std::vector<std::string>* log;
        std::string name;
        TTBCustomItem* item;
        H* other = nullptr;
        bool dropSelf = false;
        void Changed(TTBCustomItem*, bool, TTBItemChangeKind kind, int, TTBCustomItem*) {
            if (kind != ickInvalidate) return;
            log->push_back(name);
            if (dropSelf) item->UnregisterNotification(TTBItemChangedProc::Of<&H::Changed>(this));
            if (other) {
                item->UnregisterNotification(TTBItemChangedProc::Of<&H::Changed>(other));
                other = nullptr;
            }
        }
    };
    std::vector<std::string> log;
    auto* a = NewItem("A");
    root.Add(a);
    // h1 drops itself, h2 tries to drop h1 after it is already gone, and h3 drops h4 before h4's
    // turn, so 4 is never logged.
    H h1{&log, "1", &root}, h2{&log, "2", &root}, h3{&log, "3", &root}, h4{&log, "4", &root};
    h1.dropSelf = true;
    h2.other = &h1;  // already gone: nothing
    h3.other = &h4;
    for (H* h : {&h1, &h2, &h3, &h4}) root.RegisterNotification(TTBItemChangedProc::Of<&H::Changed>(h));
    // A second registration of h2 raises its count; it still runs once per notification.
    root.RegisterNotification(TTBItemChangedProc::Of<&H::Changed>(&h2));  // counted twice
    a->SetChecked(true);
    // In the first round h1 runs once before it leaves, h2 runs once despite its count of 2, and
    // h4 is skipped because h3 removed it during the same dispatch.
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
    log.clear();
    a->SetChecked(false);
    EXPECT_EQ(log, (std::vector<std::string>{"2", "3"}));
    // This brings h2's count from 2 to 1, so it stays registered, as the next round shows.
    root.UnregisterNotification(TTBItemChangedProc::Of<&H::Changed>(&h2));
    log.clear();
    a->SetChecked(true);
    EXPECT_EQ(log, (std::vector<std::string>{"2", "3"}));  // still registered once
    // Both remaining registrations are removed so root holds nothing that points at these locals.
    root.UnregisterNotification(TTBItemChangedProc::Of<&H::Changed>(&h2));
    root.UnregisterNotification(TTBItemChangedProc::Of<&H::Changed>(&h3));
}

TEST_F(TBItemTree, EmbeddedGroupsRelayElevenLevels) {
    // root > g1 > g2 > ... > g12 > item: a change of the item reaches 11 levels up.
    std::vector<TTBCustomItem*> groups;
    TTBCustomItem* parent = &root;
    // Builds g1 through g12, each nested in the one before, with the leaf going into g12.
    for (int i = 0; i < 12; ++i) {
        auto* g = new TTBGroupItem();
        g->SetCaption(std::string("g").append(std::to_string(i + 1)));
        parent->Add(g);
        groups.push_back(g);
        parent = g;
    }
    auto* leaf = NewItem("leaf");
    parent->Add(leaf);
    std::vector<std::unique_ptr<Recorder>> recs;
    // recs[i] listens to group g(i+1), so recs[11] is on g12 and recs[0] is on g1.
    for (TTBCustomItem* g : groups) {
        recs.push_back(std::make_unique<Recorder>());
        recs.back()->Listen(*g);
    }
    rec.Listen(root);
    leaf->SetChecked(true);
    // g12 receives the leaf's change directly; g11 and each group above it receive relayed copies,
    // and g1's copy is the eleventh relay.
    EXPECT_EQ(recs[11]->log, (std::vector<std::string>{"inv:-1:leaf"}));
    EXPECT_EQ(recs[10]->log, (std::vector<std::string>{"inv:-1:leaf:r"}));
    EXPECT_EQ(recs[0]->log, (std::vector<std::string>{"inv:-1:leaf:r"}));  // 11th relay
    EXPECT_TRUE(rec.log.empty());                                         // the 12th is not made
}

TEST_F(TBItemTree, LinkSubitemsCyclesTerminateAndFreeingATargetFreesNothingElse) {
    auto* a = new TTBGroupItem();
    auto* b = new TTBGroupItem();
    root.Add(a);
    root.Add(b);
    a->SetLinkSubitems(b);
    b->SetLinkSubitems(a);
    // A self-link is stored as null, so a's link is cleared, not set to itself.
    a->SetLinkSubitems(a);  // a self-link means none
    EXPECT_EQ(a->LinkSubitems(), nullptr);
    a->SetLinkSubitems(b);
    auto* inB = NewItem("inB");
    // a and b now link to each other, so this insert's notifications go around the cycle, and the
    // test relies on them stopping.
    b->Add(inB);  // notifications go round the cycle, bounded
    TTBSubmenuItem linker;
    auto* target = new TTBSubmenuItem();
    target->Add(NewItem("T1"));
    linker.SetLinkSubitems(target);
    TTBSubmenuItem other;
    other.SetLinkSubitems(target);
    // Deleting the target clears every link to it, here both linker's and other's, and leaves
    // root's children untouched.
    delete target;
    EXPECT_EQ(linker.LinkSubitems(), nullptr);
    EXPECT_EQ(other.LinkSubitems(), nullptr);
    EXPECT_EQ(root.Count(), 2);
    // b is still root's child and a's link target, so deleting it also clears a's link.
    delete b;
    EXPECT_EQ(a->LinkSubitems(), nullptr);
}

TEST_F(TBItemTree, ShortCuts) {
    auto* file = new TTBSubmenuItem();
    file->SetCaption("File");
    root.Add(file);
    auto* save = NewItem("Save\tCtrl+S");
    save->SetShortCut(MakeShortCut('S', ssCtrl));
    file->Add(save);
    int clicks = 0;
    save->OnClick = [&](TObject*) { ++clicks; };
    // The text comes from the shortcut value; the "\tCtrl+S" part of the caption is not used for
    // it. Shift is written before Ctrl, as the Open item shows.
    EXPECT_EQ(save->GetShortCutText(), "Ctrl+S");
    auto* open = NewItem("Open");
    open->SetShortCut(MakeShortCut('O', ssCtrl | ssShift));
    EXPECT_EQ(open->GetShortCutText(), "Shift+Ctrl+O");
    file->Add(open);

    // IsShortCut finds Save under File and clicks it, so clicks becomes 1; with no modifier the
    // key does not match.
    EXPECT_TRUE(root.IsShortCut('S', ssCtrl));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(root.IsShortCut('S', 0));
    file->SetEnabled(false);
    // A disabled ancestor stops the search just as a disabled item does, and neither counts as a
    // click.
    EXPECT_FALSE(root.IsShortCut('S', ssCtrl));
    file->SetEnabled(true);
    save->SetEnabled(false);
    EXPECT_FALSE(root.IsShortCut('S', ssCtrl));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TBItemTree, ShortCutsFollowLinksUpTo25Deep) {
    // chain[0] links to chain[1] ... each link holds one more link item; the item lies at the end.
    for (int length : {24, 26}) {
        // For length 24 the search follows 25 links, entry's plus one per chain item; for 26 it
        // would need 27, past the limit of 25.
        TTBRootItem r;
        std::vector<std::unique_ptr<TTBSubmenuItem>> chain;
        for (int i = 0; i <= length; ++i) chain.push_back(std::make_unique<TTBSubmenuItem>());
        auto* entry = new TTBSubmenuItem();
        r.Add(entry);
        entry->SetLinkSubitems(chain[0].get());
        for (int i = 0; i < length; ++i) {
            auto* link = new TTBSubmenuItem();
            chain[static_cast<std::size_t>(i)]->Add(link);
            link->SetLinkSubitems(chain[static_cast<std::size_t>(i) + 1].get());
        }
        auto* leaf = NewItem("leaf");
        leaf->SetShortCut(MakeShortCut('K', ssCtrl));
        chain.back()->Add(leaf);
        TTBCustomItem* parent = nullptr;
        // On success, parent is set to the item that holds the match, here the last chain item.
        TTBCustomItem* found = r.FindItemByShortCut(MakeShortCut('K', ssCtrl), parent);
        if (length + 1 <= 25) {
            EXPECT_EQ(found, leaf) << length;
            EXPECT_EQ(parent, chain.back().get());
        } else {
            EXPECT_EQ(found, nullptr) << length;
        }
        // Clearing frees entry while the chain items it links to still exist.
        r.Clear();
    }
}

// The common dynamic menu: OnPopup rebuilds the children every time. The search goes on with the
// newly built item and ends.
TEST_F(TBItemTree, ShortCutWithAMenuRebuiltOnEveryPopup) {
    auto* dynamic = new TTBSubmenuItem();
    root.Add(dynamic);
    int builds = 0, clicks = 0;
    // Each popup frees the old children and builds a new item with the same shortcut, so the
    // search has to continue with the new item.
    dynamic->OnPopup = [&](TTBCustomItem* sender, bool) {
        sender->Clear();
        auto* item = NewItem(std::string("Refresh ").append(std::to_string(++builds)));
        item->SetShortCut(MakeShortCut(0x74, 0));
        item->OnClick = [&](TObject*) { ++clicks; };
        sender->Add(item);
    };
    // The first build, made before the search, so a matching item already exists.
    dynamic->OnPopup(dynamic, false);
    EXPECT_TRUE(root.IsShortCut(0x74, 0));
    EXPECT_EQ(clicks, 1);
    // The search may run OnPopup again, but only a bounded number of times.
    EXPECT_LE(builds, 3);
}

// A command that frees its own item (a new game rebuilds the menus) runs from the deferred-click
// queue; nothing touches the freed item afterwards.
TEST_F(TBItemTree, AClickMayFreeItsOwnItem) {
    auto* sub = new TTBSubmenuItem();
    root.Add(sub);
    auto* item = NewItem("New game");
    sub->Add(item);
    int ran = 0;
    item->OnClick = [&](TObject*) {
        ++ran;
        root.Clear();  // frees the item whose click is running
    };
    item->SetAutoCheck(true);
    // The click is queued, not run; DeliverAll runs it, and inside it root.Clear frees both sub
    // and the item.
    item->PostClick();
    fakes.clicks.DeliverAll();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(root.Count(), 0);
    // It goes once its click has returned.
    const int objects = TBObjectCount();
    Application().ProcessMessages();
    EXPECT_EQ(TBObjectCount(), objects - 1);
    // Freed while its click is pending: the click never runs.
    auto* late = NewItem("late");
    root.Add(late);
    late->OnClick = [&](TObject*) { ++ran; };
    late->PostClick();
    // Clearing frees late before its queued click is delivered, so the delivery does nothing and
    // ran stays 1.
    root.Clear();
    fakes.clicks.DeliverAll();
    EXPECT_EQ(ran, 1);
}

TEST_F(TBItemTree, ClickRules) {
    auto* a = NewItem("A");
    root.Add(a);
    int clicks = 0;
    a->OnClick = [&](TObject* s) {
        EXPECT_EQ(s, a);
        ++clicks;
    };
    a->SetAutoCheck(true);
    // With AutoCheck set, a click toggles Checked and calls OnClick with the item itself as the
    // sender.
    a->Click();
    EXPECT_TRUE(a->Checked());
    EXPECT_EQ(clicks, 1);
    a->SetEnabled(false);
    // A disabled item ignores the click: there is no handler call and no toggle.
    a->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(a->Checked());
    // A submenu item clicks when its popup opens; a combo item does not.
    auto* sub = new TTBSubmenuItem();
    root.Add(sub);
    int subClicks = 0, popups = 0;
    sub->OnClick = [&](TObject*) { ++subClicks; };
    sub->OnPopup = [&](TTBCustomItem*, bool) { ++popups; };
    // DoPopup on a plain submenu fires OnPopup and then OnClick; once tbisCombo is set, only
    // OnPopup fires.
    sub->DoPopup(sub, false);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(subClicks, 1);
    sub->SetItemStyle(sub->ItemStyle() | tbisCombo);
    sub->DoPopup(sub, false);
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(subClicks, 1);
}

TEST(TBItemStyle, SubclassStyles) {
    testing::ScopedTBFakes fakes;
    TTBItem item;
    TTBSeparatorItem sep;
    TTBSubmenuItem sub;
    EXPECT_EQ(item.ItemStyle(), 0x1802);
    EXPECT_EQ(sep.ItemStyle(), tbisSeparator | tbisNotButton);
    EXPECT_EQ(sub.ItemStyle(), 0x1803);
    // The three items declared above are the counted objects alive at this point.
    EXPECT_EQ(TBObjectCount(), 3);
}

}  // namespace
}  // namespace mosaro
