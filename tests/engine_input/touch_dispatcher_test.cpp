/*
 * Checks how touches travel through the dispatcher: targeted handlers are asked first, touch by
 * touch, and standard handlers then get the touches that were not swallowed as one list. The test
 * handlers write what they receive into an event log, and the fixture closes a section of that log
 * after each dispatched event. A test compares the whole text, so order, missing calls and extra
 * calls all show up. Actions hooked into began change the dispatcher in the middle of an event,
 * and reference counts check the ownership of handlers and touches.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

using engine::RefPtr;
using engine::Touch;
using engine::TouchDispatcher;
using engine::TouchList;

namespace {

// Raised by the handler constructors and lowered by their destructors, so a test can see that a
// handler is gone without touching its pointer.
int liveHandlers = 0;

struct EventLog {
    std::vector<std::string> entries;
    void add(std::string entry) { entries.push_back(std::move(entry)); }
    // Entries separated by spaces, events by " | ".
    std::string text;
    // Closes one event. A silent event after earlier text still adds its separator, so "A B |  | "
    // means two events without calls. A silent event at the very start leaves the text empty and
    // so leaves no trace.
    void endEvent()
    {
        std::string line;
        for (const auto& e : entries) line += (line.empty() ? "" : " ") + e;
        text += (text.empty() ? "" : " | ") + line;
        entries.clear();
    }
};

class Targeted : public engine::Ref, public engine::TargetedTouchDelegate {
public:
    Targeted(std::string name, EventLog& log) : name_(std::move(name)), log_(log) { ++liveHandlers; }
    ~Targeted() override { --liveHandlers; }

    // The call is logged first, then the action runs, then the claim is decided. The action may
    // unregister this handler, and claims is a member read afterwards, so the dispatcher has to
    // keep the object alive until the call returns.
    bool onTouchBegan(Touch* touch) override
    {
        log_.add(name_ + tag(touch));
        if (onBegan) {
            // The copy keeps the closure alive after the member is cleared. Clearing before the
            // call also stops a nested dispatch from starting the same action again.
            auto action = onBegan;
            if (oneShot) onBegan = nullptr;
            action(touch);
        }
        return claims(touch);
    }
    void onTouchMoved(Touch* touch) override { log_.add(name_ + ".moved" + tag(touch)); }
    void onTouchEnded(Touch* touch) override { log_.add(name_ + ".ended" + tag(touch)); }
    void onTouchCancelled(Touch* touch) override { log_.add(name_ + ".cancelled" + tag(touch)); }

    std::function<bool(Touch*)> claims = [](Touch*) { return true; };
    std::function<void(Touch*)> onBegan;
    bool oneShot = true;
    bool showIds = false;

private:
    std::string tag(Touch* touch) const { return showIds ? "#" + std::to_string(touch->getID()) : ""; }
    std::string name_;
    EventLog& log_;
};

class Standard : public engine::Ref, public engine::StandardTouchDelegate {
public:
    Standard(std::string name, EventLog& log) : name_(std::move(name)), log_(log) { ++liveHandlers; }
    ~Standard() override { --liveHandlers; }

    void onTouchesBegan(const TouchList& touches) override { record("", touches); }
    void onTouchesMoved(const TouchList& touches) override { record(".moved", touches); }
    void onTouchesEnded(const TouchList& touches) override { record(".ended", touches); }
    void onTouchesCancelled(const TouchList& touches) override { record(".cancelled", touches); }

    bool showIds = false;

private:
    // Writes one entry per call, however many touches it carries, for example "S.moved[1,2]".
    // Targeted handlers write one entry per touch instead.
    void record(const char* phase, const TouchList& touches)
    {
        std::string entry = name_ + phase;
        if (showIds) {
            entry += "[";
            for (std::size_t i = 0; i < touches.size(); ++i) {
                entry += (i ? "," : "") + std::to_string(touches[i]->getID());
            }
            entry += "]";
        }
        log_.add(entry);
    }
    std::string name_;
    EventLog& log_;
};

// The caller owns the only reference, so a retain count above 1 later on means that the dispatcher
// holds the touch.
RefPtr<Touch> makeTouch(int id, float x = 0.f, float y = 0.f)
{
    auto touch = RefPtr<Touch>::adopt(new Touch());
    touch->setTouchInfo(id, x, y);
    return touch;
}

class TouchDispatcherTest : public ::testing::Test {
protected:
    // The log is destroyed before the dispatcher, because members go in reverse order. The
    // handlers refer to the log, so their registrations are dropped while it still exists.
    ~TouchDispatcherTest() override { dispatcher.removeAllDelegates(); }

    // Registers a handler and returns a second reference to it, so the handler outlives its
    // removal for as long as the test keeps the result. With claims false it is still asked about
    // new touches but declines them.
    RefPtr<Targeted> targeted(const std::string& name, int priority, bool swallows, bool claims = true)
    {
        auto handler = engine::makeRef<Targeted>(name, log);
        if (!claims) handler->claims = [](Touch*) { return false; };
        dispatcher.addTargetedDelegate(handler.get(), priority, swallows);
        return handler;
    }
    RefPtr<Standard> standard(const std::string& name, int priority)
    {
        auto handler = engine::makeRef<Standard>(name, log);
        dispatcher.addStandardDelegate(handler.get(), priority);
        return handler;
    }
    // Ends the log section after the whole dispatch, so calls from an event dispatched inside a
    // handler land in the same section as the outer event.
    void began(const std::vector<Touch*>& touches) { dispatcher.touchesBegan(touches); log.endEvent(); }
    void moved(const std::vector<Touch*>& touches) { dispatcher.touchesMoved(touches); log.endEvent(); }
    void ended(const std::vector<Touch*>& touches) { dispatcher.touchesEnded(touches); log.endEvent(); }

    TouchDispatcher dispatcher;
    EventLog log;
};

TEST(TouchTest, FirstInfoSetsStartAndLaterInfoTracksPrevious)
{
    RefPtr<Touch> touch(Touch::create());
    touch->setTouchInfo(3, 10.f, 20.f);
    EXPECT_EQ(touch->getID(), 3);
    EXPECT_EQ(touch->getStartLocation(), engine::Vec2(10.f, 20.f));
    // The first call sets the previous location as well, so there is no jump from the origin.
    EXPECT_EQ(touch->getDelta(), engine::Vec2(0.f, 0.f));
    touch->setTouchInfo(3, 15.f, 18.f);
    touch->setTouchInfo(3, 16.f, 30.f);
    EXPECT_EQ(touch->getLocation(), engine::Vec2(16.f, 30.f));
    EXPECT_EQ(touch->getPreviousLocation(), engine::Vec2(15.f, 18.f));
    EXPECT_EQ(touch->getStartLocation(), engine::Vec2(10.f, 20.f));
    // The delta is measured from the previous location, not from the start: 16 - 15 = 1 and 30 -
    // 18 = 12.
    EXPECT_EQ(touch->getDelta(), engine::Vec2(1.f, 12.f));
}

// swallows matters only for a touch the handler claims; a declined touch goes on in either case.
struct Registration {
    const char* name;
    int priority;
    bool swallows;
    bool claims;
};

struct OrderCase {
    const char* title;
    std::vector<Registration> registrations;
    const char* expected;  // began | ended of one touch
};

TEST_F(TouchDispatcherTest, TargetedOrderAndSwallowing)
{
    // Ended goes only to handlers that claimed the touch, in the same order as began. In the last
    // case B at -200 declines, A at -128 claims and swallows, and C is never asked, which gives "B
    // A | A.ended".
    const OrderCase cases[] = {
        {"lower number first", {{"A", 0, true, true}, {"B", -5, true, true}}, "B | B.ended"},
        {"later registration precedes equal priority",
         {{"A", -128, true, true}, {"B", -128, true, true}}, "B | B.ended"},
        {"three equal priorities, latest first",
         {{"A", 0, false, true}, {"B", 0, false, true}, {"C", 0, false, true}},
         "C B A | C.ended B.ended A.ended"},
        {"claim without swallowing lets the touch go on",
         {{"A", -128, false, true}, {"B", 0, true, true}}, "A B | A.ended B.ended"},
        {"declined touch goes to the next handler",
         {{"A", -128, true, false}, {"B", 0, true, true}}, "A B | B.ended"},
        {"priorities sorted regardless of registration order",
         {{"A", 10, false, true}, {"B", -10, false, true}, {"C", 0, false, true}},
         "B C A | B.ended C.ended A.ended"},
        {"most urgent priority wins over a later -128 swallower",
         {{"A", INT_MIN, true, true}, {"B", -128, true, true}}, "A | A.ended"},
        {"swallower below a declining handler",
         {{"A", -128, true, true}, {"B", -200, false, false}, {"C", 0, true, true}},
         "B A | A.ended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<RefPtr<Targeted>> handlers;
        // Registration follows the order of the list, which decides between equal priorities: the
        // latest comes first.
        for (const auto& r : c.registrations) handlers.push_back(targeted(r.name, r.priority, r.swallows, r.claims));
        auto touch = makeTouch(1);
        began({touch.get()});
        ended({touch.get()});
        EXPECT_EQ(log.text, c.expected);
        dispatcher.removeAllDelegates();
        log.text.clear();
    }
}

TEST_F(TouchDispatcherTest, StandardHandlersGetWhatNoTargetedHandlerSwallowed)
{
    struct Case {
        bool swallows;
        const char* expected;
    };
    // A is asked about both touches but claims only touch 1. If it swallows, the standard handlers
    // see [2] in all three phases; if it does not, they see [1,2]. A gets moved and ended for
    // touch 1 alone either way.
    const Case cases[] = {
        {true, "A#1 A#2 S2[2] S1[2] | A.moved#1 S2.moved[2] S1.moved[2] | "
               "A.ended#1 S2.ended[2] S1.ended[2]"},
        {false, "A#1 A#2 S2[1,2] S1[1,2] | A.moved#1 S2.moved[1,2] S1.moved[1,2] | "
                "A.ended#1 S2.ended[1,2] S1.ended[1,2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swallows ? "swallowing" : "not swallowing");
        auto a = targeted("A", -128, c.swallows);
        a->showIds = true;
        a->claims = [](Touch* t) { return t->getID() == 1; };
        // Equal standard priorities: the later one is served first.
        auto s1 = standard("S1", 0);
        auto s2 = standard("S2", 0);
        s1->showIds = s2->showIds = true;
        auto t1 = makeTouch(1), t2 = makeTouch(2);
        began({t1.get(), t2.get()});
        moved({t1.get(), t2.get()});
        ended({t1.get(), t2.get()});
        EXPECT_EQ(log.text, c.expected);
        dispatcher.removeAllDelegates();
        log.text.clear();
    }
}

// When nothing is left after swallowing, the standard handler is not called at all, rather than
// called with an empty list.
TEST_F(TouchDispatcherTest, EventWithEveryTouchSwallowedSkipsStandardHandlers)
{
    auto a = targeted("A", -128, true);
    auto s = standard("S", 0);
    auto t1 = makeTouch(1);
    began({t1.get()});
    ended({t1.get()});
    EXPECT_EQ(log.text, "A | A.ended");
}

TEST_F(TouchDispatcherTest, TwoTouchesClaimedByDifferentHandlers)
{
    auto a = targeted("A", -128, true);
    auto b = targeted("B", -100, true);
    auto s = standard("S", 0);
    a->showIds = b->showIds = s->showIds = true;
    a->claims = [](Touch* t) { return t->getID() == 1; };
    b->claims = [](Touch* t) { return t->getID() == 2; };
    auto t1 = makeTouch(1), t2 = makeTouch(2), t3 = makeTouch(3);

    // Each touch passes through the targeted handlers before the next one starts. A swallows touch
    // 1, so B never sees it; both are asked about touch 3 and decline, which leaves S with [3].
    began({t1.get(), t2.get(), t3.get()});
    moved({t1.get(), t2.get(), t3.get()});
    ended({t2.get()});
    // Touch 2 has ended and is not in this event, so B stays silent while A keeps its claim on
    // touch 1.
    moved({t1.get(), t3.get()});
    ended({t1.get(), t3.get()});
    EXPECT_EQ(log.text,
              "A#1 A#2 B#2 A#3 B#3 S[3] | A.moved#1 B.moved#2 S.moved[3] | B.ended#2 | "
              "A.moved#1 S.moved[3] | A.ended#1 S.ended[3]");

    // Touches that ended are no longer claimed: a new event with the same objects starts afresh.
    log.text.clear();
    // With no began before it there is no claim, so A and B are passed over and S gets both
    // touches.
    moved({t1.get(), t2.get()});
    EXPECT_EQ(log.text, "S.moved[1,2]");
}

struct RemovalCase {
    const char* title;
    std::function<void(TouchDispatcher&, Targeted* a, Targeted* b, Targeted* c, Standard* s)> action;
    const char* expected;  // began 1 | ended 1 | began 2
};

// Removal takes effect at once for handlers not yet reached and also drops their claims, so a
// removed handler gets no ended. Moving A to priority 20 neither calls it twice in the running
// event nor loses its claim: it gets its ended after C.
TEST_F(TouchDispatcherTest, ChangesDuringDispatch)
{
    // A, B, C claim without swallowing; S takes every touch; the action runs inside B's began.
    const RemovalCase cases[] = {
        {"B removes itself", [](auto& d, auto*, auto* b, auto*, auto*) { d.removeDelegate(b); },
         "A B C S | A.ended C.ended S.ended | A C S"},
        {"B removes a later handler", [](auto& d, auto*, auto*, auto* c, auto*) { d.removeDelegate(c); },
         "A B S | A.ended B.ended S.ended | A B S"},
        {"B removes an earlier handler", [](auto& d, auto* a, auto*, auto*, auto*) { d.removeDelegate(a); },
         "A B C S | B.ended C.ended S.ended | B C S"},
        {"B removes the standard handler",
         [](auto& d, auto*, auto*, auto*, auto* s) { d.removeDelegate(s); },
         "A B C | A.ended B.ended C.ended | A B C"},
        {"B removes everything", [](auto& d, auto*, auto*, auto*, auto*) { d.removeAllDelegates(); },
         "A B |  | "},
        {"B removes and re-adds itself",
         [](auto& d, auto*, auto* b, auto*, auto*) {
             // Removal has to come first, since adding a registered delegate is refused. The new
             // registration does not inherit the claim on touch 1, so B gets no ended for it and
             // is next called for touch 2.
             d.removeDelegate(b);
             d.addTargetedDelegate(b, 0, false);
         },
         "A B C S | A.ended C.ended S.ended | A B C S"},
        {"B moves A behind C",
         [](auto& d, auto* a, auto*, auto*, auto*) { d.setPriority(20, a); },
         "A B C S | B.ended C.ended A.ended S.ended | B C A S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto a = targeted("A", -10, false);
        auto b = targeted("B", 0, false);
        auto cc = targeted("C", 10, false);
        auto s = standard("S", 20);
        // The action runs only at B's first began, so the later two events show the lasting effect
        // of the change.
        b->onBegan = [&](Touch*) { c.action(dispatcher, a.get(), b.get(), cc.get(), s.get()); };
        auto t1 = makeTouch(1), t2 = makeTouch(2);
        began({t1.get()});
        ended({t1.get()});
        // A fresh touch shows who is still registered, independent of the claims on the first one.
        began({t2.get()});
        EXPECT_EQ(log.text, c.expected);
        dispatcher.removeAllDelegates();
        log.text.clear();
    }
}

TEST_F(TouchDispatcherTest, HandlerAddedDuringDispatchStartsWithTheNextEvent)
{
    auto a = targeted("A", 0, false);
    auto d = engine::makeRef<Targeted>("D", log);
    // At -20 D sorts before A, but it joins only after the running event. It has no claim on touch
    // 1, so the ended passes it by, and touch 2 reaches it first.
    a->onBegan = [&](Touch*) { dispatcher.addTargetedDelegate(d.get(), -20, false); };
    auto t1 = makeTouch(1), t2 = makeTouch(2);
    began({t1.get()});
    ended({t1.get()});
    began({t2.get()});
    EXPECT_EQ(log.text, "A | A.ended | D A");
}

TEST_F(TouchDispatcherTest, HandlerAddedAndRemovedDuringOneDispatchNeverRuns)
{
    auto a = targeted("A", 0, false);
    auto d = engine::makeRef<Targeted>("D", log);
    // The removal must also find a registration that is still waiting to be applied. Otherwise D
    // would show up at the second touch.
    a->onBegan = [&](Touch*) {
        dispatcher.addTargetedDelegate(d.get(), -20, false);
        dispatcher.removeDelegate(d.get());
    };
    auto t1 = makeTouch(1), t2 = makeTouch(2);
    began({t1.get()});
    began({t2.get()});
    EXPECT_EQ(log.text, "A | A");
    // Only the local pointer is left, so the cancelled registration has given its reference back.
    EXPECT_EQ(d->retainCount(), 1u);
}

TEST_F(TouchDispatcherTest, ResetPriorityPatternPrecedesHandlersRegisteredSince)
{
    struct Case {
        const char* title;
        bool fromInsideDispatch;
        const char* expected;
    };
    const Case cases[] = {
        {"between events", false, "M | P"},
        {"from the menu's own handler", true, "M | P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto popup = targeted("P", -128, true);
        auto menu = targeted("M", -128, true);
        // Registering again makes the popup the latest among equal priorities. Before the reset
        // the menu was the later one and took the touch, and afterwards the popup does, hence "M |
        // P".
        auto reset = [&] {
            dispatcher.removeDelegate(popup.get());
            dispatcher.addTargetedDelegate(popup.get(), -128, true);
        };
        // Here the reset happens while touch 1 is being delivered. The menu swallows that touch
        // and the popup first runs at touch 2, so both cases give the same text.
        if (c.fromInsideDispatch) menu->onBegan = [&](Touch*) { reset(); };
        auto t1 = makeTouch(1), t2 = makeTouch(2);
        began({t1.get()});
        if (!c.fromInsideDispatch) reset();
        began({t2.get()});
        EXPECT_EQ(log.text, c.expected);
        dispatcher.removeAllDelegates();
        log.text.clear();
    }
}

TEST_F(TouchDispatcherTest, SetPriorityResortsKeepingRegistrationTimeAmongEquals)
{
    auto a = targeted("A", 0, false);
    auto b = targeted("B", 10, false);
    auto t = makeTouch(1);
    began({t.get()});
    dispatcher.setPriority(20, a.get());
    began({t.get()});
    // A change of priority does not renew the registration time. B was registered later and stays
    // first at equal priority, whereas removing and adding A again would have put A first.
    dispatcher.setPriority(10, a.get());  // equal to B, registered before it
    began({t.get()});
    dispatcher.setPriority(-1, b.get());
    began({t.get()});
    EXPECT_EQ(log.text, "A B | B A | B A | B A");
}

TEST_F(TouchDispatcherTest, DelegatesAreRetainedWhileRegisteredAndFoundByAnyOfTheirPointers)
{
    struct Both : engine::Ref, engine::TargetedTouchDelegate, engine::StandardTouchDelegate {};
    auto both = engine::makeRef<Both>();
    dispatcher.addTargetedDelegate(both.get(), 0, true);
    dispatcher.addStandardDelegate(both.get(), 0);
    // One reference from the local pointer and one from each of the two registrations. A second
    // targeted registration is refused even with another priority and swallow flag, so the count
    // stays at 3.
    EXPECT_EQ(both->retainCount(), 3u);

    engine::ScopedLogCapture capture;
    dispatcher.addTargetedDelegate(both.get(), 5, false);
    EXPECT_TRUE(capture.contains("already registered"));
    EXPECT_EQ(both->retainCount(), 3u);

    // The interface pointers differ from the object's address; any of them identifies it.
    const engine::StandardTouchDelegate* standardFace = both.get();
    // If the two addresses were equal, the lookups below would prove nothing about different
    // pointers to one object.
    ASSERT_NE(static_cast<const void*>(standardFace), static_cast<const void*>(both.get()));
    EXPECT_TRUE(dispatcher.isRegistered(standardFace));
    // One call ends both the targeted and the standard registration, which takes the count from 3
    // to 1.
    dispatcher.removeDelegate(standardFace);
    EXPECT_FALSE(dispatcher.isRegistered(both.get()));
    EXPECT_EQ(both->retainCount(), 1u);

    dispatcher.addTargetedDelegate(both.get(), 0, true);
    dispatcher.removeDelegate(static_cast<engine::Ref*>(both.get()));
    EXPECT_EQ(both->retainCount(), 1u);
}

TEST_F(TouchDispatcherTest, RemovedDelegateOwnedOnlyByTheDispatcherLivesThroughItsCall)
{
    // The counter is shared by all tests in this file, so it is reset before it is relied on.
    liveHandlers = 0;
    auto* handler = new Targeted("A", log);
    dispatcher.addTargetedDelegate(handler, 0, true);
    // Leaves the dispatcher as the only owner, so removal inside the callback gives up the last
    // lasting reference.
    handler->release();
    handler->onBegan = [&](Touch*) { dispatcher.removeDelegate(handler); };
    auto t = makeTouch(1);
    began({t.get()});  // the handler returns its claim after removing itself
    EXPECT_EQ(liveHandlers, 0);
    // The handler still answered with a claim, but it was no longer registered, so the touch is
    // not retained for it.
    EXPECT_EQ(t->retainCount(), 1u);
    EXPECT_EQ(log.text, "A");
}

TEST_F(TouchDispatcherTest, ClaimedTouchesAreReleasedWhenTheirHandlerGoes)
{
    auto a = targeted("A", 0, true);
    auto t = makeTouch(1);
    began({t.get()});
    // One reference belongs to the local pointer and one to A's claim. Removing the handler gives
    // the second one back without waiting for the touch to end.
    EXPECT_EQ(t->retainCount(), 2u);
    dispatcher.removeDelegate(a.get());
    EXPECT_EQ(t->retainCount(), 1u);
}

TEST_F(TouchDispatcherTest, CancelledEndsTheClaimLikeEnded)
{
    auto a = targeted("A", 0, true);
    auto s = standard("S", 0);
    auto t = makeTouch(1);
    began({t.get()});
    dispatcher.touchesCancelled({t.get()});
    log.endEvent();
    // The first cancel used up A's claim. The second finds none, so the touch is no longer
    // swallowed and reaches S for the first time.
    dispatcher.touchesCancelled({t.get()});
    log.endEvent();
    EXPECT_EQ(log.text, "A | A.cancelled | S.cancelled");
}

TEST_F(TouchDispatcherTest, DisabledDispatchDeliversNothing)
{
    auto a = targeted("A", 0, true);
    auto s = standard("S", 0);
    dispatcher.setDispatchEvents(false);
    EXPECT_FALSE(dispatcher.isDispatchEvents());
    auto t = makeTouch(1);
    // This event is dropped, not stored: after dispatch is enabled again the text holds a single
    // "A", from the second began. S is absent because A swallows the touch.
    began({t.get()});
    dispatcher.setDispatchEvents(true);
    began({t.get()});
    EXPECT_EQ(log.text, "A");
}

TEST_F(TouchDispatcherTest, HandlerDispatchingAgainIsSafe)
{
    auto a = targeted("A", 0, false);
    auto s = standard("S", 10);
    s->showIds = true;
    auto t2 = makeTouch(2);
    // The action fires once, so the nested event calls A without dispatching a third time.
    a->onBegan = [&](Touch*) { dispatcher.touchesBegan({t2.get()}); };
    auto t1 = makeTouch(1);
    began({t1.get()});
    // The first A is for touch 1. Inside that call the event for touch 2 runs to its end, giving
    // "A S[2]", and only then does the outer event reach S with its own list still intact, giving
    // "S[1]".
    EXPECT_EQ(log.text, "A A S[2] S[1]");
}

}  // namespace
