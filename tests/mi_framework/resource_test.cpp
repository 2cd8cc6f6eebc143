// The bookkeeping of declared files: loaded once however many layers use them, given back when
// the last user goes, kept files never.
#include "FrameworkFixture.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/render/TextureCache.h"
#include <fstream>
#include "mi/MIPopupLayer.h"
#include "mi/MIResource.h"

using namespace mi_test;

namespace {

bool textureLoaded(const std::string& name)
{
    // The lookup only asks the cache and loads nothing, so the check can't change what it
    // measures.
    return engine::TextureCache::shared().textureForKey(name) != nullptr;
}

int useCount(const std::string& name)
{
    // A file without a loaded record counts as having no users, so callers can ask about names
    // that were never loaded or are already gone.
    MIResource* record = MIResource::loadedRecord(name);
    return record ? record->getUseCount() : 0;
}

// A layer prepared and loaded the way popups and sub-layers are.
engine::RefPtr<TestMainLayer> loadedLayer(FrameworkLog* log, const std::vector<Declaration>& files)
{
    // The pointer adopts the reference that new created instead of adding one. Setting the last
    // such pointer to null therefore destroys the layer at once, which the tests rely on to see
    // files given back.
    auto layer = engine::RefPtr<TestMainLayer>::adopt(new TestMainLayer("layer", log, files));
    // The order matters: prepareResource queues the layer's declared files, and loadStatic then
    // works through that queue.
    layer->prepareResource();
    MIResource::loadStatic();
    return layer;
}

class ResourceTest : public FrameworkTest {};

}  // namespace

TEST_F(ResourceTest, ASharedFileIsLoadedOnceAndGoesWithItsLastUser)
{
    image("shared.png");
    image("own.png");
    auto first = loadedLayer(&log, {{MIResource::TYPE_IMAGE, "shared.png"}, {MIResource::TYPE_IMAGE, "own.png"}});
    EXPECT_TRUE(textureLoaded("shared.png"));
    EXPECT_EQ(useCount("shared.png"), 1);

    auto second = engine::RefPtr<TestMainLayer>::adopt(
        new TestMainLayer("second", &log, {{MIResource::TYPE_IMAGE, "shared.png"}}));
    // A file that another layer has already loaded is still queued and handled, so both calls
    // return 1. Only the use count rises, from 1 to 2; the list keeps two records, one per file
    // name.
    EXPECT_EQ(second->prepareResource(), 1);
    EXPECT_EQ(MIResource::loadStatic(), 1);
    EXPECT_EQ(useCount("shared.png"), 2);
    EXPECT_EQ(MIResource::loadedList()->count(), 2u);

    // Dropping the first layer lowers shared.png from 2 uses to 1 and own.png from 1 to 0, so only
    // own.png is unloaded.
    first = nullptr;
    EXPECT_TRUE(textureLoaded("shared.png"));
    EXPECT_FALSE(textureLoaded("own.png"));
    EXPECT_EQ(useCount("shared.png"), 1);

    second = nullptr;
    EXPECT_FALSE(textureLoaded("shared.png"));
    EXPECT_EQ(MIResource::loadedList()->count(), 0u);
    EXPECT_EQ(MIResource::recycleList()->count(), 0u);
}

TEST_F(ResourceTest, KeptFilesStayAndAreNotQueuedAgain)
{
    image("kept.png");
    // The returned layer isn't stored, so it is destroyed at the end of this statement. The
    // texture outlives its only user purely because of the keep flag.
    loadedLayer(&log, {{MIResource::TYPE_IMAGE, "kept.png", true}});
    EXPECT_TRUE(textureLoaded("kept.png"));
    EXPECT_EQ(MIResource::keptList()->count(), 1u);

    TestMainLayer again("again", &log, {{MIResource::TYPE_IMAGE, "kept.png", true}});
    // The result is 0 because the file is already kept. The plain declaration below is skipped in
    // the same way, so the flag on the new declaration makes no difference.
    EXPECT_EQ(again.prepareResource(), 0);
    TestMainLayer plain("plain", &log, {{MIResource::TYPE_IMAGE, "kept.png"}});
    EXPECT_EQ(plain.prepareResource(), 0);
    EXPECT_EQ(MIResource::pendingList()->count(), 0u);
    EXPECT_TRUE(textureLoaded("kept.png"));
}

TEST_F(ResourceTest, AFileFirstLoadedPlainBecomesKeptWithItsFirstKeptDeclaration)
{
    image("later_kept.png");
    auto plain = loadedLayer(&log, {{MIResource::TYPE_IMAGE, "later_kept.png"}});
    // The file is already loaded by the plain layer, so this declaration only has to mark it as
    // kept. The mark belongs to the file, not to the layer, and holds after both layers are gone.
    auto kept = loadedLayer(&log, {{MIResource::TYPE_IMAGE, "later_kept.png", true}});
    plain = nullptr;
    kept = nullptr;
    EXPECT_TRUE(textureLoaded("later_kept.png"));
    TestMainLayer next("next", &log, {{MIResource::TYPE_IMAGE, "later_kept.png", true}});
    EXPECT_EQ(next.prepareResource(), 0);
}

TEST_F(ResourceTest, ASecondDeclarationInOneLayerIsQueuedOnceAndNeverGivenBack)
{
    image("twice.png");
    // The other layer holds one use of its own, which would be lost if the layer below gave back
    // more than it took.
    auto other = loadedLayer(&log, {{MIResource::TYPE_IMAGE, "twice.png"}});
    auto layer = engine::RefPtr<TestMainLayer>::adopt(new TestMainLayer(
        "twice", &log, {{MIResource::TYPE_IMAGE, "twice.png"}, {MIResource::TYPE_IMAGE, "twice.png"}}));
    // Two declarations of the same name in one layer count as one: the use count goes from 1 to 2,
    // not 3. On destruction the layer returns that single use, 2 to 1, and the texture stays for
    // the other layer.
    EXPECT_EQ(layer->prepareResource(), 1);
    MIResource::loadStatic();
    EXPECT_EQ(useCount("twice.png"), 2);
    layer = nullptr;
    EXPECT_EQ(useCount("twice.png"), 1);
    EXPECT_TRUE(textureLoaded("twice.png"));
}

TEST_F(ResourceTest, ALayerDroppedBeforeLoadingLeavesNothingBehind)
{
    image("never.png");
    {
        // This layer only declares its file and never queues it, so its destructor has nothing to
        // withdraw.
        auto constructed = engine::RefPtr<TestMainLayer>::adopt(
            new TestMainLayer("constructed", &log, {{MIResource::TYPE_IMAGE, "never.png"}}));
    }
    {
        auto prepared = engine::RefPtr<TestMainLayer>::adopt(
            new TestMainLayer("prepared", &log, {{MIResource::TYPE_IMAGE, "never.png"}}));
        // Here the file is already queued. The destructor must take it out of the pending list, or
        // the later loadStatic would load a file for a layer that no longer exists.
        EXPECT_EQ(prepared->prepareResource(), 1);
    }
    EXPECT_EQ(MIResource::pendingList()->count(), 0u);
    EXPECT_EQ(MIResource::loadStatic(), 0);
    EXPECT_FALSE(textureLoaded("never.png"));
    EXPECT_EQ(MIResource::loadedList()->count(), 0u);
}

TEST_F(ResourceTest, APopupOfTheSceneLoadsNothingNewAndLeavesTheSceneItsImage)
{
    image("scene.png");
    auto scene = loadedLayer(&log, {{MIResource::TYPE_IMAGE, "scene.png"}});
    {
        engine::RefPtr<MIPopupLayer> popup = engine::RefPtr<MIPopupLayer>::adopt(new MIPopupLayer());
        // The name has to be declared before initAsSubLayer, which prepares and loads in one go.
        // As the scene already holds the image, the record count stays 1 and only the uses rise to
        // 2.
        popup->addUsedImageName("scene.png");
        ASSERT_TRUE(popup->initAsSubLayer(nullptr));
        EXPECT_EQ(MIResource::loadedList()->count(), 1u);
        EXPECT_EQ(useCount("scene.png"), 2);
    }
    EXPECT_TRUE(textureLoaded("scene.png"));
    EXPECT_EQ(useCount("scene.png"), 1);
}

TEST_F(ResourceTest, RemovingALoadedResourceGivesBackOnlyThatDeclaration)
{
    image("a.png");
    auto keeper = loadedLayer(&log, {{MIResource::TYPE_IMAGE, "a.png"}});
    auto layer = engine::RefPtr<TestMainLayer>::adopt(new TestMainLayer("layer", &log));
    // This call declares and loads at once, without prepareResource or loadStatic, so the use is
    // counted as soon as it returns.
    MIResource* added = layer->addLoadedImageByName("a.png");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->getLoaded());
    EXPECT_EQ(useCount("a.png"), 2);
    // Removal drops the declaration from the layer's array and returns one use, 2 to 1. The
    // remaining use belongs to the keeper, so the texture must stay.
    layer->removeLoadedResourceByName("a.png");
    EXPECT_EQ(layer->getResourceArray()->count(), 0u);
    EXPECT_EQ(useCount("a.png"), 1);
    // A declaration that never loaded has no use to give back.
    MIResource stray(MIResource::TYPE_IMAGE, "a.png");
    stray.unload();
    EXPECT_EQ(useCount("a.png"), 1);
    EXPECT_TRUE(textureLoaded("a.png"));
}

TEST_F(ResourceTest, AMissingFileCountsAsHandled)
{
    engine::ScopedLogCapture capture;
    auto layer = loadedLayer(&log, {{MIResource::TYPE_IMAGE, "missing.png"}});
    // A failed load is still marked as loaded and gets a record with one use, so a missing file
    // can't hold up the loading; the log is the place where the failure shows.
    EXPECT_TRUE(static_cast<MIResource*>(layer->getResourceArray()->objectAtIndex(0))->getLoaded());
    EXPECT_EQ(useCount("missing.png"), 1);
    EXPECT_TRUE(capture.contains("missing.png"));
}

TEST_F(ResourceTest, DumpInfoListsTheLoadedFilesBetweenRules)
{
    image("one.png");
    auto layer = loadedLayer(&log, {{MIResource::TYPE_IMAGE, "one.png"}});
    // The capture starts after the loading, so the exact comparison sees only what dumpInfo
    // writes.
    engine::ScopedLogCapture capture;
    MIResource::dumpInfo();
    EXPECT_EQ(capture.text(), "--------------------------------------\none.png\n======================================\n");
}

TEST_F(ResourceTest, SkeletalAnimationDataIsSharedByItsImageAndDroppedWithItsLastUser)
{
    // The smallest skeleton that serves here: one armature with one bone and one skin, and an
    // animation without movements.
    std::ofstream(dir.file("monster.ExportJson")) << R"({ "content_scale": 1.0,
      "armature_data": [ { "name": "monster", "bone_data": [
        { "name": "Layer1", "parent": "", "dI": 0, "x": 0, "y": 0, "z": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0,
          "display_data": [ { "name": "Layer1.png", "displayType": 0,
                              "skin_data": [ { "x": 0, "y": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0 } ] } ] } ] } ],
      "animation_data": [ { "name": "monster", "mov_data": [] } ],
      "texture_data": [], "config_file_path": [ "monster0.plist" ], "config_png_path": [ "monster0.png" ] })";
    // Each call makes a new layer that declares the same three files, loads them and hands the
    // layer to the caller, whose pointer then decides how long the use lasts.
    auto declare = [&](const char* name) {
        auto layer = engine::RefPtr<TestMainLayer>::adopt(new TestMainLayer(name, &log));
        layer->addArmatureData("monster0.png", "monster0.plist", "monster.ExportJson");
        layer->prepareResource();
        MIResource::loadStatic();
        return layer;
    };
    auto& armatures = engine::ArmatureDataManager::shared();
    auto one = declare("one");
    EXPECT_TRUE(armatures.isConfigLoaded("monster.ExportJson"));
    auto two = declare("two");
    // Uses are counted on the image's record, and the skeleton data follows it: the data stays
    // while the count is 1 and goes when it reaches 0.
    EXPECT_EQ(useCount("monster0.png"), 2);
    one = nullptr;
    EXPECT_TRUE(armatures.isConfigLoaded("monster.ExportJson"));
    two = nullptr;
    EXPECT_FALSE(armatures.isConfigLoaded("monster.ExportJson"));
    // The manager is shared by the whole process, so it is emptied here to leave nothing for later
    // tests.
    armatures.removeAll();
}
