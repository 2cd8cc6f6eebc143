/*
 * Runs a shelf of books through an open and close cycle. A touch picks a slot, starts the book's
 * growth and records its id; bookOpenCallback then hides the rest of the scene. The back button
 * fades the open book out, and bookShowOutCallback puts a newly built one in its slot. The
 * handlers share isBookOpen_, which decides what touches and the back button do, openBookId_, from
 * which the callbacks find the slot again, and leaving_, which stops a second scene switch.
 */
#include "ui/SynopsisLayer.h"

#include "data/Book.h"
#include "data/Profile.h"
#include "data/StringRes.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItem.h"
#include "mi/MI.h"
#include "mi/MIMessageLayer.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/BookSprite.h"
#include "ui/GameMenuLayer.h"
#include "ui/SceneSwitch.h"
#include "ui/TextFormat.h"

namespace {

// Shelf slot k (1 to 4): the level whose win unlocks it, and the level its locked message names.
constexpr int kUnlockLevel[SynopsisLayer::kShelfSlots] = {9, 12, 30, 44};
constexpr int kLockedMessageLevel[SynopsisLayer::kShelfSlots] = {10, 16, 34, 45};
// Slot centres: (2.35 + 4.1 (k - 1)) / 17; a book is 3/17 wide.
constexpr float kSlotX[SynopsisLayer::kShelfSlots] = {0.1382353f, 0.3794118f, 0.6205883f, 0.8617648f};
constexpr float kBookWidth = 0.1764706f;
// A book put back on the shelf in slots 2 to 4 leans.
constexpr float kReturnedTilt = -10.f;

constexpr const char* kImages[] = {
    "synopsis_bg.jpg", "book_cover.png", "book_name_frame.png", "boss_0_book_name.png", "boss_1_book_name.png",
    "boss_2_book_name.png", "boss_3_book_name.png", "page_back.png", "page_front.png",
    "syp_lase_page_menu_normal.png", "syp_lase_page_menu_seleted.png", "syp_next_page_menu_nor.png",
    "syp_next_page_menu_sele.png", "book_cg_name.png", "boss_0_book_deblocked_name.png",
    "boss_1_book_deblocked_name.png", "boss_2_book_deblocked_name.png", "boss_3_book_deblocked_name.png",
    "book_name_frame_deblocked.png", "plane_select_layer_menu_back_normal.png",
    "plane_select_layer_menu_back_selected.png", "book_clouds.png", "title_clouds.png", "stroy_title.png",
};

// Slots count from 1 and are used directly as table indices, so the shelf shows entries 1 to 4 and
// entry 0 is never asked for. Null when there is no table or the entry is not a Book.
Book* shelfBook(int slot)
{
    engine::Array* books = Book::s_pBooksArray;
    if (!books) return nullptr;
    return dynamic_cast<Book*>(books->objectAtIndex(static_cast<std::size_t>(slot)));
}

}  // namespace

// Book states are only ever raised to 1 here, never cleared, so a book already marked stays
// marked. They sit at id - 1, and the profile is saved on each construction, even when nothing
// changed.
SynopsisLayer::SynopsisLayer()
{
    setTag(kTag);
    for (const char* image : kImages) addUsedImageName(image);
    addSoundFile("swap_sound.mp3");
    for (int id = 1; id <= kShelfSlots; ++id)
        if (isDelcokedBookById(id)) Profile::s_bookState[id - 1] = 1;
    if (Profile* profile = Profile::sharedProfile()) profile->save();
}

SynopsisLayer* SynopsisLayer::create()
{
    auto* layer = new SynopsisLayer();
    if (!layer->initAsSubLayer(nullptr)) {
        // Nothing has been autoreleased yet, so the reference from new is dropped by hand.
        layer->release();
        return nullptr;
    }
    return engine::autoreleased(layer);
}

// A level counts as won when its state is 2. For id 3 the test reads s_levelsState[30]; an id
// outside 1 to 4, or a level beyond kLevelCount, gives false instead of reading past the array.
bool SynopsisLayer::isDelcokedBookById(int id)
{
    if (id < 1 || id > kShelfSlots) return false;
    const int level = kUnlockLevel[id - 1];
    return level < Profile::kLevelCount && Profile::s_levelsState[level] == 2;
}

int SynopsisLayer::lockedMessageLevel(int slot)
{
    return slot >= 1 && slot <= kShelfSlots ? kLockedMessageLevel[slot - 1] : 0;
}

bool SynopsisLayer::init()
{
    if (!TamoMainLayer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);

    const int z = getZOrder();
    const float hb = Utils::getRatioHeight("synopsis_bg.jpg", 1.f, this);
    // The cover is measured at its open width, 0.3 of the layer, and divided by the open scale.
    // Since 0.3 / 1.7 = 0.1765 equals kBookWidth, this is the height of a closed book with the
    // right proportions. Changing kOpenScale alone would distort the covers.
    bookHeight_ = Utils::getRatioHeight("book_cover.png", 0.3f, this) / kOpenScale;
    const float ch = Utils::getRatioHeight("book_clouds.png", 0.95f, this);
    const float tch = Utils::getRatioHeight("title_clouds.png", 0.35f, this);
    const float th = Utils::getRatioHeight("stroy_title.png", 0.28f, this);
    const float kh = Utils::getRatioHeight("plane_select_layer_menu_back_normal.png", 0.08f, this);

    using engine::Rect;
    MISprite::create("synopsis_bg.jpg", Rect(0.5f, 0.5f, 1.f, hb), this, z, true);
    const float yc = ch / 2.f + 0.15f;
    MISprite::create("book_clouds.png", Rect(0.5f, yc, 0.95f, ch), this, z, true);
    const float yt = 0.85f - tch / 2.f;
    titleClouds_ = MISprite::create("title_clouds.png", Rect(0.5f, yt, 0.35f, tch), this, z, true);
    title_ = MISprite::create("stroy_title.png", Rect(0.5f, yt + th / 5.f, 0.28f, th), this, z, true);
    if (MIMenuItemImage* back = MIMenuItemImage::create(
            "plane_select_layer_menu_back_normal.png", "plane_select_layer_menu_back_selected.png",
            Rect(0.09f, yt + th / 5.f, 0.08f, kh), this, this, &SynopsisLayer::backMenuClickCallback)) {
        backItem_ = back;
        Utils::createMenu(this, z, {back});
    }

    // Half a book above the clouds' centre line, so that the books' bottom edges rest on that
    // line.
    const float yb = yc + bookHeight_ / 2.f;
    for (int slot = 1; slot <= kShelfSlots; ++slot) {
        home_[slot - 1] = engine::Vec2(kSlotX[slot - 1], yb);
        Book* book = shelfBook(slot);
        if (!book) {
            engine::log("SynopsisLayer: the book table has no entry %d; its shelf slot stays empty", slot);
            // The slot's pointer stays null, which is why every later loop over books_ tests it.
            continue;
        }
        books_[slot - 1] = BookSprite::create(book, Rect(kSlotX[slot - 1], yb, kBookWidth, bookHeight_), this, z, true);
    }
    return true;
}

BookSprite* SynopsisLayer::getBookInSlot(int slot) const
{
    return slot >= 1 && slot <= kShelfSlots ? books_[slot - 1] : nullptr;
}

// Searches by book id, not by slot. openBookId_ keeps its value after a book closes, so a non-zero
// result does not mean that one is open; isBookOpen_ tells that. The 0 result covers the initial
// id of -1 matching no book.
int SynopsisLayer::openSlot() const
{
    for (int slot = 1; slot <= kShelfSlots; ++slot)
        if (books_[slot - 1] && books_[slot - 1]->getBookId() == openBookId_) return slot;
    return 0;
}

bool SynopsisLayer::onTouchBegan(engine::Touch* touch)
{
    if (isBookOpen_ || leaving_) return true;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    int slot = 0;
    for (int k = 1; k <= kShelfSlots && !slot; ++k)
        if (books_[k - 1] && books_[k - 1]->boundingBox().containsPoint(point)) slot = k;
    if (!slot) return true;
    if (!isDelcokedBookById(slot)) {
        if (MI* mi = MI::sharedMI())
            mi->showMessageLayer(TextFormat::withNumbers(StringRes::getText("book_locked"), {lockedMessageLevel(slot)}),
                                 this, MIMessageLayer::MODE_ONE_BUTTON, "", nullptr, -1);
        return true;
    }
    BookSprite* book = books_[slot - 1];
    isBookOpen_ = true;
    showBlockingLayer();
    const engine::Size size = boundingBox().size;
    // Slot 1 is measured because it never leans: a book returned to slots 2 to 4 is rotated, which
    // widens its bounding box. The touched book serves only when slot 1 is empty.
    const float bookWidth = (books_[0] ? books_[0] : book)->boundingBox().size.width;
    // The callback is a member of the Spawn, not a step after it, so it does not wait for the
    // growth and the move to finish. It finds the book through openBookId_, which therefore has to
    // be set before the action first steps.
    book->runAction(engine::Spawn::create(
        engine::ScaleBy::create(kOpenSeconds, kOpenScale),
        engine::MoveTo::create(kOpenSeconds, engine::Vec2(size.width / 2.f + bookWidth / 2.f, size.height / 2.f)),
        engine::CallFuncN::create([this](engine::Node* node) { bookOpenCallback(node); })));
    book->showPageMenu();
    openBookId_ = book->getBookId();
    return true;
}

void SynopsisLayer::bookOpenCallback(engine::Node* /*node*/)
{
    // Comes before the slot check so that the early return cannot leave the blocking layer up.
    hideBlockingLayer();
    const int slot = openSlot();
    if (!slot) return;
    books_[slot - 1]->pageUpCallback(nullptr);
    for (int k = 1; k <= kShelfSlots; ++k)
        if (k != slot && books_[k - 1]) books_[k - 1]->setVisible(false);
    // The open book stands at the middle of the screen, over where the title is on a wide or
    // short screen: the title goes while the book is read rather than show half covered.
    setTitleVisible(false);
}

void SynopsisLayer::setTitleVisible(bool visible)
{
    for (engine::Node* node : {title_, titleClouds_})
        if (node) node->setVisible(visible);
}

void SynopsisLayer::backMenuClickCallback(engine::Ref* /*sender*/)
{
    if (MI* mi = MI::sharedMI()) mi->playSound("menu_click_sound.mp3", false);
    if (!isBookOpen_) {
        goBack();
        return;
    }
    // Cleared before the fade starts, so onTouchBegan no longer turns touches away by itself; the
    // blocking layer stays up for the fade's one second until bookShowOutCallback removes it.
    isBookOpen_ = false;
    const int slot = openSlot();
    if (!slot) return;
    showBlockingLayer();
    books_[slot - 1]->runAction(engine::Sequence::create(
        engine::FadeOut::create(kCloseSeconds),
        engine::CallFuncN::create([this](engine::Node* node) { bookShowOutCallback(node); })));
}

void SynopsisLayer::bookShowOutCallback(engine::Node* /*node*/)
{
    hideBlockingLayer();
    const int slot = openSlot();
    if (!slot) return;
    BookSprite* old = books_[slot - 1];
    // This runs inside the old book's own action: it lives on until the end of the frame.
    old->retain();
    old->autorelease();
    Book* book = old->getBook();
    old->removeFromParentAndCleanup(true);
    const engine::Vec2 home = home_[slot - 1];
    // A new sprite replaces the old one instead of having its scale, position, opacity and pages
    // undone. The Book pointer was read from the old sprite, which the retain and autorelease
    // above keep alive past this call.
    books_[slot - 1] =
        BookSprite::create(book, engine::Rect(home.x, home.y, kBookWidth, bookHeight_), this, getZOrder(), true);
    if (books_[slot - 1] && slot != 1) books_[slot - 1]->setRotation(kReturnedTilt);
    for (int k = 1; k <= kShelfSlots; ++k)
        if (k != slot && books_[k - 1]) books_[k - 1]->setVisible(true);
    setTitleVisible(true);
}

void SynopsisLayer::keyBackClicked()
{
    goBack();
}

void SynopsisLayer::goBack()
{
    if (leaving_) return;
    // The new layer's single reference passes to SceneSwitch::to, which releases it on failure, so
    // nothing is released here. leaving_ is set only on success, so that a failed switch can be
    // tried again.
    if (SceneSwitch::to(new GameMenuLayer(false, GameMenuLayer::kShowNone))) leaving_ = true;
}
