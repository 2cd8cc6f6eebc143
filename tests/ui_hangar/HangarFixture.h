#pragma once

// The hangar's screens over the build's generated content pack, opened from the real hub: the
// menus' fixture (service object, tables, profile in a scratch directory, touches, message boxes,
// captures) plus the hangar's own steps.

#include <string>

#include "engine/scene/MenuItem.h"
#include "ui_menus/MenuFixture.h"

namespace engine {
class Node;
class TableViewCell;
}  // namespace engine

class BarbetteRefitLayer;
class CostVirtualKey;
class GameMenuLayer;
class MILabelAtlas;
class PlaneDetailSprite;
class Profile;
class SelectPlaneLayer;

namespace hangartest {

class HangarTest : public menutest::MenuTest {
protected:
    static Profile* profile();
    // The game started with a profile that is past its first visit and holds this money.
    void startWith(int gold, int diamonds);
    // Exactly this money, saved.
    static void setMoney(int gold, int diamonds);
    static void setPlane(int id, int level, int energy);

    // The hub as the title menu shows it, or as the game-over screen opens it (show type 0 or 1).
    GameMenuLayer* showHub(int showType = -1);
    SelectPlaneLayer* planeScreen() const;
    BarbetteRefitLayer* refitScreen() const;
    PlaneDetailSprite* details() const;
    // Through the hub's buttons.
    SelectPlaneLayer* openPlaneScreen();
    BarbetteRefitLayer* openRefitScreen();
    // The view button of plane `id`'s card.
    PlaneDetailSprite* openDetails(int id);
    engine::TableViewCell* card(int index) const;

    void press(const CostVirtualKey* key);
    void press(const engine::Node* item);
    // Confirms (1000) or cancels (1001) the box with `tag`; fails when there is none.
    void answerBox(int tag, int button);
    // The text of the only box on the hub with `tag`, or "" when there is none.
    std::string boxText(int tag) const;

    static std::string atlasText(const MILabelAtlas* label);
    // Whether `sprite` shows the loaded image `image`.
    static bool shows(const engine::Node* sprite, const std::string& image);
    // The decoded stored value of a key.
    static int storedInt(const std::string& key);
};

}  // namespace hangartest
