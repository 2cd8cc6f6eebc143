// The service object's own operations.
#include <fstream>

#include "FrameworkFixture.h"
#include "engine/platform/FileUtils.h"
#include "mi/MIResource.h"
#include "mi/network/MIProtocol.h"
#include "mi/network/MISocket.h"

using namespace mi_test;

namespace {

class ServiceTest : public FrameworkTest {};

}  // namespace

TEST_F(ServiceTest, AFileInTheWritableDirectoryTakesPrecedence)
{
    auto& files = engine::FileUtils::shared();
    // The file utilities are shared, so the root is remembered here and put back at the end of the
    // test.
    const std::string root = files.getResourceRoot();
    files.setResourceRoot(dir.path());
    // level.xml exists in both places with different content, colors.xml only in the resource
    // root. The first shows which place wins, the second that the root is still used as a
    // fallback.
    std::ofstream(dir.file("level.xml")) << "packaged";
    std::ofstream(files.getWritablePath() + "level.xml") << "updated";
    std::ofstream(dir.file("colors.xml")) << "packaged";

    MI::addWritePathToSearchPath();
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{MI::sharedMI()->getWritablePath()}));
    std::string text;
    ASSERT_TRUE(files.getFileData("level.xml", text));
    EXPECT_EQ(text, "updated");
    ASSERT_TRUE(files.getFileData("colors.xml", text));
    EXPECT_EQ(text, "packaged");
    files.setResourceRoot(root);
}

TEST_F(ServiceTest, ARequestWithoutAConnectionReachesTheSceneAsANetworkError)
{
    auto* scene = new TestMainLayer("scene", &log);
    switchTo(scene);
    MI::sharedMI()->sendProtocol(engine::makeRef<MIProtocolResponse>().get(), scene);
    // A locally answered request is not delivered either while there is no connection.
    auto answered = engine::makeRef<MIProtocolResponse>();
    answered->setHasResult(true);
    MI::sharedMI()->sendProtocol(answered.get(), scene);
    // Delivery isn't immediate, so some frames must pass before the log is read; this also gives a
    // wrong net0 time to appear.
    frames(20);
    EXPECT_TRUE(log.has("scene.net1"));
    EXPECT_FALSE(log.has("scene.net0"));
}

TEST_F(ServiceTest, FinalizingDropsTheListsTheClientAndTheServiceObject)
{
    // These calls show that all three exist beforehand, so the null results after finalizing mean
    // something.
    EXPECT_EQ(MI::sharedMI()->getFontName(), "Arial");
    EXPECT_NE(MIResource::loadedList(), nullptr);
    EXPECT_NE(MISocket::sharedSocket(), nullptr);
    MI::finalizeStatic();
    EXPECT_EQ(MI::sharedMI(), nullptr);
    EXPECT_EQ(MIResource::loadedList(), nullptr);
    EXPECT_EQ(MISocket::sharedSocket(), nullptr);
    // Layers that outlive the lists give nothing back and do not fail.
    {
        TestMainLayer late("late", &log, {{1, "x.png"}});
        // Without the lists the declared file can't be queued, so the answer is 0. The inner block
        // makes the layer's destructor run while the lists are still gone, before initStatic
        // brings them back.
        EXPECT_EQ(late.prepareResource(), 0);
    }
    // The service object is set up again, so the fixture's teardown finds one in place.
    MI::initStatic(new TestMI(&log));
}
