/*
 * Gives engine tests a director reset around each test, a way to run frames, and a node wrapper
 * that writes its lifecycle calls to a list, so a test can compare their order with what it
 * expects.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/Director.h"

namespace engine_test {

// Every test starts and ends with a clean director and an empty autorelease pool.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::shared().reset(); }
    // The reset comes first so that objects it autoreleases are freed by the drain instead of
    // staying for the next test.
    void TearDown() override
    {
        engine::Director::shared().reset();
        engine::AutoreleasePool::current().drain();
    }

    engine::Director& director() { return engine::Director::shared(); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) director().mainLoop();
    }
};

// A node (or scene, layer...) that records its lifecycle calls into a shared journal.
template <typename Base>
class Journal : public Base {
public:
    // log is borrowed and must outlive the node's last lifecycle call, including any that the
    // reset in TearDown causes. It is set after init(), so a Base whose init() called one of the
    // overrides below would use a null log.
    static Journal* create(std::string name, std::vector<std::string>* log)
    {
        auto* node = new Journal();
        node->init();
        node->name_ = std::move(name);
        node->log_ = log;
        return engine::autoreleased(node);
    }
    void onEnter() override
    {
        // Written before the call to Base, here and in the other overrides, so whatever Base sets
        // off in other journals is logged after this line.
        log_->push_back(name_ + ".enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        log_->push_back(name_ + ".entered");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        log_->push_back(name_ + ".leaving");
        Base::onExitTransitionDidStart();
    }
    void onExit() override
    {
        log_->push_back(name_ + ".exit");
        Base::onExit();
    }
    void cleanup() override
    {
        log_->push_back(name_ + ".cleanup");
        Base::cleanup();
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

}  // namespace engine_test
