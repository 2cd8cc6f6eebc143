#pragma once

// Stand-ins for the scenes and screens of other parts of the game that the menus open.

#include <string>
#include <vector>

#include "data/Profile.h"
#include "engine/scene/Node.h"
#include "ui/HangarScreens.h"
#include "ui/TamoMainLayer.h"

namespace menutest {

// A scene to switch to.
class StandInScene : public TamoMainLayer {};

// The hangar's plane or barbette screen: counts its money refreshes.
class FakePlaneScreen : public engine::Node, public HangarScreen {
public:
    static FakePlaneScreen* create(int tag)
    {
        auto* screen = new FakePlaneScreen();
        screen->setTag(tag);
        return engine::autoreleased(screen);
    }
    void refreshGoldAndDiamond() override { ++refreshes; }
    int refreshes = 0;
};

// The plane details: each confirmed purchase is written down and spends 100 gold, unsaved.
class FakePlaneDetail : public engine::Node, public PlaneDetailActions {
public:
    static FakePlaneDetail* create() { return engine::autoreleased(new FakePlaneDetail()); }
    void buyPlane() override { record("buy"); }
    void levelUp() override { record("levelUp"); }
    void chaegeEnergy() override { record("charge"); }
    std::vector<std::string> calls;

private:
    void record(const char* call)
    {
        calls.push_back(call);
        if (Profile* profile = Profile::sharedProfile()) profile->addGold(-100);
    }
};

}  // namespace menutest
