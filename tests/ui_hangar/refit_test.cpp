// The barbette refit: every level's price and shortfall, what the two booths show, the top level,
// and how the screen is reached and left.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "battle/BarbetteSprite.h"
#include "data/Barbette.h"
#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/scene/MenuItem.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MISprite.h"
#include "ui/BarbetteRefitLayer.h"
#include "ui/GameMenuLayer.h"
#include "ui/IconTextWidthBG.h"
#include "ui/LevelChosenLayer.h"
#include "ui/RefitInfoAndBtnSprite.h"
#include "ui/TextFormat.h"
#include "ui_hangar/HangarFixture.h"

namespace {

// refitAt prepares the profile and opens the screen. The other helpers read the price and the
// money or press the refit button, so each test states only numbers.
class RefitTest : public hangartest::HangarTest {
protected:
    // Raises the barbette one level at a time. The level-ups take no money: the cases above level
    // 0 still expect the full starting amounts afterwards. The result can be null, so callers
    // assert on it first.
    BarbetteRefitLayer* refitAt(int level, int gold, int diamonds)
    {
        startWith(gold, diamonds);
        for (int i = 0; i < level; ++i) profile()->barbetteLevelUp();
        // Writes the prepared level to the store, so that storedInt has the right value to compare
        // even when the refit is refused.
        profile()->save();
        showHub();
        return openRefitScreen();
    }
    // Checks the money twice, in the profile and in the store. A mismatch is reported, but the
    // test carries on.
    void expectMoney(int gold, int diamonds)
    {
        EXPECT_EQ(profile()->getTrueGold(), gold);
        EXPECT_EQ(profile()->getTrueDiamond(), diamonds);
        EXPECT_EQ(storedInt("gold"), gold) << "saved at once";
        EXPECT_EQ(storedInt("diamond"), diamonds);
    }
    static std::string priceShown(const BarbetteRefitLayer* screen)
    {
        return atlasText(screen->getRefitControl()->getLevelUpGoldLabel());
    }
    // Tells the currency by the icon alone, so false means only that the gold icon is not shown.
    static bool priceInGold(const BarbetteRefitLayer* screen)
    {
        return shows(screen->getRefitControl()->getIconSprite(), "icon_gold.png");
    }
    void pressRefit(const BarbetteRefitLayer* screen) { press(screen->getRefitControl()->getButton()); }
};

// One row of the price table. Exactly one of the two prices is above 0 in each row, and that one
// also tells which currency pays.
struct RefitCase {
    const char* name;
    int level;
    int gold;
    int diamonds;
    bool refits;
    // Read only when refits is false. A successful refit has to open no box at all.
    bool exchangeOffered;
    int goldPrice;
    int diamondPrice;
    // Left at 0 in the rows that do not refit, where it is not read. In the row that reaches the
    // top, 0 is the price really expected on screen.
    int nextPrice;  // shown after the refit
};

// GoogleTest finds this function by the type of its argument and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const RefitCase& c, std::ostream* os)
{
    *os << c.name;
}

// TEST_P needs a fixture that also carries the parameter, so the helpers of RefitTest are joined
// with GoogleTest's interface here.
class RefitPriceTest : public RefitTest, public ::testing::WithParamInterface<RefitCase> {};

// Checks the screen before the press, presses once, then takes one of two ways: nothing changed,
// or level, money, store and screen all moved on together.
TEST_P(RefitPriceTest, PricesAndShortfalls)
{
    const RefitCase& c = GetParam();
    BarbetteRefitLayer* screen = refitAt(c.level, c.gold, c.diamonds);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCurrentBarbette()->getId(), c.level);
    EXPECT_EQ(screen->getNextBarbette()->getId(), c.level + 1);
    // Takes whichever price is set: "2700" at level 0, "20" at level 1.
    EXPECT_EQ(priceShown(screen), std::to_string(c.goldPrice > 0 ? c.goldPrice : c.diamondPrice));
    EXPECT_EQ(priceInGold(screen), c.level == 0);

    pressRefit(screen);
    if (!c.refits) {
        EXPECT_EQ(profile()->getCurrentBarbetteLevle(), c.level);
        EXPECT_EQ(storedInt("barbette_level"), c.level);
        expectMoney(c.gold, c.diamonds);
        // The exchange needs 10 diamonds: 2699 gold with 10 diamonds opens the box, the same gold
        // with 9 opens none.
        EXPECT_EQ(messageBoxCount(), c.exchangeOffered ? 1 : 0);
        if (c.exchangeOffered) {
            EXPECT_EQ(boxText(GameMenuLayer::kExchangeMessageTag),
                      TextFormat::withNumbers(StringRes::getText("is_use_diamond_get_gold"), {10, 3000}));
        }
        return;
    }
    EXPECT_EQ(messageBoxCount(), 0) << "a refit asks no confirmation";
    EXPECT_EQ(profile()->getCurrentBarbetteLevle(), c.level + 1);
    EXPECT_EQ(storedInt("barbette_level"), c.level + 1);
    // Both prices can be subtracted because the unused one is 0. At level 2, 5000 gold and 40
    // diamonds become 5000 and 0.
    expectMoney(c.gold - c.goldPrice, c.diamonds - c.diamondPrice);
    EXPECT_EQ(screen->getCurrentBarbette()->getId(), c.level + 1);
    EXPECT_EQ(screen->getCurrentBarbetteSprite()->getBarbette()->getId(), c.level + 1) << "redrawn";
    EXPECT_EQ(priceShown(screen), std::to_string(c.nextPrice));
    EXPECT_FALSE(priceInGold(screen)) << "refits after the first are paid in diamonds";
    EXPECT_EQ(atlasText(screen->getGoldBar()->getNumberLabel()), std::to_string(c.gold - c.goldPrice));
    EXPECT_EQ(atlasText(screen->getDiamondBar()->getNumberLabel()), std::to_string(c.diamonds - c.diamondPrice));
    EXPECT_TRUE(shows(screen->getCurrentFeature(), screen->getCurrentBarbette()->getFeatureImage()));
}

// Each price is tried with just enough and with one too little, such as 2700 and 2699 gold or 20
// and 19 diamonds. The 85 diamonds at level 3 must leave 5, so the price is taken and not the
// whole purse. GoogleTest builds the test names from the case names, which must therefore be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Levels, RefitPriceTest,
    ::testing::Values(RefitCase{"Level0For2700Gold", 0, 2700, 0, true, false, 2700, 0, 20},
                      RefitCase{"Level1For20Diamonds", 1, 0, 20, true, false, 0, 20, 40},
                      RefitCase{"Level2For40Diamonds", 2, 5000, 40, true, false, 0, 40, 80},
                      RefitCase{"Level3For80DiamondsReachesTheTop", 3, 0, 85, true, false, 0, 80, 0},
                      RefitCase{"Level0ShortOfGoldWithTenDiamonds", 0, 2699, 10, false, true, 2700, 0, 0},
                      RefitCase{"Level0ShortOfGoldWithNineDiamonds", 0, 2699, 9, false, false, 2700, 0, 0},
                      RefitCase{"Level1With19Diamonds", 1, 9000, 19, false, false, 0, 20, 0},
                      RefitCase{"Level2With39Diamonds", 2, 9000, 39, false, false, 0, 40, 0},
                      RefitCase{"Level3With79Diamonds", 3, 9000, 79, false, false, 0, 80, 0}),
    [](const ::testing::TestParamInfo<RefitCase>& param) { return std::string(param.param.name); });

TEST_F(RefitTest, TheBoothsShowTheCurrentAndTheNextBarbetteWithWhatTheyBring)
{
    BarbetteRefitLayer* screen = refitAt(1, 0, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getCurrentBarbetteSprite(), nullptr);
    ASSERT_NE(screen->getNextBarbetteSprite(), nullptr);
    EXPECT_TRUE(screen->getNextBarbetteSprite()->isVisible());
    EXPECT_EQ(screen->getCurrentBarbetteSprite()->getBarbette()->getId(), 1);
    EXPECT_EQ(screen->getNextBarbetteSprite()->getBarbette()->getId(), 2);
    EXPECT_GT(screen->getCurrentBarbetteSprite()->getScaleX(), 0.f);
    // A negative horizontal scale mirrors the sprite, so the sign alone tells which way it faces.
    EXPECT_LT(screen->getNextBarbetteSprite()->getScaleX(), 0.f) << "the next barbette faces the other way";
    // 480 is the middle of a view 960 wide, so the current barbette stands on the left and the
    // next on the right.
    EXPECT_LT(screen->getCurrentBarbetteSprite()->getPositionX(), 480.f);
    EXPECT_GT(screen->getNextBarbetteSprite()->getPositionX(), 480.f);
    // The feature pictures are numbered one above the barbette's id: id 1 shows picture 2, and id
    // 2 shows picture 3.
    EXPECT_TRUE(shows(screen->getCurrentFeature(), "feature_image_2.png"));
    EXPECT_TRUE(shows(screen->getNextFeature(), "feature_image_3.png"));
}

TEST_F(RefitTest, AtTheTopTheRightBoothIsEmptyAndARefitOnlySaysSo)
{
    BarbetteRefitLayer* screen = refitAt(4, 9000, 900);
    ASSERT_NE(screen, nullptr);
    // At the top there is no further level, so the next barbette is the very same object as the
    // current one.
    EXPECT_EQ(screen->getNextBarbette(), screen->getCurrentBarbette());
    ASSERT_NE(screen->getNextBarbetteSprite(), nullptr);
    // The right sprite still exists and is only hidden, which is why it is checked for null first.
    EXPECT_FALSE(screen->getNextBarbetteSprite()->isVisible());
    EXPECT_TRUE(shows(screen->getCurrentFeature(), "feature_image_5.png"));
    // The right feature still goes one picture further, to 6, although the barbette itself stays
    // at id 4.
    EXPECT_TRUE(shows(screen->getNextFeature(), "feature_image_6.png"));
    EXPECT_EQ(priceShown(screen), "0");
    EXPECT_FALSE(priceInGold(screen));

    pressRefit(screen);
    ASSERT_EQ(messageBoxCount(), 1);
    // This box is found under tag -1, unlike the exchange box, which has a tag of its own.
    EXPECT_EQ(messageText(messageBox(-1)), StringRes::getText("barbette_level_max"));
    expectMoney(9000, 900);
    EXPECT_EQ(storedInt("barbette_level"), 4);
}

TEST_F(RefitTest, TheExchangeThenTheRefitFromLevelZero)
{
    BarbetteRefitLayer* screen = refitAt(0, 100, 10);
    ASSERT_NE(screen, nullptr);
    pressRefit(screen);
    answerBox(GameMenuLayer::kExchangeMessageTag, 1000);
    // Ten diamonds bring 3000 gold, so 100 becomes 3100. The full sum also shows that accepting
    // the exchange does not carry out the refit.
    expectMoney(3100, 0);
    EXPECT_EQ(atlasText(screen->getGoldBar()->getNumberLabel()), "3100") << "the hub refreshes the bars";
    // The refit has to be pressed again, and 3100 - 2700 leaves 400 gold.
    pressRefit(screen);
    EXPECT_EQ(profile()->getCurrentBarbetteLevle(), 1);
    expectMoney(400, 0);
}

TEST_F(RefitTest, BackReturnsToTheHubOrFromTheGameOverScreenGoesToLevelSelection)
{
    BarbetteRefitLayer* screen = refitAt(0, 0, 0);
    ASSERT_NE(screen, nullptr);
    auto* hub = dynamic_cast<GameMenuLayer*>(current());
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->getIsShowingMenu());
    press(screen->getBackItem());
    EXPECT_EQ(refitScreen(), nullptr);
    EXPECT_TRUE(hub->getIsShowingMenu());

    // A second hub takes the place of the first, so the screen pointer from above is not used any
    // more and refitScreen() is asked each time.
    hub = showHub(GameMenuLayer::kShowBarbette);
    ASSERT_NE(refitScreen(), nullptr) << "show type 0 opens the refit screen";
    EXPECT_EQ(refitScreen()->getZOrder(), hub->getZOrder() + 100);
    press(refitScreen()->getBackItem());
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<LevelChosenLayer*>(current()), nullptr);
}

}  // namespace
