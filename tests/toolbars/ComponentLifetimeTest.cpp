// One lifetime rule for whatever holds a component: an event may end the component that raised it,
// or whatever holds it (its toolbar, its form, the owner of a timer), and everything freed goes once,
// after the event has returned; releases still waiting when the program ends go before its platform.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/Timer.h"
#include "tests/support/FreeWatch.h"
#include "tests/toolbars/TBViewFixtures.h"
#include "toolbars/Toolbar.h"

using namespace mosaro;
using namespace mosaro::testing;

namespace {

// A windowed control whose input goes on after the base's handling has raised its events, as an
// image button's does.
class TPressable : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TCustomControl::MouseUp(Button, Shift, X, Y);
        ++ups_;
    }

private:
    int ups_ = 0;
};

// A component whose freeing needs the platform (a window, a device): it notes whether the platform
// still stood when it went.
class TPlatformUser : public TComponent {
public:
    TPlatformUser(const bool& platformUp, bool& wentWithPlatform)
        : platformUp_(platformUp), wentWithPlatform_(wentWithPlatform) {}
    ~TPlatformUser() override { wentWithPlatform_ = platformUp_; }

private:
    const bool& platformUp_;
    bool& wentWithPlatform_;
};

// What a road leaves to check: the components that must go (each once: ASan sees a second free or
// a late touch), and whether the component raising the event still lived inside it after the
// handler ended what holds it and ran a modal loop.
struct Road {
    std::vector<std::unique_ptr<FreeWatch>> gone;
    bool livedThroughItsEvent = true;
    // Runs after the road: the queue's next turn, or the program's end.
    std::function<void()> finish = [] { Application().ProcessMessages(); };

    void MustGo(TComponent& component) { gone.push_back(std::make_unique<FreeWatch>(component)); }
    // Called in a handler once it has ended what it ends: the raiser still lives through a modal loop.
    void ModalLoop(const FreeWatch& raiser) {
        Application().ProcessMessages();
        livedThroughItsEvent = livedThroughItsEvent && !raiser.Gone();
    }
};

void Click(TControl& control) {
    control.MouseDown(mbLeft, 0, 5, 5);
    control.MouseUp(mbLeft, 0, 5, 5);
}

class ComponentLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override { Application().ProcessMessages(); }
    void TearDown() override { Application().ProcessMessages(); }
    ViewFakes fakes;
};

TEST_F(ComponentLifetimeTest, WhatAnEventEndsGoesOnceAfterTheEvent) {
    const struct {
        const char* name;
        std::function<void(Road&)> run;
    } roads[] = {
        {"a control hosted on a toolbar frees the toolbar",
         [](Road& road) {
             TForm form;
             auto* bar = new TTBCustomToolbar(&form);
             auto* control = new TPressable(&form);
             control->SetBounds(0, 0, 50, 20);
             control->SetParent(bar);
             const FreeWatch raiser(*control);
             road.MustGo(*bar);
             road.MustGo(*control);
             control->OnClick = [&](TObject*) {
                 FreeComponent(bar);
                 road.ModalLoop(raiser);
             };
             Click(*control);
             road.finish();
         }},
        {"a control hosted on a toolbar frees the form that owns both",
         [](Road& road) {
             auto* form = new TForm;
             auto* bar = new TTBCustomToolbar(form);
             auto* control = new TCustomControl(form);
             control->SetBounds(0, 0, 50, 20);
             control->SetParent(bar);
             const FreeWatch raiser(*control);
             road.MustGo(*form);
             road.MustGo(*control);
             control->OnClick = [&](TObject*) {
                 FreeComponent(form);
                 road.ModalLoop(raiser);
             };
             Click(*control);
             road.finish();
         }},
        {"a form closed twice to be freed",
         [](Road& road) {
             auto* form = new TForm;
             form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
             road.MustGo(*form);
             form->Close();
             form->Close();
             road.finish();
         }},
        {"a timer's tick frees the component that owns the timer",
         [](Road& road) {
             TManualTimerClock clock;
             const ScopedTimerBackend scoped(clock);
             auto* owner = new TComponent;
             auto* timer = new TTimer(owner);
             timer->SetInterval(10);
             const FreeWatch raiser(*timer);
             road.MustGo(*owner);
             road.MustGo(*timer);
             timer->OnTimer = [&](TObject* sender) {
                 FreeComponent(owner);
                 road.ModalLoop(raiser);
                 // What the tick goes on with (a switcher moves to its next interval).
                 static_cast<void>(static_cast<TTimer*>(sender)->Interval());
             };
             clock.Advance(10);
             road.finish();
             EXPECT_EQ(clock.ScheduledCount(), 0u);
         }},
        {"the main form's freeing at the end of the loop releases a component",
         [](Road& road) {
             bool platformUp = true, wentWithPlatform = false;
             auto* form = new TForm;
             auto* part = new TPlatformUser(platformUp, wentWithPlatform);
             road.MustGo(*part);
             form->OnDestroy = [part](TObject*) { Application().Release(part); };
             // The program's end: the loop has ended, the main form goes, then the platform.
             delete form;
             Application().RunPostedCalls();
             platformUp = false;
             road.finish();
             EXPECT_TRUE(wentWithPlatform);
         }},
    };
    for (const auto& way : roads) {
        SCOPED_TRACE(way.name);
        Road road;
        way.run(road);
        EXPECT_TRUE(road.livedThroughItsEvent);
        for (const auto& watch : road.gone) EXPECT_TRUE(watch->Gone());
        EXPECT_EQ(Application().PostedCallCount(), 0u);
    }
}

}  // namespace
