// Toolbars measured without being laid out: what a toolbar would need in another dock, floating,
// or with all its items shown changes nothing on screen (its viewers, their places, its hosted
// controls, its chevron and its window's paints stay as they were), and the sizes measured are
// the sizes a real layout then gives. And the toolbar in the form designer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "tests/support/ForwardingWindowSystem.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/DockPlatform.h"
#include "toolbars/TBEditItem.h"
#include "toolbars/Toolbar.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

// The window calls that show on screen: invalidations and paints, counted per control.
struct PaintCounts {
    int invalidations = 0;
    int updates = 0;
    bool operator==(const PaintCounts&) const = default;
};

class CountingPeer final : public TWindowPeer {
public:
    CountingPeer(std::unique_ptr<TWindowPeer> inner, PaintCounts& counts) : inner_(std::move(inner)), counts_(counts) {}
    void SetBounds(const TRect& bounds) override { inner_->SetBounds(bounds); }
    void SetVisible(bool visible) override { inner_->SetVisible(visible); }
    void SetCaption(const std::string& caption) override { inner_->SetCaption(caption); }
    void Invalidate() override {
        ++counts_.invalidations;
        inner_->Invalidate();
    }
    void InvalidateRect(const TRect& r, bool erase) override {
        ++counts_.invalidations;
        inner_->InvalidateRect(r, erase);
    }
    void Update() override {
        ++counts_.updates;
        inner_->Update();
    }
    void SetCapture() override { inner_->SetCapture(); }
    void ReleaseCapture() override { inner_->ReleaseCapture(); }
    void SetFocus() override { inner_->SetFocus(); }
    bool Focused() const override { return inner_->Focused(); }
    TRect ClientRect() const override { return inner_->ClientRect(); }
    TCanvas* Canvas() override { return inner_->Canvas(); }
    void* Handle() const override { return inner_->Handle(); }
    bool Dispatching() const override { return inner_->Dispatching(); }
    bool Reparent(TWinControl& parent) override { return inner_->Reparent(parent); }

private:
    std::unique_ptr<TWindowPeer> inner_;
    PaintCounts& counts_;
};

// Counts the invalidations and paints of one control's window.
class CountingWindowSystem final : public ForwardingWindowSystem {
public:
    const TWinControl* watched = nullptr;
    PaintCounts counts;
    std::unique_ptr<TWindowPeer> CreatePeer(TWinControl& control) override {
        auto peer = ForwardingWindowSystem::CreatePeer(control);
        if (&control != watched) return peer;
        return std::make_unique<CountingPeer>(std::move(peer), counts);
    }
};

// What a toolbar shows: its viewers (the objects, their places and states), its hosted
// control's place, its chevron's state and its window's paints.
struct Shown {
    struct Viewer {
        const TTBItemViewer* object;
        TRect bounds;
        bool show, clipped, lineSeparator;
        bool operator==(const Viewer&) const = default;
    };
    std::vector<Viewer> viewers;
    TRect control;
    bool chevronEnabled;
    PaintCounts paints;
};

// A 400 by 300 form with a top and a left dock and a toolbar in the top dock (one row): a hosted
// control of 50 x 20, an edit item (a plain button in a vertical view) and some buttons.
struct Scene {
    explicit Scene(int buttons) {
        saved = SetWindowSystem(&windows);
        form.SetClientSize(400, 300);
        top = new TTBDock(&form);
        top->SetParent(&form);
        top->SetLimitToOneRow(true);
        left = new TTBDock(&form);
        left->SetPosition(dpLeft);
        left->SetParent(&form);
        bar = new TTBCustomToolbar(&form);
        windows.watched = bar;
        control = new TWinControl(&form);
        control->SetBounds(0, 0, 50, 20);
        control->SetParent(bar);
        edit = new TTBEditItem();
        edit->SetCaption("Find");
        bar->Items().Add(edit);
        for (int i = 0; i < buttons; ++i) AddItem(bar->Items(), "Button" + std::to_string(i));
        bar->SetCurrentDock(top);
        form.Show();
    }
    ~Scene() {
        bar->EndDrag(false);
        delete bar;
        Application().ProcessMessages();  // frames released after their own messages
        SetWindowSystem(saved);
    }
    Shown Now() const {
        Shown s{};
        const TTBView& view = bar->View();
        for (int i = 0; i < view.ViewerCount(); ++i) {
            const TTBItemViewer* v = view.Viewers(i);
            s.viewers.push_back({v, v->BoundsRect, v->Show, v->Clipped, v->IsLineSeparator});
        }
        s.control = control->BoundsRect();
        s.chevronEnabled = bar->ChevronItem().Enabled();
        s.paints = windows.counts;
        return s;
    }
    TSize ClientSize() const { return {bar->ClientWidth(), bar->ClientHeight()}; }

    CountingWindowSystem windows;
    IWindowSystem* saved = nullptr;
    TForm form;
    TTBDock* top;
    TTBDock* left;
    TTBCustomToolbar* bar;
    TWinControl* control;
    TTBEditItem* edit;
};

// Each measure leaves the toolbar as it was, and a real layout where it measured then gives the
// size it measured.
TEST(ToolbarMeasure, AMeasureChangesNothingShownAndGivesTheSizeOfTheLayout) {
    ViewFakes fakes;
    const struct {
        const char* name;
        int buttons;    // 12 do not fit in the top dock's row
        bool floating;  // floating, else in the top dock
        std::function<TSize(Scene&)> measure;
        std::function<void(Scene&)> layOut;  // then lays the toolbar out for real where it measured
    } cases[] = {
        {"for a vertical dock", 2, false,
         [](Scene& s) {
             TSize size{};
             s.bar->OrderControls(false, dtLeftRight, s.left, size);
             return size;
         },
         [](Scene& s) { s.bar->SetCurrentDock(s.left); }},
        {"for floating", 12, false,
         [](Scene& s) {
             TSize size{};
             s.bar->OrderControls(false, dtFloating, nullptr, size);
             return size;
         },
         [](Scene& s) { s.bar->SetCurrentDock(nullptr); }},
        {"all of its content while shrunk", 12, false,
         [](Scene& s) {
             TSize size{};
             s.bar->GetBaseSize(size);
             return size;
         },
         [](Scene& s) { s.form.SetClientSize(2000, 300); }},
        {"at a drag's start", 12, false,
         [](Scene& s) {
             const TRect r = ScreenBounds(*s.bar);
             s.bar->StartDrag({r.Left + 2, r.Top + 2});
             return TSize{};
         },
         nullptr},
        {"the sizes a floating toolbar wraps into", 6, true,
         [](Scene& s) {
             s.bar->ResizeBegin(seRight);
             return TSize{};
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s(c.buttons);
        if (c.floating) s.bar->SetCurrentDock(nullptr);
        s.bar->View().ValidatePositions();
        if (c.buttons == 12) {
            // Shrunk: the first items (the lowest in priority) are behind the chevron, and the
            // control is out of sight.
            ASSERT_TRUE(s.bar->ChevronItem().Enabled());
            ASSERT_GT(s.bar->CurrentSize(), 0);
            ASSERT_GE(s.control->Left(), s.bar->ClientWidth());
        } else {
            // The edit item is an edit box (a plain button in a vertical dock).
            ASSERT_NE(dynamic_cast<const TTBEditItemViewer*>(s.bar->View().Find(s.edit)), nullptr);
        }
        const Shown before = s.Now();
        const TSize measured = c.measure(s);
        const Shown after = s.Now();
        EXPECT_TRUE(after.viewers == before.viewers);
        EXPECT_TRUE(after.control == before.control);
        EXPECT_EQ(after.chevronEnabled, before.chevronEnabled);
        EXPECT_EQ(after.paints.invalidations, before.paints.invalidations);
        EXPECT_EQ(after.paints.updates, before.paints.updates);
        EXPECT_TRUE(s.bar->View().ValidPositions());
        if (!c.layOut) continue;
        c.layOut(s);
        EXPECT_EQ(s.ClientSize(), measured);
        EXPECT_FALSE(s.bar->ChevronItem().Enabled());
    }
}

// In the form designer a hidden control keeps its place on the toolbar.
TEST(ToolbarDesigner, AHiddenControlBeingDesignedIsLaidOut) {
    ViewFakes fakes;
    Scene s(2);
    s.control->SetVisible(false);
    s.control->SetDesigning(true);
    s.bar->View().InvalidatePositions();
    s.bar->View().ValidatePositions();
    const std::vector<TTBControlItem*> items = ControlItemsOf(s.bar->Items(), s.control);
    ASSERT_EQ(items.size(), 1u);
    const TTBItemViewer* v = s.bar->View().Find(items[0]);
    ASSERT_TRUE(v->Show);
    EXPECT_EQ(v->BoundsRect.Width(), 50);
    EXPECT_EQ(s.control->BoundsRect(), v->BoundsRect);
}

// In the form designer a layout that moves items repaints the toolbar from the queue, not at once.
TEST(ToolbarDesigner, ALayoutRepaintsFromTheQueue) {
    ViewFakes fakes;
    Scene s(2);
    s.bar->SetDesigning(true);
    const PaintCounts before = s.windows.counts;
    TTBCustomItem* more = AddItem(s.bar->Items(), "More");
    EXPECT_TRUE(s.bar->View().ValidPositions());
    EXPECT_TRUE(s.bar->View().Find(more)->Show);
    EXPECT_GT(s.windows.counts.invalidations, before.invalidations);
    EXPECT_EQ(s.windows.counts.updates, before.updates);
}

// A docked toolbar moved in the form designer asks its dock for the row at its middle and its
// place along the row, and the dock puts it there.
TEST(ToolbarDesigner, AToolbarMovedInTheDesignerTakesItsNewRowAndPlace) {
    ViewFakes fakes;
    Scene s(2);
    s.top->SetLimitToOneRow(false);
    auto* other = new TTBCustomToolbar(&s.form);
    AddItem(other->Items(), "Other");
    other->SetCurrentDock(s.top);
    ASSERT_EQ(s.bar->EffectiveDockRow(), 0);
    ASSERT_EQ(other->EffectiveDockRow(), 0);
    const int rowThickness = s.bar->Height();
    s.bar->SetDesigning(true);
    s.bar->SetBounds(120, rowThickness + 2, s.bar->Width(), s.bar->Height());
    EXPECT_EQ(s.bar->DockRow(), 1);
    EXPECT_EQ(s.bar->DockPos(), 120);
    EXPECT_EQ(s.bar->EffectiveDockRow(), 1);
    EXPECT_EQ(s.bar->Left(), 120);
    EXPECT_EQ(s.bar->Top(), other->Height());
    // Back up into the first row, at its start.
    s.bar->SetBounds(0, 1, s.bar->Width(), s.bar->Height());
    EXPECT_EQ(s.bar->DockRow(), 0);
    EXPECT_EQ(s.bar->DockPos(), 0);
    EXPECT_EQ(s.bar->EffectiveDockRow(), 0);
    EXPECT_EQ(s.bar->Top(), 0);
}

// In the form designer a toolbar does not float.
TEST(ToolbarDesigner, NothingFloats) {
    ViewFakes fakes;
    Scene s(2);
    s.bar->SetDesigning(true);
    s.bar->SetCurrentDock(nullptr);
    s.bar->Float();
    s.bar->FloatAt({300, 200});
    EXPECT_TRUE(s.bar->Docked());
    EXPECT_EQ(s.bar->CurrentDock(), s.top);
    EXPECT_FALSE(s.bar->Floating());
    EXPECT_EQ(s.bar->FloatParent(), nullptr);
}

}  // namespace
