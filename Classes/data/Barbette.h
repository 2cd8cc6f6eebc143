#pragma once

#include <string>

#include "data/DataProperty.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class TiXmlElement;

// One barbette (turret) level of "barbettes.xml"; id = position = barbette level 0..4. Points
// read from the file are pixels with y from the top; the derived eye and muzzle values are
// fractions of the image size with y from the bottom.
class Barbette : public engine::Ref {
public:
    static constexpr const char* XML_FILE_NAME = "barbettes.xml";
    static int s_version;
    static engine::Array* s_pBarbetteArray;

    static bool initStatic(bool force);
    static bool initFromData(const std::string& data, bool force);
    static bool parseData(TiXmlElement* root);
    static void finalizeStatic();
    static Barbette* getBarbetteByLevel(int level);

    // Prices of the next refit from the profile's barbette level: 2700 gold at level 0;
    // 20, 40 and 80 diamonds at levels 1, 2 and 3.
    static int getUpGradeGold();
    static int getUpGradeDiamond();
    static int upgradeGoldForLevel(int level);
    static int upgradeDiamondForLevel(int level);

    int getLevelUpGold() const { return upgradeGoldForLevel(id_); }
    int getLevelUpDiamond() const { return upgradeDiamondForLevel(id_); }
    // The level shown to the player, 1 to 5.
    int getLevel() const { return id_ + 1; }
    // Damage of one hit: 50 for ids 0 to 2, 100 above.
    int getATK() const { return id_ >= 3 ? 100 : 50; }

    Barbette() = default;
    virtual bool init(TiXmlElement* element);

    DATA_PROPERTY(int, id_, Id) = -1;
    DATA_PROPERTY(int, rank_, Rank) = 0;
    DATA_PROPERTY(float, eyeWidth_, EyeWidth) = 0.f;
    DATA_PROPERTY(float, muzzleWidth_, MuzzleWidth) = 0.f;
    DATA_PROPERTY(float, width_, Width) = 0.f;
    DATA_PROPERTY(float, height_, Height) = 0.f;
    DATA_STRING_PROPERTY(name_, Name);
    DATA_STRING_PROPERTY(bodyImage_, BodyImage);
    DATA_STRING_PROPERTY(contenerImage_, ContenerImage);
    DATA_STRING_PROPERTY(muzzleImage_, MuzzleImage);
    DATA_STRING_PROPERTY(featureImage_, FeatureImage);
    DATA_STRING_PROPERTY(nameImage_, NameImage);
    DATA_PROPERTY(engine::Vec2, eyePos_, EyePos);
    DATA_PROPERTY(engine::Vec2, eyeLeftPos_, EyeLeftPos);
    DATA_PROPERTY(engine::Vec2, eyeRightPos_, EyeRightPos);
    DATA_PROPERTY(engine::Vec2, muzzlePos_, MuzzlePos);
    DATA_PROPERTY(engine::Vec2, muzzleLeftPos_, MuzzleLeftPos);
    DATA_PROPERTY(engine::Vec2, muzzleRightPos_, MuzzleRightPos);
};
