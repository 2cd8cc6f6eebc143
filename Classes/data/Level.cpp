/*
 * Builds the level table and attaches story dialogs to levels and waves. A level's init reads its
 * attributes, then its waves, then picks its own lines out of the dialog table, handing the
 * in-game ones on to the waves. Once the records are in, parseData copies each level's state from
 * the profile. Profile and dialogs must therefore be loaded first; later queries about unlocking
 * and failure dialogs read the profile's states afresh.
 */
#include "data/Level.h"

#include <tinyxml.h>

#include "data/Dialog.h"
#include "data/Profile.h"
#include "data/RecordList.h"
#include "data/TableFile.h"
#include "data/Wave.h"
#include "data/XmlAttributes.h"
#include "engine/base/Log.h"

int Level::s_version = 0;
engine::Array* Level::s_pLevelArray = nullptr;

namespace {

int profileLevelState(int id)
{
    // The range check protects the profile's fixed array when the table holds more levels than
    // kLevelCount; such ids read as state 0.
    return id >= 0 && id < Profile::kLevelCount ? Profile::s_levelsState[id] : 0;
}

}  // namespace

bool Level::initStatic(bool force)
{
    return tablefile::load(XML_FILE_NAME, true, force, s_version, &Level::parseData);
}

bool Level::initFromData(const std::string& data, bool force)
{
    return tablefile::loadFromData(data, XML_FILE_NAME, true, force, s_version, &Level::parseData);
}

bool Level::parseData(TiXmlElement* root)
{
    finalizeStatic();
    s_pLevelArray = recordlist::createOwned();
    const bool complete = root && recordlist::append<Level>(root, "level", s_pLevelArray);
    // The levels read so far stay playable, so they get their states even from a table cut short.
    const int count = static_cast<int>(s_pLevelArray->count());
    // The list position serves as the level id here, so the table's order must match the ids.
    for (int i = 0; i < count; ++i) getLevelById(i)->setState(profileLevelState(i));
    const Profile* profile = Profile::sharedProfile();
    // Without a profile only the first level is marked. The loop below also stops at count, since
    // the profile may have unlocked more levels than were read.
    const int unlocked = profile ? profile->getDeblockingLevelsNum() : 1;
    for (int i = 0; i < unlocked && i < count; ++i) getLevelById(i)->setIsDeblocking(true);
    return complete;
}

void Level::finalizeStatic()
{
    recordlist::release(s_pLevelArray);
}

Level* Level::getLevelById(int id)
{
    return recordlist::at<Level>(s_pLevelArray, id);
}

bool Level::init(TiXmlElement* element)
{
    xmlattr::Reader in(element);
    if (!(in.readInt("id", id_) && in.readText("name", name_) &&
          in.readText("description", description_) && in.readFileName("level_logo", logoImage_) &&
          in.readInt("deblocking_color_num", deblockingColorNum_))) {
        s_version = 0;
        return false;
    }
    // A colour count out of range is corrected rather than rejected, so the level still loads: -3
    // becomes 0, and anything above kColorCount becomes kColorCount.
    if (deblockingColorNum_ < 0 || deblockingColorNum_ > Profile::kColorCount) {
        const int clamped = deblockingColorNum_ < 0 ? 0 : Profile::kColorCount;
        engine::log("level %d: deblocking_color_num %d is outside 0..%d; read as %d", id_, deblockingColorNum_,
                    Profile::kColorCount, clamped);
        deblockingColorNum_ = clamped;
    }
    if (!(in.readFloat("prop_drop_pro", propsDropPro_) && in.readFloat("prop_1", propOnePro_) &&
          in.readFloat("prop_2", propTwoPro_) && in.readFloat("prop_3", propThreePro_) &&
          in.readFloat("prop_4", propFourPro_) && in.readFloat("prop_5", propFivePro_))) {
        return false;
    }
    // Emptied first so that a second init doesn't add its waves behind the earlier ones.
    wavesArray_->removeAllObjects();
    if (!recordlist::append<Wave>(element, "wave", wavesArray_.get())) return false;
    // Must follow the waves, because the dialogs are handed to them by index.
    distributeDialogs();
    return true;
}

// Sorts in two passes: first this level's dialogs go into six lists, then the three in-game lists
// are passed on to the waves. A type 0 line with boss state 1 lands in the boss-dead list and from
// there in its wave under kBossDead; a type 1 line with level state 2 stays in the level's list
// for failing a level already won.
void Level::distributeDialogs()
{
    if (!Dialog::s_pDialogsArray) return;
    for (engine::Ref* object : *Dialog::s_pDialogsArray) {
        auto* dialog = static_cast<Dialog*>(object);
        if (dialog->getLevel() != id_) continue;
        switch (dialog->getType()) {
            case 0:
                switch (dialog->getBossState()) {
                    case 0: dialogsGameRunningBossAliveArray_->addObject(dialog); break;
                    case 1: dialogsGameRunningBossDeadArray_->addObject(dialog); break;
                    // -1 is also the default of a dialog's boss state, so a line without one
                    // counts as belonging to a wave with no boss.
                    case -1: dialogsGameRunningNoneBossArray_->addObject(dialog); break;
                    default: break;
                }
                break;
            case 1:
                switch (dialog->getLevelState()) {
                    case 0: dailogsFirstEnterGameFailedArray_->addObject(dialog); break;
                    case 1: dailogsHaveNotWinGameFailedArray_->addObject(dialog); break;
                    case 2: dailogsWinedGameFailedArray_->addObject(dialog); break;
                    default: break;
                }
                break;
            default:
                engine::log("The dialog's Type was wrong,the type is %d-----ID is%d!", dialog->getType(),
                            dialog->getId());
                break;
        }
    }
    passDialogsToWaves(dialogsGameRunningNoneBossArray_.get(), Wave::kBossNone);
    passDialogsToWaves(dialogsGameRunningBossDeadArray_.get(), Wave::kBossDead);
    passDialogsToWaves(dialogsGameRunningBossAliveArray_.get(), Wave::kBossAlive);
}

// Checks level state, position and wave before calling addDialog. A dialog that fails a check is
// logged and skipped, and the rest still get through; it also stays in the level's own list.
void Level::passDialogsToWaves(engine::Array* dialogs, int bossCondition)
{
    for (engine::Ref* object : *dialogs) {
        auto* dialog = static_cast<Dialog*>(object);
        const int levelState = dialog->getLevelState();
        if (levelState < 0 || levelState >= Wave::kLevelStates) {
            engine::log("dialog's level state is error!!Id:%d", dialog->getId());
            continue;
        }
        const int position = dialog->getWavePos();
        if (position != Wave::kBeforeWave && position != Wave::kAfterWave) {
            engine::log("dialog's type is error!!Id:%d", dialog->getId());
            continue;
        }
        Wave* wave = getWave(dialog->getWave());
        if (!wave) {
            engine::log("dialog's wave %d is not a wave of level %d!!Id:%d", dialog->getWave(), id_, dialog->getId());
            continue;
        }
        wave->addDialog(bossCondition, levelState, position, dialog);
    }
}

// Worked out from the profile on each call: level 3 is open once level 2 has state 2. Level 0 is
// always open, and a negative id never is.
bool Level::getIsDeblocking() const
{
    if (id_ == 0) return true;
    return id_ > 0 && profileLevelState(id_ - 1) == 2;
}

// Uses the same state codes, 0 to 2, by which distributeDialogs filled the lists. The level keeps
// ownership of the returned list, and any other state gives null, which callers must expect.
engine::Array* Level::getGameFailedDialogArray() const
{
    switch (profileLevelState(id_)) {
        case 0: return dailogsFirstEnterGameFailedArray_.get();
        case 1: return dailogsHaveNotWinGameFailedArray_.get();
        case 2: return dailogsWinedGameFailedArray_.get();
        default: return nullptr;
    }
}

int Level::getMonsterNum() const
{
    // Summed in 64 bits so that large waves can't overflow: two waves of 2,000,000,000 give
    // INT32_MAX. A negative sum gives 0.
    long long total = 0;
    for (engine::Ref* object : *wavesArray_) total += static_cast<Wave*>(object)->getMonsterNum();
    return total > INT32_MAX ? INT32_MAX : total < 0 ? 0 : static_cast<int>(total);
}

Wave* Level::getWave(int index) const
{
    // The index is the wave's position in this level's list, which is how a dialog's wave number
    // is read too.
    return recordlist::at<Wave>(wavesArray_.get(), index);
}
