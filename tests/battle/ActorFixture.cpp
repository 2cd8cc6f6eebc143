/*
 * Puts an empty field node into a running scene on top of the base fixture, for actors that are
 * tested outside a battle.
 */
#include "ActorFixture.h"

#include "data/Level.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"

namespace battletest {

void ActorTest::SetUp()
{
    BattleTest::SetUp();
    loadLevels(levelTable({{FixtureWave{}}}));
    resources_.reset(GameMainLayer::create(Level::getLevelById(0), false));
    ASSERT_TRUE(resources_);
    engine::Scene* scene = engine::Scene::create();
    field_ = engine::Node::create();
    field_->setContentSize({960.f, 640.f});
    scene->addChild(field_);
    engine::Director::shared().runWithScene(scene);
    frames(1);
}

void ActorTest::TearDown()
{
    field_ = nullptr;
    engine::Director::shared().reset();
    // Released before the base teardown, which finalizes the tables this layer's level came from.
    resources_ = nullptr;
    BattleTest::TearDown();
}

}  // namespace battletest
