#include "classlib/Persistent.h"

#include <gtest/gtest.h>

#include "classlib/Lists.h"
#include "classlib/Random.h"

using namespace mosaro;

namespace {

std::vector<std::string>* g_log = nullptr;

class TNamed : public TComponent {
public:
    TNamed(TComponent* owner, std::string n) : TComponent(owner) { SetName(std::move(n)); }
    ~TNamed() override {
        if (g_log) g_log->push_back(Name());
    }
    std::string ClassName() const override { return "TNamed"; }
};

class TA : public TPersistent {
public:
    int value = 0;
    std::string ClassName() const override { return "TA"; }
    void Assign(const TPersistent& source) override {
        if (auto* a = dynamic_cast<const TA*>(&source)) {
            value = a->value;
            return;
        }
        TPersistent::Assign(source);
    }
};

class TB : public TPersistent {
public:
    int value = 0;
    std::string ClassName() const override { return "TB"; }

protected:
    // TB knows how to put itself into a TA; TA does not know TB.
    void AssignTo(TPersistent& dest) const override {
        if (auto* a = dynamic_cast<TA*>(&dest)) {
            a->value = value * 10;
            return;
        }
        TPersistent::AssignTo(dest);
    }
};

}  // namespace

TEST(Component, OwnerFreesOwnedLastToFirst) {
    std::vector<std::string> log;
    g_log = &log;
    {
        TNamed root(nullptr, "root");
        new TNamed(&root, "a");
        auto* b = new TNamed(&root, "b");
        new TNamed(b, "b1");
        new TNamed(&root, "c");
        auto* d = new TNamed(&root, "d");
        delete d;  // freed on its own: leaves the owner's list
        EXPECT_EQ(root.ComponentCount(), 3);
    }
    g_log = nullptr;
    // The owner's own destructor body runs first, then its components go, last to first.
    EXPECT_EQ(log, (std::vector<std::string>{"d", "root", "c", "b", "b1", "a"}));
}

namespace {

// Records the components it is told have gone.
class TWatcher : public TComponent {
public:
    using TComponent::TComponent;
    std::vector<TComponent*> gone;

protected:
    void Notification(TComponent* component, bool inserted) override {
        if (!inserted) gone.push_back(component);
    }
};

}  // namespace

// A component told of another's freeing hears once, whichever of the two asked, whoever owns
// them; one freed first, or one that took its request back, is told nothing later.
TEST(Component, FreeNotificationTellsTheOtherSideOnce) {
    TComponent form;
    TWatcher watcher(nullptr);
    auto* owned = new TComponent(&form);  // owned elsewhere
    auto* asking = new TComponent(nullptr);
    watcher.FreeNotification(owned);
    watcher.FreeNotification(owned);  // twice: once
    asking->FreeNotification(&watcher);  // the other way round
    delete owned;
    delete asking;
    EXPECT_EQ(watcher.gone, (std::vector<TComponent*>{owned, asking}));
    EXPECT_EQ(form.ComponentCount(), 0);

    // Taken back: nothing more is heard.
    watcher.gone.clear();
    auto* quiet = new TComponent(&form);
    watcher.FreeNotification(quiet);
    watcher.RemoveFreeNotification(quiet);
    delete quiet;
    EXPECT_TRUE(watcher.gone.empty());

    // The watcher goes first: the other's later freeing reaches no freed watcher (ASan).
    auto* early = new TWatcher(nullptr);
    auto* later = new TComponent(&form);
    early->FreeNotification(later);
    delete early;
    delete later;
}

// Components freed together (the watcher owning what it watches, or each watching the other) are
// told while they are still whole, and nothing is told twice.
TEST(Component, FreeNotificationsAmongComponentsFreedTogether) {
    auto* root = new TWatcher(nullptr);
    auto* child = new TWatcher(root);
    auto* other = new TWatcher(nullptr);
    root->FreeNotification(child);
    child->FreeNotification(other);
    other->FreeNotification(root);
    const std::vector<TComponent*> freed{root, child};  // compared by address once they are gone
    delete root;  // frees child too
    EXPECT_EQ(other->gone, freed);
    delete other;
}

TEST(Persistent, AssignUsesEitherSideOrRaises) {
    TA a;
    TB b;
    b.value = 4;
    a.Assign(b);  // through TB::AssignTo
    EXPECT_EQ(a.value, 40);
    TA a2;
    a2.Assign(a);
    EXPECT_EQ(a2.value, 40);
    try {
        b.Assign(a);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TA to a TB");
    }
}

TEST(Lists, IndexErrorsAndOwnership) {
    TList<int> list;
    int x = 1, y = 2;
    list.Add(&x);
    list.Add(&y);
    list.Move(0, 1);
    EXPECT_EQ(list[0], &y);
    EXPECT_EQ(list.Remove(&x), 1);
    EXPECT_THROW(list.Items(1), EListError);
    volatile int past = 3;  // opaque to the optimiser, which otherwise warns about the unreachable insert
    EXPECT_THROW(list.Insert(past, &x), EListError);

    std::vector<std::string> log;
    g_log = &log;
    {
        TObjectList<TNamed> owned;
        owned.Add(std::make_unique<TNamed>(nullptr, "1"));
        owned.Add(std::make_unique<TNamed>(nullptr, "2"));
        owned.Add(std::make_unique<TNamed>(nullptr, "3"));
        auto kept = owned.Extract(0);
        owned.Delete(0);
        EXPECT_EQ(owned.Count(), 1);
    }
    g_log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"2", "1", "3"}));  // "1" was extracted and outlived by the list
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    std::vector<int> first, second;
    {
        ScopedRandSeed seed(1234);
        for (int i = 0; i < 100; ++i) first.push_back(Random(7));
    }
    {
        ScopedRandSeed seed(1234);
        for (int i = 0; i < 100; ++i) second.push_back(Random(7));
    }
    EXPECT_EQ(first, second);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 7);
    }
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
    EXPECT_EQ(Random(1), 0);
    ScopedRandSeed seed(99);
    for (int i = 0; i < 1000; ++i) {
        const int v = Random(2147483647);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 2147483647);
    }
}
