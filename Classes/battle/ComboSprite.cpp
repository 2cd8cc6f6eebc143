/*
 * Shows a combo count over images chosen by its tier, with an endless pulse. init builds the
 * children with the primary images and then calls refreash, which sets the number and swaps in the
 * right tier. setComboNum only stores the count, so refreash has to follow it before the badge
 * changes.
 */
#include "battle/ComboSprite.h"

#include "battle/BattleNodes.h"
#include "battle/BattleScore.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MISprite.h"
#include "mi/util/MINumberToStringMode.h"
#include "mi/util/Utils.h"

namespace {

constexpr const char* kPrimaryBackground = "combo_pri_bg.png";
constexpr const char* kPrimaryText = "combo_pri_text.png";

}  // namespace

ComboSprite* ComboSprite::create(int combo, const engine::Rect& bounds, engine::Node* parent, int zOrder)
{
    auto* badge = new ComboSprite(combo);
    badge->setZOrder(zOrder);
    battle::placeInBox(badge, bounds, parent);
    if (!badge->init()) {
        delete badge;
        return nullptr;
    }
    engine::autoreleased(badge);
    if (parent) parent->addChild(badge, zOrder);
    return badge;
}

bool ComboSprite::init()
{
    if (!MINode::init()) return false;
    const int z = getZOrder();
    background_ = MISprite::create(kPrimaryBackground, engine::Rect(0.5f, 0.5f, 1.f, 1.f), this, z, true);
    // Kept in a field because refreash fits every tier's text into this same box, measured from
    // the primary image.
    textHeight_ = Utils::getRatioHeight(kPrimaryText, 0.4f, this);
    text_ = MISprite::create(kPrimaryText, engine::Rect(0.5f, 0.5f, 0.4f, textHeight_), this, z, true);
    MILabelAtlas::initStatic("combo_num.png", 47, 79, 37);
    number_ = MILabelAtlas::create(comboNum_, engine::Rect(-0.2f, 0.5f, 1.f, 0.7f * textHeight_), z, this,
                                   MINumberToStringModeCount, 2, 1, true);
    // The two factors cancel out (1.25 x 0.8 = 1), so the badge is back at its starting size after
    // each one-second cycle and doesn't drift.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleBy::create(0.5f, 1.25f), engine::ScaleBy::create(0.5f, 0.8f))));
    refreash();
    return true;
}

void ComboSprite::showImage(engine::Sprite* sprite, const char* image, const engine::Rect& bounds)
{
    if (!sprite) return;
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
    // An image that isn't in the texture cache leaves the old one showing, and one already shown
    // needs no work.
    if (!texture || texture == sprite->getTexture()) return;
    sprite->setTexture(texture);
    const engine::Size size = texture->getContentSize();
    // The new image may differ in size from the old one, so the sprite first takes the whole
    // texture as its rectangle and is then fitted to its box again.
    sprite->setTextureRect(engine::Rect(0.f, 0.f, size.width, size.height));
    Utils::setBounds(bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height, sprite, this);
}

void ComboSprite::refreash()
{
    if (number_) number_->setNum(comboNum_);
    const battle::ComboImages images = battle::comboImagesFor(comboNum_);
    showImage(background_, images.background, engine::Rect(0.5f, 0.5f, 1.f, 1.f));
    showImage(text_, images.text, engine::Rect(0.5f, 0.5f, 0.4f, textHeight_));
}
