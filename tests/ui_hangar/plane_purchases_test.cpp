// The plane details' prices and shortfalls (buy, level up, charge), each with what the player is
// asked, what is spent and what is saved; cancelling; stale confirmations.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/Plane.h"
#include "data/Profile.h"
#include "data/StringRes.h"
#include "mi/MIMessageLayer.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "ui/CostVirtualKey.h"
#include "ui/IconTextWidthBG.h"
#include "ui/GameMenuLayer.h"
#include "ui/PlaneDetailSprite.h"
#include "ui/SelectPlaneLayer.h"
#include "ui/TextFormat.h"
#include "ui_hangar/HangarFixture.h"

namespace {

constexpr int kConfirm = MIMessageLayer::TAG_CONFIRM;
constexpr int kCancel = MIMessageLayer::TAG_CANCEL;
constexpr int kBuyTag = GameMenuLayer::kBuyPlaneMessageTag;
constexpr int kLevelUpTag = GameMenuLayer::kLevelUpMessageTag;
constexpr int kChargeTag = GameMenuLayer::kChargeEnergyMessageTag;
constexpr int kExchangeTag = GameMenuLayer::kExchangeMessageTag;
// Boxes that merely inform the player are looked up under this tag; they share it, so tests tell
// them apart by their text.
constexpr int kNoticeTag = -1;

// What pressing a priced button leads to.
enum class Asked { Confirmation, Exchange, Notice, Nothing };

// Builds the expected message from the game's own string table, so the tests check which message
// is shown and its numbers without repeating its wording.
std::string text(const char* key, std::initializer_list<int> numbers)
{
    return TextFormat::withNumbers(StringRes::getText(key), numbers);
}

class PlanePurchaseTest : public hangartest::HangarTest {
protected:
    // Starts with the given money and no plane set up, then walks to the plane's details. Tests
    // that need an owned plane do these steps themselves, to fit setPlane in before the hub is
    // shown. The result may be null, and callers assert on it, because a function returning a
    // value cannot use ASSERT_ macros.
    PlaneDetailSprite* detailsOf(int plane, int gold, int diamonds)
    {
        startWith(gold, diamonds);
        showHub();
        EXPECT_NE(openPlaneScreen(), nullptr);
        return openDetails(plane);
    }
    // Compares the profile in memory and the stored settings with the same amounts, so a change
    // that was made but not saved fails here.
    void expectMoney(int gold, int diamonds)
    {
        EXPECT_EQ(profile()->getTrueGold(), gold);
        EXPECT_EQ(profile()->getTrueDiamond(), diamonds);
        EXPECT_EQ(storedInt("gold"), gold) << "saved at once";
        EXPECT_EQ(storedInt("diamond"), diamonds);
    }
    // The only box on the hub is the one expected (or there is none).
    void expectAsked(Asked asked, int confirmationTag, const std::string& confirmationText)
    {
        // The count is checked along with the tag, so a second box stacked on the expected one
        // fails too. The confirmation arguments matter for Confirmation alone; callers can pass
        // them whatever outcome they expect.
        switch (asked) {
        case Asked::Confirmation:
            EXPECT_EQ(messageBoxCount(), 1);
            EXPECT_EQ(boxText(confirmationTag), confirmationText);
            break;
        case Asked::Exchange:
            EXPECT_EQ(messageBoxCount(), 1);
            // The offer is fixed at 10 diamonds for 3000 gold, however small the shortfall: being
            // one gold short brings the same numbers.
            EXPECT_EQ(boxText(kExchangeTag), text("is_use_diamond_get_gold", {10, 3000}));
            break;
        case Asked::Notice:
            EXPECT_EQ(messageBoxCount(), 1);
            // Just the presence of the notice is checked here; its text depends on the action, so
            // the level-up and charge tests compare it themselves.
            EXPECT_NE(messageBox(kNoticeTag), nullptr);
            break;
        case Asked::Nothing:
            EXPECT_EQ(messageBoxCount(), 0);
            break;
        }
    }
};

// --- buying ---------------------------------------------------------------------------------

struct BuyCase {
    const char* name;
    int plane;
    int gold;
    int diamonds;
    Asked asked;
    // Read in Confirmation cases alone; in the others the test expects the starting money to be
    // untouched.
    int goldAfter;  // after a confirmed purchase
    int diamondsAfter;
};

void PrintTo(const BuyCase& c, std::ostream* os)
{
    *os << c.name;
}

// PlanePurchaseTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class BuyTest : public PlanePurchaseTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, PricesAndShortfalls)
{
    const BuyCase& c = GetParam();
    PlaneDetailSprite* detail = detailsOf(c.plane, c.gold, c.diamonds);
    ASSERT_NE(detail, nullptr);
    const bool priceInGold = c.plane == 0;
    // Plane 0 costs 2700 gold, plane 1 costs 30 diamonds and plane 2 costs 50 diamonds.
    const int price = priceInGold ? 2700 : c.plane == 1 ? 30 : 50;
    EXPECT_EQ(detail->getBuyButton()->getCost(), price);
    EXPECT_EQ(detail->getBuyButton()->getIsGold(), priceInGold);
    EXPECT_TRUE(detail->getBuyButton()->isVisible());
    EXPECT_FALSE(detail->getEquipItem()->isVisible()) << "a plane not owned cannot be equipped";

    press(detail->getBuyButton());
    expectAsked(c.asked, kBuyTag,
                priceInGold ? text("buy_plane_use_gold_remind", {price}) : text("buy_plane_use_diamond_remind", {price}));
    // With too little money nothing may change before the player agrees to something, even while
    // the exchange offer is still open.
    if (c.asked != Asked::Confirmation) {
        EXPECT_EQ(Profile::s_planeLevel[c.plane], 0);
        expectMoney(c.gold, c.diamonds);
        return;
    }
    answerBox(kBuyTag, kConfirm);
    EXPECT_EQ(messageBoxCount(), 0);
    expectMoney(c.goldAfter, c.diamondsAfter);
    EXPECT_EQ(Profile::s_planeLevel[c.plane], 1);
    // A bought plane comes with energy 3, not empty and not full.
    EXPECT_EQ(Profile::s_planeEnergy[c.plane], 3);
    // Each plane is bought from a state in which none is owned, so a single 1 appears at the
    // plane's own position in the saved list.
    const std::string levels[] = {"1,0,0", "0,1,0", "0,0,1"};
    EXPECT_EQ(stored("plane_level"), levels[c.plane]);
    // The first plane is equipped at once.
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), c.plane);
    EXPECT_EQ(storedInt("equiped_plane"), c.plane);
    // The same details sprite is checked after the purchase: it has to refresh itself in place,
    // swapping the buy button for the equip item without being reopened.
    EXPECT_FALSE(detail->getBuyButton()->isVisible());
    EXPECT_TRUE(detail->getEquipItem()->isVisible());
    // The item now offers to unequip, because the plane was equipped by the purchase.
    EXPECT_TRUE(detail->isEquipItemUnequip());
    EXPECT_TRUE(detail->getChargeButton()->isEnabled());
    EXPECT_TRUE(detail->getLevelUpButton()->isEnabled());
    // The title bars belong to the plane screen, not to the details, so they are checked
    // separately for having followed the spending.
    EXPECT_EQ(atlasText(planeScreen()->getGoldBar()->getNumberLabel()), std::to_string(c.goldAfter));
    EXPECT_EQ(atlasText(planeScreen()->getDiamondBar()->getNumberLabel()), std::to_string(c.diamondsAfter));
}

// The cases sit on the edges of each rule. Exactly 2700 gold is enough, while 2699 is not. A gold
// shortfall brings the exchange offer with 10 diamonds and nothing with 9. Missing diamonds bring
// nothing, even with 9000 gold, since gold is not exchanged for diamonds.
INSTANTIATE_TEST_SUITE_P(
    Planes, BuyTest,
    ::testing::Values(BuyCase{"Plane0WithExactlyItsGold", 0, 2700, 0, Asked::Confirmation, 0, 0},
                      BuyCase{"Plane1WithExactlyItsDiamonds", 1, 0, 30, Asked::Confirmation, 0, 0},
                      BuyCase{"Plane2WithExactlyItsDiamonds", 2, 100, 50, Asked::Confirmation, 100, 0},
                      BuyCase{"Plane0ShortOfGoldWithTenDiamonds", 0, 2699, 10, Asked::Exchange, 0, 0},
                      BuyCase{"Plane0ShortOfGoldWithNineDiamonds", 0, 2699, 9, Asked::Nothing, 0, 0},
                      BuyCase{"Plane1ShortOfDiamonds", 1, 9000, 29, Asked::Nothing, 0, 0},
                      BuyCase{"Plane2ShortOfDiamonds", 2, 9000, 49, Asked::Nothing, 0, 0}),
    [](const ::testing::TestParamInfo<BuyCase>& param) { return std::string(param.param.name); });

// Traced amounts: 2000 gold and 12 diamonds become 5000 and 2 through the exchange, and buying for
// 2700 then leaves 2300 and 2.
TEST_F(PlanePurchaseTest, TheExchangeOfferGivesTheGoldThatThenBuysThePlane)
{
    PlaneDetailSprite* detail = detailsOf(0, 2000, 12);
    ASSERT_NE(detail, nullptr);
    press(detail->getBuyButton());
    answerBox(kExchangeTag, kConfirm);
    expectMoney(5000, 2);
    EXPECT_EQ(atlasText(planeScreen()->getGoldBar()->getNumberLabel()), "5000") << "the bars follow the exchange";
    EXPECT_EQ(atlasText(planeScreen()->getDiamondBar()->getNumberLabel()), "2");
    EXPECT_EQ(Profile::s_planeLevel[0], 0) << "the exchange buys nothing by itself";
    // The player has to press buy again; the exchange does not carry on to the purchase that
    // prompted it.
    press(detail->getBuyButton());
    answerBox(kBuyTag, kConfirm);
    expectMoney(2300, 2);
    EXPECT_EQ(Profile::s_planeLevel[0], 1);
}

// Automatic equipping applies when no plane is equipped. Here plane 0 already is, so buying plane
// 2 for 50 of the 100 diamonds leaves it in place, and the item for plane 2 offers to equip.
TEST_F(PlanePurchaseTest, BuyingAnotherPlaneKeepsTheEquippedOne)
{
    startWith(0, 100);
    setPlane(0, 1, 3);
    profile()->setCurrentEquipedPlane(0);
    profile()->save();
    showHub();
    openPlaneScreen();
    PlaneDetailSprite* detail = openDetails(2);
    ASSERT_NE(detail, nullptr);
    press(detail->getBuyButton());
    answerBox(kBuyTag, kConfirm);
    EXPECT_EQ(Profile::s_planeLevel[2], 1);
    EXPECT_EQ(profile()->getCurrentEquipedPlane(), 0);
    EXPECT_EQ(storedInt("equiped_plane"), 0);
    EXPECT_TRUE(detail->getEquipItem()->isVisible());
    EXPECT_FALSE(detail->isEquipItemUnequip()) << "plane 2 can now be equipped";
    expectMoney(0, 50);
}

// --- levelling up ---------------------------------------------------------------------------

struct LevelUpCase {
    const char* name;
    // The level before the press. The price and the results are worked out from it in the test, so
    // there are no fields for the state afterwards.
    int level;
    int gold;
    int diamonds;
    Asked asked;
};

void PrintTo(const LevelUpCase& c, std::ostream* os)
{
    *os << c.name;
}

class LevelUpTest : public PlanePurchaseTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelUpTest, PricesAndShortfalls)
{
    const LevelUpCase& c = GetParam();
    startWith(c.gold, c.diamonds);
    // The plane's state is set before the hub is shown, so the screens are built from it.
    setPlane(0, c.level, 3);
    showHub();
    openPlaneScreen();
    PlaneDetailSprite* detail = openDetails(0);
    ASSERT_NE(detail, nullptr);
    // The price grows by 100 per level: 400 at level 1, 700 at level 4, 2200 at level 19. The top
    // level, 20, still shows a price of 2300.
    const int price = 100 * c.level + 300;
    EXPECT_EQ(detail->getLevelUpButton()->getCost(), price);
    EXPECT_TRUE(detail->getLevelUpButton()->getIsGold());

    press(detail->getLevelUpButton());
    expectAsked(c.asked, kLevelUpTag, text("level_up_cost_gold", {price}));
    // This notice comes when the price could be paid but the plane is already at level 20.
    if (c.asked == Asked::Notice) {
        EXPECT_EQ(messageText(messageBox(kNoticeTag)), StringRes::getText("plane_level_max"));
    }
    if (c.asked != Asked::Confirmation) {
        EXPECT_EQ(Profile::s_planeLevel[0], c.level);
        expectMoney(c.gold, c.diamonds);
        return;
    }
    answerBox(kLevelUpTag, kConfirm);
    EXPECT_EQ(Profile::s_planeLevel[0], c.level + 1);
    EXPECT_EQ(stored("plane_level"), std::to_string(c.level + 1) + ",0,0");
    expectMoney(c.gold - price, c.diamonds);
    // This also holds on reaching the top: from level 19 the button goes from 2200 to 2300,
    // although no further level can be bought.
    EXPECT_EQ(detail->getLevelUpButton()->getCost(), price + 100) << "the next level's price";
}

// The pair at level 20 fixes the order of the checks. With 2300 gold the player is told the plane
// is at its top, but with 2299 gold and 10 diamonds the exchange is offered, so affordability is
// tested before the level limit.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelUpTest,
    ::testing::Values(LevelUpCase{"Level1For400", 1, 400, 0, Asked::Confirmation},
                      LevelUpCase{"Level2For500", 2, 500, 3, Asked::Confirmation},
                      LevelUpCase{"Level3For600", 3, 650, 0, Asked::Confirmation},
                      LevelUpCase{"Level4For700", 4, 700, 0, Asked::Confirmation},
                      LevelUpCase{"Level19For2200ReachesTheTop", 19, 2200, 0, Asked::Confirmation},
                      LevelUpCase{"Level20IsTheTop", 20, 2300, 0, Asked::Notice},
                      LevelUpCase{"Level20ShortOfGoldOffersTheExchangeFirst", 20, 2299, 10, Asked::Exchange},
                      LevelUpCase{"ShortOfGoldWithTenDiamonds", 4, 699, 10, Asked::Exchange},
                      LevelUpCase{"ShortOfGoldWithNineDiamonds", 4, 699, 9, Asked::Nothing}),
    [](const ::testing::TestParamInfo<LevelUpCase>& param) { return std::string(param.param.name); });

// --- charging -------------------------------------------------------------------------------

struct ChargeCase {
    const char* name;
    int plane;  // its type is its id in the default pack
    int energy;
    int gold;
    int diamonds;
    Asked asked;
    // Exactly one of the two prices is non-zero in each case, and that choice states the currency:
    // the test takes goldPrice > 0 to mean that the button charges gold.
    int goldPrice;
    int diamondPrice;
    // Matters for Confirmation cases alone, as the test returns earlier for the others.
    bool nextInDiamonds;  // the button after the charge
};

void PrintTo(const ChargeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChargeTest : public PlanePurchaseTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTest, PricesAndShortfalls)
{
    const ChargeCase& c = GetParam();
    startWith(c.gold, c.diamonds);
    setPlane(c.plane, 1, c.energy);
    // A non-zero experience makes the reset visible: a notice about full energy must bring it to
    // 0, and the other outcomes must leave it at 100.
    Profile::s_planeEx[c.plane] = 100;
    profile()->save();
    showHub();
    openPlaneScreen();
    PlaneDetailSprite* detail = openDetails(c.plane);
    ASSERT_NE(detail, nullptr);
    const bool inGold = c.goldPrice > 0;
    EXPECT_EQ(detail->getChargeButton()->getIsGold(), inGold);
    EXPECT_EQ(detail->getChargeButton()->getCost(), inGold ? c.goldPrice : c.diamondPrice);

    press(detail->getChargeButton());
    expectAsked(c.asked, kChargeTag,
                inGold ? text("charge_energy_cost_gold", {c.goldPrice})
                       : text("charge_energy_cost_diamond", {c.diamondPrice}));
    if (c.asked == Asked::Notice) {
        EXPECT_EQ(messageText(messageBox(kNoticeTag)), StringRes::getText("plane_energy_full"));
        EXPECT_EQ(Profile::s_planeEx[c.plane], 0) << "a full plane gathers no experience";
        // The reset has to be saved as well as made in memory.
        EXPECT_EQ(Profile::listText(Profile::s_planeEx, Profile::kPlaneCount), stored("plane_ex"));
    } else {
        // This includes a full plane whose owner lacks the diamonds: at energy 9 with 9 diamonds
        // the price check stops the press first, so no notice appears and the experience stays.
        EXPECT_EQ(Profile::s_planeEx[c.plane], 100);
    }
    if (c.asked != Asked::Confirmation) {
        EXPECT_EQ(Profile::s_planeEnergy[c.plane], c.energy);
        expectMoney(c.gold, c.diamonds);
        return;
    }
    answerBox(kChargeTag, kConfirm);
    // One confirmation adds one unit of energy, whichever currency pays for it.
    EXPECT_EQ(Profile::s_planeEnergy[c.plane], c.energy + 1);
    EXPECT_EQ(Profile::listText(Profile::s_planeEnergy, Profile::kPlaneCount), stored("plane_energy"));
    // Both prices can be subtracted without asking which applies, because the unused one is 0.
    expectMoney(c.gold - c.goldPrice, c.diamonds - c.diamondPrice);
    EXPECT_EQ(detail->getChargeButton()->getIsGold(), !c.nextInDiamonds);
    // Indexed by plane id, which equals the plane type in the default pack.
    const int diamondPrices[] = {10, 13, 15};
    const int goldPrices[] = {300, 500, 600};
    // The currency depends on the energy reached. Plane 0 going from 4 to 5 still costs 300 gold
    // next, but from 5 to 6 the next charge costs 10 diamonds. Plane 2 going from 8 to 9 is full,
    // yet its button goes on showing 15 diamonds.
    EXPECT_EQ(detail->getChargeButton()->getCost(),
              c.nextInDiamonds ? diamondPrices[c.plane] : goldPrices[c.plane]);
}

// Covers both sides of the change of currency, between energy 5 and 6, and of the limit at energy
// 9, together with shortfalls of a single gold or diamond.
INSTANTIATE_TEST_SUITE_P(
    Energies, ChargeTest,
    ::testing::Values(
        ChargeCase{"Type0AtEnergy4ForGoldStaysGold", 0, 4, 300, 0, Asked::Confirmation, 300, 0, false},
        ChargeCase{"Type0AtEnergy5ForGoldThenDiamonds", 0, 5, 300, 0, Asked::Confirmation, 300, 0, true},
        ChargeCase{"Type1AtEnergy5For500Gold", 1, 5, 500, 0, Asked::Confirmation, 500, 0, true},
        ChargeCase{"Type2AtEnergy5For600Gold", 2, 5, 600, 0, Asked::Confirmation, 600, 0, true},
        ChargeCase{"Type0AtEnergy6For10Diamonds", 0, 6, 0, 10, Asked::Confirmation, 0, 10, true},
        ChargeCase{"Type1AtEnergy6For13Diamonds", 1, 6, 0, 13, Asked::Confirmation, 0, 13, true},
        ChargeCase{"Type2AtEnergy8For15DiamondsFillsIt", 2, 8, 0, 15, Asked::Confirmation, 0, 15, true},
        ChargeCase{"ShortOfGoldWithTenDiamonds", 0, 5, 299, 10, Asked::Exchange, 300, 0, false},
        ChargeCase{"ShortOfGoldWithNineDiamonds", 0, 5, 299, 9, Asked::Nothing, 300, 0, false},
        ChargeCase{"ShortOfDiamonds", 1, 6, 9000, 12, Asked::Nothing, 0, 13, false},
        ChargeCase{"FullEnergyIsNotCharged", 0, 9, 0, 10, Asked::Notice, 0, 10, false},
        ChargeCase{"FullEnergyShortOfDiamondsSaysNothing", 0, 9, 0, 9, Asked::Nothing, 0, 10, false}),
    [](const ::testing::TestParamInfo<ChargeCase>& param) { return std::string(param.param.name); });

// --- cancelling and stale confirmations -----------------------------------------------------

TEST_F(PlanePurchaseTest, CancelInAnyConfirmationChangesNothing)
{
    struct Case {
        const char* name;
        int tag;
        // Pointer to the getter of the button to press, so one loop can run all three actions.
        CostVirtualKey* (PlaneDetailSprite::*button)() const;
    };
    const Case cases[] = {
        {"buy", kBuyTag, &PlaneDetailSprite::getBuyButton},
        {"level up", kLevelUpTag, &PlaneDetailSprite::getLevelUpButton},
        {"charge", kChargeTag, &PlaneDetailSprite::getChargeButton},
    };
    // Enough for each of the actions: 30 diamonds for plane 1, 500 gold for a level at level 2,
    // 300 gold for a charge at energy 4. Each press therefore leads to its confirmation and not to
    // an exchange offer.
    startWith(9000, 90);
    setPlane(0, 2, 4);
    showHub();
    openPlaneScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Buying needs a plane that is not owned, so it uses plane 1; levelling up and charging
        // use plane 0, which setPlane made owned.
        PlaneDetailSprite* detail = openDetails(c.tag == kBuyTag ? 1 : 0);
        ASSERT_NE(detail, nullptr);
        press((detail->*c.button)());
        answerBox(c.tag, kCancel);
        EXPECT_EQ(messageBoxCount(), 0);
        expectMoney(9000, 90);
        EXPECT_EQ(stored("plane_level"), "2,0,0");
        EXPECT_EQ(stored("plane_energy"), "4,0,0");
        // Returns from the details to the list, where the next round opens its own details.
        press(planeScreen()->getBackItem());
    }
}

// The purchase uses up all 2700 gold. The actions are then called directly, past the buttons and
// boxes, so each has to check for itself that it is still possible and affordable.
TEST_F(PlanePurchaseTest, AConfirmedActionThatCanNoLongerBePaidOrDoneChangesNothing)
{
    PlaneDetailSprite* detail = detailsOf(0, 2700, 0);
    ASSERT_NE(detail, nullptr);
    press(detail->getBuyButton());
    answerBox(kBuyTag, kConfirm);
    ASSERT_EQ(Profile::s_planeLevel[0], 1);
    // A second answer to the same question, and actions the player cannot pay for.
    detail->buyPlane();
    // With no money left, neither of these can be paid: the level would cost 400 gold and the
    // charge at energy 3 would cost 300.
    detail->levelUp();
    detail->chaegeEnergy();
    EXPECT_EQ(Profile::s_planeLevel[0], 1);
    EXPECT_EQ(Profile::s_planeEnergy[0], 3);
    // The balance stays at 0 and does not go negative, in memory and in the saved settings.
    expectMoney(0, 0);
}

}  // namespace
