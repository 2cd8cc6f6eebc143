#pragma once

// Shared by the shell's tests: a clean engine over scratch directories, a battle stand-in that
// records what the host's requests reach, and a host that records the messages it gets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Scene.h"
#include "platform/HostBridge.h"
#include "platform/HostServices.h"
#include "support/TempDirectory.h"
#include "ui/BattleInputTarget.h"
#include "ui/TamoMainLayer.h"
#include "support/TreePaths.h"

namespace shelltest {

// Stands in for the battle scene: every operation the host can reach is written down.
class RecordingBattleLayer : public TamoMainLayer, public BattleInputTarget {
public:
    // Constructed, initialised and made the running scene (switched to at the next frame).
    static RecordingBattleLayer* createRunning()
    {
        auto* layer = new RecordingBattleLayer();
        layer->init();
        engine::Director& director = engine::Director::shared();
        engine::Scene* scene = layer->createScene();
        if (director.getRunningScene() || director.sceneStackSize() > 0) {
            director.replaceScene(scene);
        } else {
            director.runWithScene(scene);
        }
        layer->release();
        return layer;
    }

    void keyBackClicked() override { record("back"); }
    void selectColorCellByDirection(int direction) override { record("direction:" + std::to_string(direction)); }
    void answerDiaOrShowPause() override { record("answer"); }
    void resetColorButtonClickCallback(engine::Ref* sender) override
    {
        record(sender ? "reset:sender" : "reset");
    }
    void touchPlane() override { record("plane"); }
    void useProp() override { record("useProp"); }
    void selectProp() override { record("selectProp"); }
    void gamepadKeyDown(int code) override { record("down:" + std::to_string(code)); }
    void gamepadKeyUp(int code) override { record("up:" + std::to_string(code)); }

    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;

private:
    void record(std::string call)
    {
        calls.push_back(std::move(call));
        threads.push_back(std::this_thread::get_id());
    }
};

// A host that answers a channel id (or nothing) and keeps every message.
class RecordingHost : public HostServices {
public:
    void sendMessage(const std::string& text) override { messages.push_back(text); }
    std::optional<int> getLoginType() override { return channel; }

    std::optional<int> channel;
    std::vector<std::string> messages;
};

// The source tree's default content pack (tables only).
inline std::string sourceContentDir()
{
    return testsupport::sourceDir() + "/content/data/";
}

// A clean director, view and file set-up over a scratch writable directory, for each test.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::shared().reset();
        engine::GLView::shared().reset();
        engine::FileUtils& files = engine::FileUtils::shared();
        files.setResourceRoot(sourceContentDir());
        files.setSearchPaths({});
        files.setWritablePath(writable_.path());
        files.purgeCachedEntries();
        engine::SettingsStore::shared().reload();
    }
    void TearDown() override
    {
        HostBridge::setServices(nullptr);
        engine::Director::shared().reset();
        engine::AutoreleasePool::current().drain();
    }

    engine::Director& director() { return engine::Director::shared(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) director().mainLoop();
    }
    const testsupport::TempDirectory& writable() const { return writable_; }

private:
    testsupport::TempDirectory writable_;
};

}  // namespace shelltest
