// The framework's actions at frame granularity (60 frames a second, headless).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "WidgetFixture.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MIActionLabelTimer.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIProgressTimerEx.h"
#include "mi/ui/MIProgressTo.h"
#include "mi/ui/MISequenceStoppable.h"
#include "mi/util/MINumberToStringMode.h"

namespace {

using engine::Rect;
using mi_widgets_test::WidgetTest;

// Values shown, one per frame, and the frames at which they changed.
struct Trace {
    std::vector<std::int64_t> values;
    std::vector<int> changes;  // frame index of each new value (the first value at frame 0)

    // The index is taken before the value is added, so it is the frame's own number. Recording 3,
    // 2, 2, 1 leaves changes at 0, 1 and 3.
    void record(std::int64_t value)
    {
        if (values.empty() || values.back() != value) changes.push_back(static_cast<int>(values.size()));
        values.push_back(value);
    }
    // Returns one value per run of equal ones, so a number that comes back later is listed again.
    // That way a count that jumps back shows up in the comparison.
    std::vector<std::int64_t> distinct() const
    {
        std::vector<std::int64_t> out;
        for (int frame : changes) out.push_back(values[static_cast<std::size_t>(frame)]);
        return out;
    }
};

class ActionTest : public WidgetTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it sets the search path through which the images
        // below are loaded.
        WidgetTest::SetUp();
        // The strip starts at '%' and not at '0', so the label must be given the same first
        // character or its digits would come from the wrong cells.
        digitStrip("prop_time_num_2.png", 10, 20, '%', {255, 255, 255, 255});
        MILabelAtlas::initStatic("prop_time_num_2.png", 10, 20, '%');
        image("bar.png", 40, 20);
    }

    MILabelAtlas* numberLabel(std::int64_t shown)
    {
        return MILabelAtlas::create(shown, Rect(0.5f, 0.1f, 0.2f, 0.1f), 0, root, MINumberToStringModeCount, 0, 1,
                                    true);
    }
};

TEST_F(ActionTest, CountDownShowsEachWholeNumberAndStaysAtZero)
{
    MILabelAtlas* label = numberLabel(3);
    label->runAction(MIActionLabelTimerTo::create(3.f, 0));
    Trace trace;
    // The action needs about 181 frames, so 240 also cover a second in which the label has to stay
    // at 0.
    for (int frame = 0; frame < 240; ++frame) {
        frames(1);
        trace.record(label->getNum());
        ASSERT_EQ(label->getString(), std::to_string(label->getNum()));
    }
    EXPECT_EQ(trace.distinct(), (std::vector<std::int64_t>{3, 2, 1, 0}));
    ASSERT_EQ(trace.changes.size(), 4u);
    // 3 only while the action starts; then each number for a third of the time, truncated.
    EXPECT_EQ(trace.changes[1], 1);
    // The first frame only starts the action at time 0. The value is 3 minus the seconds passed,
    // truncated: 2.98 shows 2 on frame 1, and 1.98 shows 1 on frame 61. Summed frame times may
    // fall just beside a whole second, hence the tolerance of one frame.
    EXPECT_NEAR(trace.changes[2], 61, 1);
    EXPECT_NEAR(trace.changes[3], 121, 1);
    EXPECT_EQ(label->numberOfRunningActions(), 0u);
    EXPECT_EQ(label->getString(), "0");
}

TEST_F(ActionTest, CountUpFromTheNumberShownWhenTheActionStarts)
{
    MILabelAtlas* label = numberLabel(0);
    auto* action = MIActionLabelTimerTo::create(1.f, 60);
    label->setNum(30);  // after creation, before start
    label->runAction(action);
    // This frame starts the action, which reads 30 as its origin. Thirty more frames are half of
    // the second, so 30 + (60 - 30) / 2 = 45 is shown.
    frames(1);
    EXPECT_EQ(label->getNum(), 30);
    frames(30);
    EXPECT_EQ(label->getNum(), 45);
    frames(40);
    EXPECT_EQ(label->getNum(), 60);
}

TEST_F(ActionTest, LargeCountsAreRoundedThroughSinglePrecision)
{
    MILabelAtlas* label = numberLabel(0);
    label->runAction(MIActionLabelTimerFromTo::create(1.f, 0, 20000000));
    std::int64_t previous = -1;
    for (int frame = 0; frame < 70; ++frame) {
        frames(1);
        const std::int64_t value = label->getNum();
        // Above 2^24 = 16777216 a float can hold only even numbers in this range. A value such as
        // 16777217 would not survive the cast and back, so this fails if the count is ever
        // computed in higher precision and shows such a number.
        EXPECT_EQ(value, static_cast<std::int64_t>(static_cast<float>(value))) << "a float's value, frame " << frame;
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_EQ(label->getNum(), 20000000);
}

TEST_F(ActionTest, LabelTimerKeepsItsCreationTimeAndReverses)
{
    auto* action = MIActionLabelTimerFromTo::create(2.f, 10, 20);
    EXPECT_GT(action->getStartTime(), 0);
    action->setStartTime(5);
    EXPECT_EQ(action->getStartTime(), 5);
    // Reversing swaps the two ends and keeps the duration, as both numbers are known from
    // creation.
    MIActionLabelTimerFromTo* back = action->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getFrom(), 20);
    EXPECT_EQ(back->getTo(), 10);
    EXPECT_FLOAT_EQ(back->getDuration(), 2.f);
}

TEST_F(ActionTest, AFullBarRefillsFromZero)
{
    MIProgressTimerEx* bar = MIProgressTimerEx::create("bar.png", Rect(0.5f, 0.5f, 0.5f, 0.1f), 0, root, true, true);
    // Exactly 100 is the special case: the action then starts from 0, so half of its second gives
    // 20 on the way to 40 instead of 70 on the way down.
    bar->setPercentage(100.f);
    bar->runAction(MIProgressTo::create(1.f, 40.f));
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);
    frames(30);
    EXPECT_NEAR(bar->getPercentage(), 20.f, 1e-3f);
    // Runs past the end of the first action, so that it no longer writes to the bar when the
    // second one starts.
    frames(40);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40.f);

    // Anywhere else it starts where it stands.
    bar->setPercentage(60.f);
    bar->runAction(MIProgressTo::create(1.f, 40.f));
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 60.f);
    frames(30);
    EXPECT_NEAR(bar->getPercentage(), 50.f, 1e-3f);
}

TEST_F(ActionTest, ProgressFromToRunsBothWaysOnEitherKindOfBar)
{
    MIProgressTimerEx* bar = MIProgressTimerEx::create("bar.png", Rect(0.5f, 0.5f, 0.5f, 0.1f), 0, root, true, true);
    // The sprite has no image, which is enough here because only the percentage is read.
    engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::create());
    root->addChild(timer);

    auto* countdown = MIProgressFromTo::create(2.f, 100.f, 0.f);
    // The reversed action is a separate object, so both can run at the same time on different
    // targets: one falls from 100 to 0 while the other climbs, and they meet at 50 after one
    // second.
    MIProgressFromTo* refill = countdown->reverse();
    ASSERT_NE(refill, nullptr);
    EXPECT_FLOAT_EQ(refill->getDuration(), 2.f);
    bar->runAction(countdown);
    timer->runAction(refill);
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0.f);
    frames(60);
    EXPECT_NEAR(bar->getPercentage(), 50.f, 1e-3f);
    EXPECT_NEAR(timer->getPercentage(), 50.f, 1e-3f);
    frames(70);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100.f);
}

TEST_F(ActionTest, ATargetWithoutTheInterfaceIsReported)
{
    engine::Node* plain = engine::Node::create();
    root->addChild(plain);
    // Capturing begins before the actions are run, so a report made at their start is caught as
    // well.
    engine::ScopedLogCapture log;
    plain->runAction(MIActionLabelTimerTo::create(0.1f, 5));
    plain->runAction(MIProgressTo::create(0.1f, 5.f));
    // Each action lasts six frames plus the one that starts it. Ten frames show that an unsuitable
    // target is logged but does not keep the actions from ending.
    frames(10);
    EXPECT_TRUE(log.contains("not a number label"));
    EXPECT_TRUE(log.contains("shows no percentage"));
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

// --- stoppable sequence ---------------------------------------------------------------------

// An action of a given length that reports itself done after its first update, and records its
// updates.
class EarlyDone : public engine::FiniteTimeAction {
public:
    // The vector is borrowed, not owned, and must live as long as the action may be updated.
    static EarlyDone* create(float duration, std::vector<float>* updates)
    {
        auto* action = new EarlyDone(updates);
        action->setDuration(duration);
        return engine::autoreleased(action);
    }
    void update(float t) override { updates_->push_back(t); }
    // The done state is read from the shared vector, so a clone of an action that has already been
    // updated counts as done from the start.
    bool isDone() const override { return !updates_->empty(); }
    EarlyDone* clone() const override { return create(getDuration(), updates_); }

private:
    explicit EarlyDone(std::vector<float>* updates) : updates_(updates) {}
    std::vector<float>* updates_;
};

// Records the frame of each update.
class Recorder : public engine::FiniteTimeAction {
public:
    static Recorder* create(float duration, const int* frame, std::vector<int>* seen)
    {
        auto* action = new Recorder(frame, seen);
        action->setDuration(duration);
        return engine::autoreleased(action);
    }
    // Reads the counter through the pointer at the time of the update, so the entry is the test
    // loop's current frame.
    void update(float) override { seen_->push_back(*frame_); }
    // It never reports itself done, so only the sequence's own time can end it.
    bool isDone() const override { return false; }
    Recorder* clone() const override { return create(getDuration(), frame_, seen_); }

private:
    Recorder(const int* frame, std::vector<int>* seen) : frame_(frame), seen_(seen) {}
    const int* frame_;
    std::vector<int>* seen_;
};

TEST_F(ActionTest, StoppableSequenceRunsItsPartsInOrderAndEachCallBackOnce)
{
    MILabelAtlas* label = numberLabel(3);
    std::vector<std::int64_t> shownAtCallBack;
    auto* sequence = MISequenceStoppable::create(
        MIActionLabelTimerTo::create(0.5f, 0),
        engine::CallFunc::create([&] { shownAtCallBack.push_back(label->getNum()); }),
        engine::DelayTime::create(0.25f),
        engine::CallFunc::create([&] { shownAtCallBack.push_back(-1); }));
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    label->runAction(sequence);
    // The first frame counts as time 0, so 20 frames reach 0.32 s, before the call at 0.5 s. After
    // 40 frames it is 0.65 s, and after 60 it is 0.98 s, past the end at 0.75 s.
    frames(20);
    EXPECT_TRUE(shownAtCallBack.empty());
    frames(20);
    EXPECT_EQ(shownAtCallBack, (std::vector<std::int64_t>{0}));
    frames(20);
    EXPECT_EQ(shownAtCallBack, (std::vector<std::int64_t>{0, -1}));
    EXPECT_EQ(label->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, StoppableSequenceOfOneIsThatActionAndANoOp)
{
    MILabelAtlas* label = numberLabel(0);
    auto* single = MISequenceStoppable::create(MIActionLabelTimerTo::create(0.5f, 30));
    ASSERT_NE(single, nullptr);
    // A single action keeps its own length, so whatever completes the pair adds no time.
    EXPECT_FLOAT_EQ(single->getDuration(), 0.5f);
    label->runAction(single);
    frames(40);
    EXPECT_EQ(label->getNum(), 30);
    EXPECT_EQ(label->numberOfRunningActions(), 0u);

    EXPECT_EQ(MISequenceStoppable::create(std::vector<engine::FiniteTimeAction*>{}), nullptr);
    // The cast selects the overload that takes an array; a null list gives no sequence, just like
    // an empty one.
    EXPECT_EQ(MISequenceStoppable::create(static_cast<const engine::Array*>(nullptr)), nullptr);
    engine::Array* list = engine::Array::create();
    list->addObject(engine::DelayTime::create(0.1f));
    list->addObject(engine::DelayTime::create(0.2f));
    MISequenceStoppable* fromArray = MISequenceStoppable::create(list);
    ASSERT_NE(fromArray, nullptr);
    EXPECT_FLOAT_EQ(fromArray->getDuration(), 0.3f);

    // This action takes no time and is done from the start, so it can fill a place in a sequence
    // without delaying it.
    ExtraAction* filler = ExtraAction::create();
    EXPECT_FLOAT_EQ(filler->getDuration(), 0.f);
    EXPECT_TRUE(filler->isDone());
    EXPECT_NE(filler->clone(), nullptr);
    EXPECT_NE(filler->reverse(), nullptr);
}

TEST_F(ActionTest, AFirstPartDoneEarlyHandsOverAtOnce)
{
    engine::Node* node = engine::Node::create();
    root->addChild(node);
    // The recorder keeps a pointer to this variable, so the loop below must count with it and not
    // declare a counter of its own.
    int frame = 0;
    std::vector<float> firstUpdates;
    std::vector<int> secondFrames;
    node->runAction(MISequenceStoppable::createWithTwoActions(EarlyDone::create(1.f, &firstUpdates),
                                                             Recorder::create(1.f, &frame, &secondFrames)));
    for (frame = 0; frame < 5; ++frame) frames(1);
    // Frame 0 starts the first part, which is then done; frame 1 notices; frame 2 runs the second.
    ASSERT_FALSE(secondFrames.empty());
    EXPECT_EQ(secondFrames.front(), 2) << "an engine sequence would wait for the half-way mark (frame 60)";
    ASSERT_FALSE(firstUpdates.empty());
    // The first part saw only its start before it reported itself done. The sequence still sends
    // it a last update of 1, so its end state is reached before the second part begins.
    EXPECT_FLOAT_EQ(firstUpdates.back(), 1.f) << "the first part is finished when the second starts";
}

TEST_F(ActionTest, AnInstantSecondPartEndsTheSequenceAtTheNextUpdate)
{
    engine::Node* node = engine::Node::create();
    root->addChild(node);
    std::vector<float> firstUpdates;
    int calls = 0;
    node->runAction(MISequenceStoppable::createWithTwoActions(EarlyDone::create(1.f, &firstUpdates),
                                                             engine::CallFunc::create([&calls] { ++calls; })));
    // The first frame starts the first part, the second notices that it is done and the third
    // makes the call. The sequence itself is still running then, which is why one action is
    // counted below.
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // One more update finds the instant part done and ends the sequence after four frames instead
    // of about sixty, without calling back again.
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << "ended long before its second";
}

}  // namespace
