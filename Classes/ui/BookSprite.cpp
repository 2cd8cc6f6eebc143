/*
 * Builds a book out of two-page leaves and turns them one at a time. create sizes the node before
 * init, which pairs the pages into stacked SwapNode leaves and, when asked, makes two hidden page
 * buttons. The button callbacks share currentLeaf_, the number of leaves turned left, and
 * turnedOver_, which they clear when a turn starts; further presses turn nothing until
 * setTurnedOver(true) is called.
 */
#include "ui/BookSprite.h"

#include "data/Book.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItem.h"
#include "mi/MI.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/util/Utils.h"
#include "ui/SwapNode.h"

BookSprite::BookSprite(Book* book, bool showMenu)
    : book_(book), pages_(engine::Array::create()), leaves_(engine::Array::create()), showMenu_(showMenu)
{
    // Without a book the id stays -1 and there are no pages, so no leaves are built and neither
    // callback turns anything.
    if (!book) return;
    bookId_ = book->getId();
    if (engine::Array* pages = book->getPageDataArray())
        for (engine::Ref* page : *pages) pages_->addObject(page);
}

BookSprite::~BookSprite() = default;

BookSprite* BookSprite::create(Book* book, const engine::Rect& rect, engine::Node* parent, int z, bool showMenu)
{
    if (!parent) return nullptr;
    auto* sprite = new BookSprite(book, showMenu);
    sprite->setZOrder(z);
    const engine::Rect box = Utils::Bounds2Rect(rect, parent);
    // Size and z must be set before init, which measures the images against this node and counts
    // the leaves' z down from its own.
    sprite->setContentSize(box.size);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(box.origin);
    if (!sprite->init()) {
        sprite->release();
        return nullptr;
    }
    parent->addChild(sprite, z);
    return engine::autoreleased(sprite);
}

bool BookSprite::init()
{
    const int z = getZOrder();
    const int pageCount = static_cast<int>(pages_->count());
    if (pageCount % 2 != 0)
        engine::log("BookSprite: book %d has %d pages; its last leaf has an empty back", bookId_, pageCount);
    for (int i = 0; i < pageCount; i += 2) {
        auto* front = dynamic_cast<PageData*>(pages_->objectAtIndex(static_cast<std::size_t>(i)));
        auto* back = dynamic_cast<PageData*>(pages_->objectAtIndex(static_cast<std::size_t>(i + 1)));
        // Each leaf lies under the one before it: six pages give leaves at z - 1, z - 3 and z - 5,
        // with the button menus below them at z - 6.
        if (SwapNode* leaf = SwapNode::create(bookId_, back, front, engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, z - (i + 1)))
            leaves_->addObject(leaf);
    }
    if (!showMenu_) return true;
    const float h = Utils::getRatioHeight("syp_lase_page_menu_normal.png", 0.25f, this);
    auto pageButton = [this, z, pageCount, h](const char* image, float y, void (BookSprite::*callback)(engine::Ref*)) {
        MIMenuItemImage* item =
            MIMenuItemImage::create(image, image, engine::Rect(1.125f, y, 0.25f, h), this, this, callback);
        if (!item) return static_cast<engine::MenuItem*>(nullptr);
        item->setVisible(false);
        Utils::createMenu(this, z - pageCount, {item});
        return static_cast<engine::MenuItem*>(item);
    };
    nextItem_ = pageButton("syp_next_page_menu_nor.png", 0.75f, &BookSprite::pageUpCallback);
    lastItem_ = pageButton("syp_lase_page_menu_normal.png", 0.55f, &BookSprite::pageDownCallback);
    return true;
}

SwapNode* BookSprite::getLeaf(int index) const
{
    if (index < 0 || index >= getLeafCount()) return nullptr;
    return static_cast<SwapNode*>(leaves_->objectAtIndex(static_cast<std::size_t>(index)));
}

void BookSprite::showPageMenu()
{
    if (nextItem_) nextItem_->setVisible(true);
    if (lastItem_) lastItem_->setVisible(true);
}

void BookSprite::pageUpCallback(engine::Ref* /*sender*/)
{
    if (MI* mi = MI::sharedMI()) mi->playSound("menu_click_sound.mp3", false);
    // The last leaf is held back: with three leaves currentLeaf_ stops at 2, and leaves 0 and 1
    // are the ones that turn.
    if (currentLeaf_ >= getLeafCount() - 1 || !turnedOver_) return;
    SwapNode* leaf = getLeaf(currentLeaf_);
    if (!leaf || !leaf->getIsShowEnd()) return;
    turnedOver_ = false;
    leaf->swapLeft();
    ++currentLeaf_;
}

void BookSprite::pageDownCallback(engine::Ref* /*sender*/)
{
    if (MI* mi = MI::sharedMI()) mi->playSound("menu_click_sound.mp3", false);
    if (currentLeaf_ <= 0 || !turnedOver_) return;
    turnedOver_ = false;
    // The leaf to turn back is the one before currentLeaf_, so the count drops first: 2 becomes 1
    // and leaf 1 swings right.
    --currentLeaf_;
    if (SwapNode* leaf = getLeaf(currentLeaf_)) leaf->swapRight();
}
