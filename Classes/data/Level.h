#pragma once

#include <string>

#include "data/DataProperty.h"
#include "engine/base/Ref.h"

class TiXmlElement;
class Wave;

// One level of "level.xml" (id = position = index of the profile's level lists) with its waves
// and its story lines. Loading a level sorts the dialog table's lines of that level into its
// failed-game lists and into its waves, so the dialog table must be loaded first.
class Level : public engine::Ref {
public:
    static constexpr const char* XML_FILE_NAME = "level.xml";
    static int s_version;
    static engine::Array* s_pLevelArray;

    static bool initStatic(bool force);
    static bool initFromData(const std::string& data, bool force);
    static bool parseData(TiXmlElement* root);
    static void finalizeStatic();
    static Level* getLevelById(int id);

    Level() = default;
    virtual bool init(TiXmlElement* element);

    // Level 0 always; any other once the previous level has been won (read from the profile).
    bool getIsDeblocking() const;
    void setIsDeblocking(bool deblocking) { isDeblocking_ = deblocking; }
    // The lines for a lost game, by the profile's current state of this level (null for an
    // unknown state).
    engine::Array* getGameFailedDialogArray() const;
    // The sum of the monster counts of all waves.
    int getMonsterNum() const;
    Wave* getWave(int index) const;

    DATA_PROPERTY(int, id_, Id) = 0;
    DATA_STRING_PROPERTY(name_, Name);
    DATA_STRING_PROPERTY(description_, Description);
    DATA_ARRAY_PROPERTY(wavesArray_, WavesArray);
    // 0 never played, 1 played but not won, 2 won: a copy taken when the table loaded.
    DATA_PROPERTY(int, state_, State) = 0;
    DATA_PROPERTY(int, deblockingColorNum_, DeblockingColorNum) = 0;
    DATA_STRING_PROPERTY(logoImage_, LogoImage);
    DATA_ARRAY_PROPERTY(dailogsFirstEnterGameFailedArray_, DailogsFirstEnterGameFailedArray);
    DATA_ARRAY_PROPERTY(dailogsHaveNotWinGameFailedArray_, DailogsHaveNotWinGameFailedArray);
    DATA_ARRAY_PROPERTY(dailogsWinedGameFailedArray_, DailogsWinedGameFailedArray);
    DATA_ARRAY_PROPERTY(dialogsGameRunningBossAliveArray_, DialogsGameRunningBossAliveArray);
    DATA_ARRAY_PROPERTY(dialogsGameRunningBossDeadArray_, DialogsGameRunningBossDeadArray);
    DATA_ARRAY_PROPERTY(dialogsGameRunningNoneBossArray_, DialogsGameRunningNoneBossArray);
    DATA_PROPERTY(float, propsDropPro_, PropsDropPro) = 0.f;
    DATA_PROPERTY(float, propOnePro_, PropOnePro) = 0.f;
    DATA_PROPERTY(float, propTwoPro_, PropTwoPro) = 0.f;
    DATA_PROPERTY(float, propThreePro_, PropThreePro) = 0.f;
    DATA_PROPERTY(float, propFourPro_, PropFourPro) = 0.f;
    DATA_PROPERTY(float, propFivePro_, PropFivePro) = 0.f;

private:
    void distributeDialogs();
    void passDialogsToWaves(engine::Array* dialogs, int bossCondition);

    bool isDeblocking_ = false;
};
