/*
 * Tests the application object's message loop and its services: posted calls, deferred release of
 * components, idle hooks, termination, exception reporting, message dialogs, key-down handler
 * chains and help routing. The fixture drains waiting messages before and after each test, clears
 * the idle and exception hooks and sets a known title. It also swaps the message box for a handler
 * that records each box and returns answer, so tests can check the caption, type and buttons
 * without showing anything. Components freed under their own events are watched with FreeWatch,
 * which shows they live until their event returns and are gone after the next message round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "classlib/Controls.h"
#include "classlib/Dialogs.h"
#include "classlib/Forms.h"
#include "classlib/ScopeExit.h"
#include "classlib/SystemDialogs.h"
#include "classlib/Timer.h"
#include "tests/support/FreeWatch.h"

using namespace mosaro;

namespace {

// One recorded message box, holding the text, caption, type and buttons exactly as the handler
// received them.
struct Box {
    std::string text, caption;
    TMsgDlgType type;
    TMsgDlgButtons buttons;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Posted calls left over from earlier tests run here, before this test's hooks are set.
        Application().ProcessMessages();
        Application().OnIdle = nullptr;
        Application().OnException = nullptr;
        Application().SetTitle("Mosaro test");
    }
    void TearDown() override {
        Application().ProcessMessages();
        Application().OnIdle = nullptr;
    }

    std::vector<Box> boxes;
    // What the recording handler returns; a test sets mrYes to check that MessageDlg passes the
    // answer through.
    int answer = mrOk;
    ScopedMessageDlgHandler handler{[this](const std::string& m, const std::string& c, TMsgDlgType t,
                                            TMsgDlgButtons b) {
        boxes.push_back({m, c, t, b});
        return answer;
    }};
};

TEST_F(ApplicationTest, PostedCallsRunInOrderAfterTheCurrentWork) {
    std::string log;
    Application().PostCall([&] { log += 'a'; });
    Application().PostCall([&] {
        log += 'b';
        // a, b and c are queued before processing starts; d, posted while b runs, joins the end of
        // the queue and still runs in the same ProcessMessages, which gives abcd.
        Application().PostCall([&] { log += 'd'; });
    });
    Application().PostCall([&] { log += 'c'; });
    EXPECT_EQ(log, "");
    Application().ProcessMessages();
    EXPECT_EQ(log, "abcd");
}

// Sets Freed from its destructor, so the test can tell when the deferred delete actually takes
// place.
struct Tracked : TComponent {
    explicit Tracked(TComponent* owner, bool& freed) : TComponent(owner), freed_(freed) {}
    ~Tracked() override { freed_ = true; }
    bool& freed_;
};

TEST_F(ApplicationTest, ReleaseFreesAfterTheHandlerReturns) {
    TComponent owner;
    bool freed = false;
    auto* object = new Tracked(&owner, freed);
    // An event handler of the object ends it.
    auto handler = [&] {
        Application().Release(object);
        EXPECT_FALSE(freed);
        EXPECT_EQ(object->Owner(), nullptr);
    };
    handler();
    // Release detaches the object from its owner at once, leaving the owner with 0 components, but
    // deletes it only when messages are processed.
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_FALSE(freed);
    Application().ProcessMessages();
    EXPECT_TRUE(freed);
}

TEST_F(ApplicationTest, ReleasedTimerStopsAtOnce) {
    TManualTimerClock clock;
    ScopedTimerBackend scoped(clock);
    auto* timer = new TTimer;
    timer->SetInterval(10);
    int ticks = 0;
    timer->OnTimer = [&](TObject*) {
        ++ticks;
        Application().Release(timer);  // ended from its own tick
    };
    clock.Advance(50);
    // The clock advances 50 ms at a 10 ms interval, yet only one tick fires and nothing stays
    // scheduled, because Release stopped the timer during that tick.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.ScheduledCount(), 0u);
    Application().ProcessMessages();
}

TEST_F(ApplicationTest, ReleasedControlIsHiddenAtOnce) {
    TWinControl parent;
    parent.SetBounds(0, 0, 100, 100);
    auto* child = new TCustomControl(&parent);
    child->SetParent(&parent);
    Application().Release(child);
    // The child is hidden at once, and it leaves its parent's control list at the next message
    // round.
    EXPECT_FALSE(child->Visible());
    Application().ProcessMessages();
    EXPECT_EQ(parent.ControlCount(), 0);
}

// A control clicked through its parent (press and release over it) whose click handler ends it in
// one of the ways a game ends its controls, then runs a modal loop (as a dialog or the progress of
// a cut does). The control lives until its own input has returned, and goes with the next message.
TEST_F(ApplicationTest, AControlFreedUnderItsOwnClickGoesOnlyAfterTheClickHasReturned) {
    // Four ways to end the control: Release, FreeComponent, the owner destroying its components,
    // and a TComponentPtr that holds it and goes out of scope at the end of the lambda.
    const struct {
        const char* how;
        void (*end)(TComponent& owner, TControl* control);
    } ways[] = {
        {"released", [](TComponent&, TControl* c) { Application().Release(c); }},
        {"freed", [](TComponent&, TControl* c) { FreeComponent(c); }},
        {"by its owner", [](TComponent& owner, TControl*) { owner.DestroyComponents(); }},
        {"by its holder", [](TComponent&, TControl* c) { TComponentPtr<TControl> held(c); }},
    };
    for (const auto& way : ways) {
        TWinControl parent;
        parent.SetBounds(0, 0, 100, 100);
        TComponent owner;
        auto* control = new TGraphicControl(&owner);
        const mosaro::testing::FreeWatch watch(*control);
        control->SetParent(&parent);
        control->SetBounds(10, 10, 20, 20);
        std::string log;
        // Way is captured by value because the loop variable changes; the nested ProcessMessages
        // stands in for a modal loop, and the control has to survive it.
        control->OnClick = [&, way](TObject*) {
            way.end(owner, control);
            Application().ProcessMessages();
            EXPECT_FALSE(watch.Gone()) << way.how;
            log += 'c';
        };
        control->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
            EXPECT_FALSE(watch.Gone()) << way.how;
            log += 'u';
        };
        // A press and then a release at (15,15), inside the control's bounds of 10..30; the log
        // "cu" shows that the click comes before the mouse-up and that the mouse-up still reaches
        // the control.
        parent.RouteMouse(0, mbLeft, 0, 15, 15);
        parent.RouteMouse(2, mbLeft, 0, 15, 15);
        EXPECT_EQ(log, "cu") << way.how;
        // Once the click has returned, the control is already hidden and out of its owner, but it
        // is still allocated until the next round.
        EXPECT_FALSE(control->Visible()) << way.how;
        EXPECT_EQ(owner.ComponentCount(), 0) << way.how;
        Application().ProcessMessages();
        EXPECT_TRUE(watch.Gone()) << way.how;
        EXPECT_EQ(parent.ControlCount(), 0) << way.how;
    }
}

// Deleted outright under its own event, a control raises nothing more of that event.
TEST_F(ApplicationTest, AControlDeletedUnderItsOwnClickRaisesNothingAfterIt) {
    TWinControl parent;
    parent.SetBounds(0, 0, 100, 100);
    auto* control = new TGraphicControl;
    const mosaro::testing::FreeWatch watch(*control);
    control->SetParent(&parent);
    control->SetBounds(0, 0, 50, 50);
    int ups = 0;
    // Deleted outright rather than released: the mouse-up that follows must not reach the freed
    // control, so ups stays 0.
    control->OnClick = [&](TObject*) { delete control; };
    control->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    control->MouseDown(mbLeft, 0, 5, 5);
    control->MouseUp(mbLeft, 0, 5, 5);
    EXPECT_TRUE(watch.Gone());
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(parent.ControlCount(), 0);
}

// The owner goes while a child's event runs: the child follows once its event has returned.
TEST_F(ApplicationTest, AnOwnerFreedUnderItsChildsEventLeavesTheChildToItsEvent) {
    auto owner = std::make_unique<TComponent>();
    auto* control = new TGraphicControl(owner.get());
    const mosaro::testing::FreeWatch watch(*control);
    control->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) {
        // Resetting the unique_ptr destroys the owner while the child's key handler is still
        // running; the nested ProcessMessages must not free the child yet.
        owner.reset();
        Application().ProcessMessages();
        EXPECT_FALSE(watch.Gone());
    };
    uint16_t key = 13;
    control->KeyDown(key, 0);
    EXPECT_FALSE(watch.Gone());
    Application().ProcessMessages();
    EXPECT_TRUE(watch.Gone());
}

TEST_F(ApplicationTest, IdleHookCanAskToBeCalledAgainAndRemoveItself) {
    int calls = 0;
    // Done arrives true on each call; the hook sets it false on the first two calls to be called
    // again, and on the third call it clears OnIdle from inside itself, so a later Idle returns
    // true without calling it.
    Application().OnIdle = [&](TObject* sender, bool& done) {
        EXPECT_EQ(sender, &Application());
        EXPECT_TRUE(done);
        if (++calls < 3) {
            done = false;
        } else {
            Application().OnIdle = nullptr;  // removes itself while running
        }
    };
    while (!Application().Idle()) {}
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(Application().Idle());
    EXPECT_EQ(calls, 3);
}

TEST_F(ApplicationTest, HandleMessageRunsIdleOnlyWhenNothingWaits) {
    int idle = 0;
    std::string log;
    // Done stays false so that the loop never blocks waiting for a message.
    Application().OnIdle = [&](TObject*, bool& done) {
        ++idle;
        done = false;
    };
    Application().PostCall([&] { log += 'x'; });
    // The loop is bounded at 100 so that a broken loop cannot hang; the first calls run the
    // waiting posted call and not the hook, and only once the queue is empty does a call run idle,
    // which leaves idle at 1.
    for (int i = 0; i < 100 && log.empty(); ++i) Application().HandleMessage();
    EXPECT_EQ(log, "x");
    EXPECT_EQ(idle, 0);
    for (int i = 0; i < 100 && idle == 0; ++i) Application().HandleMessage();
    EXPECT_EQ(idle, 1);
}

TEST_F(ApplicationTest, TerminateEndsRunAfterWaitingMessages) {
    std::string log;
    Application().PostCall([&] {
        log += 'a';
        // Terminate called inside a posted call does not stop Run at once: b, posted after it,
        // still runs, so the log reads ab.
        Application().Terminate();
        Application().PostCall([&] { log += 'b'; });
    });
    Application().Run();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(log, "ab");
}

TEST_F(ApplicationTest, ExceptionShowsItsMessageUnderTheTitle) {
    try {
        throw std::runtime_error("Disk full");
    } catch (...) {
        // HandleException is called inside a catch and reads the exception in flight; the box
        // shows its message with a period added, under the application title, as an error with OK
        // only.
        Application().HandleException(nullptr);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Disk full.");
    EXPECT_EQ(boxes[0].caption, "Mosaro test");
    EXPECT_EQ(boxes[0].type, mtError);
    EXPECT_EQ(boxes[0].buttons, mbOK);
}

TEST_F(ApplicationTest, ExceptionsOfIdleAndPostedCallsAreReported) {
    std::vector<std::string> seen;
    // With OnException set, the posted call's exception and then the idle hook's exception both go
    // to it, in that order, and no message box appears.
    Application().OnException = [&](TObject*, const std::exception& e) { seen.push_back(e.what()); };
    Application().OnIdle = [&](TObject*, bool&) { throw std::runtime_error("idle"); };
    Application().PostCall([] { throw std::runtime_error("call"); });
    Application().ProcessMessages();
    Application().Idle();
    Application().OnException = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"call", "idle"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationTest, MessageDlgCaptionsAndAnswers) {
    struct Case {
        TMsgDlgType type;
        const char* caption;
    };
    // Each type has its own fixed caption, except mtCustom, which takes the application title;
    // ShowMessage also uses the title, with OK only.
    for (const Case& c : {Case{mtError, "Error"}, Case{mtInformation, "Information"},
                          Case{mtConfirmation, "Confirm"}, Case{mtWarning, "Warning"},
                          Case{mtCustom, "Mosaro test"}}) {
        boxes.clear();
        answer = mrYes;
        EXPECT_EQ(MessageDlg("Solve all pieces?", c.type, mbYesNo), mrYes);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, c.caption);
        EXPECT_EQ(boxes[0].buttons, mbYesNo);
    }
    boxes.clear();
    ShowMessage("Hello");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Mosaro test");
    EXPECT_EQ(boxes[0].buttons, mbOK);
}

TEST_F(ApplicationTest, DialogCancelsMouseCaptureFirst) {
    TWinControl parent;
    TCustomControl control;
    control.SetParent(&parent);
    control.SetMouseCapture(true);
    bool capturedDuringBox = true;
    // This probe takes over from the fixture's handler and records the capture at the moment the
    // box is shown, which has to be false.
    ScopedMessageDlgHandler probe([&](const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons) {
        capturedDuringBox = control.MouseCapture();
        return mrOk;
    });
    MessageDlg("x", mtInformation, mbOK);
    EXPECT_FALSE(capturedDuringBox);
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

// Key-down handlers in the order they came: the first that takes the key ends the round; one
// removed by an earlier handler is not asked; a handler added twice is asked once.
struct KeyHandlers {
    // Each call logs number:key, so 'A' logs as 1:65; the second handler adds f when it is given a
    // form and c when Ctrl is held.
    std::vector<std::string> heard;
    uint16_t takenBy1 = 0, takenBy2 = 0;
    bool removeSecond = false;
    static bool First(KeyHandlers* h, TForm*, uint16_t key, TShiftState) {
        h->heard.push_back("1:" + std::to_string(key));
        // Removing Second during the same round means Second is not asked about this key.
        if (h->removeSecond) Application().RemoveKeyDownHandler(Second(h));
        return key == h->takenBy1;
    }
    static bool SecondProc(KeyHandlers* h, TForm* form, uint16_t key, TShiftState shift) {
        h->heard.push_back("2:" + std::to_string(key) + (form ? "f" : "") + (shift & ssCtrl ? "c" : ""));
        return key == h->takenBy2;
    }
    // Handlers match by function and data, so a freshly built One(&h) matches the one added
    // earlier and can remove it.
    static TAppKeyDownHandler One(KeyHandlers* h) { return TAppKeyDownHandler::Of(&First, h); }
    static TAppKeyDownHandler Second(KeyHandlers* h) { return TAppKeyDownHandler::Of(&SecondProc, h); }
};

TEST_F(ApplicationTest, KeyDownHandlersAreAskedInTurnUntilOneTakesTheKey) {
    KeyHandlers h;
    h.takenBy1 = 'A';
    h.takenBy2 = 'B';
    TApplication& app = Application();
    const ScopeExit remove([&] {
        app.RemoveKeyDownHandler(KeyHandlers::One(&h));
        app.RemoveKeyDownHandler(KeyHandlers::Second(&h));
    });
    EXPECT_FALSE(app.KeyDownNotice(nullptr, 'B', 0));  // nobody listens
    app.AddKeyDownHandler(KeyHandlers::One(&h));
    app.AddKeyDownHandler(KeyHandlers::Second(&h));
    // One is added a second time, but the heard log shows it asked only once per key.
    app.AddKeyDownHandler(KeyHandlers::One(&h));
    TForm form;
    EXPECT_TRUE(app.KeyDownNotice(&form, 'A', ssCtrl));
    EXPECT_TRUE(app.KeyDownNotice(&form, 'B', ssCtrl));
    EXPECT_FALSE(app.KeyDownNotice(nullptr, 'C', 0));
    // 'A' is taken by handler 1 (1:65); 'B' passes handler 1 and is taken by handler 2 with a form
    // and Ctrl (2:66fc); 'C' is taken by neither handler, so KeyDownNotice returns false.
    EXPECT_EQ(h.heard, (std::vector<std::string>{"1:65", "1:66", "2:66fc", "1:67", "2:67"}));
    h.heard.clear();
    h.removeSecond = true;
    EXPECT_FALSE(app.KeyDownNotice(nullptr, 'B', 0));
    // Handler 1 removed handler 2 before it could be asked, so nobody takes 'B'.
    EXPECT_EQ(h.heard, (std::vector<std::string>{"1:66"}));
}

// The help viewer as the platform would show it.
class HelpViewer : public ISystemDialogs {
public:
    std::vector<std::string> shown;
    // Answers every box with the default for its buttons, and records each help request as file,
    // command and data.
    int ShowMessageBox(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons b) override {
        return DefaultAnswer(b);
    }
    bool FileDialog(TOpenDialog&) override { return false; }
    bool ShowHelp(const std::string& file, unsigned command, intptr_t data) override {
        shown.push_back(file + " " + std::to_string(command) + " " + std::to_string(data));
        return true;
    }
};

TEST_F(ApplicationTest, HelpRequestsGoToOnHelpThenToTheViewerOnTheHelpFile) {
    HelpViewer viewer;
    ISystemDialogs* saved = SetSystemDialogs(&viewer);
    TApplication& app = Application();
    const ScopeExit restore([&] {
        SetSystemDialogs(saved);
        app.OnHelp = nullptr;
        app.SetHelpFile("");
    });
    // With no help file set the request fails; once the file is set, requests go to the viewer
    // together with the file name.
    EXPECT_FALSE(app.HelpCommand(8, 77));  // no help file
    app.SetHelpFile("game.hlp");
    EXPECT_TRUE(app.HelpCommand(8, 77));
    std::vector<std::string> asked;
    app.OnHelp = [&](unsigned command, intptr_t data, bool& callHelp) {
        asked.push_back(std::to_string(command) + " " + std::to_string(data));
        callHelp = data != 5;  // answers context 5 itself
        return data == 5;
    };
    // Because OnHelp keeps context 5 for itself and lets 6 through, the viewer shows "game.hlp 1
    // 6" but never "1 5".
    EXPECT_TRUE(app.HelpCommand(1, 5));
    EXPECT_TRUE(app.HelpCommand(1, 6));
    EXPECT_EQ(asked, (std::vector<std::string>{"1 5", "1 6"}));
    EXPECT_EQ(viewer.shown, (std::vector<std::string>{"game.hlp 8 77", "game.hlp 1 6"}));
}

// With nobody to ask, the answer is OK when only OK is offered and the declining button otherwise:
// No for Yes/No and Cancel for OK/Cancel.
TEST(DefaultAnswerTest, NobodyToAskDeclines) {
    EXPECT_EQ(DefaultAnswer(mbOK), mrOk);
    EXPECT_EQ(DefaultAnswer(mbYesNo), mrNo);
    EXPECT_EQ(DefaultAnswer(mbOKCancel), mrCancel);
}

}  // namespace
