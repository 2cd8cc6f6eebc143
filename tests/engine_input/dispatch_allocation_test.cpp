// Counts heap allocations made while touch events are dispatched: the dispatcher serves every
// frame, so once its buffers are warm it must not allocate.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include "engine/base/RefPtr.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"



namespace {

using engine::Touch;

// Claims touch 0 and declines touch 1, so a single event exercises both outcomes.
struct Claimer : engine::Ref, engine::TargetedTouchDelegate {
    bool onTouchBegan(Touch* touch) override { return touch->getID() == 0; }
    void onTouchMoved(Touch*) override { ++moves; }
    int moves = 0;
};

struct Watcher : engine::Ref, engine::StandardTouchDelegate {
    void onTouchesMoved(const engine::TouchList& touches) override { seen += touches.size(); }
    std::size_t seen = 0;
};

struct Back : engine::Ref, engine::KeypadDelegate {
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

TEST(DispatchAllocation, SteadyStateEventsAllocateNothing)
{
    engine::TouchDispatcher touches;
    engine::KeypadDispatcher keypad;
    auto claimer = engine::makeRef<Claimer>();
    auto popup = engine::makeRef<Claimer>();
    auto watcher = engine::makeRef<Watcher>();
    auto back = engine::makeRef<Back>();
    // This claimer comes first and swallows touch 0, so popup is only asked about touch 1, which
    // it declines. The watcher then receives touch 1 alone.
    touches.addTargetedDelegate(claimer.get(), -128, true);
    touches.addTargetedDelegate(popup.get(), 0, false);
    touches.addStandardDelegate(watcher.get(), 0);
    keypad.addDelegate(back.get());

    auto t0 = engine::RefPtr<Touch>::adopt(new Touch());
    auto t1 = engine::RefPtr<Touch>::adopt(new Touch());
    engine::TouchList list;
    // The list is filled before counting starts and reused in each frame, so the test adds no
    // allocations of its own.
    list.reserve(2);
    list.push_back(t0.get());
    list.push_back(t1.get());

    // A frame takes both touches through began, moved and ended, so claims are made and dropped
    // each time and their storage has to be reused as well.
    auto frame = [&](int i) {
        t0->setTouchInfo(0, float(i), 1.f);
        t1->setTouchInfo(1, 2.f, float(i));
        touches.touchesBegan(list);
        touches.touchesMoved(list);
        touches.touchesEnded(list);
        keypad.dispatchKeypadMSG(engine::KeypadKey::Back);
    };
    frame(0);  // warm-up

    testsupport::startCountingAllocations();
    for (int i = 1; i <= 100; ++i) frame(i);
    EXPECT_EQ(testsupport::stopCountingAllocations(), 0);
    // One warm-up frame plus 100 counted frames give 101. The popup never claims a touch, so its
    // own counter is not involved.
    EXPECT_EQ(claimer->moves, 101);
    EXPECT_EQ(watcher->seen, 101u);  // touch 1 only; touch 0 is swallowed
    EXPECT_EQ(back->backs, 101);
    touches.removeAllDelegates();
    keypad.removeAllDelegates();
}

}  // namespace
