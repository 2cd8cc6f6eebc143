#pragma once

// Battle tests that look at the frame: the battle fixture with a headless renderer, so every
// frame is drawn and can be read back.

#include <memory>

#include "BattleFixture.h"
#include "engine/platform/Director.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine_render/PixelProbe.h"

namespace battletest {

class RenderedBattleTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        renderer_ = engine::createHeadlessRenderer(960, 640);
        ASSERT_TRUE(renderer_);
        engine::Director::shared().setRenderer(renderer_.get());
    }
    void TearDown() override
    {
        engine::Director::shared().setRenderer(nullptr);
        renderer_.reset();
        BattleTest::TearDown();
    }
    // One more frame, drawn and read back.
    std::unique_ptr<engine_test::PixelProbe> shot()
    {
        frames(1);
        return std::make_unique<engine_test::PixelProbe>(renderer_->captureFrame());
    }

    std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace battletest
