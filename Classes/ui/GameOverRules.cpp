/*
 * Holds the sums and decisions of the game-over screen, with no drawing: the reward for a run,
 * which purchase to offer, and carrying out that purchase. chooseOffer only reads the profile and
 * describes the offer; the matching buy function later checks the funds afresh, then takes the
 * money and applies the gain. The finished level must be the same in both steps, since
 * planeForFinishedLevel derives the plane from it. Saving the profile is the caller's task.
 */
#include "ui/GameOverRules.h"

#include <algorithm>

#include "data/Barbette.h"
#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/base/Log.h"

namespace GameOverRules {

namespace {

// Level ids outside the table would divide by zero or below; they count as the first level.
int levelFactor(int levelId)
{
    if (levelId < 0) {
        engine::log("game over: level id %d out of range", levelId);
        return 1;
    }
    return levelId + 1;
}

}  // namespace

// The product is formed before the division, so small factors are not rounded away: 10 kills on
// level id 1 give 10 * 2 / 3 = 6, plus 100 is 106 gold, or 53 after a loss. Negative kill counts
// are taken as 0.
int rewardGold(int killedMonsters, int levelId, bool failed)
{
    const int gold = std::max(killedMonsters, 0) * levelFactor(levelId) / 3 + 100;
    return failed ? gold / 2 : gold;
}

// The limits fall as the level rises and are tested from the highest down, each to be exceeded,
// not just reached. For level id 2 they are 329, 262, 185 and 114, so a combo of 186 earns 2
// diamonds and one of 185 earns 1.
int rewardDiamonds(int comboMax, int levelId, bool failed)
{
    if (failed) return 0;
    const int n = levelFactor(levelId);
    if (comboMax > 900 / n + 29) return 7;
    if (comboMax > 700 / n + 29) return 4;
    if (comboMax > 500 / n + 19) return 2;
    if (comboMax > 300 / n + 14) return 1;
    return 0;
}

// Returns -1 for a negative id or one above 44; callers must test for that before using the result
// as an index.
int planeForFinishedLevel(int levelId)
{
    if (levelId >= 0 && levelId <= 14) return 0;
    if (levelId >= 15 && levelId <= 24) return 1;
    if (levelId >= 25 && levelId <= 44) return 2;
    return -1;
}

// At most one offer is made, with the barbette first, then a plane purchase, then a plane upgrade.
// If none applies, the offer is returned as constructed.
Offer chooseOffer(const Profile& profile, int finishedLevelId)
{
    Offer offer;
    if (profile.isRemindBuyBarbette()) {
        static const char* const kKeys[] = {"buy_barbette_2_remind", "buy_barbette_3_remind", "buy_barbette_4_remind",
                                            "buy_barbette_5_remind"};
        const int level = profile.getCurrentBarbetteLevle();
        offer.tag = kTagBarbetteUpgrade;
        // Level 0 picks the first text, level 3 the last; the clamp keeps other levels inside the
        // table.
        offer.key = kKeys[std::clamp(level, 0, 3)];
        // The text quotes one currency, gold for the first refit and diamonds afterwards, while
        // buyBarbetteUpgrade checks and charges both prices.
        if (level == 0) {
            offer.owned = profile.getTrueGold();
            offer.price = Barbette::getUpGradeGold();
        } else {
            offer.owned = profile.getTrueDiamond();
            offer.price = Barbette::getUpGradeDiamond();
        }
        return offer;
    }
    const int named = planeForFinishedLevel(finishedLevelId);
    // The stage's plane decides whether a purchase is offered, the finished level which plane is
    // sold (they differ after replaying an earlier level): a sale the player cannot pay for is
    // not offered.
    const bool namedAffordable = named >= 0 && profile.getTrueGold() >= Plane::getBuyGoldById(named) &&
                                 profile.getTrueDiamond() >= Plane::getBuyDiamondById(named);
    // When this plane is out of reach, control goes on to the upgrade offer below. The test on
    // named also keeps -1 away from the price lookups and the text table.
    if (profile.isRemindBuyPlane() && namedAffordable) {
        static const char* const kKeys[] = {"buy_plane_1_use_gold_remind", "buy_plane_2_use_diamond_remind",
                                            "buy_plane_3_use_diamond_remind"};
        offer.tag = kTagPlanePurchase;
        offer.key = kKeys[named];
        if (named == 0) {
            offer.owned = profile.getTrueGold();
            offer.price = Plane::getBuyGoldById(named);
        } else {
            offer.owned = profile.getTrueDiamond();
            offer.price = Plane::getBuyDiamondById(named);
        }
        return offer;
    }
    if (profile.isRemindUpgardePlane()) {
        offer.tag = kTagPlaneUpgrade;
        offer.key = "up_grade_plane_remind";
        offer.owned = profile.getTrueGold();
        offer.price = Plane::getLevelUpGoldById(profile.getCurrentEquipedPlane());
    }
    return offer;
}

bool buyBarbetteUpgrade(Profile& profile)
{
    // Both prices are read once, before the level changes, so the amount checked is the amount
    // charged.
    const int gold = Barbette::getUpGradeGold();
    const int diamond = Barbette::getUpGradeDiamond();
    if (profile.getCurrentBarbetteLevle() >= Profile::kMaxBarbetteLevel || profile.getTrueGold() < gold ||
        profile.getTrueDiamond() < diamond) {
        engine::log("game over: the barbette refit is no longer affordable");
        return false;
    }
    profile.addGold(-gold);
    profile.addDiamond(-diamond);
    profile.barbetteLevelUp();
    return true;
}

bool buyPlaneUpgrade(Profile& profile)
{
    const int plane = profile.getCurrentEquipedPlane();
    // The equipped plane indexes s_planeLevel below, so a value outside the table must stop here.
    if (plane < 0 || plane >= Profile::kPlaneCount) {
        engine::log("game over: no plane equipped to upgrade");
        return false;
    }
    const int gold = Plane::getLevelUpGoldById(plane);
    if (profile.getTrueGold() < gold) {
        engine::log("game over: the plane upgrade is no longer affordable");
        return false;
    }
    profile.addGold(-gold);
    ++Profile::s_planeLevel[plane];
    return true;
}

bool buyPlane(Profile& profile, int finishedLevelId)
{
    const int plane = planeForFinishedLevel(finishedLevelId);
    if (plane < 0) {
        engine::log("game over: no plane is sold after level %d", finishedLevelId);
        return false;
    }
    const int gold = Plane::getBuyGoldById(plane);
    const int diamond = Plane::getBuyDiamondById(plane);
    // Both currencies must suffice before either is touched, so a refusal leaves the profile
    // unchanged.
    if (profile.getTrueGold() < gold || profile.getTrueDiamond() < diamond) {
        engine::log("game over: plane %d is not affordable", plane);
        return false;
    }
    profile.addGold(-gold);
    profile.addDiamond(-diamond);
    // Buying raises the plane's level by one, adds up to 3 energy without passing the maximum, and
    // equips the plane at once.
    ++Profile::s_planeLevel[plane];
    Profile::s_planeEnergy[plane] = std::min(Profile::s_planeEnergy[plane] + 3, Profile::kMaxPlaneEnergy);
    profile.setCurrentEquipedPlane(plane);
    return true;
}

// Fills in the numbers by hand, so a text with too few or too many placeholders does no harm. "%d
// of %d, 100%%" with 7 and 20 becomes "7 of 20, 100%". A third %d, any other sequence and a lone
// percent sign at the end are copied as they are.
std::string formatCounts(const std::string& format, int first, int second)
{
    std::string text;
    text.reserve(format.size() + 16);
    int used = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            const char next = format[i + 1];
            if (next == '%') {
                text += '%';
                ++i;
                continue;
            }
            if (next == 'd' && used < 2) {
                text += std::to_string(used == 0 ? first : second);
                ++used;
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

}  // namespace GameOverRules
