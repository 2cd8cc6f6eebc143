// How the field is built: the background draw, the channel's key images, the tags, and the
// scene flow's way in.
#include <map>
#include <string>

#include "BattleFixture.h"
#include "battle/BarbetteSprite.h"
#include "battle/VirtualKeySprite.h"
#include "data/Level.h"
#include "data/Profile.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "ui/SceneFlow.h"

namespace battletest {
namespace {

class BattleField : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        // One level with id 0, holding one wave of a single normal monster.
        loadLevels(levelTable({{FixtureWave{}}}));
    }
};

// With 3000 draws the share of an image strays by about 0.009 (one standard deviation), so the
// margin of 0.04 is more than four times that, while 30 and 40 percent still stay apart.
TEST_F(BattleField, TheBackgroundIsOneOfThreeAtThirtyThirtyAndFortyPercent)
{
    std::map<std::string, int> counts;
    const int runs = 3000;
    for (int i = 0; i < runs; ++i) {
        // The image is already chosen by the constructor, so the layer is never initialised or
        // shown. adopt takes over the reference from new, and each layer is freed at the end of
        // its pass.
        auto layer = engine::RefPtr<GameMainLayer>::adopt(new GameMainLayer(Level::getLevelById(0), false));
        ++counts[layer->getBackgroundImage()];
    }
    // Checked before the lookups below, because indexing the map with a missing name would add it.
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts["game_main_layer_bg_1.jpg"] / double(runs), 0.3, 0.04);
    EXPECT_NEAR(counts["game_main_layer_bg_2.jpg"] / double(runs), 0.3, 0.04);
    EXPECT_NEAR(counts["game_main_layer_bg_3.jpg"] / double(runs), 0.4, 0.04);
}

// The tag lookup and the battle's own getters must lead to the same nodes, since other code may
// use either way.
TEST_F(BattleField, ChildrenAreFoundByTheirTags)
{
    GameMainLayer* scene = startBattle(0);
    EXPECT_EQ(scene->getTag(), GameMainLayer::kTagBattleLayer);
    for (int tag : {GameMainLayer::kTagRedKey, GameMainLayer::kTagGreenKey, GameMainLayer::kTagBlueKey,
                    GameMainLayer::kTagLightKey, GameMainLayer::kTagDarkKey, GameMainLayer::kTagResetKey})
        EXPECT_EQ(scene->getChildByTag(tag), scene->getKey(tag)) << tag;
    EXPECT_EQ(scene->getChildByTag(GameMainLayer::kTagBarbette), scene->getBarbetteSprite());
    EXPECT_TRUE(scene->getChildByTag(GameMainLayer::kTagFireKeyBackground));
    EXPECT_EQ(scene->getKey(GameMainLayer::kTagRedKey)->getZOrder(), GameMainLayer::kZHud);
    EXPECT_EQ(scene->getBarbetteSprite()->getZOrder(), GameMainLayer::kZBarbette);
    EXPECT_EQ(GameMainLayer::s_pCurrentMainLayer, scene);
}

TEST_F(BattleField, OnChannelsNineAndTenTheKeysAndTheFireTextHaveTheirOwnImages)
{
    for (int channel : {7, 9, 10}) {
        // Set before the battle is built, because the images are picked while building. Channel 7
        // is the control that gets the common ones.
        profile()->setLoginType(channel);
        GameMainLayer* scene = startBattle(0);
        const bool own = channel != 7;
        auto& textures = engine::TextureCache::shared();
        EXPECT_EQ(scene->getKey(GameMainLayer::kTagRedKey)->getTexture(),
                  textures.textureForKey(own ? "n_virtual_key_red_normal.png" : "virtual_key_red_normal.png"))
            << channel;
        EXPECT_EQ(scene->getKey(GameMainLayer::kTagResetKey)->getTexture(),
                  textures.textureForKey("virtual_key_reset_normal.png"));
        // The fire text is searched for by its texture among the children. The null check keeps a
        // sprite without a texture from counting as a match.
        bool fireText = false;
        for (engine::Node* child : scene->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getTexture() &&
                sprite->getTexture() == textures.textureForKey(own ? "fire_text_b.png" : "fire_text.png"))
                fireText = true;
        }
        EXPECT_TRUE(fireText) << channel;
        // Gives each channel a fresh engine. The SetUp after the last pass leaves the fixture in
        // the state the framework's own TearDown expects.
        TearDown();
        SetUp();
    }
}

// Registering installs the factory that newBattle goes through. An unknown level such as 99 gives
// null, but -1 is fine for practice because a tutorial battle needs no level.
TEST_F(BattleField, TheSceneFlowOpensBattlesOfKnownLevels)
{
    GameMainLayer::registerBattleScene();
    auto battle = engine::RefPtr<TamoMainLayer>::adopt(SceneFlow::newBattle(0, false));
    ASSERT_TRUE(dynamic_cast<GameMainLayer*>(battle.get()));
    EXPECT_EQ(static_cast<GameMainLayer*>(battle.get())->getLevel(), Level::getLevelById(0));
    EXPECT_FALSE(SceneFlow::newBattle(99, false));
    auto practice = engine::RefPtr<TamoMainLayer>::adopt(SceneFlow::newBattle(-1, true));
    ASSERT_TRUE(dynamic_cast<GameMainLayer*>(practice.get()));
    EXPECT_TRUE(static_cast<GameMainLayer*>(practice.get())->getIsTutorialLevel());
    // The factory is shared by the whole process, so it is taken out again before the next test.
    SceneFlow::setBattleFactory(nullptr);
}

}  // namespace
}  // namespace battletest
