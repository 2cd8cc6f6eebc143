// The start of a battle, the new-colour showcase, and one wave after the other: its monsters
// spawned at the right edge, its chaos, and the check that it is over.
#include "battle/BarbetteSprite.h"
#include "battle/ChaosTable.h"
#include "battle/ColorManagerSprite.h"
#include "battle/GameMainLayer.h"
#include "battle/MonsterSprite.h"
#include "data/Color.h"
#include "data/Level.h"
#include "data/Monster.h"
#include "data/Profile.h"
#include "data/Wave.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "mi/util/Random.h"
#include "platform/HostMessages.h"

// The turret's lower edge as a fraction of the layer's height, used as the ground line for the
// monsters. A turret centred at 200 and 100 high in a layer 640 high gives (200 - 50) / 640 =
// 0.234. Without a turret or a height it falls back to 0.3, which also avoids a division by zero.
float GameMainLayer::barbetteBottom() const
{
    const float height = getContentSize().height;
    if (!barbetteSprite_ || height <= 0.f) return 0.3f;
    return (barbetteSprite_->getPositionY() - barbetteSprite_->getContentSize().height / 2.f) / height;
}

float GameMainLayer::monsterBoxHeight() const
{
    // A monster box is 165 x 227 at a width of 0.15 of the screen.
    const engine::Size size = getContentSize();
    // 34.05 is 0.15 * 227, so the box keeps its proportions on any screen shape. At 960 x 640 it
    // is 32688 / 105600 = 0.31 of the height, about 198 for a width of 144.
    return size.height > 0.f ? 34.05f * size.width / (165.f * size.height) : 0.f;
}

void GameMainLayer::onEnterTransitionDidFinish()
{
    TamoMainLayer::onEnterTransitionDidFinish();
    hasEntered_ = true;
    startBattle();
}

void GameMainLayer::startBattle()
{
    // The colour groups follow the stored unlock count at every start and restart: a showcase
    // cut short by a restart, or a level left during it, has already raised the count.
    Color::classifyColor();
    HostMessages::hideArrow();
    // A tutorial level stops here with the first colour selected; no wave is started on this path.
    if (isTutorialLevel_) {
        if (palette_) palette_->setTouchedCellByIndex(0);
        return;
    }
    // While pictures are open the start is on hold; showToturialPopupLayerEnd picks it up at the
    // same continueBattleStart.
    if (openTutorialPictures()) return;
    continueBattleStart();
}

void GameMainLayer::showToturialPopupLayerEnd()
{
    HostMessages::hideArrow();
    isTutorialPopupShown_ = false;
    continueBattleStart();
}

void GameMainLayer::continueBattleStart()
{
    const Profile* profile = Profile::sharedProfile();
    // A level that needs more colours than the profile has shows the new ones first. The wave then
    // starts from checkNewColorMonsterIsOverSchedule, not from here.
    if (level_ && profile && level_->getDeblockingColorNum() > profile->getDeblockingColorNum()) {
        showColorDelock();
        return;
    }
    waveStart();
    startColorGuide();
}

void GameMainLayer::startColorGuide()
{
    if (level_ && level_->getId() <= kLastColorGuideLevel) schedule(&GameMainLayer::showColorGuideSchedule);
}

void GameMainLayer::showColorDelock()
{
    Profile* profile = Profile::sharedProfile();
    if (!level_ || !profile) return;
    // The number of colours to unlock: a level that needs 5 with 3 in the profile gives 2 showcase
    // monsters.
    const int needed = level_->getDeblockingColorNum() - profile->getDeblockingColorNum();
    const engine::Size size = getContentSize();
    const float mh = monsterBoxHeight();
    const float y = barbetteBottom() + mh / 2.f;
    const float turretRight =
        barbetteSprite_ && size.width > 0.f
            ? (barbetteSprite_->getPositionX() + barbetteSprite_->getContentSize().width) / size.width
            : 0.f;
    // One record serves all the showcase monsters. Each sprite copies the colour in its
    // constructor, so recolouring the record for the next one leaves the earlier ones as they are.
    const auto record = engine::RefPtr<Monster>::adopt(new Monster(0, 0));
    for (int i = 0; i < needed; ++i) {
        // The colours unlock in table order: past the table's end there is nothing more to unlock.
        Color* color = Color::colorAt(profile->getDeblockingColorNum());
        if (!color) {
            engine::log("battle: level %d unlocks up to colour %d, but the colour table ends at %d", level_->getId(),
                        level_->getDeblockingColorNum(), profile->getDeblockingColorNum());
            break;
        }
        profile->deblockingColor();
        record->setColor(color->getColor());
        MonsterSprite* monster = MonsterSprite::create(
            record.get(), engine::Rect(0.15f + static_cast<float>(i) * 0.15f + turretRight, y, kMonsterWidth, mh), this,
            getZOrder() + kZMonsterFront, 0.001f, true);
        if (!monster) continue;
        // Bound from the start, and move is not called, so the monster stays in its place in the
        // row.
        monster->stop();
        newColorMonsterArray_->addObject(monster);
    }
    profile->save();
    // The groups were built from the old count in startBattle; they are built again so that the
    // new colours belong to them before the wave spawns.
    Color::classifyColor();
    schedule(&GameMainLayer::checkNewColorMonsterIsOverSchedule);
    aimShowcaseGuide();
}

void GameMainLayer::checkNewColorMonsterIsOverSchedule(float)
{
    // Polls until the last showcase monster has left the list. If none could be created the list
    // is empty already and the first call goes straight on to the wave.
    if (!newColorMonsterArray_->empty()) return;
    // Must stop before waveStart, or the still empty list would start the wave again on the next
    // call.
    unschedule(&GameMainLayer::checkNewColorMonsterIsOverSchedule);
    removeColorGuide(true);
    waveStart();
    startColorGuide();
}

void GameMainLayer::waveStart()
{
    Wave* wave = level_ ? level_->getWave(currentWave_) : nullptr;
    if (!wave) {
        engine::log("battle: level has no wave %d", currentWave_);
        checkGameOverOrNextWave();
        return;
    }
    // A boss wave cannot end until isBossDead_ is true again, even when its ordinary monsters are
    // gone.
    if (wave->getBossId() != -1) isBossDead_ = false;
    if (openDialog(wave->getBeforeWaveDialogsArray(), true, false)) return;
    beginToCreateMonstersAndHostage();
}

void GameMainLayer::beginToCreateMonstersAndHostage()
{
    Wave* wave = level_ ? level_->getWave(currentWave_) : nullptr;
    if (!wave) return;
    spawnHostages(wave);

    // The records are gathered in the battle's own list, so clearing it for the next wave leaves
    // the wave's array untouched.
    monstreArray_->removeAllObjects();
    if (engine::Array* monsters = wave->getMonsterArray()) {
        for (engine::Ref* record : *monsters) monstreArray_->addObject(record);
    }
    spawnedMonsterCount_ = 0;
    // An interval of 0 brings the first monster without the usual wait; the schedule then switches
    // itself to the wave's spacing.
    schedule(&GameMainLayer::createMonsterSpriteSchedule, 0.f);

    const int bossId = wave->getBossId();
    if (bossId != -1) {
        // A boss whose stored state is 1 is not created and counts as dead at once, otherwise
        // checkWaveOverSchedule would wait for it for ever. The range test comes first because the
        // id indexes s_bossState.
        if (bossId >= 0 && bossId < Profile::kBossCount && Profile::s_bossState[bossId] == 1) {
            isBossDead_ = true;
        } else {
            schedule(&GameMainLayer::createBoss, wave->getBossCreateTime());
        }
    }

    chaosType_ = battle::pickChaosType(wave->getChoasType(), chaosType_, [] { return Random::uniform(); });
    showChoasGuide(chaosType_);
}

void GameMainLayer::createMonsterSpriteSchedule(float)
{
    Wave* wave = level_ ? level_->getWave(currentWave_) : nullptr;
    const int total = static_cast<int>(monstreArray_->count());
    // A wave without monsters arrives here with 0 of 0 spawned and goes straight to the check for
    // its end, which may still have to wait for a boss.
    if (!wave || spawnedMonsterCount_ >= total) {
        unschedule(&GameMainLayer::createMonsterSpriteSchedule);
        schedule(&GameMainLayer::checkWaveOverSchedule);
        return;
    }
    // The first monster clears what the previous wave left in view and sets the spacing for those
    // that follow.
    if (spawnedMonsterCount_ == 0) {
        monsterInViewArray_->removeAllObjects();
        schedule(&GameMainLayer::createMonsterSpriteSchedule, wave->getMonsterSpace());
    }
    auto* record = static_cast<Monster*>(monstreArray_->objectAtIndex(static_cast<std::size_t>(spawnedMonsterCount_)));
    ++spawnedMonsterCount_;
    // Counted at spawning, while the monster is still off the screen, so the wave cannot end
    // between its creation and its entry into the in-view list.
    ++realMonsterNumInView_;

    const float mh = monsterBoxHeight();
    float y = barbetteBottom() + mh / 2.f;
    int z = getZOrder() + kZMonsterFront;
    const double lane = Random::uniform();
    // Three lanes for depth: a draw of 0.8 stands 0.02 higher with the back z, 0.5 stands 0.01
    // higher with the middle z, and 0.1 keeps the ground line in front.
    if (lane > 0.6 && lane < 1.0) {
        y += 0.02f;
        z = getZOrder() + kZMonsterBack;
    } else if (lane > 0.3 && lane <= 0.6) {
        y += 0.01f;
        z = getZOrder() + kZMonsterMiddle;
    }
    const float s = wave->getMonsterSpeed();
    const float v = wave->getMonsterSpeedVar();
    float speed = s - v;
    if (record->getType() != 0) {
        y += 0.02f;
    } else {
        // Type 0 gets a speed spread evenly around s: with s 0.002 and v 0.0005 a draw of 0.5
        // gives 0.002, and the range is 0.0015 to 0.0025. Other types keep the lowest value, s -
        // v.
        speed = s - v + static_cast<float>(Random::uniform()) * 2.f * v;
    }
    MonsterSprite* monster =
        MonsterSprite::create(record, engine::Rect(kSpawnX, y, kMonsterWidth, mh), this, z, speed, false);
    if (monster) {
        monstersNotInViewArray_->addObject(monster);
        if (record->getType() == 1) monster->setScale(1.5f);
        monster->move();
    }
    // After the last monster the check for the end starts right away instead of one more spacing
    // later.
    if (spawnedMonsterCount_ >= total) {
        unschedule(&GameMainLayer::createMonsterSpriteSchedule);
        schedule(&GameMainLayer::checkWaveOverSchedule);
    }
}

void GameMainLayer::checkWaveOverSchedule(float)
{
    if (isLevelDecided()) return;
    // The wave goes on while a monster is in view or still counted, while records wait to be
    // spawned, or while a boss lives.
    if (!monsterInViewArray_->empty() || realMonsterNumInView_ != 0 ||
        spawnedMonsterCount_ != static_cast<int>(monstreArray_->count()) || !isBossDead_)
        return;
    unschedule(&GameMainLayer::checkWaveOverSchedule);
    Wave* wave = level_ ? level_->getWave(currentWave_) : nullptr;
    if (wave && openDialog(wave->getWaveEndDialogsArray(), false, false)) return;
    checkGameOverOrNextWave();
}

// Lists each colour in view once, in order of first appearance: red, blue, red gives red, blue.
// The result is a reference to a member that the next call clears and refills, so a caller that
// needs it longer must copy it.
const std::vector<engine::Color3B>& GameMainLayer::getMonsterInViewColorsArray()
{
    monsterInViewColors_.clear();
    for (engine::Ref* item : *monsterInViewArray_) {
        const engine::Color3B color = static_cast<MonsterSprite*>(item)->getColor();
        bool known = false;
        for (const engine::Color3B& seen : monsterInViewColors_) known = known || seen == color;
        if (!known) monsterInViewColors_.push_back(color);
    }
    return monsterInViewColors_;
}

// --- colour practice ----------------------------------------------------------------------------

void GameMainLayer::createTutorialMonster(Color* color, bool)
{
    if (!color) return;
    removeColorGuide(false);
    // An existing practice monster is recoloured instead of replaced. setColor stores just the
    // value; updateDataToUI puts it on the body.
    if (!tutorialMonsters_->empty()) {
        auto* monster = static_cast<MonsterSprite*>(tutorialMonsters_->objectAtIndex(0));
        monster->setColor(color->getColor());
        monster->updateDataToUI();
        showColorGuide(monster->getColor(), kZHud);
        return;
    }
    const auto record = engine::RefPtr<Monster>::adopt(new Monster(11, 0));
    record->setColor(color->getColor());
    const float mh = monsterBoxHeight();
    const float u = static_cast<float>(Random::uniform());
    const float v = static_cast<float>(Random::uniform());
    // Keeps the monster at least 0.075, half its width, away from 0.7 on either side. With u 0.5
    // the offset is 0.15, so x is 0.85 for v above 0.5 and 0.55 otherwise.
    const float offset = 0.075f + u * 0.15f;
    const float x = v > 0.5f ? 0.7f + offset : 0.7f - offset;
    MonsterSprite* monster = MonsterSprite::create(record.get(), engine::Rect(x, barbetteBottom() + mh / 2.f, 0.15f, mh),
                                                   this, getZOrder() + kZMonsterFront, 0.001f, false);
    if (!monster) return;
    // Hidden for one second, then the callback shows it together with its colour guide.
    monster->setVisible(false);
    monster->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.f),
        engine::CallFuncN::create([this](engine::Node* node) { createTutorialMonsterShowCallback(node); })));
    tutorialMonsters_->addObject(monster);
}

void GameMainLayer::createTutorialMonsterShowCallback(engine::Node* node)
{
    auto* monster = dynamic_cast<MonsterSprite*>(node);
    if (!monster) return;
    monster->setVisible(true);
    showColorGuide(monster->getColor(), kZHud);
}
