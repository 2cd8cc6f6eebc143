/*
 * Draws one page of a book as child sprites, chosen by the type of its page data. create sizes the
 * node first, since the drawing works in fractions of it, and adds it to the parent only after
 * init has succeeded. All drawing happens in init, so the page is not redrawn when its data is
 * replaced later.
 */
#include "ui/PageSprite.h"

#include "data/Book.h"
#include "data/Profile.h"
#include "mi/ui/MILabelTTF.h"
#include "mi/ui/MISprite.h"
#include "mi/ui/UIConst.h"
#include "mi/util/Utils.h"

namespace {

// The values are compared with PageData::getType, so the numbers have to match the book data.
enum PageType { kCover = 0, kBlankBackMirrored = 1, kBlankFront = 2, kBlankBack = 3, kTextFront = 4, kTextBack = 5 };

const engine::Rect kWholePage(0.5f, 0.5f, 1.f, 1.f);

// Shelf books are 1 to 4; entry k - 1 of the profile's list says whether book k is unlocked.
bool isUnlocked(int bookId)
{
    // The range check comes first because it guards the array index; book 0 and unknown ids count
    // as locked.
    return bookId >= 1 && bookId <= Profile::kBookCount && Profile::s_bookState[bookId - 1] != 0;
}

}  // namespace

PageSprite::PageSprite(int bookId, PageData* page) : bookId_(bookId), pageData_(page) {}

PageSprite::~PageSprite() = default;

void PageSprite::setPageData(PageData* page)
{
    // Changes only the stored page; the sprites and the label drawn earlier stay as they are.
    pageData_.reset(page);
}

PageSprite* PageSprite::create(int bookId, PageData* page, const engine::Rect& rect, engine::Node* parent, int z)
{
    if (!parent) return nullptr;
    auto* sprite = new PageSprite(bookId, page);
    sprite->setZOrder(z);
    const engine::Rect box = Utils::Bounds2Rect(rect, parent);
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

bool PageSprite::init()
{
    // A null page is a success with no children, which also lets the drawing methods use pageData_
    // unchecked.
    if (!pageData_) return true;
    const int z = getZOrder();
    switch (pageData_->getType()) {
    case kCover:
        drawCover(z);
        break;
    case kBlankBackMirrored:
        if (MISprite* back = MISprite::create("page_back.png", kWholePage, this, z, true)) back->setFlipX(true);
        break;
    case kBlankFront:
        MISprite::create("page_front.png", kWholePage, this, z, true);
        break;
    case kBlankBack:
        MISprite::create("page_back.png", kWholePage, this, z, true);
        break;
    case kTextFront:
        MISprite::create("page_front.png", kWholePage, this, z, true);
        drawContent(z, false);
        break;
    case kTextBack:
        if (MISprite* back = MISprite::create("page_back.png", kWholePage, this, z, true)) back->setFlipX(true);
        drawContent(z, true);
        break;
    default:
        // An unknown type leaves the page empty without failing.
        break;
    }
    return true;
}

void PageSprite::drawCover(int z)
{
    MISprite::create("book_cover.png", kWholePage, this, z, true);
    const float nh = Utils::getRatioHeight("book_name_frame.png", 0.35f, this);
    // Fixes the frame's top edge at 0.95 of the page: a frame 0.2 high is centred at 0.85.
    const float yn = 0.95f - nh / 2.f;
    const bool unlocked = isUnlocked(bookId_);
    MISprite::create(unlocked ? "book_name_frame_deblocked.png" : "book_name_frame.png",
                     engine::Rect(0.7083333f, yn, 0.35f, nh), this, z, true);
    std::string name;
    // Book 0 has a name image of its own. The others count from zero in the file names, so a
    // locked book 3 uses boss_2_book_name.png. Any other id leaves the frame without a name.
    if (bookId_ == 0) {
        name = "book_cg_name.png";
    } else if (bookId_ >= 1 && bookId_ <= Profile::kBookCount) {
        name = "boss_" + std::to_string(bookId_ - 1) + (unlocked ? "_book_deblocked_name.png" : "_book_name.png");
    }
    if (name.empty()) return;
    // The name takes four fifths of the frame's height, 0.16 for a frame of 0.2, and its width
    // follows from the image.
    const float h = 0.8f * nh;
    MISprite::create(name, engine::Rect(0.7083333f, yn, Utils::getRatioWidth(name, h, this), h), this, z, true);
}

void PageSprite::drawContent(int z, bool mirrored)
{
    contentLabel_ = MILabelTTF::create(pageData_->getContent(), UIConst::FONT_SIZE_SMALL,
                                       engine::Rect(0.5f, 0.5f, 0.7f, 0.65f), z, this, true, 0, 0);
    if (!contentLabel_) return;
    contentLabel_->setColor(engine::Color3B(0, 0, 0));
    // The text is flipped along with the page behind it, so that both turn the right way together.
    if (mirrored) contentLabel_->setFlipX(true);
}
