/*
 * Feeds small XML colour tables to Color and checks what ends up in its static state: the colour
 * list, the black colour and the groups by type. Loading fills the list, then classifyColor builds
 * the groups from as many rows as the profile has unlocked, and randomColorByType draws from those
 * groups. The unlocked count therefore has to be set before classifyColor runs, and classifyColor
 * before a draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Color.h"
#include "data/DataTestSupport.h"
#include "data/TableFixtures.h"
#include "engine/base/Log.h"
#include "mi/util/Random.h"

namespace {

using namespace datatest;

std::string colorXml(int id, int r, int g, int b, int type)
{
    return element("color", with(colorAttributes(), {{"id", std::to_string(id)}, {"r", std::to_string(r)},
                                                     {"g", std::to_string(g)}, {"b", std::to_string(b)},
                                                     {"type", std::to_string(type)}}));
}

// Red, green (both single), dark yellow (two channels, both intensities) ... then black.
std::string palette()
{
    // Row order matters, because an unlocked count of n takes the first n rows: with 3, the groups
    // get rows 0 and 1 (type 11) and row 2 (type 22).
    return table(colorXml(0, 255, 0, 0, 11) + colorXml(1, 0, 255, 0, 11) + colorXml(2, 255, 166, 0, 22) +
                 colorXml(3, 255, 255, 0, 21) + colorXml(4, 166, 166, 166, 31) + colorXml(5, 255, 166, 255, 32) +
                 colorXml(6, 0, 0, 0, 0));
}

class ColorTable : public ::testing::Test {
protected:
    // Color keeps its tables in statics, so without this one test's rows would still be there for
    // the next.
    void TearDown() override { Color::finalizeStatic(); }
    // Dereferences the group at once, so it may be asked just for types that have one;
    // groupForType returns null for a type such as 12.
    std::size_t groupSize(int type) const { return Color::groupForType(type)->count(); }
    ScopedProfile profile_;
};

TEST_F(ColorTable, GroupsOnlyTheUnlockedColoursByType)
{
    // The five group columns stand for types 11, 21, 22, 31 and 32, in that order.
    struct Case {
        int unlocked;
        std::size_t single, doubleSingle, doubleDouble, threeSingle, threeDouble, unlockedListSize;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {3, 2, 0, 1, 0, 0, 3},
        {6, 2, 1, 1, 1, 1, 6},
        {99, 2, 1, 1, 1, 1, 7},  // capped at the table; black (type 0) joins no group
    };
    ASSERT_TRUE(Color::initFromData(palette(), true));
    // The table is loaded once and reclassified per case. If old groups were not emptied first,
    // type 11 would hold 4 colours after the case of 6 instead of 2.
    for (const auto& c : cases) {
        profile_->setDeblockingColorNum(c.unlocked);
        engine::ScopedLogCapture log;
        Color::classifyColor();
        EXPECT_EQ(groupSize(11), c.single) << c.unlocked;
        EXPECT_EQ(groupSize(21), c.doubleSingle) << c.unlocked;
        EXPECT_EQ(groupSize(22), c.doubleDouble) << c.unlocked;
        EXPECT_EQ(groupSize(31), c.threeSingle) << c.unlocked;
        EXPECT_EQ(groupSize(32), c.threeDouble) << c.unlocked;
        EXPECT_EQ(Color::s_pDebloctingColorArray->count(), c.unlockedListSize);
        EXPECT_TRUE(log.contains("DeblockingColorLength:" + std::to_string(c.unlockedListSize))) << log.text();
        // The type 0 row is the seventh, so the error is logged once when more than 6 are
        // unlocked. That row still counts in the unlocked list, which is why the list has 7
        // entries and the groups 6 together.
        EXPECT_EQ(log.count("ColorTypeError!!"), c.unlocked > 6 ? 1 : 0);
    }
    EXPECT_EQ(Color::groupForType(12), nullptr);
}

TEST_F(ColorTable, TheLastRecordIsTheBlackColourEvenWhenTheTableIsCutShort)
{
    ASSERT_TRUE(Color::initFromData(palette(), true));
    EXPECT_EQ(Color::s_pBlackColor, Color::colorAt(6));
    EXPECT_EQ(Color::s_pBlackColor->getColor(), engine::Color3B(0, 0, 0));

    // The third colour lacks "type": two colours, and the second one plays the black colour.
    const std::string cut = table(colorXml(0, 255, 0, 0, 11) + colorXml(1, 0, 255, 0, 11) +
                                  element("color", without(colorAttributes(), "type")) + colorXml(3, 0, 0, 0, 0));
    // A failed load keeps the rows read before the broken one and stops there: row 3 is complete
    // but is not loaded.
    EXPECT_FALSE(Color::initFromData(cut, true));
    EXPECT_EQ(Color::s_pColorArray->count(), 2u);
    EXPECT_EQ(Color::s_pBlackColor, Color::colorAt(1));

    EXPECT_TRUE(Color::initFromData(table(colorXml(0, 255, 0, 0, 11)), true));
    EXPECT_EQ(Color::s_pBlackColor, Color::colorAt(0));  // a one-colour table
}

TEST_F(ColorTable, ReadsEveryFieldAndKeepsTheLowBitsOfEachChannel)
{
    ASSERT_TRUE(Color::initFromData(
        table(element("color", {{"id", "4"}, {"level_id", "12"}, {"name", "teal"}, {"r", "0"}, {"g", "422"},
                                {"b", "255"}, {"type", "22"}})),
        true));
    // colorAt goes by position, not by id: this row has id 4 and sits at index 0. Green 422 is 256
    // + 166, so getG returns 422 while getColor, with 8 bits per channel, gives 166.
    const Color* color = Color::colorAt(0);
    EXPECT_EQ(color->getId(), 4);
    EXPECT_EQ(color->getLevelId(), 12);
    EXPECT_EQ(color->getName(), "teal");
    EXPECT_EQ(color->getG(), 422);
    EXPECT_EQ(color->getColor(), engine::Color3B(0, 166, 255));
    EXPECT_EQ(color->getType(), 22);
}

TEST_F(ColorTable, RandomColoursComeFromTheUnlockedGroupOfTheType)
{
    ASSERT_TRUE(Color::initFromData(palette(), true));
    profile_->setDeblockingColorNum(3);
    Color::classifyColor();
    // A fixed seed makes the 200 draws repeatable, so seeing both colours doesn't depend on luck
    // from run to run.
    Random::seed(5);
    bool sawRed = false, sawGreen = false;
    for (int i = 0; i < 200; ++i) {
        const engine::Color3B c = Color::randomColorByType(11);
        ASSERT_TRUE(c == engine::Color3B(255, 0, 0) || c == engine::Color3B(0, 255, 0));
        sawRed |= c.r == 255;
        sawGreen |= c.g == 255;
    }
    EXPECT_TRUE(sawRed && sawGreen);
    EXPECT_EQ(Color::randomColorByType(22), engine::Color3B(255, 166, 0));

    engine::ScopedLogCapture log;
    // Type 32 has an empty group and type 7 has no group; both fall back to black and log one
    // line, hence the count of 2.
    EXPECT_EQ(Color::randomColorByType(32), engine::Color3B::black());  // none unlocked yet
    EXPECT_EQ(Color::randomColorByType(7), engine::Color3B::black());
    EXPECT_EQ(log.count("no unlocked colour of type"), 2);
}

}  // namespace
