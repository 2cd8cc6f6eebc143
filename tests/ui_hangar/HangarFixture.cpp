/*
 * Works the hangar through its own buttons: a step finds the current main layer, looks up a screen
 * below it by tag, taps a button and runs a frame, so the next lookup sees the result. Plain
 * lookups return null when a screen is not open, while steps that need a screen or button also
 * record a test failure. Money and plane values bypass the screens and are written straight to the
 * shared profile, then saved.
 */
#include "ui_hangar/HangarFixture.h"

#include "data/Plane.h"
#include "data/Profile.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelAtlas.h"
#include "engine/ui/TableViewCell.h"
#include "mi/MIMessageLayer.h"
#include "mi/ui/MILabelAtlas.h"
#include "mi/ui/MIMenuItemImage.h"
#include "mi/ui/MISprite.h"
#include "mi/util/Utils.h"
#include "ui/BarbetteRefitLayer.h"
#include "ui/CostVirtualKey.h"
#include "ui/GameMenuLayer.h"
#include "ui/PlaneDetailSprite.h"
#include "ui/SelectPlaneLayer.h"
#include "ui/SelectPlaneTableView.h"

namespace hangartest {

Profile* HangarTest::profile()
{
    return Profile::sharedProfile();
}

// The game is started first, since the lines after it change the profile of the running game.
void HangarTest::startWith(int gold, int diamonds)
{
    startGame();
    profile()->setIsFirstEnter(false);
    setMoney(gold, diamonds);
}

// Sets an exact amount by adding the difference, which may be negative: holding 500 and wanting
// 200 adds -300.
void HangarTest::setMoney(int gold, int diamonds)
{
    profile()->addGold(gold - profile()->getTrueGold());
    profile()->addDiamond(diamonds - profile()->getTrueDiamond());
    profile()->save();
}

// `id` indexes both tables directly, so it must be a valid plane number.
void HangarTest::setPlane(int id, int level, int energy)
{
    Profile::s_planeLevel[id] = level;
    Profile::s_planeEnergy[id] = energy;
    profile()->save();
}

GameMenuLayer* HangarTest::showHub(int showType)
{
    return show(new GameMenuLayer(false, showType));
}

// Null when there is no main layer, no child with this tag, or a child of another type.
SelectPlaneLayer* HangarTest::planeScreen() const
{
    TamoMainLayer* hub = current();
    return hub ? dynamic_cast<SelectPlaneLayer*>(hub->getChildByTag(SelectPlaneLayer::kTag)) : nullptr;
}

BarbetteRefitLayer* HangarTest::refitScreen() const
{
    TamoMainLayer* hub = current();
    return hub ? dynamic_cast<BarbetteRefitLayer*>(hub->getChildByTag(BarbetteRefitLayer::kTag)) : nullptr;
}

// The details hang below the plane screen, not the hub, so they are found only while that screen
// is open.
PlaneDetailSprite* HangarTest::details() const
{
    SelectPlaneLayer* screen = planeScreen();
    return screen ? dynamic_cast<PlaneDetailSprite*>(screen->getChildByTag(PlaneDetailSprite::kTag)) : nullptr;
}

SelectPlaneLayer* HangarTest::openPlaneScreen()
{
    auto* hub = dynamic_cast<GameMenuLayer*>(current());
    // ASSERT_NE needs a void function, so the failure is recorded here and the null return follows
    // by hand.
    EXPECT_NE(hub, nullptr);
    if (!hub) return nullptr;
    press(hub->getPlaneItem());
    return planeScreen();
}

BarbetteRefitLayer* HangarTest::openRefitScreen()
{
    auto* hub = dynamic_cast<GameMenuLayer*>(current());
    EXPECT_NE(hub, nullptr);
    if (!hub) return nullptr;
    press(hub->getBarbetteItem());
    return refitScreen();
}

engine::TableViewCell* HangarTest::card(int index) const
{
    SelectPlaneLayer* screen = planeScreen();
    return screen && screen->getTableView() ? screen->getTableView()->cellAtIndex(static_cast<unsigned int>(index))
                                            : nullptr;
}

// Cards are in plane order, so the plane's id serves as the card index. The plane screen must be
// open already.
PlaneDetailSprite* HangarTest::openDetails(int id)
{
    engine::TableViewCell* cell = card(id);
    EXPECT_NE(cell, nullptr) << "no card " << id;
    if (!cell) return nullptr;
    press(SelectPlaneTableView::viewButtonOf(cell));
    return details();
}

void HangarTest::press(const CostVirtualKey* key)
{
    ASSERT_NE(key, nullptr);
    press(key->getMenuItemImage());
}

// A failed assertion leaves only this function, not the calling test. The frame after the tap lets
// its effect happen before the caller looks.
void HangarTest::press(const engine::Node* item)
{
    ASSERT_NE(item, nullptr);
    tapNode(item);
    frames(1);
}

void HangarTest::answerBox(int tag, int button)
{
    MIMessageLayer* box = messageBox(tag);
    ASSERT_NE(box, nullptr) << "no message box " << tag;
    answer(box, button);
}

std::string HangarTest::boxText(int tag) const
{
    return messageText(messageBox(tag));
}

std::string HangarTest::atlasText(const MILabelAtlas* label)
{
    // Reads the string through the engine's base class; a null label stays null in the conversion
    // and gives "".
    const engine::LabelAtlas* atlas = label;
    return atlas ? atlas->getString() : std::string();
}

// Compares texture objects, not pixels. The image is only looked up in the cache, so one that was
// not loaded gives false.
bool HangarTest::shows(const engine::Node* node, const std::string& image)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    engine::Texture2D* texture = engine::TextureCache::shared().textureForKey(image);
    return sprite && texture && sprite->getTexture() == texture;
}

int HangarTest::storedInt(const std::string& key)
{
    return Utils::getIntegerForKey(key);
}

}  // namespace hangartest
