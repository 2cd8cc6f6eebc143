#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine_render/PixelProbe.h"
#include "mi/MI.h"
#include "mi/MIConnectingLayer.h"
#include "mi/MILoadingLayer.h"
#include "mi/MIMainLayer.h"
#include "mi/MIMessageLayer.h"

namespace mi_test {

// What the test layers saw, in order.
struct FrameworkLog {
    struct Progress {
        int done;
        int total;
        std::uint64_t frame;
    };
    struct Answer {
        int button;
        int messageTag;
        engine::Ref* userObject;
        bool boxStillShown;
    };
    std::vector<std::string> events;
    std::vector<Progress> progress;
    std::vector<Answer> answers;
    std::vector<int> ticks;
    int loadingScreensMade = 0;

    bool has(const std::string& event) const;
    // Index of the first occurrence, or -1.
    int indexOf(const std::string& event) const;
};

// A file a test layer declares.
struct Declaration {
    int type;
    std::string file;
    bool keep = false;
};

// A scene of the tests: declares its files, records its initialisation (with the popup counter
// at that moment), its destruction and the message-box answers it gets.
class TestMainLayer : public MIMainLayer {
public:
    TestMainLayer(std::string name, FrameworkLog* log, const std::vector<Declaration>& files = {});
    ~TestMainLayer() override;

    bool init() override;
    int onMessageLayerResult(int buttonTag, int messageTag, engine::Ref* userObject) override;
    int onNetStatusChanged(int event, MIProtocol* protocol) override;

    const std::string& name() const { return name_; }
    int zOrderCounterAtInit() const { return zOrderAtInit_; }

private:
    std::string name_;
    FrameworkLog* log_;
    int zOrderAtInit_ = -1;
};

// A loading screen that keeps its own images loaded (as the game's does) and records progress.
class TestLoadingLayer : public MILoadingLayer {
public:
    TestLoadingLayer(FrameworkLog* log, const std::vector<std::string>& keptImages);
    bool initCustom(int total) override;
    void onLoading(int done, int total) override;

private:
    FrameworkLog* log_;
};

// Buttons are bare menu items of 100 x 50 points: (480, 200) alone, or (380, 200) and
// (580, 200) for two.
class TestMessageLayer : public MIMessageLayer {
public:
    bool initCustom(engine::Array* buttons, const std::string& text, MIMainLayer* owner, int mode,
                    const std::string& text2, engine::Ref* userObject, int tag) override;
};

class TestConnectingLayer : public MIConnectingLayer {
public:
    explicit TestConnectingLayer(FrameworkLog* log) : log_(log) {}
    void onNetworkTick(int tick) override;

private:
    FrameworkLog* log_;
};

// The service object of the tests; factories can be switched off to test their absence.
class TestMI : public MI {
public:
    explicit TestMI(FrameworkLog* log) : log_(log) {}
    MILoadingLayer* createLoadingLayer() override;
    MIConnectingLayer* createConnectingLayer() override;
    MIMessageLayer* createMessageLayer() override;

    bool makeLoadingLayers = true;
    bool makeMessageLayers = true;
    std::vector<std::string> loadingScreenImages;

private:
    FrameworkLog* log_;
};

// A clean director, a temporary content directory as the search path, and the framework set up
// with a TestMI. Logic only unless a test asks for a renderer.
class FrameworkTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;

    void SetUp() override;
    void TearDown() override;

    TestMI& mi() { return *static_cast<TestMI*>(MI::sharedMI()); }
    void frames(int n);
    // Frames until `done` holds (at most `limit`); false when it never did.
    template <typename Pred>
    bool runUntil(Pred done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // Writes a solid PNG of that size into the content directory; returns its name.
    std::string image(const std::string& name, int w = 8, int h = 8, engine::Color4B fill = {255, 255, 255, 255});
    // A scene switch through the framework, run until the new layer's scene is the running one
    // and its entry transition is over.
    void switchTo(TestMainLayer* layer);
    bool isShown(const MIMainLayer* layer) const;
    // A press and release at a point (design points, y up).
    void tap(float x, float y);
    // A headless renderer of the window size for tests that read pixels.
    void useRenderer();
    engine_test::PixelProbe screenshot();

    FrameworkLog log;
    engine_test::TempDir dir;
    std::unique_ptr<engine::SdlRenderer> renderer;
    int nextTouchId_ = 1;
};

}  // namespace mi_test
