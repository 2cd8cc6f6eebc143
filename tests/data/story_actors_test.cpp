/*
 * Builds small tables in memory and checks how books, dialogs, monsters, bosses and hostages come
 * out of them. Each table test feeds XML text to an initFromData call and reads the records back
 * through the static arrays. The actor test first loads colours, sets the unlocked count and
 * classifies them, because monsters and bosses take their colour from that result. The tables are
 * static, so the fixture releases them after each test.
 */
#include <gtest/gtest.h>

#include "data/Book.h"
#include "data/Boss.h"
#include "data/Color.h"
#include "data/DataTestSupport.h"
#include "data/Dialog.h"
#include "data/GameData.h"
#include "data/Hostage.h"
#include "data/Monster.h"
#include "data/TableFixtures.h"
#include "engine/base/Log.h"
#include "mi/util/Random.h"

namespace {

using namespace datatest;

class StoryAndActors : public ::testing::Test {
protected:
    void TearDown() override { GameData::finalizeAll(); }
    ScopedProfile profile_;
};

TEST_F(StoryAndActors, BooksKeepTheirPagesInDocumentOrder)
{
    // Starts from the default page attributes and replaces id, type and content, so a page can be
    // recognised by its id alone.
    auto page = [](int id, int type) {
        return element("pagedata", with(pageAttributes(), {{"id", std::to_string(id)}, {"type", std::to_string(type)},
                                                           {"content", "page " + std::to_string(id)}}));
    };
    // Page 3 comes before page 1 to show that pages are not sorted by id, and the <note/> between
    // them must be passed over without becoming a page. The second book has no children and must
    // still get an empty page array.
    ASSERT_TRUE(Book::initFromData(
        table(element("book", {{"id", "0"}}, page(3, 0) + "<note/>" + page(1, 4)) + element("book", {{"id", "1"}})),
        true));
    const Book* book = Book::getBookById(0);
    const auto pages = items<PageData>(book->getPageDataArray());
    ASSERT_EQ(pages.size(), 2u);
    const PageData* second = pages[1];
    EXPECT_EQ(second->getId(), 1);
    EXPECT_EQ(second->getType(), 4);
    EXPECT_EQ(second->getContent(), "page 1");
    EXPECT_EQ(Book::getBookById(1)->getPageDataArray()->count(), 0u);
    EXPECT_EQ(Book::getBookById(2), nullptr);
}

TEST_F(StoryAndActors, DialogsReadEveryField)
{
    ASSERT_TRUE(Dialog::initFromData(table(element("dialog", with(dialogAttributes(), {{"talker_head_id", "3"},
                                                                                      {"talker_name_id", "5"},
                                                                                      {"answer", "On it!"}}))),
                                     true));
    const auto dialogs = items<Dialog>(Dialog::s_pDialogsArray);
    ASSERT_EQ(dialogs.size(), 1u);
    const Dialog* dialog = dialogs[0];
    EXPECT_EQ(dialog->getTalkerName(), "Ada");
    EXPECT_EQ(dialog->getContent(), "Hold the line.");
    EXPECT_EQ(dialog->getAnswer(), "On it!");
    EXPECT_EQ(dialog->getHeadType(), 3);
    EXPECT_EQ(dialog->getNameId(), 5);
    // This attribute is not overridden above, so the value comes from the default dialog
    // attributes.
    EXPECT_EQ(dialog->getBossState(), -1);
}

TEST_F(StoryAndActors, ActorsTakeTheirStartingColoursAndLives)
{
    auto color = [](int id, const char* r, const char* g, const char* b, const char* type) {
        return element("color", with(colorAttributes(), {{"id", std::to_string(id)}, {"r", r}, {"g", g}, {"b", b},
                                                         {"type", type}}));
    };
    // Each type has exactly one colour here, which makes the random choice predictable: 31 can
    // only be the grey and 11 only the red. Black is last and stays outside the two unlocked
    // colours.
    ASSERT_TRUE(Color::initFromData(table(color(0, "255", "0", "0", "11") + color(1, "166", "166", "166", "31") +
                                          color(2, "0", "0", "0", "0")),
                                    true));
    profile_->setDeblockingColorNum(2);
    Color::classifyColor();
    Random::seed(3);

    const auto threeChannel = engine::makeRef<Monster>(31, 1);
    // The second constructor argument decides the life: 1 gives 100, while 0 gives the 50 expected
    // of the black monster below.
    EXPECT_EQ(threeChannel->getLife(), 100);
    EXPECT_EQ(threeChannel->getType(), 1);
    EXPECT_FALSE(threeChannel->getIsDead());
    EXPECT_EQ(threeChannel->getColor(), engine::Color3B(166, 166, 166));

    const auto black = engine::makeRef<Monster>(0, 0);
    EXPECT_EQ(black->getLife(), 50);
    EXPECT_EQ(black->getColor(), engine::Color3B(0, 0, 0));

    {
        engine::ScopedLogCapture log;
        EXPECT_EQ(Monster::randomColorByType(99), engine::Color3B::black());
        EXPECT_TRUE(log.contains("Monster_ColorType_ERROR!!"));
    }

    // The life must be set before the boss is made, since the constructor reads it from the entry
    // for the boss's type.
    Profile::s_bossLife[1] = 7;
    const auto boss = engine::makeRef<Boss>(1);
    EXPECT_FLOAT_EQ(boss->getLife(), 7.f);
    EXPECT_EQ(boss->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(boss->getState(), 0);

    for (int kind : {0, 1}) {
        const auto hostage = engine::makeRef<Hostage>(11, kind);
        // A hostage starts black although type 11 has a colour available; it only remembers the
        // colour type it was given.
        EXPECT_EQ(hostage->getColor(), engine::Color3B::black());
        EXPECT_EQ(hostage->getColorType(), 11);
        EXPECT_EQ(hostage->getType(), kind);
    }
    engine::ScopedLogCapture log;
    // Kind 4 is outside the accepted kinds, and constructing the object is enough to log the
    // message, so the result is dropped at once.
    engine::makeRef<Hostage>(11, 4);
    EXPECT_TRUE(log.contains("Tye type of hostage was wrong."));
}

}  // namespace
