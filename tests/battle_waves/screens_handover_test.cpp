// What the wave loop hands to the battle's screens, played through the real inputs: story lines
// before and after a wave and on a lost level, the pause screen and the back key, the tutorial
// pictures of a first play, the colour guides, and the game-over screen at the end.
#include <string>
#include <vector>

#include "WaveFixture.h"
#include "battle/BarbetteSprite.h"
#include "battle/MonsterSprite.h"
#include "battle/VirtualKeySprite.h"
#include "data/Dialog.h"
#include "data/Profile.h"
#include "engine/base/Array.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "mi/util/Utils.h"
#include "platform/HostBridge.h"
#include "platform/HostEvent.h"
#include "ui/ButtonSprite.h"
#include "ui/DialogBoxPopupLayer.h"
#include "ui/GameOverLayer.h"
#include "ui/GamePausePopupLayer.h"
#include "ui/ScaleAnswerKey.h"
#include "ui/SceneFlow.h"
#include "ui/ToturialPopupLayer.h"
#include "ui/TutorialLayer.h"

namespace battletest {
namespace {

using engine::Color3B;

// One story line of a fixture table.
struct Line {
    // The tests fill these fields by position, so their order is part of every table below: {0, 1,
    // -1, 0, 0, 0} is a line of type 1 for level 0, and a value left off the end keeps its
    // default, as head does there.
    int level = 0;
    int type = 0;  // 0 in a battle, 1 on a lost level
    int bossState = -1;
    int wave = 0;
    int levelState = 0;
    int wavePos = 0;  // 0 before the wave, 1 after it
    int head = 1;
};

std::string dialogTable(const std::vector<Line>& lines)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><dialogs>";
    int id = 0;
    for (const Line& l : lines) {
        xml += "<dialog id=\"" + std::to_string(id) + "\" level=\"" + std::to_string(l.level) + "\" type=\"" +
               std::to_string(l.type) + "\" boss_state=\"" + std::to_string(l.bossState) + "\" wave=\"" +
               std::to_string(l.wave) + "\" level_state=\"" + std::to_string(l.levelState) + "\" wave_pos=\"" +
               std::to_string(l.wavePos) + "\" talker_name=\"Ochre\" content=\"Line " + std::to_string(id) +
               "\" answer=\"Go on\" talker_head_id=\"" + std::to_string(l.head) + "\" talker_name_id=\"1\"/>";
        ++id;
    }
    return xml + "</dialogs>";
}

// Looks only at direct children and returns the first that is a T or derives from it, else
// nullptr. The node itself must not be null. Tests that need to know there is just one popup count
// the children themselves.
template <typename T>
T* childOf(const engine::Node* node)
{
    for (engine::Node* child : node->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

class ScreensHandOver : public WaveTest {
protected:
    // Asks the scene afresh on each call, because answering the last line can remove the popup or
    // put another in its place.
    DialogBoxPopupLayer* dialog() const { return scene()->getDialogsBoxLayer(); }
    GamePausePopupLayer* pausePopup() const { return childOf<GamePausePopupLayer>(scene()); }
    void tap(const engine::Node* node)
    {
        // A failed assertion here leaves only this helper; the calling test runs on without the
        // tap.
        ASSERT_TRUE(node);
        touchUp(touchDown(30, centreOf(node)));
    }
    // The battle's pause button, where the head-up display puts it.
    void tapPauseButton()
    {
        // The button hangs from the top edge, so its centre lies half a key height below it. If kh
        // were 0.13, the touch would land at x 480 and y (1 - 0.065) * 640 = 598.4.
        const float kh = Utils::getRatioHeight("virtual_key_blue_normal.png", 0.13f, scene());
        touchUp(touchDown(31, engine::Vec2(0.5f * 960.f, (1.f - kh / 2.f) * 640.f)));
    }
    void pressBackKey() { engine::Director::shared().getKeypadDispatcher()->dispatchKeypadMSG(engine::KeypadKey::Back); }
    // The main layer of the running scene once the scene switch has finished.
    template <typename T>
    T* runningMainLayer(int limit = 400)
    {
        // Looks before it steps, so a layer that is already up costs no frame. While the switch is
        // under way the running scene may hold no T, and the search goes on; after `limit` frames
        // the result is nullptr, which callers must check.
        for (int i = 0; i < limit; ++i) {
            if (engine::Scene* running = engine::Director::shared().getRunningScene())
                if (T* layer = childOf<T>(running)) return layer;
            frames(1);
        }
        return nullptr;
    }
};

TEST_F(ScreensHandOver, LinesBeforeAWaveHoldItsMonstersAndLinesAfterItHoldTheNextWave)
{
    // The sixth value places the line: two lines stand before wave 0 and the third after it. The
    // two in front let the test answer one and find the popup still open.
    loadDialogs(dialogTable({{0, 0, -1, 0, 0, 0, 1}, {0, 0, -1, 0, 0, 0, 0}, {0, 0, -1, 0, 0, 1, 1}}));
    loadWaveLevels({{{WaveRow{}, WaveRow{}}}});
    play(0);
    ASSERT_TRUE(dialog()) << "two lines before the first wave";
    EXPECT_TRUE(dialog()->getIsAtBegin());
    EXPECT_TRUE(scene()->getIsShowingDiaOrPause());
    // Once the lines are answered, a single frame is enough for the first monster, so sixty empty
    // frames show that the spawning is really held back.
    frames(60);
    EXPECT_TRUE(scene()->getMonstersNotInViewArray()->empty()) << "no monster while the lines are read";

    // The first answer with a finger on the bubble's button, the second with the host's key.
    ASSERT_TRUE(runUntil([&] { return dialog()->getLeftKey()->getButtonSprite() != nullptr; }, 60));
    tap(dialog()->getLeftKey()->getButtonSprite()->getMenuItem());
    EXPECT_EQ(dialog()->getCurrentDialogIndex(), 1);
    hostAnswer();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(scene()->getIsShowingDiaOrPause());
    // The scene's own pointer and its child list are checked separately: a popup that was
    // forgotten but still attached would pass the first check and fail this one.
    EXPECT_EQ(childOf<DialogBoxPopupLayer>(scene()), nullptr);
    frames(1);
    EXPECT_EQ(scene()->getMonstersNotInViewArray()->count(), 1u) << "the spawning starts after the last line";

    ASSERT_TRUE(waitForMonstersInView(1, 300));
    shoot(monstersInView()[0]->getColor());
    // The shot kills between frames; the check that finds the wave over, and so opens the line,
    // runs in the next frame.
    frames(1);
    ASSERT_TRUE(dialog()) << "the line after the wave";
    EXPECT_FALSE(dialog()->getIsAtBegin());
    // The wave number moves on only with the answer: it is still 0 while the line after the wave
    // is open and turns to 1 without another frame.
    EXPECT_EQ(scene()->getCurrentWave(), 0);
    hostAnswer();
    EXPECT_EQ(scene()->getCurrentWave(), 1) << "the next wave after the last line";
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(ScreensHandOver, TheLinesAfterOneWaveLeadStraightToTheLinesBeforeTheNext)
{
    // One line after wave 0 and one before wave 1, so a single answer has to close the first popup
    // and open the second.
    loadDialogs(dialogTable({{0, 0, -1, 0, 0, 1}, {0, 0, -1, 1, 0, 0}}));
    loadWaveLevels({{{WaveRow{}, WaveRow{}}}});
    play(0);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    shoot(monstersInView()[0]->getColor());
    frames(1);
    ASSERT_TRUE(dialog());
    // Kept only to compare addresses. It must not be followed after hostAnswer, which finishes
    // that popup.
    DialogBoxPopupLayer* after = dialog();
    hostAnswer();
    ASSERT_TRUE(dialog()) << "the next wave's line is open";
    EXPECT_NE(dialog(), after);
    EXPECT_TRUE(dialog()->getIsAtBegin());
    EXPECT_TRUE(scene()->getIsShowingDiaOrPause());
    int popups = 0;
    for (engine::Node* child : scene()->getChildren()) popups += dynamic_cast<DialogBoxPopupLayer*>(child) ? 1 : 0;
    EXPECT_EQ(popups, 1) << "the finished popup has gone";
    hostAnswer();
    frames(1);
    // The array still counts the first wave's monster after it was shot, so one spawn of the
    // second wave makes two.
    EXPECT_EQ(scene()->getMonstersNotInViewArray()->count(), 2u) << "the second wave's first monster";
}

TEST_F(ScreensHandOver, ALostLevelReadsItsLinesOnAFrozenFieldAndThenShowsTheGameOverScreen)
{
    loadDialogs(dialogTable({{0, 1, -1, 0, 0, 0}}));
    WaveRow wave;
    wave.singles = 3;
    wave.space = 0.5f;
    wave.speed = 0.01f;
    loadWaveLevels({{{wave}}});
    play(0);
    ASSERT_TRUE(runUntil([&] { return scene()->getIsGameFailed(); }, 600));
    ASSERT_TRUE(dialog()) << "the lost level's line";
    EXPECT_TRUE(dialog()->getIsEndOfGame());
    EXPECT_EQ(Profile::s_levelsState[0], 1) << "recorded at once";
    // Failed and over are separate flags. With a line to read, the failure and the stored state
    // come first, and the game counts as over only after the answer.
    EXPECT_FALSE(scene()->getIsGameOver());
    frames(30);
    for (MonsterSprite* monster : monstersInView()) EXPECT_EQ(monster->getSpeed(), 0.f);
    hostAnswer();
    EXPECT_TRUE(scene()->getIsGameOver());
    GameOverLayer* over = runningMainLayer<GameOverLayer>();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->getLevelId(), 0);
    EXPECT_TRUE(over->getFailed());
}

TEST_F(ScreensHandOver, AWonLevelShowsTheGameOverScreenAsWon)
{
    loadWaveLevels({{{WaveRow{}}}});
    play(0);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    shoot(monstersInView()[0]->getColor());
    // No frames are run by hand here: the search steps them itself, which covers both the
    // wave-over check and the switch to the new scene.
    GameOverLayer* over = runningMainLayer<GameOverLayer>();
    ASSERT_TRUE(over);
    EXPECT_FALSE(over->getFailed());
    EXPECT_EQ(Profile::s_levelsState[0], 2);
}

TEST_F(ScreensHandOver, ThePauseButtonFreezesTheFieldTheBackKeyOpensNoSecondScreenAndContinueGoesOn)
{
    WaveRow wave;
    wave.speed = 0.002f;
    loadWaveLevels({{{wave}}});
    play(0);
    ASSERT_TRUE(waitForMonstersInView(1, 300));
    MonsterSprite* monster = monstersInView()[0];
    tapPauseButton();
    ASSERT_TRUE(pausePopup());
    EXPECT_TRUE(scene()->getIsPaused());
    EXPECT_TRUE(scene()->getIsShowingDiaOrPause());
    // Taken after the pause has begun, so that any step during the next thirty frames would show
    // as a difference.
    const float x = monster->getPositionX();
    frames(30);
    EXPECT_FLOAT_EQ(monster->getPositionX(), x);
    pressBackKey();
    frames(1);
    int popups = 0;
    for (engine::Node* child : scene()->getChildren()) popups += dynamic_cast<GamePausePopupLayer*>(child) ? 1 : 0;
    EXPECT_EQ(popups, 1);

    tap(pausePopup()->getContinueItem());
    EXPECT_EQ(pausePopup(), nullptr);
    EXPECT_FALSE(scene()->getIsPaused());
    EXPECT_FALSE(scene()->getIsShowingDiaOrPause());
    frames(2);
    // Monsters walk towards smaller x, so a lower value means the field moves again.
    EXPECT_LT(monster->getPositionX(), x);

    // The back key pauses as the button does.
    pressBackKey();
    EXPECT_TRUE(pausePopup());
    EXPECT_TRUE(scene()->getIsPaused());
}

TEST_F(ScreensHandOver, ThePauseScreensRestartStartsTheLevelAgain)
{
    unlockColors(2);
    WaveRow wave;
    wave.singles = 4;
    wave.space = 0.3f;
    wave.speed = 0.002f;
    loadWaveLevels({{{wave}}});
    Profile::s_levelsState[0] = 1;
    play(0);
    ASSERT_TRUE(waitForMonstersInView(2, 300));
    shoot(monstersInView()[0]->getColor());
    // Without points on the board, the zero expected after the restart would prove nothing.
    ASSERT_GT(profile()->getTrueCurrentSocre(), 0);
    tapPauseButton();
    ASSERT_TRUE(pausePopup());
    tap(pausePopup()->getRestartItem());
    EXPECT_EQ(pausePopup(), nullptr);
    EXPECT_FALSE(scene()->getIsPaused());
    EXPECT_EQ(profile()->getTrueCurrentSocre(), 0);
    // The restart empties the field at once, and the first monster comes with the next frame. A
    // count of exactly one then shows that none of the earlier monsters stayed in the array.
    EXPECT_TRUE(scene()->getMonstersNotInViewArray()->empty());
    frames(1);
    EXPECT_EQ(scene()->getMonstersNotInViewArray()->count(), 1u) << "the first wave again";
}

TEST_F(ScreensHandOver, WhileTheTutorialPicturesAreUpThePauseButtonAndTheBackKeyDoNothing)
{
    skipTutorialPictures_ = false;
    struct Case {
        int level;
        int pages;
    };
    for (const Case& c : {Case{0, 3}, Case{12, 1}, Case{24, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        resetWorld();
        // Set again after each reset so that every case runs with the pictures on. The level's
        // state is left alone too, since a level marked as played shows none.
        skipTutorialPictures_ = false;
        // Twenty-five levels have the ids 0 to 24, just enough for the last case.
        loadWaveLevels(quickLevels(25));
        profile()->setDeblockingLevelsNum(25);
        play(c.level);
        ASSERT_TRUE(childOf<ToturialPopupLayer>(scene())) << "a level with pictures, never played";
        EXPECT_TRUE(scene()->getIsTutorialPopupShown());
        // All three ways to ask for a pause are tried together; the frame that follows gives the
        // posted host event time to be handled.
        tapPauseButton();
        pressBackKey();
        HostBridge::post(HostEvent::AnswerDialogOrPause);
        frames(1);
        EXPECT_EQ(pausePopup(), nullptr);
        EXPECT_FALSE(scene()->getIsPaused());
        frames(120);
        EXPECT_TRUE(scene()->getMonstersNotInViewArray()->empty()) << "the battle waits for the pictures";

        // Each page takes a touch after its three seconds.
        for (int page = 0; page < c.pages; ++page) {
            // At sixty frames a second this is 182 frames, two more than the three seconds. The
            // page must still be up afterwards, as it goes with a touch and not by itself.
            frames(3 * 60 + 2);
            EXPECT_TRUE(childOf<ToturialPopupLayer>(scene()));
            touchUp(touchDown(32, engine::Vec2(480.f, 320.f)));
        }
        EXPECT_EQ(childOf<ToturialPopupLayer>(scene()), nullptr);
        EXPECT_FALSE(scene()->getIsTutorialPopupShown());
        frames(1);
        EXPECT_EQ(scene()->getMonstersNotInViewArray()->count(), 1u) << "the first wave after the pictures";
    }
}

TEST_F(ScreensHandOver, AFirstLevelPlayedBeforeShowsNoPictures)
{
    skipTutorialPictures_ = false;
    loadWaveLevels({{{WaveRow{}}}});
    Profile::s_levelsState[0] = 1;
    play(0);
    EXPECT_EQ(childOf<ToturialPopupLayer>(scene()), nullptr);
    frames(1);
    EXPECT_EQ(scene()->getMonstersNotInViewArray()->count(), 1u);
}

TEST_F(ScreensHandOver, TheFirstLevelsGuideTheColourOfTheMonsterNearestTheTurret)
{
    unlockColors(3);
    WaveRow wave;
    wave.singles = 4;
    wave.space = 0.4f;
    wave.speed = 0.003f;
    // Seven levels give the ids 0 to 6, which takes in both sides of the limit: 5 is the last
    // level with a guide and 6 the first without.
    std::vector<LevelRow> levels(7, LevelRow{{wave}, 3});
    loadWaveLevels(levels);
    for (int id : {5, 6}) {
        SCOPED_TRACE("level " + std::to_string(id));
        resetWorld();
        unlockColors(3);
        loadWaveLevels(levels);
        play(id);
        ASSERT_TRUE(waitForMonstersInView(2, 300));
        frames(1);
        TutorialLayer* guide = scene()->getColorGuide();
        if (id == 6) {
            EXPECT_EQ(guide, nullptr) << "no guide after level 5";
            continue;
        }
        ASSERT_TRUE(guide);
        EXPECT_EQ(guide->getZOrder(), scene()->getZOrder() + GameMainLayer::kZColorGuide);
        EXPECT_EQ(guide->getAimColor(), scene()->getNearlyMonster()->getColor());
        // The aim follows the next monster once the nearest is shot.
        shoot(scene()->getNearlyMonster()->getColor());
        // The next monster may not be in view yet, and getNearlyMonster is null until one is, so
        // the test waits before it reads a colour.
        ASSERT_TRUE(runUntil([&] { return scene()->getNearlyMonster() != nullptr; }, 300));
        frames(1);
        // The same guide object is aimed anew rather than replaced.
        EXPECT_EQ(scene()->getColorGuide(), guide);
        EXPECT_EQ(guide->getAimColor(), scene()->getNearlyMonster()->getColor());
    }
}

TEST_F(ScreensHandOver, TheShowcaseOfNewColoursGuidesEachStandingMonsterInTurn)
{
    // Level 0 needs three colours; the player owns one.
    loadWaveLevels({{{WaveRow{}}, 3}});
    Profile::s_levelsState[0] = 1;
    play(0);
    // One standing monster for each colour still missing: three needed less one owned makes two.
    ASSERT_EQ(scene()->getNewColorMonsterArray()->count(), 2u);
    TutorialLayer* guide = scene()->getColorGuide();
    ASSERT_TRUE(guide);
    // The showcase's guide sits at the head-up display's height, unlike the guide of a running
    // wave, which uses kZColorGuide.
    EXPECT_EQ(guide->getZOrder(), scene()->getZOrder() + GameMainLayer::kZHud);
    EXPECT_EQ(guide->getAimColor(), Color3B(0, 255, 0)) << "the first new colour, green";
    shoot(Color3B(0, 255, 0));
    ASSERT_TRUE(scene()->getColorGuide());
    EXPECT_EQ(scene()->getColorGuide()->getAimColor(), Color3B(0, 0, 255)) << "then blue";
    shoot(Color3B(0, 0, 255));
    ASSERT_TRUE(runUntil([&] { return scene()->getNewColorMonsterArray()->empty(); }, 200));
    frames(1);
    // The showcase's guide goes, and the first wave starts.
    EXPECT_EQ(scene()->getColorGuide(), nullptr);
    // Asks whether the spawner is scheduled instead of counting monsters, so the check does not
    // depend on when the first one appears.
    EXPECT_TRUE(scene()->isScheduled(&GameMainLayer::createMonsterSpriteSchedule));
}

TEST_F(ScreensHandOver, OneShotTakesEveryShowcaseMonsterOfItsColour)
{
    // A colour table that names one colour twice shows it on two standing monsters.
    loadWaveLevels({{{WaveRow{}}, 4}});
    Profile::s_levelsState[0] = 1;
    play(0);
    engine::Array* showcase = scene()->getNewColorMonsterArray();
    ASSERT_EQ(showcase->count(), 3u);
    static_cast<MonsterSprite*>(showcase->objectAtIndex(1))->setColor(Color3B(0, 255, 0));
    // Read before the shot, because the shot takes monsters out of the array and the indexes
    // shift.
    const Color3B last = static_cast<MonsterSprite*>(showcase->objectAtIndex(2))->getColor();
    shoot(Color3B(0, 255, 0));
    ASSERT_EQ(showcase->count(), 1u) << "both green ones go";
    ASSERT_TRUE(scene()->getColorGuide());
    EXPECT_EQ(scene()->getColorGuide()->getAimColor(), last);
}

// The seventh colour, yellow, is the first of two channels: a wave of two-channel monsters can
// only draw it. A showcase cut short (restarted from the pause screen, or left for a new battle
// of the same level) has already unlocked it.
TEST_F(ScreensHandOver, AShowcaseCutShortStillGivesItsColourToTheWaves)
{
    for (const bool restartFromPause : {true, false}) {
        SCOPED_TRACE(restartFromPause ? "restart from the pause screen" : "a new battle of the level");
        resetWorld();
        // Six colours owned and seven needed leave exactly one for the showcase, the yellow one.
        unlockColors(6);
        WaveRow wave;
        wave.singles = 0;
        wave.doubleSingles = 2;
        wave.space = 0.2f;
        loadWaveLevels({{{wave}, 7}});
        Profile::s_levelsState[0] = 1;
        play(0);
        ASSERT_EQ(scene()->getNewColorMonsterArray()->count(), 1u);
        // The colour is unlocked as soon as the showcase opens, before anything is shot. That is
        // why cutting it short loses nothing.
        ASSERT_EQ(profile()->getDeblockingColorNum(), 7);
        if (restartFromPause) {
            tapPauseButton();
            ASSERT_TRUE(pausePopup());
            tap(pausePopup()->getRestartItem());
        } else {
            // Starts the level over the running battle without resetWorld, so the profile keeps
            // its seven colours.
            play(0);
        }
        EXPECT_TRUE(scene()->getNewColorMonsterArray()->empty()) << "nothing left to unlock";
        ASSERT_TRUE(runUntil([&] { return scene()->getMonstersNotInViewArray()->count() == 2u; }, 120));
        for (engine::Ref* item : *scene()->getMonstersNotInViewArray())
            EXPECT_EQ(static_cast<MonsterSprite*>(item)->getColor(), Color3B(255, 255, 0));
    }
}

TEST_F(ScreensHandOver, TheBackKeyLeavesTheColourPracticeForTheTitleMenu)
{
    std::vector<std::string> opened;
    // Notes the arguments and builds no menu; the test only needs to know that the title was asked
    // for, and how.
    SceneFlow::setTitleMenuFactory([&](bool firstEnter, int openSubLayer) -> TamoMainLayer* {
        opened.push_back(std::to_string(firstEnter) + "," + std::to_string(openSubLayer));
        return nullptr;
    });
    GameMainLayer* practice = startBattle(0, true);
    ASSERT_TRUE(practice);
    HostBridge::post(HostEvent::AnswerDialogOrPause);  // the practice has no pause
    frames(1);
    EXPECT_FALSE(practice->getIsPaused());
    EXPECT_EQ(childOf<GamePausePopupLayer>(practice), nullptr);
    pressBackKey();
    // The factory holds a reference to the local `opened`, so it has to go before the test
    // returns. It is cleared ahead of the assertion below, which may leave early.
    SceneFlow::setTitleMenuFactory(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    // A false firstEnter prints as 0, followed by -1 for openSubLayer.
    EXPECT_EQ(opened[0], "0,-1");
}

}  // namespace
}  // namespace battletest
