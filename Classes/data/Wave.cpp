/*
 * Holds the data of one wave: init copies the element's attributes into the fields, and the
 * monster list is built later from the ten counts. Each call of getMonsterArray empties the same
 * array and fills it with new, shuffled monsters, so the contents of an earlier result do not
 * survive the next call. The story lines lie in a table of arrays indexed by boss condition, level
 * state and position. The before-wave and after-wave getters take the first two indexes from the
 * static states in Profile, so their answer can change between calls on an unchanged wave.
 */
#include "data/Wave.h"

#include <tinyxml.h>

#include "data/Dialog.h"
#include "data/Monster.h"
#include "data/Profile.h"
#include "data/XmlAttributes.h"
#include "engine/base/Log.h"
#include "mi/util/Random.h"

namespace {

// Guards the indexes of dialogs_: boss condition 0 to 2, level state 0 to 2, position 0 or 1. Both
// the getter and the setter ask it before they index the table.
bool validSlot(int bossCondition, int levelState, int position)
{
    return bossCondition >= 0 && bossCondition < Wave::kBossConditions && levelState >= 0 &&
           levelState < Wave::kLevelStates && position >= 0 && position < Wave::kPositions;
}

}  // namespace

Wave::Wave() : monsterArray_(engine::Array::create())
{
    // Every slot starts with an empty array, so addDialog can append without creating one.
    // setDialogArray keeps this rule by putting a new array in place of a null one.
    for (auto& byLevel : dialogs_)
        for (auto& byPosition : byLevel)
            for (auto& list : byPosition) list.reset(engine::Array::create());
}

bool Wave::init(TiXmlElement* element)
{
    xmlattr::Reader in(element);
    // The chain stops at the first missing attribute and returns false, leaving the later fields
    // as they were. Keep the order equal to that of the file, since the reader is quickest when
    // each name follows the previous one.
    return in.readInt("id", id_) && in.readInt("level_id", levelId_) &&
           in.readInt("monster_num", monsterNum_) && in.readFloat("monster_speed", monsterSpeed_) &&
           in.readFloat("monster_speed_var", monsterSpeedVar_) &&
           in.readFloat("monster_create_space", monsterSpace_) &&
           in.readInt("monster_num_type_single", monsterNumTypeS_) &&
           in.readInt("monster_num_type_double_single", monsterNumTypeDS_) &&
           in.readInt("monster_num_type_double_double", monsterNumTypeDD_) &&
           in.readInt("monster_num_type_three_single", monsterNumTypeTS_) &&
           in.readInt("monster_num_type_three_double", monsterNumTypeTD_) &&
           in.readInt("bigger_monster_num_type_single", biggerMonsterNumTypeS_) &&
           in.readInt("bigger_monster_num_type_double_single", biggerMonsterNumTypeDS_) &&
           in.readInt("bigger_monster_num_type_double_double", biggerMonsterNumTypeDD_) &&
           in.readInt("bigger_monster_num_type_three_single", biggerMonsterNumTypeTS_) &&
           in.readInt("bigger_monster_num_type_three_double", biggerMonsterNumTypeTD_) &&
           in.readFloat("hostage_speed", hostageSpeed_) &&
           in.readFloat("hostage_speed_var", hostageSpeedVar_) &&
           in.readFloat("hostage_create_space", hostageCreateDuationTime_) &&
           in.readInt("primary_hostage_num", pirmaryHostageNum_) &&
           in.readInt("discolor_hostage_num", discolorHostageNum_) && in.readInt("boss_id", bossId_) &&
           in.readFloat("boss_speed", bossSpeed_) && in.readFloat("boss_create_time", bossCreateTime_) &&
           in.readInt("choas_type", choasType_) && in.readFloat("choas_duation_time", choasDuationTime_);
}

engine::Array* Wave::getMonsterArray()
{
    createMonsterData();
    return monsterArray_.get();
}

void Wave::createMonsterData()
{
    // Emptied first so that repeated calls do not add up.
    monsterArray_->removeAllObjects();
    // A negative count in the file asks for no monsters of that kind.
    auto count = [](int value) { return value > 0 ? value : 0; };
    const struct {
        int type, normal, bigger;
    } counts[] = {
        {11, count(monsterNumTypeS_), count(biggerMonsterNumTypeS_)},
        {21, count(monsterNumTypeDS_), count(biggerMonsterNumTypeDS_)},
        {22, count(monsterNumTypeDD_), count(biggerMonsterNumTypeDD_)},
        {31, count(monsterNumTypeTS_), count(biggerMonsterNumTypeTS_)},
        {32, count(monsterNumTypeTD_), count(biggerMonsterNumTypeTD_)},
    };
    // Ten int counts can exceed the int range together, so the sum is 64-bit, and each `normal` is
    // widened before `bigger` is added.
    long long total = 0;
    for (const auto& c : counts) total += static_cast<long long>(c.normal) + c.bigger;
    // Checked before anything is created. A refused wave continues as an empty one, so monsterNum_
    // becomes 0 and the second message is logged too. Passing this test also means the int sums
    // below cannot overflow.
    if (total > kMaxMonsters) {
        engine::log("wave %d of level %d asks for %lld monsters, more than %d: none are built", id_, levelId_, total,
                    kMaxMonsters);
        total = 0;
    }
    monsterNum_ = static_cast<int>(total);
    if (total == 0) {
        engine::log("Monster Num Is Wrong!");
        return;
    }
    // The second argument includes the bigger monsters: 5 normal and 2 bigger are passed as 7 and
    // 2, which gives 5 monsters made with 0 and 2 made with 1.
    for (const auto& c : counts) createMonsterDataByType(c.type, c.normal + c.bigger, c.bigger);
    Random::shuffleArray(monsterArray_.get());
}

void Wave::createMonsterDataByType(int colorType, int total, int bigger)
{
    if (total <= 0) return;
    for (int i = 0; i < total - bigger; ++i) monsterArray_->addObject(engine::makeRef<Monster>(colorType, 0).get());
    for (int i = 0; i < bigger; ++i) monsterArray_->addObject(engine::makeRef<Monster>(colorType, 1).get());
}

// Turns the profile's current states into table indexes. With bossId_ 1, boss state 1, level state
// 2 and kAfterWave, the result is dialogs_[2][2][1].
engine::Array* Wave::dialogsForPosition(int position) const
{
    int bossCondition = kBossNone;
    if (bossId_ != -1) {
        if (bossId_ < 0 || bossId_ >= Profile::kBossCount) return nullptr;
        switch (Profile::s_bossState[bossId_]) {
            case 0: bossCondition = kBossAlive; break;
            case 1: bossCondition = kBossDead; break;
            default: return nullptr;
        }
    }
    if (levelId_ < 0 || levelId_ >= Profile::kLevelCount) return nullptr;
    // The level state is not checked here; getDialogArray returns null when it lies outside 0 to
    // 2.
    return getDialogArray(bossCondition, Profile::s_levelsState[levelId_], position);
}

engine::Array* Wave::getBeforeWaveDialogsArray() const
{
    return dialogsForPosition(kBeforeWave);
}

engine::Array* Wave::getWaveEndDialogsArray() const
{
    return dialogsForPosition(kAfterWave);
}

engine::Array* Wave::getDialogArray(int bossCondition, int levelState, int position) const
{
    if (!validSlot(bossCondition, levelState, position)) return nullptr;
    return dialogs_[bossCondition][levelState][position].get();
}

void Wave::setDialogArray(int bossCondition, int levelState, int position, engine::Array* list)
{
    if (!validSlot(bossCondition, levelState, position)) return;
    dialogs_[bossCondition][levelState][position].reset(list ? list : engine::Array::create());
}

bool Wave::addDialog(int bossCondition, int levelState, int position, Dialog* dialog)
{
    engine::Array* list = getDialogArray(bossCondition, levelState, position);
    if (!list) return false;
    list->addObject(dialog);
    return true;
}
