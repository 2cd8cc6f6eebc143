/*
 * Turns one leaf of the book by running matching orbit actions on its two page sprites, which are
 * children hinged at the spine. Each turn has two stages of 90 degrees, and at the edge-on moment
 * between them the leaf changes its place in the book's drawing order and the front page is hidden
 * or shown. The forward sequences are built once and cloned for each run, while the backward ones
 * are made on demand. After either turn the book is told through setTurnedOver.
 */
#include "ui/SwapNode.h"

#include "data/Book.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/OrbitCamera.h"
#include "mi/MI.h"
#include "mi/util/Utils.h"
#include "ui/BookSprite.h"
#include "ui/PageSprite.h"

namespace {

// A half turn about the vertical axis through the node's anchor.
engine::FiniteTimeAction* turn(float angle, float delta)
{
    return engine::OrbitCamera::create(SwapNode::kHalfTurnSeconds, 1.f, 0.f, angle, delta, 0.f, 0.f);
}

}  // namespace

SwapNode::SwapNode(int bookId, PageData* backPage, PageData* frontPage)
    : bookId_(bookId), backPage_(backPage), frontPage_(frontPage)
{
    // Each stage lasts kHalfTurnSeconds, so a whole turn takes twice that. The callbacks capture
    // this, so the sequences must not run after the leaf is gone.
    backForward_.reset(engine::Sequence::create(
        turn(0.f, 90.f), engine::CallFuncN::create([this](engine::Node* node) { turnEndCallback(node); }),
        turn(90.f, 90.f), engine::CallFuncN::create([this](engine::Node* node) { turnOverCallback(node); })));
    // The front page stops at 90 degrees, where it is seen edge-on, so hiding it there is not
    // noticed.
    frontForward_.reset(engine::Sequence::create(turn(0.f, 90.f), engine::Hide::create()));
}

SwapNode::~SwapNode() = default;

SwapNode* SwapNode::create(int bookId, PageData* backPage, PageData* frontPage, const engine::Rect& rect,
                           engine::Node* parent, int z)
{
    if (!parent) return nullptr;
    auto* leaf = new SwapNode(bookId, backPage, frontPage);
    leaf->setZOrder(z);
    const engine::Rect box = Utils::Bounds2Rect(rect, parent);
    leaf->setContentSize(box.size);
    leaf->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    leaf->setPosition(box.origin);
    if (!leaf->init()) {
        leaf->release();
        return nullptr;
    }
    parent->addChild(leaf, z);
    return engine::autoreleased(leaf);
}

bool SwapNode::init()
{
    const int z = getZOrder();
    const engine::Rect fromSpine(0.f, 0.5f, 1.f, 1.f);
    // Both sides swing about the spine; the front one, added last, lies on top.
    backSprite_ = PageSprite::create(bookId_, backPage_.get(), fromSpine, this, z);
    frontSprite_ = PageSprite::create(bookId_, frontPage_.get(), fromSpine, this, z);
    // With the anchor on the left edge, the orbit swings the page about the spine instead of its
    // middle.
    for (PageSprite* side : {backSprite_, frontSprite_})
        if (side) side->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    return backSprite_ && frontSprite_;
}

void SwapNode::swapLeft()
{
    if (!isShowEnd_ || !backForward_ || !frontForward_) return;
    if (MI* mi = MI::sharedMI()) mi->playSound("swap_sound.mp3", false);
    // Each run gets its own copy, because a running action keeps its target and progress and the
    // stored one must stay reusable.
    backSprite_->runAction(backForward_->clone());
    frontSprite_->runAction(frontForward_->clone());
    // Blocks another swapLeft until turnEndCallback sets the flag again, halfway through the turn.
    isShowEnd_ = false;
}

void SwapNode::swapRight()
{
    if (!backSprite_ || !frontSprite_) return;
    auto back = [this](engine::Node* node) { turnBackCallback(node); };
    auto over = [this](engine::Node* node) { turnOverCallback(node); };
    // Runs the forward angles in reverse, 180 to 90 and then 90 to 0. The front page stays hidden
    // through the first stage and reappears edge-on, in step with the back page.
    backSprite_->runAction(engine::Sequence::create(turn(180.f, -90.f), engine::CallFuncN::create(back),
                                                    turn(90.f, -90.f), engine::CallFuncN::create(over)));
    frontSprite_->runAction(engine::Sequence::create(turn(180.f, -90.f), engine::Show::create(),
                                                     engine::CallFuncN::create(back), turn(90.f, -90.f)));
}

void SwapNode::turnEndCallback(engine::Node* /*node*/)
{
    if (engine::Node* book = getParent()) book->reorderChild(this, kTurnedZOrder);
    isShowEnd_ = true;
}

void SwapNode::turnOverCallback(engine::Node* /*node*/)
{
    if (auto* book = dynamic_cast<BookSprite*>(getParent())) book->setTurnedOver(true);
}

void SwapNode::turnBackCallback(engine::Node* /*node*/)
{
    // Both pages' sequences call this at the halfway point; the second call only sets the same
    // order again.
    if (engine::Node* book = getParent()) book->reorderChild(this, 0);
}

void SwapNode::cleanup()
{
    MINode::cleanup();
    // Drops the stored sequences with their captured this; swapLeft checks for null and does
    // nothing from here on.
    backForward_.reset();
    frontForward_.reset();
}
