#pragma once

#include <string>

class Profile;

// The game-over screen's arithmetic: the run's reward, the one purchase it may offer, and what
// an accepted offer costs. Kept apart from the screen so the rules can be checked on their own.
namespace GameOverRules {

// Message-box tags of the three offers.
constexpr int kTagBarbetteUpgrade = 110010;
constexpr int kTagPlaneUpgrade = 110015;
constexpr int kTagPlanePurchase = 110020;

// Gold: kills × (level + 1) / 3 + 100, halved for a lost level.
int rewardGold(int killedMonsters, int levelId, bool failed);
// Diamonds by the run's best combo against four thresholds that fall with the level; none for a
// lost level. The combo must exceed a threshold to reach its tier.
int rewardDiamonds(int comboMax, int levelId, bool failed);

// The plane a finished level's purchase offer names and sells: 0 after levels 0 to 14, 1 after
// 15 to 24, 2 after 25 to 44, -1 otherwise.
int planeForFinishedLevel(int levelId);

struct Offer {
    int tag = 0;       // 0: no offer
    std::string key;   // string-table key of the question
    int owned = 0;     // the paying currency the player holds
    int price = 0;     // what the offer costs in it
};
// The first offer that applies: barbette upgrade, plane purchase (only when the plane the
// finished level sells can be paid for), plane upgrade.
Offer chooseOffer(const Profile& profile, int finishedLevelId);

// Carries out an accepted offer if the player can still pay all of it; false (nothing changed)
// otherwise. The caller saves and reports.
bool buyBarbetteUpgrade(Profile& profile);
bool buyPlaneUpgrade(Profile& profile);
bool buyPlane(Profile& profile, int finishedLevelId);

// `format` with its first two "%d" replaced by `first` and `second` ("%%" gives "%"). Texts come
// from the content's string table, so no other conversion is interpreted; they stay as written.
std::string formatCounts(const std::string& format, int first, int second);

}  // namespace GameOverRules
