#pragma once

// Battle tests that look at the frame: a battle fixture with a headless renderer on the director,
// so every frame is drawn and can be read back.

#include <memory>

#include "battle/BattleFixture.h"
#include "engine/platform/Director.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine_render/PixelProbe.h"

namespace battletest {

// `Base` is BattleTest or a fixture built on it.
template <typename Base>
class Rendered : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        renderer_ = engine::createHeadlessRenderer(960, 640);
        ASSERT_TRUE(renderer_);
        engine::Director::shared().setRenderer(renderer_.get());
    }
    void TearDown() override
    {
        engine::Director::shared().setRenderer(nullptr);
        renderer_.reset();
        Base::TearDown();
    }
    // One more frame, drawn and read back.
    std::unique_ptr<engine_test::PixelProbe> shot()
    {
        this->frames(1);
        return std::make_unique<engine_test::PixelProbe>(renderer_->captureFrame());
    }

    std::unique_ptr<engine::SdlRenderer> renderer_;
};

using RenderedBattleTest = Rendered<BattleTest>;

}  // namespace battletest
