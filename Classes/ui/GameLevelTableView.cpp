/*
 * Fills a sideways table with one card per level and keeps each card's look in step with the
 * level's lock state and the current selection. initCell builds the sprites once and tags them;
 * updateCellSelf finds them again by tag and sets them for whichever level the cell shows. A touch
 * reloads the table, so the glow moves to the new card, and then tells the level selection scene
 * that owns the strip what to display.
 */
#include "ui/GameLevelTableView.h"

#include "data/Level.h"
#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/LevelChosenLayer.h"

namespace {

constexpr const char* kOpenCard = "level_chosen_bg_delocked.png";
constexpr const char* kLockedCard = "level_chosen_bg_locked.png";
constexpr const char* kGlow = "level_chosen_bg_selected.png";
constexpr const char* kLock = "level_chosen_fg_locked.png";
constexpr const char* kLastLevelLock = "level_logo_15_locked.png";
constexpr const char* kFirstLogo = "level_logo_1.png";
constexpr float kGlowFadeSeconds = 0.5f;

// Swaps the picture of a tagged child. A node that is null or no sprite is ignored, an unknown
// frame name is logged and leaves the old picture, and a frame already shown is not set again.
void showFrame(engine::Node* node, const std::string& frameName)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) {
        engine::logError("level strip: no sprite frame %s", frameName.c_str());
        return;
    }
    if (!sprite->isFrameDisplayed(frame)) sprite->setDisplayFrame(frame);
}

// The endless fade has to be stopped as well as hidden, otherwise it would stay attached to an
// invisible sprite.
void hideGlow(engine::Node* glow)
{
    if (!glow) return;
    glow->stopAllActions();
    glow->setVisible(false);
}

}  // namespace

// On success the parent holds the table as well as the autorelease pool, so callers need not
// retain the result while it stays in the parent.
GameLevelTableView* GameLevelTableView::create(const engine::Rect& rect, int cellsPerView, int z, engine::Node* parent)
{
    if (!parent) return nullptr;
    auto* table = new GameLevelTableView();
    if (!table->init(rect, cellsPerView, parent)) {
        table->release();
        return nullptr;
    }
    parent->addChild(table, z);
    return engine::autoreleased(table);
}

bool GameLevelTableView::init(const engine::Rect& rect, int cellsPerView, engine::Node* parent)
{
    setTag(kTag);
    setDataArray(Level::s_pLevelArray, false);
    return MITableView::init(rect, cellsPerView, parent, 1, 1, 0, engine::ScrollViewDirection::Horizontal,
                             engine::TableViewFillOrder::TopDown);
}

void GameLevelTableView::initCell(engine::TableViewCell* cell, engine::Array* /*items*/, engine::Array* /*children*/)
{
    const int z = cell->getZOrder();
    // Heights are derived from a width of 0.75 of the cell. The logo shares the open card's
    // height, and the glow is a tenth larger both ways (0.75 * 1.1 = 0.825), so it shows around
    // the card. The logo picture is only a first filling until updateCellSelf sets the level's
    // own.
    const float a = Utils::getRatioFrameHeight(kOpenCard, 0.75f, cell);
    const float b = Utils::getRatioFrameHeight(kLock, 0.75f, cell);
    using engine::Rect;
    MISprite* background = MISprite::createWithSpriteFrameName(kOpenCard, Rect(0.5f, 0.5f, 0.75f, a), cell, z, true);
    MISprite* logo = MISprite::createWithSpriteFrameName(kFirstLogo, Rect(0.5f, 0.5f, 0.75f, a), cell, z, true);
    MISprite* glow = MISprite::createWithSpriteFrameName(kGlow, Rect(0.5f, 0.5f, 0.825f, 1.1f * a), cell, z, true);
    MISprite* lock = MISprite::createWithSpriteFrameName(kLock, Rect(0.5f, 0.5f, 0.75f, b), cell, z, true);
    if (background) background->setTag(kBackgroundTag);
    if (logo) logo->setTag(kLogoTag);
    if (glow) {
        glow->setTag(kGlowTag);
        glow->setVisible(false);
    }
    if (lock) {
        lock->setTag(kLockTag);
        lock->setVisible(false);
    }
}

// Sets lock, glow and pictures in both branches, so nothing remains from the level or state the
// cell showed before.
void GameLevelTableView::updateCellSelf(engine::TableViewCell* cell, engine::Ref* data, engine::Array* /*children*/)
{
    auto* level = dynamic_cast<Level*>(data);
    if (!cell || !level) return;
    engine::Node* background = cell->getChildByTag(kBackgroundTag);
    engine::Node* glow = cell->getChildByTag(kGlowTag);
    engine::Node* lock = cell->getChildByTag(kLockTag);
    if (level->getIsDeblocking()) {
        showFrame(background, kOpenCard);
        if (lock) lock->setVisible(false);
        const bool selected = getCheckedDataArray()->containsObject(level);
        if (selected && glow) {
            // A reload can reach a card that is already glowing; stopping first keeps a second
            // endless fade from piling up on it. One pulse takes 0.5 s in and 0.5 s out.
            glow->stopAllActions();
            glow->setVisible(true);
            glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeIn::create(kGlowFadeSeconds), engine::FadeOut::create(kGlowFadeSeconds))));
        } else {
            hideGlow(glow);
        }
    } else {
        showFrame(background, kLockedCard);
        if (lock) {
            lock->setVisible(true);
            // The level with id 44 gets the special lock, while id 43, for example, gets the
            // common one.
            showFrame(lock, level->getId() == kLastLevelId ? kLastLevelLock : kLock);
        }
        hideGlow(glow);
    }
    showFrame(cell->getChildByTag(kLogoTag), level->getLogoImage());
}

void GameLevelTableView::touchChildCallback(engine::Ref* sender, engine::Ref* data)
{
    auto* level = dynamic_cast<Level*>(data);
    if (!level) return;
    if (auto* cell = dynamic_cast<engine::TableViewCell*>(sender)) updateCellSelf(cell, level, nullptr);
    // Every card's glow follows the new selection; the scroll position stays.
    reloadData();
    // The strip reports only to a direct parent of this type; under any other parent the touch
    // still updates the cards and nothing more happens.
    auto* scene = dynamic_cast<LevelChosenLayer*>(getParent());
    if (!scene) return;
    if (level->getIsDeblocking()) {
        scene->showLevelDescription();
    } else {
        scene->onlyShowDescirption();
    }
}

void GameLevelTableView::doubleTouchChildCallback(engine::Ref* /*data*/) {}

// Reads the first checked entry, so a locked level can be returned too if it is the one checked;
// callers test its lock state themselves.
Level* GameLevelTableView::getSelectedLevel() const
{
    engine::Array* checked = getCheckedDataArray();
    if (!checked || checked->count() == 0) return nullptr;
    return dynamic_cast<Level*>(checked->objectAtIndex(0));
}
