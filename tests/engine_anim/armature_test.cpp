// Skeletal animation driven by the real frame loop: timing of movement events, tweening,
// blending, data management and the armature's geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/armature/ArmatureJsonReader.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {

// Holds its own copies of the strings and the bone's name, so entries in `events` can still be
// compared after the handler has returned and the armature has been removed.
struct Recorded {
    ArmatureEventType type;
    std::string movement;
    std::string frameEvent;
    std::string bone;
    int frame;  // the director's frame count when reported
};

// Tests call record() before play(), then run frames and read the result with framesOf(). The
// order matters because play() sets the base that the recorded frame numbers are measured from.
class ArmatureAnimationTest : public engine_test::ArmatureTest {
protected:
    // Records every event of `armature` with the frame (1-based update count) it came in.
    void record(Armature* armature)
    {
        // The handler captures the fixture and appends to its one `events` list, so two recorded
        // armatures alive together would mix their entries.
        armature->getAnimation()->setEventHandler([this](const ArmatureEvent& e) {
            // An event that comes while the director's count still equals startFrame gets number
            // 1, hence the + 1. An event without a bone is stored with an empty bone name.
            events.push_back({e.type, e.movementID, e.frameEvent, e.bone ? e.bone->getName() : std::string(),
                              static_cast<int>(Director::shared().getTotalFrames() - startFrame) + 1});
        });
    }
    void play(Armature* armature, const std::string& movement)
    {
        // A fatal assertion inside a helper leaves just the helper: if the movement is refused,
        // startFrame keeps its old value and the calling test runs on.
        ASSERT_TRUE(armature->getAnimation()->play(movement));
        // Taken anew at each call, so after a second play() the frame numbers start again from 1.
        startFrame = Director::shared().getTotalFrames();
    }
    // Keeps the order of arrival and any duplicates, so comparing with a one-element list also
    // proves that the event came just once.
    std::vector<int> framesOf(ArmatureEventType type) const
    {
        std::vector<int> out;
        for (const auto& e : events) {
            if (e.type == type) out.push_back(e.frame);
        }
        return out;
    }

    std::vector<Recorded> events;
    std::uint64_t startFrame = 0;
};

}  // namespace

TEST_F(ArmatureAnimationTest, UnknownArmatureFailsCleanlyAndUnknownMovementsAreRefused)
{
    // Stays in scope for the whole test, because both the failed create() and the refused play()
    // are checked through their log messages.
    ScopedLogCapture logs;
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    EXPECT_TRUE(logs.contains("armature data not found: nobody"));

    Armature* hero = addArmature("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(hero->getAnimation()->play("fly"));
    EXPECT_FALSE(hero->getAnimation()->playByIndex(99));
    EXPECT_FALSE(hero->getAnimation()->playByIndex(-1));
    EXPECT_TRUE(logs.contains("armature movement not found: fly"));
    // Three refused requests in a row must leave the animation idle, not half started.
    EXPECT_FALSE(hero->getAnimation()->isPlaying());
    frames(3);  // nothing plays, nothing breaks
}

TEST_F(ArmatureAnimationTest, LoopCompleteComesAfterTheMovementLengthDividedByTheSpeedScale)
{
    // expectedFrames is the movement's length divided by both scales: "walk" at 0.4 gives 24 / 0.4
    // = 60, and "fast" at 1.5 gives 24 / (2 * 1.5) = 8.
    struct Case {
        const char* movement;
        float speedScale;
        int expectedFrames;
    };
    // "walk" is 24 frames; "fast" is 24 frames with its own scale of 2.
    const Case cases[] = {{"walk", 1.f, 24}, {"walk", 2.f, 12}, {"walk", 0.5f, 48},
                          {"walk", 0.4f, 60}, {"fast", 1.f, 12}, {"fast", 1.5f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " x" + std::to_string(c.speedScale));
        // The list is shared by all cases, so the events of the previous case must go first.
        events.clear();
        Armature* hero = addArmature("hero");
        ASSERT_NE(hero, nullptr);
        record(hero);
        hero->getAnimation()->setSpeedScale(c.speedScale);
        play(hero, c.movement);
        // Two passes are run to show that the period repeats: "walk" at 0.5 must report at 48 and
        // again at 96.
        frames(2 * c.expectedFrames);
        EXPECT_EQ(framesOf(ArmatureEventType::LoopComplete),
                  (std::vector<int>{c.expectedFrames, 2 * c.expectedFrames}));
        // Start belongs to the play() call and not to each pass, so the second pass adds none. A
        // looping movement never reports Complete either.
        EXPECT_EQ(framesOf(ArmatureEventType::Start), std::vector<int>{1});
        EXPECT_TRUE(framesOf(ArmatureEventType::Complete).empty());
        for (const auto& e : events) EXPECT_EQ(e.movement, c.movement);
        // Ends this armature's updates before the next case; otherwise its handler would keep
        // adding events to the shared list.
        hero->removeFromParent();
    }
}

TEST_F(ArmatureAnimationTest, NonLoopingMovementCompletesOnceAndHoldsItsLastFrame)
{
    Armature* hero = addArmature("hero");
    record(hero);
    play(hero, "die");
    // Runs three times the 10 frames that "die" lasts, so that a repeated Complete or an unwanted
    // loop would show up in the lists.
    frames(30);
    EXPECT_EQ(framesOf(ArmatureEventType::Complete), std::vector<int>{10});
    EXPECT_TRUE(framesOf(ArmatureEventType::LoopComplete).empty());
    EXPECT_TRUE(hero->getAnimation()->isComplete());
    // Read 20 frames after completion: the body must still have the values of the last key frame
    // and not have returned to the rest pose.
    const BoneTransform& pose = hero->getBone("body")->getAnimatedTransform();
    EXPECT_FLOAT_EQ(pose.y, -10.f);
    EXPECT_FLOAT_EQ(pose.scaleX, 2.f);
}

// The body and the head have different easings in the same movement, so one run compares a curve
// with a held value. The second half then starts from a known pose, x = 10, to make the blend into
// "walk" measurable.
TEST_F(ArmatureAnimationTest, KeyFramesTweenWithTheirEasingAndStepWhereTheFileSaysSo)
{
    Armature* hero = addArmature("hero");
    play(hero, "curves");
    Bone* body = hero->getBone("body");
    Bone* head = hero->getBone("head");
    frames(5);  // frame 5: quad-in from 0 to 10 gives 10 * 0.5^2
    EXPECT_NEAR(body->getAnimatedTransform().x, 2.5f, 1e-3f);
    EXPECT_FLOAT_EQ(head->getAnimatedTransform().x, 0.f);  // easing "none": holds
    frames(10);  // frame 15: the key frame at 10 does not tween
    EXPECT_FLOAT_EQ(body->getAnimatedTransform().x, 10.f);
    EXPECT_FLOAT_EQ(head->getAnimatedTransform().x, 10.f);

    play(hero, "walk");  // blends over its "to" of 6 frames from x = 10 towards frame 0 (x = 0)
    frames(3);
    // Three of the six blend frames have passed, so x is halfway from 10 to 0.
    EXPECT_NEAR(body->getAnimatedTransform().x, 5.f, 1e-3f);
    // The movement's own time starts after the blend: six more frames are frame 6 of a tween that
    // reaches 12 at frame 12, which gives x = 6.
    frames(3 + 6);  // blend done, then 6 frames of the linear 0 -> 12 tween
    EXPECT_NEAR(body->getAnimatedTransform().x, 6.f, 1e-3f);
}

TEST_F(ArmatureAnimationTest, PauseHoldsResumeContinuesAndTheSpeedScaleChangesWhilePlaying)
{
    Armature* hero = addArmature("hero");
    record(hero);
    play(hero, "walk");
    ArmatureAnimation* animation = hero->getAnimation();
    frames(6);
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 6.f);
    // The director keeps running while the animation is paused, so the ten frames below must
    // change neither the current frame nor the pose.
    animation->pause();
    frames(10);
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 6.f);
    EXPECT_NEAR(hero->getBone("body")->getAnimatedTransform().x, 6.f, 1e-3f);
    animation->resume();
    animation->setSpeedScale(3);
    frames(6);  // 6 + 18 = 24: the pass ends at this frame
    // The recorded number counts director frames, paused ones included: 6 played, 10 paused and 6
    // at triple speed make 22.
    EXPECT_EQ(framesOf(ArmatureEventType::LoopComplete), std::vector<int>{22});
}

TEST_F(ArmatureAnimationTest, FrameEventsReachTheSameHandlerWithBoneAndName)
{
    Armature* hero = addArmature("hero");
    record(hero);
    play(hero, "walk");
    frames(48);
    std::vector<int> steps;
    for (const auto& e : events) {
        // Start and LoopComplete arrive through the same handler and carry no frame event, so they
        // are skipped before the names are checked.
        if (e.type != ArmatureEventType::Frame) continue;
        EXPECT_EQ(e.frameEvent, "step");
        EXPECT_EQ(e.bone, "head");
        EXPECT_EQ(e.movement, "walk");
        steps.push_back(e.frame);
    }
    // The event sits at frame 12 of a 24-frame pass, so the second pass reports it at 24 + 12 =
    // 36.
    EXPECT_EQ(steps, (std::vector<int>{12, 36}));
}

TEST_F(ArmatureAnimationTest, HandlerThatPausesAtLoopCompleteKeepsTheLastFrame)
{
    // What a monster bound by vines does: pause when its binding movement completes a pass.
    Armature* hero = addArmature("hero");
    play(hero, "curves");
    // Puts the armature in mid-movement first, so the play() below restarts a running animation
    // instead of an idle one.
    frames(12);
    hero->getAnimation()->setEventHandler([](const ArmatureEvent& e) {
        if (e.type == ArmatureEventType::LoopComplete) e.armature->getAnimation()->pause();
    });
    ASSERT_TRUE(hero->getAnimation()->play("curves", -1, 1));  // forced to loop
    // The frames beyond the end of the pass give a following pass the chance to move the body. If
    // the pause came too late, x would have left 20.
    frames(20 + 5);
    EXPECT_TRUE(hero->getAnimation()->isPaused());
    EXPECT_FLOAT_EQ(hero->getBone("body")->getAnimatedTransform().x, 20.f);
}

TEST_F(ArmatureAnimationTest, HandlerMayRemoveTheArmatureOrPlayAnotherMovement)
{
    // What a dying monster does: it removes itself when its death completes a pass.
    Armature* doomed = addArmature("hero");
    // The removal happens inside the armature's own update, so the engine has to survive losing it
    // in mid-callback. The test must not use `doomed` after the frames have run, since nothing
    // here keeps it alive.
    doomed->getAnimation()->setEventHandler([](const ArmatureEvent& e) {
        if (e.type == ArmatureEventType::LoopComplete) e.armature->removeFromParentAndCleanup(true);
    });
    doomed->getAnimation()->play("fast");

    Armature* chain = addArmature("hero");
    std::vector<std::string> started;
    chain->getAnimation()->setEventHandler([&started](const ArmatureEvent& e) {
        if (e.type == ArmatureEventType::Start) started.push_back(e.movementID);
        // Starts a movement from within the report that the previous one ended. The new movement
        // must survive the rest of that update and report its own Start.
        if (e.type == ArmatureEventType::Complete) e.armature->getAnimation()->play("fast");
    });
    chain->getAnimation()->play("die");
    // Counted after both armatures were added and before any frame runs, so the drop by one is
    // `doomed` leaving while `chain` stays.
    std::size_t before = scene->getChildrenCount();
    // Enough for both endings: "fast" completes a pass at frame 12 and "die" completes at frame
    // 10.
    frames(20);
    EXPECT_EQ(scene->getChildrenCount(), before - 1);
    EXPECT_EQ(started, (std::vector<std::string>{"die", "fast"}));
    EXPECT_EQ(chain->getAnimation()->getCurrentMovementID(), "fast");
}

TEST_F(ArmatureAnimationTest, BonesFormAHierarchyAndTheBoundingBoxCoversTheVisibleDisplays)
{
    Armature* hero = addArmature("hero", {0, 0});
    ASSERT_EQ(hero->getBoneCount(), 4u);
    Bone* head = hero->getBone("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getParentBone(), hero->getBone("body"));
    EXPECT_EQ(hero->getBone("nose"), nullptr);
    hero->getAnimation()->play("walk");
    frames(12);  // body at x = 12 carries the head along
    // Maps the head's own origin into armature space: the body's x of 12 plus the head's rest
    // offset of 20 upwards.
    Vec2 headOrigin = head->getArmatureTransform().apply(Vec2());
    EXPECT_NEAR(headOrigin.x, 12.f, 1e-3f);
    EXPECT_NEAR(headOrigin.y, 20.f, 1e-3f);

    hero->getAnimation()->play("die");  // frame 0: everything at rest
    // shadow 16x8 around (0,-10), body 16x16 around the origin, head 8x8 standing on y = 20
    // (its pivot is its bottom); the ghost shows nothing.
    EXPECT_EQ(hero->localBoundingBox(), Rect(-8, -14, 16, 42));
    hero->setPosition(100, 50);
    hero->setScale(2);
    // The local box runs from the shadow's bottom at -14 to the head's top at 28, so it is 42
    // high. Doubled and moved by (100, 50), its corner (-8, -14) becomes (84, 22) and its size 32
    // x 84.
    EXPECT_EQ(hero->boundingBox(), Rect(84, 22, 32, 84));
    hero->getBone("shadow")->setOpacity(0);
    // A bone with zero opacity no longer counts: the bottom edge rises from the shadow's -14 to
    // the body's -8, and the height becomes 28 + 8 = 36.
    EXPECT_EQ(hero->localBoundingBox(), Rect(-8, -8, 16, 36));
}

TEST_F(ArmatureAnimationTest, RemovingAConfigurationDropsItsDataButLiveArmaturesKeepPlaying)
{
    Armature* hero = addArmature("hero");
    hero->getAnimation()->play("walk");
    ArmatureDataManager& manager = ArmatureDataManager::shared();
    EXPECT_TRUE(manager.addArmatureFileInfo("hero0.png", "hero0.plist", "hero.ExportJson"));  // already there
    // Takes the armature data and the sprite frames that came with the configuration out of both
    // caches, as the lookups below check.
    manager.removeArmatureFileInfo("hero.ExportJson");
    EXPECT_FALSE(manager.isConfigLoaded("hero.ExportJson"));
    EXPECT_EQ(manager.getArmatureData("hero"), nullptr);
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("body.png"), nullptr);
    {
        ScopedLogCapture logs;
        EXPECT_EQ(Armature::create("hero"), nullptr);
    }
    // Longer than the 24 frames of "walk", so the live armature also passes a loop end after the
    // removal.
    frames(30);  // the live armature still has its data and frames
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "walk");
}

TEST_F(ArmatureAnimationTest, BrokenOrMissingConfigurationsAreLoggedAndNotLoaded)
{
    ScopedLogCapture logs;
    ArmatureDataManager& manager = ArmatureDataManager::shared();
    EXPECT_FALSE(manager.addArmatureFileInfo("x.png", "x.plist", "missing.ExportJson"));
    EXPECT_TRUE(logs.contains("armature file not loaded: missing.ExportJson"));
    // The text stops inside the array, so the file can be read but not parsed. That is a different
    // failure from the missing file above.
    engine_test::writeText(dir.file("broken.ExportJson"), "{ \"armature_data\": [ ");
    EXPECT_FALSE(manager.addArmatureFileInfo("x.png", "x.plist", "broken.ExportJson"));
    EXPECT_TRUE(logs.contains("broken.ExportJson"));
    EXPECT_FALSE(manager.isConfigLoaded("broken.ExportJson"));
}

TEST(ArmatureJsonReader, ForgivesMissingAndMistypedValues)
{
    ArmatureFileData data;
    // Entries without a name are dropped, which leaves one armature with one bone. Bad values do
    // not fail the parse; the field takes a usable value: the text "oops" gives 0 for x, duration
    // -4 becomes 0, scale 0 becomes 1 and the unknown easing 999 becomes linear.
    ASSERT_TRUE(parseArmatureJson(R"({"armature_data": [
        {"name": "a", "bone_data": [ {"name": "b", "x": "oops", "cX": null, "dI": 1e40, "unknown": [1]},
                                     {"parent": "nameless"} ]},
        {"bone_data": []} ],
      "animation_data": [ {"name": "a", "mov_data": [ {"name": "m", "dr": -4, "sc": 0, "twE": 999,
          "mov_bone_data": [ {"name": "b", "frame_data": [ {"fi": 9}, {"fi": 3, "color": {"r": 300}} ]} ]} ]} ]})",
                                  "test", data));
    ASSERT_EQ(data.armatures.size(), 1u);
    ASSERT_EQ(data.armatures[0].bones.size(), 1u);
    const BoneData& bone = data.armatures[0].bones[0];
    EXPECT_EQ(bone.transform.x, 0.f);
    EXPECT_EQ(bone.transform.scaleX, 1.f);
    const MovementData& m = data.animations.at(0).movements.at(0);
    EXPECT_EQ(m.duration, 0);
    EXPECT_EQ(m.scale, 1.f);
    EXPECT_EQ(m.easing, TweenEasing::Linear);
    ASSERT_EQ(m.bones.at(0).frames.size(), 2u);
    EXPECT_EQ(m.bones[0].frames[0].frameIndex, 3);  // sorted
    // This frame came second in the text, so its colour has moved along with its index when
    // sorting, and the red value 300 ends at 255.
    EXPECT_EQ(m.bones[0].frames[0].color.r, 255);

    ScopedLogCapture logs;
    // Valid JSON is still refused when its top level is not an object.
    EXPECT_FALSE(parseArmatureJson("[1, 2]", "list.json", data));
    EXPECT_FALSE(parseArmatureJson("", "empty.json", data));
    EXPECT_TRUE(logs.contains("list.json"));
}
