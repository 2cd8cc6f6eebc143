#pragma once

#include <atomic>
#include <string>

#include "data/DataProperty.h"
#include "data/MaskedInt.h"
#include "engine/base/Ref.h"

// The player's persistent state and the few run values the bridge and the battle share. One
// instance per process (`sharedProfile`), created while the game data loads. Values persist
// through the encoded settings (Utils); money and run counters are held masked in memory.
class Profile : public engine::Ref {
public:
    static constexpr int kLevelCount = 45;
    static constexpr int kPlaneCount = 3;
    static constexpr int kBossCount = 3;
    static constexpr int kColorCount = 20;
    static constexpr int kBookCount = 4;
    static constexpr int kMaxBarbetteLevel = 4;
    static constexpr int kMaxPlaneEnergy = 9;
    static constexpr int kPlaneExPerEnergy = 150;
    static constexpr int kDefaultLoginType = 7;
    static constexpr int kDefaultBossLife = 5;
    static constexpr int kMaxBossLife = 7;
    // The game-over screen's offer raises a plane past the hangar's last level; a stored level
    // up to this bound is kept. Beyond it the value is taken for a damaged one (a plane's prices
    // grow with its level, and this keeps them far from overflowing).
    static constexpr int kMaxStoredPlaneLevel = 1000000;
    // Money beyond this is taken for a damaged value: it keeps every sum far from overflowing.
    static constexpr int kMaxMoney = 999999999;

    // Per-item lists, indexed by level, plane, boss, colour id or book index (book k at k - 1).
    static int s_levelsState[kLevelCount];  // 0 never played, 1 played not won, 2 won
    static int s_levelScore[kLevelCount];
    static int s_levelCombo[kLevelCount];
    static int s_planeLevel[kPlaneCount];  // 0 = not owned
    static int s_planeEnergy[kPlaneCount];
    static int s_planeEx[kPlaneCount];
    static int s_bossState[kBossCount];  // 0 not beaten, 1 beaten
    static int s_bossLife[kBossCount];
    static int s_toturialColorState[kColorCount];
    static int s_bookState[kBookCount];

    // Creates the profile with the defaults, loads it and installs it as the shared one.
    static bool initStatic();
    static void finalizeStatic();
    static Profile* sharedProfile();

    // Reads the save-file marker; on the first run writes it and returns false.
    bool isHaveSaveFile();
    void load();
    // Writes every stored key (one flush each); false when any write did not reach the disk.
    bool save();

    int getTrueGold() const { return gold_.get(); }
    void addGold(int amount) { gold_.add(amount); }
    int getTrueDiamond() const { return diamond_.get(); }
    void addDiamond(int amount) { diamond_.add(amount); }
    int getCurrentBarbetteLevle() const { return barbetteLevel_.get(); }
    void barbetteLevelUp();
    int getTrueCurrentSocre() const { return currentScore_.get(); }
    void addCurrentScore(int amount) { currentScore_.add(amount); }
    void resetCurrentScore() { currentScore_.set(0); }
    int getTrueCurrentCombo() const { return currentCombo_.get(); }
    void addCurrentCombo(int amount) { currentCombo_.add(amount); }
    void resetCurrentCombo() { currentCombo_.set(0); }
    int getTrueCurrentKilledMonster() const { return currentKilledMonster_.get(); }
    void addCurrentKilledMonster() { currentKilledMonster_.add(1); }
    void resetCurrentKillMonster() { currentKilledMonster_.set(0); }
    // Stored and read back; no rule of the game changes them.
    int getHighScore() const { return highScore_.get(); }
    void setHighScore(int value) { highScore_.set(value); }
    int getComboMax() const { return comboMax_.get(); }
    void setComboMax(int value) { comboMax_.set(value); }
    int getKillTotalsNum() const { return killTotalsNum_.get(); }
    void setKillTotalsNum(int value) { killTotalsNum_.set(value); }

    void deblockingColor()
    {
        if (deblockingColorNum_ < kColorCount) ++deblockingColorNum_;
    }
    // Current score, combo, combo maximum and killed count back to 0 (a level starts).
    void resetNewLevelData();
    bool isHavePlaneById(int id) const;
    bool isLevelDeblockingById(int id) const;
    // One experience point for the equipped plane; 150 points make one energy point (saved).
    void addPlaneEx();
    // Boss progression after the level `levelId` has been won.
    void gameWin(int levelId);
    // The battle's progress rules; the caller saves afterwards. A won level gets state 2 and
    // unlocks the next one (there is none after level 44); a lost one that was never played
    // becomes played; the best score and combo of a level only ever rise.
    void markLevelWon(int levelId);
    void markLevelPlayed(int levelId);
    void recordLevelBest(int levelId, int score, int combo);
    // The game-over screen's purchase reminders.
    bool isRemindBuyBarbette() const;
    bool isRemindBuyPlane() const;
    bool isRemindUpgardePlane() const;
    // The plane the game-over screen offers for a number of unlocked levels (-1: none).
    static int planeOfferedForUnlockedLevels(int unlockedLevels);

    // Called from the host's threads; read on the game thread.
    int getGamepadDownCode() const { return gamepadDownCode_.load(); }
    void setGamepadDownCode(int code) { gamepadDownCode_.store(code); }
    int getLearningClorIndex() const { return learningClorIndex_.load(); }
    void setLearningClorIndex(int index) { learningClorIndex_.store(index); }
    bool getIsReadyShowKeyGuide() const { return isReadyShowKeyGuide_.load(); }
    void setIsReadyShowKeyGuide(bool ready) { isReadyShowKeyGuide_.store(ready); }

    // List texts: values in index order, decimal, separated by single commas ("1,0,0").
    static std::string listText(const int* values, int count);
    // Piece i of the comma-split text goes to entry i (a piece that is no number reads as 0);
    // extra pieces are ignored and entries without a piece keep their values.
    static void parseListText(const std::string& text, int* values, int count);

    Profile();

    DATA_PROPERTY(bool, isFirstEnter_, IsFirstEnter) = true;
    DATA_PROPERTY(bool, soundMute_, SoundMute) = false;
    DATA_PROPERTY(bool, musicMute_, MusicMute) = false;
    DATA_PROPERTY(bool, isLeftHander_, IsLeftHander) = false;
    DATA_PROPERTY(int, deblockingColorNum_, DeblockingColorNum) = 0;
    DATA_PROPERTY(int, deblockingLevelsNum_, DeblockingLevelsNum) = 1;
    DATA_PROPERTY(int, currentComboMax_, CurrentComboMax) = 0;
    DATA_PROPERTY(int, currentEquipedPlane_, CurrentEquipedPlane) = -1;
    DATA_PROPERTY(int, loginType_, LoginType) = kDefaultLoginType;

private:
    static void resetStaticLists();
    static bool writeList(const char* key, const int* values, int count);

    MaskedInt gold_;
    MaskedInt diamond_;
    MaskedInt barbetteLevel_;
    MaskedInt currentScore_;
    MaskedInt currentCombo_;
    MaskedInt currentKilledMonster_;
    MaskedInt highScore_;
    MaskedInt comboMax_;
    MaskedInt killTotalsNum_;
    std::atomic<int> gamepadDownCode_{0};
    std::atomic<int> learningClorIndex_{-1};
    std::atomic<bool> isReadyShowKeyGuide_{false};
};
