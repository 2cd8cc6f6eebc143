#pragma once

// The battle screens' tests: a clean engine over the build's generated content pack and a
// scratch writable directory, the game's tables and profile loaded, the game's service object,
// a host that records its messages, and fingers that touch the screen through the dispatcher.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "platform/HostServices.h"
#include "support/TempDirectory.h"
#include "ui/BattleScreensTarget.h"
#include "ui/TamoMainLayer.h"
#include "support/GeneratedPack.h"

namespace engine {
class Node;
class SdlRenderer;
}  // namespace engine

class Profile;

namespace screenstest {

// Stands in for the battle: a scene that writes down every call the screens make into it.
class RecordingBattle : public TamoMainLayer, public BattleScreensTarget {
public:
    void setIsShowingDiaOrPause(bool showing) override;
    void gameResume() override { record("gameResume"); }
    void restart() override { record("restart"); }
    void gameOver(engine::Node*) override { record("gameOver"); }
    void beginToCreateMonstersAndHostage() override { record("begin"); }
    void checkGameOverOrNextWave() override { record("nextWave"); }
    // As the battle does: the dialog popup goes.
    void cleanDialog() override;
    void showToturialPopupLayerEnd() override { record("tutorialEnd"); }
    Level* getLevel() const override { return level; }
    int getCurrentWave() const override { return wave; }
    PlaneSprite* getPlaneSprite() const override { return nullptr; }
    void setPlaneSprite(PlaneSprite*) override {}
    void createTempPlaneById(int id) override { record("tempPlane:" + std::to_string(id)); }

    bool isShowingDiaOrPause = false;
    Level* level = nullptr;
    int wave = 0;
    std::vector<std::string> calls;

private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

// A host that answers its channel and keeps every message.
class RecordingHost : public HostServices {
public:
    void sendMessage(const std::string& text) override { messages.push_back(text); }
    std::optional<int> getLoginType() override { return std::nullopt; }
    std::vector<std::string> messages;
};

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Profile* profile() const;
    // A battle stand-in, built and running as the scene.
    RecordingBattle* runBattleStandIn();
    // Makes `layer` (constructed, one reference handed over) the running scene at once: its
    // files loaded, initialised, its entry finished.
    void runScene(TamoMainLayer* layer);
    engine::Node* runningMainLayer() const;

    void frames(int n);
    // A finger down and up on the world centre of `node` (or on a point).
    void tap(const engine::Node* node);
    void tapAt(const engine::Vec2& point);
    engine::Touch* touchDown(const engine::Vec2& point);
    void touchUp(engine::Touch* touch);
    engine::Vec2 centreOf(const engine::Node* node) const;

    // The scenes the screens switch to, recorded by what they were asked for.
    std::vector<std::string> switches;
    RecordingHost host;

    // Effects started since the last call (names, in order), and the music playing.
    std::vector<std::string> playedEffects();
    std::string currentMusic() const;

    const testsupport::TempDirectory& writable() const { return writable_; }

private:
    testsupport::TempDirectory writable_;
    std::vector<engine::RefPtr<engine::Touch>> touches_;
    int nextTouchId_ = 40;
};

// A scene the scene flow hands out in place of the real ones: it just says what it stands for.
class PlaceholderScene : public TamoMainLayer {
public:
    explicit PlaceholderScene(std::string what) : what_(std::move(what)) {}
    const std::string& what() const { return what_; }

private:
    std::string what_;
};

}  // namespace screenstest
