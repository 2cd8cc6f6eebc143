// The story book scene: unlocking, locked books, opening, page turns, closing, and how pages draw.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Book.h"
#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/base/Array.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "mi/MIMessageLayer.h"
#include "mi/ui/MILabelTTF.h"
#include "ui/BookSprite.h"
#include "ui/GameMenuLayer.h"
#include "ui/PageSprite.h"
#include "ui/SwapNode.h"
#include "ui/SynopsisLayer.h"
#include "ui/TextFormat.h"
#include "ui_menus/MenuFixture.h"

namespace {

// Drives the story shelf by taps and stepped frames, then reads the state of the shelf, its books,
// their leaves and their pages. A test that depends on unlocked books sets the static arrays in
// Profile before it builds a shelf, because building the shelf is what turns won levels into
// unlocked books. Opening, page turns and closing run over time, so a test taps, advances with
// frames() or seconds(), and then looks. The image helpers compare textures with the texture
// cache, which tells what a page draws without capturing the screen.
class StoryBookTest : public menutest::MenuTest {
protected:
    // Only these levels won; no book unlocked yet.
    static void winOnly(std::initializer_list<int> levels)
    {
        // Both arrays are cleared because an unlocked book stays unlocked whatever the levels say,
        // so an entry left by one round would show in the next round's stored string. Call this
        // after startGame() and before the shelf is built.
        for (int& state : Profile::s_levelsState) state = 0;
        for (int& book : Profile::s_bookState) book = 0;
        for (int id : levels) Profile::s_levelsState[id] = 2;
    }

    SynopsisLayer* showShelf() { return show(new SynopsisLayer()); }

    // Touches the book and lets the open run its first frame.
    void open(SynopsisLayer* shelf, int slot)
    {
        // The slot's book must be unlocked, or the tap brings up a message box instead. Straight
        // after the tap the shelf still blocks; the frame that follows lifts the block and starts
        // the cover turning, so callers go on at leaf 1 with a turn under way.
        tapNode(shelf->getBookInSlot(slot));
        frames(1);
    }

    static bool usesImage(const engine::Node* node, const std::string& image)
    {
        // An image that is not in the cache gives a null texture and the answer false. The search
        // covers direct children and goes no deeper.
        const engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
        for (const engine::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite && texture && sprite->getTexture() == texture) return true;
        }
        return false;
    }
    // A null sprite counts as not flipped, so a test that expects false has to rule out null
    // first.
    static bool flipped(const engine::Sprite* sprite) { return sprite && sprite->isFlipX(); }
    static const engine::Sprite* spriteOf(const engine::Node* node, const std::string& image)
    {
        const engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
        for (const engine::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (sprite && sprite->getTexture() == texture) return sprite;
        }
        return nullptr;
    }
};

TEST_F(StoryBookTest, ABookUnlocksWhenTheShelfIsBuiltAfterItsLevelWasWonAndIsSaved)
{
    startGame();
    struct Case {
        int level;
        int slot;
        const char* stored;
    };
    // The slot counts from 1 and the stored list from 0: level 12 unlocks slot 2, which is
    // s_bookState[1] and the second number of "0,1,0,0".
    for (const Case c : {Case{9, 1, "1,0,0,0"}, Case{12, 2, "0,1,0,0"}, Case{30, 3, "0,0,1,0"}, Case{44, 4, "0,0,0,1"}}) {
        SCOPED_TRACE(c.level);
        winOnly({c.level});
        EXPECT_EQ(Profile::s_bookState[c.slot - 1], 0) << "winning alone unlocks nothing";
        // The query already says yes for the won level's slot while s_bookState is still 0, so it
        // is the shelf built below that records the unlock.
        for (int slot = 1; slot <= SynopsisLayer::kShelfSlots; ++slot)
            EXPECT_EQ(SynopsisLayer::isDelcokedBookById(slot), slot == c.slot);
        showShelf();
        EXPECT_EQ(Profile::s_bookState[c.slot - 1], 1);
        EXPECT_EQ(stored("book_state"), c.stored);
    }
    // Slots run from 1 to 4; the numbers just outside that range are answered with false.
    EXPECT_FALSE(SynopsisLayer::isDelcokedBookById(0));
    EXPECT_FALSE(SynopsisLayer::isDelcokedBookById(5));

    // Once unlocked, a book stays unlocked.
    winOnly({});
    // The flag of book 3 is set with no level won, so it can't be derived again. The loop's last
    // round stored "0,0,0,1", so the string expected below also shows that this shelf saved the
    // state anew.
    Profile::s_bookState[2] = 1;
    showShelf();
    EXPECT_EQ(stored("book_state"), "0,0,1,0");
}

TEST_F(StoryBookTest, ALockedBookNamesItsOwnFixedLevelAndStaysShut)
{
    startGame();
    winOnly({});
    SynopsisLayer* shelf = showShelf();
    for (int slot = 1; slot <= SynopsisLayer::kShelfSlots; ++slot) {
        SCOPED_TRACE(slot);
        tapNode(shelf->getBookInSlot(slot));
        MIMessageLayer* box = messageBox(-1);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(messageText(box), TextFormat::withNumbers(StringRes::getText("book_locked"),
                                                            {SynopsisLayer::lockedMessageLevel(slot)}));
        EXPECT_FALSE(shelf->isBookOpen());
        // Each notice is answered before the next slot is tapped, so the box found in the next
        // round belongs to that round's book.
        answer(box, MIMessageLayer::TAG_CONFIRM);
        EXPECT_EQ(messageBoxCount(), 0);
    }
    // The level named in the notice is not the one that unlocks the book: slot 2 names 16 but
    // opens with level 12, and slot 3 names 34 but opens with level 30.
    EXPECT_EQ(SynopsisLayer::lockedMessageLevel(2), 16);
    EXPECT_EQ(SynopsisLayer::lockedMessageLevel(3), 34);
}

TEST_F(StoryBookTest, AnOpenedBookGrowsToTheMiddleWhileItsCoverTurns)
{
    startGame();
    winOnly({12});  // book 2 opens with level 12, whatever its message says
    SynopsisLayer* shelf = showShelf();
    BookSprite* book = shelf->getBookInSlot(2);
    // Measured before the tap, so this is the width of a closed book on the shelf. The opened
    // book's target uses half of it: on a screen 960 wide, x is 480 plus half this width.
    const float width = shelf->getBookInSlot(1)->boundingBox().size.width;
    tapNode(book);
    // This whole group holds from the tap itself, before a frame has run: the book counts as open,
    // its page buttons show, and the shelf blocks.
    EXPECT_TRUE(shelf->isBookOpen());
    EXPECT_EQ(shelf->getOpenBookId(), 2);
    EXPECT_TRUE(shelf->isBlocking());
    EXPECT_TRUE(book->getNextPageItem()->isVisible());
    EXPECT_TRUE(book->getLastPageItem()->isVisible());

    // One frame ends the blocking although the book is still growing, so the end of blocking does
    // not mean that the opening has finished.
    frames(1);
    EXPECT_FALSE(shelf->isBlocking());
    EXPECT_FALSE(book->getTurnedOver()) << "the cover turns from the first frame";
    EXPECT_EQ(book->getCurrentLeaf(), 1);
    for (int slot : {1, 3, 4}) EXPECT_FALSE(shelf->getBookInSlot(slot)->isVisible());

    seconds(0.5f);
    EXPECT_NEAR(book->getScale(), SynopsisLayer::kOpenScale, 1e-3);
    const engine::Size screen = shelf->getContentSize();
    EXPECT_NEAR(book->getPositionX(), screen.width / 2.f + width / 2.f, 0.5f);
    EXPECT_NEAR(book->getPositionY(), screen.height / 2.f, 0.5f);

    // The shelf ignores touches while a book is open.
    tap(centreOf(book));
    EXPECT_EQ(messageBoxCount(), 0);
    // With the frame and the 0.5 s above this makes a little over 4.1 s, just past the 4 s that a
    // turn takes. By then the cover has moved to the order used for turned leaves.
    seconds(3.6f);
    EXPECT_TRUE(book->getTurnedOver());
    EXPECT_EQ(book->getLeaf(0)->getZOrder(), SwapNode::kTurnedZOrder);
}

TEST_F(StoryBookTest, LeavesTurnOneAtATimeAndTheLastNeverTurns)
{
    startGame();
    winOnly({9});
    SynopsisLayer* shelf = showShelf();
    BookSprite* book = shelf->getBookInSlot(1);
    const int leaves = book->getLeafCount();
    ASSERT_EQ(leaves * 2, static_cast<int>(book->getBook()->getPageDataArray()->count()));
    // Three leaves make the loop below run at least once, and make the leaf turned back at the
    // end, leaves - 2, a different one from the cover.
    ASSERT_GE(leaves, 3);
    open(shelf, 1);

    tapNode(book->getNextPageItem());
    EXPECT_EQ(book->getCurrentLeaf(), 1) << "a press during a turn only clicks";
    tapNode(book->getLastPageItem());
    EXPECT_EQ(book->getCurrentLeaf(), 1);
    // A turn takes 4 s; it may end a frame or two later than the press plus 240 frames.
    for (int turned = 1; turned < leaves - 1; ++turned) {
        seconds(4.1f);
        ASSERT_TRUE(book->getTurnedOver());
        tapNode(book->getNextPageItem());
        EXPECT_EQ(book->getCurrentLeaf(), turned + 1);
    }
    seconds(4.1f);
    tapNode(book->getNextPageItem());
    EXPECT_EQ(book->getCurrentLeaf(), leaves - 1) << "2n pages turn forward n - 1 times";
    // Still true right after the press, so no turn was started; a press that is accepted sets this
    // to false, as the backward one below does.
    EXPECT_TRUE(book->getTurnedOver());

    tapNode(book->getLastPageItem());
    EXPECT_EQ(book->getCurrentLeaf(), leaves - 2);
    EXPECT_FALSE(book->getTurnedOver());
    SwapNode* back = book->getLeaf(leaves - 2);
    // The 2.1 s reach just past the midpoint of the 4 s turn, where the leaf's drawing order
    // changes, and the second wait passes its end.
    seconds(2.1f);
    EXPECT_EQ(back->getZOrder(), 0) << "above the leaves on the right from the midpoint";
    seconds(2.1f);
    EXPECT_TRUE(book->getTurnedOver());
    EXPECT_TRUE(back->getFrontPageSprite()->isVisible());
}

TEST_F(StoryBookTest, ABookOfTwoPagesTurnsNothing)
{
    startGame();
    SynopsisLayer* shelf = showShelf();
    engine::RefPtr<Book> book = engine::makeRef<Book>();
    book->setId(1);
    for (int type : {0, 1}) {
        engine::RefPtr<PageData> page = engine::makeRef<PageData>();
        page->setType(type);
        book->getPageDataArray()->addObject(page.get());
    }
    // Two pages make one leaf, so n - 1 leaves no turn at all. The sprite is made directly and not
    // opened through the shelf, which is why the test has to call showPageMenu() itself before it
    // can tap the buttons.
    BookSprite* sprite = BookSprite::create(book.get(), engine::Rect(0.5f, 0.5f, 0.2f, 0.3f), shelf, 0, true);
    ASSERT_EQ(sprite->getLeafCount(), 1);
    sprite->showPageMenu();
    tapNode(sprite->getNextPageItem());
    tapNode(sprite->getLastPageItem());
    EXPECT_EQ(sprite->getCurrentLeaf(), 0);
    EXPECT_TRUE(sprite->getTurnedOver());
}

TEST_F(StoryBookTest, AClosedBookComesBackToItsSlotClosedAndOnlySlotsTwoToFourLean)
{
    startGame();
    struct Case {
        int slot;
        int level;
        float rotation;
    };
    for (const Case c : {Case{1, 9, 0.f}, Case{3, 30, -10.f}}) {
        SCOPED_TRACE(c.slot);
        winOnly({c.level});
        SynopsisLayer* shelf = showShelf();
        BookSprite* before = shelf->getBookInSlot(c.slot);
        const engine::Vec2 home = before->getPosition();
        EXPECT_EQ(before->getRotation(), 0.f) << "books on a new shelf stand upright";
        open(shelf, c.slot);
        // The cover needs 4 s, so the back button is pressed in the middle of its turn.
        seconds(1.f);
        tapNode(shelf->getBackItem());
        EXPECT_FALSE(shelf->isBookOpen());
        EXPECT_TRUE(shelf->isBlocking());
        EXPECT_EQ(current(), shelf) << "the back button closes the book first";
        seconds(1.f);
        frames(1);
        EXPECT_FALSE(shelf->isBlocking());
        BookSprite* after = shelf->getBookInSlot(c.slot);
        ASSERT_NE(after, nullptr);
        // Closing puts a new sprite in the slot, so a pointer taken earlier has to be fetched
        // again; the old one is merely compared here.
        EXPECT_NE(after, before);
        EXPECT_EQ(after->getRotation(), c.rotation);
        EXPECT_EQ(after->getPosition(), home);
        EXPECT_EQ(after->getCurrentLeaf(), 0);
        EXPECT_FALSE(after->getNextPageItem()->isVisible());
        for (int slot = 1; slot <= SynopsisLayer::kShelfSlots; ++slot)
            EXPECT_TRUE(shelf->getBookInSlot(slot)->isVisible());
        // The id outlives the closing, so isBookOpen() is what tells whether a book is open.
        EXPECT_EQ(shelf->getOpenBookId(), after->getBookId()) << "the id of the book opened last stays";
    }
}

TEST_F(StoryBookTest, TheBackKeyLeavesFromAnyStateAndTheBackButtonFromTheShelf)
{
    startGame();
    winOnly({9});
    SynopsisLayer* shelf = showShelf();
    open(shelf, 1);
    // Pressed with the book open and its cover turning. The back button would just close the book
    // in this state; the key leaves the scene at once.
    backKey();
    ASSERT_TRUE(settle());
    auto* hub = dynamic_cast<GameMenuLayer*>(current());
    ASSERT_NE(hub, nullptr);
    EXPECT_FALSE(hub->getFromStart());

    shelf = showShelf();
    tapNode(shelf->getBackItem());
    ASSERT_TRUE(settle());
    EXPECT_NE(dynamic_cast<GameMenuLayer*>(current()), nullptr);
}

TEST_F(StoryBookTest, PagesDrawByKindAndUnlockedCoversShowTheirUnlockedName)
{
    startGame();
    winOnly({9});
    SynopsisLayer* shelf = showShelf();
    // Image numbers count from 0, so slot 1 draws boss_0 and slot 2 boss_1.
    const PageSprite* openCover = shelf->getBookInSlot(1)->getLeaf(0)->getFrontPageSprite();
    EXPECT_TRUE(usesImage(openCover, "book_cover.png"));
    EXPECT_TRUE(usesImage(openCover, "book_name_frame_deblocked.png"));
    EXPECT_TRUE(usesImage(openCover, "boss_0_book_deblocked_name.png"));
    const PageSprite* lockedCover = shelf->getBookInSlot(2)->getLeaf(0)->getFrontPageSprite();
    EXPECT_TRUE(usesImage(lockedCover, "book_name_frame.png"));
    EXPECT_TRUE(usesImage(lockedCover, "boss_1_book_name.png"));

    // Book 1 pairs a cover with a mirrored text page, then text pages front and back.
    BookSprite* book = shelf->getBookInSlot(1);
    const PageSprite* mirrored = book->getLeaf(0)->getBackPageSprite();
    ASSERT_EQ(mirrored->getPageData()->getType(), 5);
    // Picture and label are both flipped because this side is seen from behind once the leaf has
    // turned, and the two mirrorings cancel out. The label's string stays in normal order.
    EXPECT_TRUE(flipped(spriteOf(mirrored, "page_back.png")));
    ASSERT_NE(mirrored->getContentLabel(), nullptr);
    EXPECT_TRUE(mirrored->getContentLabel()->isFlipX());
    EXPECT_EQ(mirrored->getContentLabel()->getString(), mirrored->getPageData()->getContent());

    const PageSprite* front = book->getLeaf(1)->getFrontPageSprite();
    ASSERT_EQ(front->getPageData()->getType(), 4);
    ASSERT_NE(spriteOf(front, "page_front.png"), nullptr);
    EXPECT_FALSE(flipped(spriteOf(front, "page_front.png")));
    ASSERT_NE(front->getContentLabel(), nullptr);
    EXPECT_FALSE(front->getContentLabel()->isFlipX());
    // Both sides swing about the spine, the leaf's left edge.
    EXPECT_EQ(front->getAnchorPoint(), engine::Vec2(0.f, 0.5f));
    EXPECT_NEAR(front->getPositionX(), 0.f, 1e-3);
}

}  // namespace
