/*
 * Labels the battle's targets with the key letters that mix their colours. Each refresh() hands
 * out badges from slot 0 upwards, counting in `used`: new-colour monsters, monsters in view,
 * hostages, the boss, then the fire key. Slots past the count are hidden. Badges are built on
 * first need and kept for reuse, so a slot belongs to a place in this order, not to an actor. The
 * pass runs from visit(), or from update() when there is no renderer.
 */
#include "battle/ColorAssistLayer.h"

#include "battle/BossSprite.h"
#include "battle/ColorLetters.h"
#include "data/ColorAssist.h"
#include "battle/GameMainLayer.h"
#include "battle/HostageSprite.h"
#include "battle/MonsterSprite.h"
#include "engine/base/Array.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "mi/MI.h"

namespace {

// The badge's text height as a fraction of the battle's height, its padding as a fraction of
// the text height, and the gap between an actor's top and its badge.
constexpr float kTextHeight = 0.034f;
constexpr float kPadding = 0.3f;
constexpr float kGap = 0.01f;
const engine::Color4B kBoxColor(20, 20, 28, 200);

// Black counts as no colour, so a hostage or fire key in black gets no badge; monsters and the
// boss are not filtered by this.
bool isColored(engine::Color3B color)
{
    return !(color == engine::Color3B::black());
}

}  // namespace

ColorAssistLayer* ColorAssistLayer::create(GameMainLayer* battle, int zOrder)
{
    if (!battle) return nullptr;
    auto* layer = new ColorAssistLayer(battle);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // Needed before the first badge is made: badgeAt() creates labels at this size and place()
    // derives the padding from it. A battle 1000 high gives 34.
    layer->fontPixels_ = kTextHeight * battle->getContentSize().height;
    battle->addChild(layer, zOrder);
    layer->scheduleUpdate();
    return engine::autoreleased(layer);
}

ColorAssistLayer::Badge& ColorAssistLayer::badgeAt(std::size_t index)
{
    // Callers raise the index by one per badge, so the pool grows only when needed. The returned
    // reference points into the vector and must not be kept across a later call that grows it.
    while (badges_.size() <= index) {
        Badge badge;
        badge.box = engine::LayerColor::create(kBoxColor);
        MI* mi = MI::sharedMI();
        badge.label = engine::LabelTTF::create("", mi ? mi->getFontName() : std::string("Arial"), fontPixels_);
        if (!badge.box || !badge.label) break;
        // The anchor must count in positioning, because place() sets the point of the box's bottom
        // centre.
        badge.box->setIgnoreAnchorPointForPosition(false);
        badge.box->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        badge.label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        badge.box->addChild(badge.label);
        addChild(badge.box);
        badges_.push_back(badge);
    }
    return badges_[std::min(index, badges_.size() - 1)];
}

void ColorAssistLayer::place(std::size_t index, const engine::Node* actor, const engine::Color3B* colors, int count,
                             bool above)
{
    Badge& badge = badgeAt(index);
    if (!badge.box) return;
    // Text and box are rebuilt only when the colours differ from those last shown. colorCount
    // starts at -1, so a new badge is always filled; count must not exceed 2, the size of
    // Badge::colors.
    bool changed = badge.colorCount != count;
    for (int i = 0; i < count && !changed; ++i) changed = !(badge.colors[i] == colors[i]);
    if (changed) {
        std::string text;
        // The two colours (255, 0, 0) and (0, 166, 0) read "R | g".
        for (int i = 0; i < count; ++i) {
            if (i > 0) text += " | ";
            text += battle::colorRecipe(colors[i]);
            badge.colors[i] = colors[i];
        }
        badge.colorCount = count;
        badge.label->setString(text);
        const engine::Size textSize = badge.label->getContentSize();
        const float pad = kPadding * fontPixels_;
        // The width gets a full pad on each side, the height half a pad: at a font size of 34 the
        // pad is 10.2, so the box is 20.4 wider and 10.2 taller than its text.
        badge.box->setContentSize(engine::Size(textSize.width + 2.f * pad, textSize.height + pad));
        badge.label->setPosition(engine::Vec2(badge.box->getContentSize().width / 2.f,
                                              badge.box->getContentSize().height / 2.f));
    }
    badge.over = actor;
    const engine::Vec2 at = actor->getPosition();
    // Takes the actor's position as its centre. In a battle 1000 high, an actor 100 high at y =
    // 400 gets the badge's bottom edge at 460 when above, or at 360, just inside its lower end.
    const float halfHeight = actor->getContentSize().height * actor->getScaleY() / 2.f;
    const float y = above ? at.y + halfHeight + kGap * getParent()->getContentSize().height
                          : at.y - halfHeight + kGap * getParent()->getContentSize().height;
    badge.box->setPosition(engine::Vec2(at.x, y));
    badge.box->setVisible(true);
}

void ColorAssistLayer::placeOverActors(std::size_t& used)
{
    auto monsters = [this, &used](engine::Array* list) {
        if (!list) return;
        for (engine::Ref* item : *list) {
            auto* monster = dynamic_cast<MonsterSprite*>(item);
            if (!monster || monster->getIsDead() || !monster->isVisible()) continue;
            const engine::Color3B color = monster->getColor();
            place(used++, monster, &color, 1, true);
        }
    };
    monsters(battle_->getNewColorMonsterArray());
    monsters(battle_->getMonsterInViewArray());
    auto hostages = [this, &used](engine::Array* list) {
        if (!list) return;
        for (engine::Ref* item : *list) {
            auto* hostage = dynamic_cast<HostageSprite*>(item);
            if (!hostage || hostage->getIsDead() || hostage->getIsHostageSafe() || !hostage->isVisible()) continue;
            const engine::Color3B color = hostage->getColor();
            if (isColored(color)) place(used++, hostage, &color, 1, true);
        }
    };
    hostages(battle_->getDiscolorHostagesArray());
    hostages(battle_->getPrimaryHostageArray());
    if (auto* boss = dynamic_cast<BossSprite*>(battle_->getChildByTag(GameMainLayer::kTagBoss))) {
        if (boss->getLife() > 0.f && boss->isVisible()) {
            if (boss->getType() == 2) {
                // The two halves as they stand, left first: which one is the decoy stays the
                // player's to find out.
                const bool realLeft = boss->isRealColorLeft();
                const engine::Color3B halves[2] = {realLeft ? boss->getRealColor() : boss->getFakeColor(),
                                                   realLeft ? boss->getFakeColor() : boss->getRealColor()};
                place(used++, boss, halves, 2, true);
            } else {
                const engine::Color3B color = boss->getColor();
                place(used++, boss, &color, 1, true);
            }
        }
    }
}

void ColorAssistLayer::update(float)
{
    // Drawn frames place the badges as they draw (visit); this is for frames that draw nothing.
    if (!engine::Director::shared().getRenderer()) refresh();
}

void ColorAssistLayer::visit(engine::Renderer& renderer)
{
    refresh();
    engine::Node::visit(renderer);
}

void ColorAssistLayer::refresh()
{
    // The layer itself stays visible, so that its visit still runs: it is the badges that go.
    std::size_t used = 0;
    // With the assist off `used` stays 0, and the loop below hides every badge.
    if (ColorAssist::isOn()) {
        placeOverActors(used);
        if (engine::Sprite* fire = battle_->getFireKeyInside()) {
            const engine::Color3B mixed = fire->getColor();
            if (isColored(mixed)) place(used++, fire, &mixed, 1, false);
        }
    }
    // Clearing `over` as well keeps no pointer to an actor that may be gone by the next frame.
    for (std::size_t i = used; i < badges_.size(); ++i) {
        badges_[i].box->setVisible(false);
        badges_[i].over = nullptr;
    }
}

std::vector<ColorAssistLayer::ShownBadge> ColorAssistLayer::shownBadges() const
{
    std::vector<ShownBadge> shown;
    for (const Badge& badge : badges_) {
        if (!badge.box->isVisible() || !badge.over) continue;
        shown.push_back(ShownBadge{badge.over, badge.label->getString(), badge.box->getPosition()});
    }
    return shown;
}
