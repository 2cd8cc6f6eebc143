#pragma once

#include "data/DataProperty.h"
#include "engine/base/Ref.h"

class Dialog;
class TiXmlElement;

// One wave of a level: how many monsters of each colour type come and how fast, hostages, the
// boss and the chaos mode, plus the story lines sorted by boss condition, level state and
// position (before the monsters come / after the wave has ended).
class Wave : public engine::Ref {
public:
    // Boss condition of a dialog list: no boss (boss state -1), boss alive (0), beaten before (1).
    enum BossCondition { kBossNone = 0, kBossAlive = 1, kBossDead = 2 };
    enum Position { kBeforeWave = 0, kAfterWave = 1 };
    static constexpr int kBossConditions = 3;
    static constexpr int kLevelStates = 3;
    static constexpr int kPositions = 2;
    // More monsters than this in one wave is a broken table, not a level.
    static constexpr int kMaxMonsters = 10000;

    Wave();
    virtual bool init(TiXmlElement* element);

    // Builds the monster list afresh (shuffled) and returns it; the wave keeps owning it.
    engine::Array* getMonsterArray();
    void createMonsterData();
    void createMonsterDataByType(int colorType, int total, int bigger);

    // The lines for the moment, by the profile's boss and level states; null when a state is
    // outside the known values.
    engine::Array* getBeforeWaveDialogsArray() const;
    engine::Array* getWaveEndDialogsArray() const;

    engine::Array* getDialogArray(int bossCondition, int levelState, int position) const;
    void setDialogArray(int bossCondition, int levelState, int position, engine::Array* list);
    // Appends a dialog to one of the 18 lists; false when a slot index is out of range.
    bool addDialog(int bossCondition, int levelState, int position, Dialog* dialog);

#define WAVE_DIALOG_LIST(BossName, LevelName, PosName, boss, level, pos)                               \
    engine::Array* get##BossName##_##LevelName##_##PosName##_DiaArray() const                          \
    {                                                                                                  \
        return getDialogArray(boss, level, pos);                                                       \
    }                                                                                                  \
    void set##BossName##_##LevelName##_##PosName##_DiaArray(engine::Array* list)                       \
    {                                                                                                  \
        setDialogArray(boss, level, pos, list);                                                        \
    }
    WAVE_DIALOG_LIST(BossN, LevelUn, PosB, kBossNone, 0, kBeforeWave)
    WAVE_DIALOG_LIST(BossN, LevelPg, PosB, kBossNone, 1, kBeforeWave)
    WAVE_DIALOG_LIST(BossN, LevelPd, PosB, kBossNone, 2, kBeforeWave)
    WAVE_DIALOG_LIST(BossN, LevelUn, PosE, kBossNone, 0, kAfterWave)
    WAVE_DIALOG_LIST(BossN, LevelPg, PosE, kBossNone, 1, kAfterWave)
    WAVE_DIALOG_LIST(BossN, LevelPd, PosE, kBossNone, 2, kAfterWave)
    WAVE_DIALOG_LIST(BossA, LevelUn, PosB, kBossAlive, 0, kBeforeWave)
    WAVE_DIALOG_LIST(BossA, LevelPg, PosB, kBossAlive, 1, kBeforeWave)
    WAVE_DIALOG_LIST(BossA, LevelPd, PosB, kBossAlive, 2, kBeforeWave)
    WAVE_DIALOG_LIST(BossA, LevelUn, PosE, kBossAlive, 0, kAfterWave)
    WAVE_DIALOG_LIST(BossA, LevelPg, PosE, kBossAlive, 1, kAfterWave)
    WAVE_DIALOG_LIST(BossA, LevelPd, PosE, kBossAlive, 2, kAfterWave)
    WAVE_DIALOG_LIST(BossD, LevelUn, PosB, kBossDead, 0, kBeforeWave)
    WAVE_DIALOG_LIST(BossD, LevelPg, PosB, kBossDead, 1, kBeforeWave)
    WAVE_DIALOG_LIST(BossD, LevelPd, PosB, kBossDead, 2, kBeforeWave)
    WAVE_DIALOG_LIST(BossD, LevelUn, PosE, kBossDead, 0, kAfterWave)
    WAVE_DIALOG_LIST(BossD, LevelPg, PosE, kBossDead, 1, kAfterWave)
    WAVE_DIALOG_LIST(BossD, LevelPd, PosE, kBossDead, 2, kAfterWave)
#undef WAVE_DIALOG_LIST

    DATA_PROPERTY(int, id_, Id) = 0;
    DATA_PROPERTY(int, levelId_, LevelId) = -1;
    // Replaced by the sum of the ten counts whenever the monster list is built.
    DATA_PROPERTY(int, monsterNum_, MonsterNum) = 0;
    // 0 none; 1 light and dark swapped; 2 a two-colour swap; 3 a three-colour rotation; 4 both.
    DATA_PROPERTY(int, choasType_, ChoasType) = 0;
    DATA_PROPERTY(float, monsterSpeed_, MonsterSpeed) = 0.f;
    DATA_PROPERTY(float, monsterSpeedVar_, MonsterSpeedVar) = 0.f;
    DATA_PROPERTY(float, monsterSpace_, MonsterSpace) = 0.f;
    DATA_PROPERTY(float, choasDuationTime_, ChoasDuationTime) = 0.f;
    // Normal monsters of colour types 11, 21, 22, 31, 32.
    DATA_PROPERTY(int, monsterNumTypeS_, MonsterNumTypeS) = 0;
    DATA_PROPERTY(int, monsterNumTypeDS_, MonsterNumTypeDS) = 0;
    DATA_PROPERTY(int, monsterNumTypeDD_, MonsterNumTypeDD) = 0;
    DATA_PROPERTY(int, monsterNumTypeTS_, MonsterNumTypeTS) = 0;
    DATA_PROPERTY(int, monsterNumTypeTD_, MonsterNumTypeTD) = 0;
    // Bigger monsters of the same types.
    DATA_PROPERTY(int, biggerMonsterNumTypeS_, BiggerMonsterNumTypeS) = 0;
    DATA_PROPERTY(int, biggerMonsterNumTypeDS_, BiggerMonsterNumTypeDS) = 0;
    DATA_PROPERTY(int, biggerMonsterNumTypeDD_, BiggerMonsterNumTypeDD) = 0;
    DATA_PROPERTY(int, biggerMonsterNumTypeTS_, BiggerMonsterNumTypeTS) = 0;
    DATA_PROPERTY(int, biggerMonsterNumTypeTD_, BiggerMonsterNumTypeTD) = 0;
    DATA_PROPERTY(float, hostageSpeed_, HostageSpeed) = 0.f;
    DATA_PROPERTY(float, hostageSpeedVar_, HostageSpeedVar) = 0.f;
    DATA_PROPERTY(float, hostageCreateDuationTime_, HostageCreateDuationTime) = 0.f;
    DATA_PROPERTY(int, pirmaryHostageNum_, PirmaryHostageNum) = 0;
    DATA_PROPERTY(int, discolorHostageNum_, DiscolorHostageNum) = 0;
    // -1 no boss, else boss 0, 1 or 2.
    DATA_PROPERTY(int, bossId_, BossId) = -1;
    DATA_PROPERTY(float, bossSpeed_, BossSpeed) = 0.f;
    DATA_PROPERTY(float, bossCreateTime_, BossCreateTime) = 0.f;

private:
    engine::Array* dialogsForPosition(int position) const;

    engine::RefPtr<engine::Array> monsterArray_;
    engine::RefPtr<engine::Array> dialogs_[kBossConditions][kLevelStates][kPositions];
};
