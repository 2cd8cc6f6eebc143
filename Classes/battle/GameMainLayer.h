#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/TouchDelegate.h"
#include "ui/BattleInputTarget.h"
#include "ui/BattleScreensTarget.h"
#include "ui/TamoMainLayer.h"

namespace engine {
class Array;
class ProgressTimer;
class Sprite;
class Touch;
}  // namespace engine

class Barbette;
class BarbetteSprite;
class Color;
class ColorManagerSprite;
class ComboSprite;
class DialogBoxPopupLayer;
class HostageSprite;
class Level;
class MILabelAtlas;
class MonsterSprite;
class Plane;
class PlaneSprite;
class Prop;
class PropSprite;
class TutorialLayer;
class VirtualKeySprite;
class Wave;

// The battle scene: the field of one level (or of the colour practice), its turret, keys, fire
// key and head-up display, and the rules that run while it is played. Created from a level and
// a tutorial flag; its constructor declares what it needs, its initialisation builds the field,
// and the end of its entry transition starts the first wave.
//
// Input arrives as multi-touch events (a standard handler at priority 0) and as the host's key
// codes (gamepadKeyDown / gamepadKeyUp), which become made-up touches on the keys.
class GameMainLayer : public TamoMainLayer, public BattleInputTarget, public BattleScreensTarget {
public:
    enum Tag {
        kTagBattleLayer = 90000,
        kTagRedKey = 90100,
        kTagGreenKey = 90200,
        kTagBlueKey = 90300,
        kTagLightKey = 90400,
        kTagDarkKey = 90500,
        kTagBarbette = 90600,
        kTagPlane = 90700,
        kTagResetKey = 90800,
        kTagBoss = 90900,
        kTagFireKeyBackground = 90910,
    };
    // Z-orders above the layer's own.
    enum ZOffset {
        kZBackground = 5,
        kZBarbette = 10,
        kZPlane = 10,
        kZMonsterBack = 15,
        kZBoss = 20,
        kZMonsterMiddle = 20,
        kZMonsterFront = 25,
        kZHostage = 30,
        kZHud = 40,
        kZColorGuide = 100,
    };
    // The host's key codes.
    enum GamepadCode {
        kCodeRed = 19,
        kCodeGreen = 20,
        kCodeBlue = 22,
        kCodeFire = 97,
        kCodeLight = 98,
        kCodeDark = 99,
    };
    // Ids of the touches made up for gamepad keys and the plane key.
    enum MadeUpTouchId {
        kTouchRed = 0,
        kTouchGreen = 1,
        kTouchBlue = 2,
        kTouchDark = 3,
        kTouchLight = 4,
        kTouchFire = 5,
        kTouchPlane = 6,
    };
    // The spawn spacing of a wave's monsters and the showcase monsters' box.
    static constexpr float kMonsterWidth = 0.15f;
    static constexpr float kSpawnX = 1.075f;

    static GameMainLayer* s_pCurrentMainLayer;

    // The scene built and ready: its files loaded at once (without the loading screen) and the
    // field built; null when building fails. Scene switches construct it with `new` instead and
    // hand it to MI::replaceMainLayer, which loads its files first.
    static GameMainLayer* create(Level* level, bool isTutorialLevel);
    // Lets the shell's scene flow open battles (level id, tutorial flag).
    static void registerBattleScene();

    // `level` may be null for the colour practice.
    GameMainLayer(Level* level, bool isTutorialLevel);
    ~GameMainLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    // The base's refresh, then the turret's.
    void updateDataToUI() override;

    // --- fields ----------------------------------------------------------------------------
    virtual int getCellIndex() const { return cellIndex_; }
    virtual void setCellIndex(int value) { cellIndex_ = value; }
    virtual bool getIsTutorialLevel() const { return isTutorialLevel_; }
    virtual void setIsTutorialLevel(bool value) { isTutorialLevel_ = value; }
    virtual bool getIsGameOver() const { return isGameOver_; }
    virtual void setIsGameOver(bool value) { isGameOver_ = value; }
    virtual bool getIsDark() const { return isDark_; }
    virtual void setIsDark(bool value) { isDark_ = value; }
    virtual bool getIsLight() const { return isLight_; }
    virtual void setIsLight(bool value) { isLight_ = value; }
    virtual bool getIsBossDead() const { return isBossDead_; }
    virtual void setIsBossDead(bool value) { isBossDead_ = value; }
    int getCurrentWave() const override { return currentWave_; }
    virtual void setCurrentWave(int value) { currentWave_ = value; }
    virtual int getRealMonsterNumInView() const { return realMonsterNumInView_; }
    virtual void setRealMonsterNumInView(int value) { realMonsterNumInView_ = value; }
    virtual int getCurrentDiscolorHostage() const { return currentDiscolorHostage_; }
    virtual void setCurrentDiscolorHostage(int value) { currentDiscolorHostage_ = value; }
    virtual engine::Array* getMonstreArray() const { return monstreArray_.get(); }
    virtual void setMonstreArray(engine::Array* list) { setList(monstreArray_, list); }
    virtual engine::Array* getMonsterInViewArray() const { return monsterInViewArray_.get(); }
    virtual void setMonsterInViewArray(engine::Array* list) { setList(monsterInViewArray_, list); }
    virtual engine::Array* getPropsInViewArray() const { return propsInViewArray_.get(); }
    virtual void setPropsInViewArray(engine::Array* list) { setList(propsInViewArray_, list); }
    virtual engine::Array* getPropHaveSelectedArray() const { return propHaveSelectedArray_.get(); }
    virtual void setPropHaveSelectedArray(engine::Array* list) { setList(propHaveSelectedArray_, list); }
    virtual engine::Array* getDiscolorHostagesArray() const { return discolorHostagesArray_.get(); }
    virtual void setDiscolorHostagesArray(engine::Array* list) { setList(discolorHostagesArray_, list); }
    virtual engine::Array* getPrimaryHostageArray() const { return primaryHostageArray_.get(); }
    virtual void setPrimaryHostageArray(engine::Array* list) { setList(primaryHostageArray_, list); }
    virtual engine::Array* getNewColorMonsterArray() const { return newColorMonsterArray_.get(); }
    virtual void setNewColorMonsterArray(engine::Array* list) { setList(newColorMonsterArray_, list); }
    // The touches held, the made-up ones of gamepad keys included.
    virtual engine::Array* getSet() const { return set_.get(); }
    virtual void setSet(engine::Array* set) { setList(set_, set); }
    Level* getLevel() const override { return level_.get(); }
    virtual void setLevel(Level* level);
    virtual BarbetteSprite* getBarbetteSprite() const { return barbetteSprite_; }
    virtual void setBarbetteSprite(BarbetteSprite* sprite) { barbetteSprite_ = sprite; }
    virtual Plane* getPlane() const { return plane_.get(); }
    virtual void setPlane(Plane* plane);
    PlaneSprite* getPlaneSprite() const override { return planeSprite_.get(); }
    void setPlaneSprite(PlaneSprite* sprite) override;
    virtual DialogBoxPopupLayer* getDialogsBoxLayer() const { return dialogsBoxLayer_; }
    virtual void setDialogsBoxLayer(DialogBoxPopupLayer* layer) { dialogsBoxLayer_ = layer; }
    virtual engine::Array* getMonstersNotInViewArray() const { return monstersNotInViewArray_.get(); }
    virtual void setMonstersNotInViewArray(engine::Array* list) { setList(monstersNotInViewArray_, list); }
    virtual bool getIsShowingDiaOrPause() const { return isShowingDiaOrPause_; }
    void setIsShowingDiaOrPause(bool value) override { isShowingDiaOrPause_ = value; }

    // --- keys and touches ---------------------------------------------------------------------
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesMoved(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;
    void onTouchesCancelled(const engine::TouchList& touches) override;
    void gamepadKeyDown(int code) override;
    void gamepadKeyUp(int code) override;
    void resetColorButtonClickCallback(engine::Ref* sender) override;
    void selectColorCellByDirection(int direction) override;
    // Drops every held touch (made-up ones included); the turret may fire again.
    void resetSet();
    void refreshFireKeyColor(const std::string& letter);
    bool isTouchPointOnButton(const engine::Node* key, const std::vector<engine::Vec2>& points) const;
    // The held touch with that id, or null.
    engine::Touch* getById(int id) const;
    bool isSetHaveObj(const engine::Array* set, const engine::Ref* object) const;
    // The tutorial level's practice monster in that colour (the flag is not used).
    void createTutorialMonster(Color* color, bool flag);
    void createTutorialMonsterShowCallback(engine::Node* node);

    // --- firing, kills and score --------------------------------------------------------------
    // True when no monster in view has that colour.
    bool isFireMissed(const engine::Color3B& color) const;
    // Mode 0: a shot or the cover's blast; 1: the plane's lightning; any other: a crystal.
    void killMonster(MonsterSprite* monster, int mode);
    void addScore(MonsterSprite* monster, bool withoutComboBonus);
    void refreshGameProgress();
    bool isHaveDeadMonster() const;
    bool isHaveDeadHostage() const;
    // The monster the guides aim at: the first showcase monster, else the one in view nearest
    // the turret (the later one on equal distances); null when there is none.
    MonsterSprite* getNearlyMonster() const;

    // --- turret ---------------------------------------------------------------------------------
    void monsterAttackBarbette();
    void showBarbetteCoverExp();
    bool isBarbetteHaveProCover() const;
    void barbetteDeadShowEndCallback(engine::Node* node);
    void attactedByBoss(int kind);

    // --- waves ----------------------------------------------------------------------------------
    void showToturialPopupLayerEnd() override;
    void showColorDelock();
    void checkNewColorMonsterIsOverSchedule(float dt);
    void waveStart();
    void beginToCreateMonstersAndHostage() override;
    void createMonsterSpriteSchedule(float dt);
    void createBoss(float dt);
    void checkWaveOverSchedule(float dt);
    void checkGameOverOrNextWave() override;
    void showGameOverDialog();
    void pauseMonsterSchedule(float dt);
    void gamePause();
    void gameResume() override;
    // The distinct colours of the monsters in view, in list order (rebuilt by each call).
    const std::vector<engine::Color3B>& getMonsterInViewColorsArray();
    void showChoasGuide(int type);
    void hideChoasGuide();
    // The colour guide of the first levels, every frame.
    void showColorGuideSchedule(float dt);
    // Removes the story dialog popup and lets touches reach the field again.
    void cleanDialog() override;
    // The level again from its start, in place: the field emptied, the run's counters back to 0.
    void restart() override;
    // The platform's back key.
    void keyBackClicked() override;
    // Children remembered without a reference are forgotten when they go by any route.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // --- hostages and the boss ------------------------------------------------------------------
    void createDiscolorHostageSchedule(float dt);
    void checkMonsterCollideWidthPrimaryHostageSchedule(float dt);
    // The boss's stun by a plane skill lasts while the plane shows its skill.
    bool isPlaneShowingSkill() const;

    // --- props ----------------------------------------------------------------------------------
    // A prop drops where the monster died.
    void createProps(MonsterSprite* monster);
    // The host's prop keys: pick up the first prop on the field; use the picked-up prop.
    void selectProp() override;
    void useProp() override;
    // A touch that began at `point` (the layer's space) on the picked-up prop uses it, on a prop
    // of the field picks that one up; true when it did either.
    bool touchProps(const engine::Vec2& point);
    void pickUpProp(PropSprite* prop);
    void usePickedUpProp(PropSprite* prop);
    void showPropsEffect(Prop* prop);
    // The vines: every monster in view is bound.
    void showThorns();
    // True while an effect of that prop type runs.
    bool isPropsUsed(int type) const;
    void removedPropsType(int type);
    void showSnowStromSchedule(float dt);
    void propSnowEndSchedule(float dt);
    void propThornsEndSchedule(float dt);
    void showCrystalAttackRedMonsterSchedule(float dt);
    void showCrystalAttackGreenMonsterSchedule(float dt);
    void showCrystalAttackBlueMonsterSchedule(float dt);
    void propColorRedEndSchedule(float dt);
    void propColorGreenEndSchedule(float dt);
    void propColorBlueEndSchedule(float dt);
    // One crystal strike of that colour on a monster in view that has its channel.
    void showCrystalAttackByColor(const engine::Color3B& color);
    const std::vector<int>& getActivePropTypes() const { return activePropTypes_; }
    int getStormSoundId() const { return stormSoundId_; }

    // --- plane ----------------------------------------------------------------------------------
    // The host's plane key: a made-up touch on the plane.
    void touchPlane() override;
    void showPlaneWindSkill();
    void checkWindCllideWidthMonsterSccedule(float dt);
    // A monster the wind has blown back walks in again.
    void NodePos(engine::Node* node);
    void showPlaneSingleColorWorld();
    void changeMonstersColor2SingleColorSchedule(float dt);
    void stopchangeMonstersColor2SingleColorSchedule(float dt);
    // The scripted plane of level 6: it flies in, the next wave starts, and it sweeps at once.
    void createTempPlaneById(int id) override;
    void tempPlaneShowEndCallback(engine::Node* node);
    // The wind and the single-colour world stun a boss on the field; the sweep stuns it where
    // its tail (with the explosion's width `reach`) touches it.
    void stunBoss();
    void stunBossNear(const engine::Vec2& point, float reach);
    // The wind's picture while it is on the field.
    engine::Sprite* getWindSprite() const;
    engine::Sprite* getSingleColorWorldSprite() const { return singleColorWorld_.get(); }

    // Ends every prop effect and plane skill at once, as if each had run its course: no monster
    // stays bound or slowed, no loop keeps playing and no effect schedule stays. Restart and the
    // level's end call it; leaving the scene does too.
    void stopPropsAndPlaneSkills();

    // --- what other parts of the battle attach to ----------------------------------------------
    void killHostage(HostageSprite* hostage);
    void answerDiaOrShowPause() override;
    void buttonPauseClickCallBack(engine::Ref* sender);
    void backButtonClickCallback(engine::Ref* sender);
    void gameOver(engine::Node* node) override;

    // --- inspection -----------------------------------------------------------------------------
    int getChaosType() const { return chaosType_; }
    void setChaosType(int type) { chaosType_ = type; }
    bool getIsGameFailed() const { return isGameFailed_; }
    bool getIsPaused() const { return isPaused_; }
    bool getIsTutorialPopupShown() const { return isTutorialPopupShown_; }
    int getSpawnedMonsterCount() const { return spawnedMonsterCount_; }
    int getLevelComboMax() const { return levelComboMax_; }
    Barbette* getBarbette() const { return barbette_.get(); }
    const std::string& getBackgroundImage() const { return backgroundImage_; }
    engine::Array* getTutorialMonsters() const { return tutorialMonsters_.get(); }
    VirtualKeySprite* getKey(int tag) const;
    engine::Sprite* getFireKeyInside() const { return fireKeyInside_; }
    ComboSprite* getComboSprite() const { return comboSprite_; }
    MILabelAtlas* getScoreLabel() const { return scoreLabel_; }
    engine::ProgressTimer* getProgressTimer() const { return progressTimer_; }
    engine::Sprite* getMonsterIcon() const { return monsterIcon_; }
    engine::Sprite* getProgressBarBackground() const { return progressBarBackground_; }
    ColorManagerSprite* getPalette() const { return palette_; }
    // The colour guide overlay shown now (showcase, practice or the first levels' guide), or null.
    TutorialLayer* getColorGuide() const { return colorGuide_; }
    // The seven chaos guide arrows: left column single and double, diagonal single and double,
    // bottom single and double, modifier double.
    enum ChaosArrow { kArrowLeftSingle, kArrowLeftDouble, kArrowDiagonalSingle, kArrowDiagonalDouble,
                      kArrowBottomSingle, kArrowBottomDouble, kArrowModifierDouble, kChaosArrowCount };
    engine::Sprite* getChaosArrow(int index) const;
    // The key centres the arrows are laid out from: red, green, blue, light, dark.
    const std::array<engine::Vec2, 5>& getKeyCentres() const { return keyCentres_; }

private:
    static void setList(engine::RefPtr<engine::Array>& field, engine::Array* list);

    void declareResources();
    void buildField();
    void buildKeys(float keyHeight, bool nKeys);
    void buildHeadUpDisplay(float keyHeight);
    void createChaosArrows();

    // One touches-moved pass over `touches`.
    void touchesMoved(const engine::TouchList& touches);
    void touchesBegan(const engine::TouchList& touches);
    void touchesEnded(const engine::TouchList& touches);
    void releaseAllKeys();
    // A made-up touch for a gamepad key on `node`; false when one with that id is held.
    bool addMadeUpTouch(int id, const engine::Node* node);
    // The held touches as a list for the handlers (kept alive by `holder` while they run).
    const engine::TouchList& heldTouches();

    // The shot, step by step.
    void fire();
    void shootPracticeMonster(const engine::Color3B& color);
    void shootBoss(const engine::Color3B& color);
    void shootShowcaseMonsters(const engine::Color3B& color);
    void shootMonstersInView(const engine::Color3B& color);
    void shootHostages(const engine::Color3B& color);
    void killDeadMonstersInView(int mode);
    int levelPosition() const;
    // The wave's neutral hostage and the schedule of its colour-changing ones.
    void spawnHostages(Wave* wave);
    float hostageBoxHeight() const;
    // The level is won or lost, or the turret is down and its loss is on its way: no wave
    // ends and no pause opens any more.
    bool isLevelDecided() const { return isGameFailed_ || isGameOver_ || isTurretDown_; }
    // Every actor off the field (restart).
    void clearField();
    // The start of a battle, after the entry transition and on restart: the tutorial pictures
    // of a level never played, else the rest (the showcase or the first wave).
    void startBattle();
    void continueBattleStart();
    // Levels 0 to 5 run the colour guide.
    void startColorGuide();
    static constexpr int kLastColorGuideLevel = 5;

    // --- hand-overs to the battle's screens ------------------------------------------------------
    // The pages of tutorial pictures of this level on its first play (0: none).
    int tutorialPicturePages() const;
    // True when the tutorial pictures opened; they call showToturialPopupLayerEnd when closed.
    bool openTutorialPictures();
    // Opens the story dialog for `lines`; false (nothing opened) for no lines.
    bool openDialog(engine::Array* lines, bool atBegin, bool gameFailed);
    // The colour guide overlay aimed at the first showcase monster.
    void aimShowcaseGuide();
    // A new colour guide overlay in place of the one shown.
    void showColorGuide(const engine::Color3B& aim, int zOffset);
    void removeColorGuide(bool resetKeys);
    // Stores nothing; switches to the game-over screen.
    void openGameOverScreen();
    float barbetteBottom() const;
    float monsterBoxHeight() const;

    // Props and the plane.
    void declarePropAndPlaneResources();
    void createPlaneSprite();
    bool touchPlaneAt(const engine::Vec2& point);
    // Starts, or restarts from now, the end of the effect of `type` after `duration`.
    void schedulePropEnd(int type, float duration);
    void endCrystal(int type);
    // The falling crystal column of a strike on a monster or hostage.
    void dropCrystalColumn(const engine::Node* target);
    void endSingleColorWorld();
    // Ends the wind's skill; `removeWind` also takes its picture off the field at once.
    void endWind(bool removeWind);
    // A restart brings the player's own plane back (after level 6's scripted one) and lights its
    // propeller or jet flame again.
    void restorePlaneForRestart();

    engine::RefPtr<Level> level_;
    engine::RefPtr<Barbette> barbette_;
    engine::RefPtr<Plane> plane_;
    bool isTutorialLevel_ = false;
    int currentWave_ = 0;
    engine::RefPtr<engine::Array> monstreArray_;
    int spawnedMonsterCount_ = 0;
    int realMonsterNumInView_ = 0;
    engine::RefPtr<engine::Array> monstersNotInViewArray_;
    engine::RefPtr<engine::Array> monsterInViewArray_;
    std::vector<engine::Color3B> monsterInViewColors_;
    engine::RefPtr<engine::Array> newColorMonsterArray_;
    engine::RefPtr<engine::Array> tutorialMonsters_;
    engine::RefPtr<engine::Array> primaryHostageArray_;
    engine::RefPtr<engine::Array> discolorHostagesArray_;
    int currentDiscolorHostage_ = 0;
    engine::RefPtr<engine::Array> propsInViewArray_;
    engine::RefPtr<engine::Array> propHaveSelectedArray_;
    std::vector<int> activePropTypes_;
    engine::RefPtr<engine::Array> set_;
    bool isDark_ = false;
    bool isLight_ = false;
    int chaosType_ = 0;
    bool isBossDead_ = true;
    bool isGameFailed_ = false;
    bool isTurretDown_ = false;
    bool isGameOver_ = false;
    int cellIndex_ = 0;
    bool isShowingDiaOrPause_ = false;
    bool isPaused_ = false;
    // The entry transition has finished: before it nothing runs that a pause could hold.
    bool hasEntered_ = false;
    bool isTutorialPopupShown_ = false;
    int levelComboMax_ = 0;
    int stormSoundId_ = -1;
    DialogBoxPopupLayer* dialogsBoxLayer_ = nullptr;
    std::string backgroundImage_;

    // Children of the layer (the scene graph owns them).
    BarbetteSprite* barbetteSprite_ = nullptr;
    // Held, so that a caller that takes the plane off the field leaves no dangling pointer.
    engine::RefPtr<PlaneSprite> planeSprite_;
    VirtualKeySprite* redKey_ = nullptr;
    VirtualKeySprite* greenKey_ = nullptr;
    VirtualKeySprite* blueKey_ = nullptr;
    VirtualKeySprite* lightKey_ = nullptr;
    VirtualKeySprite* darkKey_ = nullptr;
    VirtualKeySprite* resetKey_ = nullptr;
    engine::Sprite* fireKeyBackground_ = nullptr;
    engine::Sprite* fireKeyInside_ = nullptr;
    ComboSprite* comboSprite_ = nullptr;
    MILabelAtlas* scoreLabel_ = nullptr;
    engine::ProgressTimer* progressTimer_ = nullptr;
    engine::Sprite* progressBarBackground_ = nullptr;
    engine::Sprite* monsterIcon_ = nullptr;
    ColorManagerSprite* palette_ = nullptr;
    TutorialLayer* colorGuide_ = nullptr;
    std::array<engine::Sprite*, kChaosArrowCount> chaosArrows_{};
    std::array<engine::Vec2, 5> keyCentres_{};
    // While the wind and the single-colour world run.
    engine::RefPtr<engine::Sprite> windSprite_;
    engine::RefPtr<engine::Sprite> singleColorWorld_;

    // Reused by every input event.
    std::vector<engine::Vec2> touchPoints_;
    std::vector<MonsterSprite*> crystalCandidates_;
    std::vector<HostageSprite*> crystalHostages_;
    engine::TouchList heldTouches_;
};
