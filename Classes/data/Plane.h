#pragma once

#include <string>

#include "data/DataProperty.h"
#include "engine/base/Ref.h"

class TiXmlElement;

// A support plane of "planes.xml" (id = position = index of the profile's plane lists), with the
// game's fixed prices. Levels and energy come from the profile.
class Plane : public engine::Ref {
public:
    static constexpr const char* XML_FILE_NAME = "planes.xml";
    static int s_version;
    static engine::Array* s_pPlaneArray;

    static bool initStatic(bool force);
    static bool initFromData(const std::string& data, bool force);
    static bool parseData(TiXmlElement* root);
    static void finalizeStatic();
    static Plane* getPlaneById(int id);

    // 2700 gold for plane 0; 30 and 50 diamonds for planes 1 and 2.
    static int getBuyGoldById(int id);
    static int getBuyDiamondById(int id);
    // 100 x level + 300 when that is above 300, else 400; 0 for no plane.
    static int getLevelUpGoldById(int id);

    int getBuyGold() const { return getBuyGoldById(id_); }
    int getBuyDiamond() const { return getBuyDiamondById(id_); }
    int getLevelUpGold() const { return getLevelUpGoldById(id_); }
    // Base duration + level / 5 seconds.
    float getSkillDuationTime() const;
    // Energy of 5 or less recharges for gold, more for diamonds.
    bool isUseGoldChargeEnergy() const;
    int getChargeEnergyGold() const;
    int getChargeEnergyDiamond() const;

    Plane() = default;
    virtual bool init(TiXmlElement* element);

    DATA_PROPERTY(int, id_, Id) = -1;
    DATA_STRING_PROPERTY(image_, Image);
    DATA_STRING_PROPERTY(name_, Name);
    DATA_STRING_PROPERTY(nameImage_, NameImage);
    DATA_STRING_PROPERTY(skillName_, SkillName);
    DATA_STRING_PROPERTY(skillNameImage_, SkillNameImage);
    DATA_PROPERTY(int, type_, Type) = 0;
    DATA_PROPERTY(float, duationTime_, DuationTime) = 0.f;
    DATA_STRING_PROPERTY(discription_, Discription);
    DATA_STRING_PROPERTY(disImage_, DisImage);
};
