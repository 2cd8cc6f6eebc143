// A purchase survives the process being killed right after it: a child process of this binary
// buys through the screens and is killed with SIGKILL as soon as the purchase has returned; a
// second, fresh child reads the profile back. The money spent and the thing bought are both
// there, exactly once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "data/Profile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/MenuItem.h"
#include "mi/MIMessageLayer.h"
#include "support/ProgramCommand.h"
#include "support/TempDirectory.h"
#include "ui/BarbetteRefitLayer.h"
#include "ui/GameMenuLayer.h"
#include "ui/PlaneDetailSprite.h"
#include "ui/RefitInfoAndBtnSprite.h"
#include "ui_hangar/HangarFixture.h"

namespace {

// The child's instructions: which case, in which writable directory, reporting on which fd.
constexpr const char* kCaseVar = "PRISMHOLD_HANGAR_CHILD_CASE";
constexpr const char* kDirVar = "PRISMHOLD_HANGAR_CHILD_DIR";
constexpr const char* kFdVar = "PRISMHOLD_HANGAR_CHILD_FD";
// Tested before the purchase table is searched, so no entry there may use this name.
constexpr const char* kReadCase = "read";
// The child writes this text and the parent searches for it; it is the signal that the purchase
// call has returned.
constexpr const char* kPurchaseDone = "purchased\n";
// Limits each wait for output, not the child's whole run.
constexpr int kChildTimeoutMs = 120000;

struct CrashCase {
    // Travels to the child in an environment variable and is also the parameterised test's suffix,
    // so it must be unique and hold only characters GoogleTest accepts in test names.
    const char* name;
    // Sets the state before the purchase and makes it through the screens.
    std::function<void(hangartest::HangarTest&)> purchase;
    // What a fresh process reads afterwards (the reader's line).
    const char* expected;
};

// --- the children ----------------------------------------------------------------------------

class HangarChild : public hangartest::HangarTest {
public:
    HangarChild(std::string caseName, std::string dir, int fd)
        : caseName_(std::move(caseName)), dir_(std::move(dir)), fd_(fd)
    {
    }

    void TestBody() override;

    // Test steps the cases use.
    using HangarTest::answerBox;
    using HangarTest::openDetails;
    using HangarTest::openPlaneScreen;
    using HangarTest::openRefitScreen;
    using HangarTest::press;
    using HangarTest::setMoney;
    using HangarTest::setPlane;
    using HangarTest::showHub;
    using HangarTest::startWith;

private:
    // Writes straight to the pipe with no stdio buffer in between, so the text is already with the
    // kernel if the process is killed right afterwards.
    void report(const std::string& text) const
    {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        (void)written;
    }

    std::string caseName_;
    std::string dir_;
    int fd_;
};

// Both roles read this table: the parent takes its test parameters from it, and the child looks up
// its steps by name. It is built on the first call.
const std::vector<CrashCase>& crashCases()
{
    using hangartest::HangarTest;
    static const std::vector<CrashCase> cases = {
        {"BuyPlane0WithGold",
         [](HangarTest& t) {
             // The downcast holds because TestBody, the only caller of these functions, passes its
             // own HangarChild. It gives access to the protected steps the class re-exports.
             auto& c = static_cast<HangarChild&>(t);
             // The plane costs 3000 - 300 = 2700 gold and leaves the diamonds alone. It arrives
             // equipped, at level 1 with energy 3.
             c.startWith(3000, 5);
             c.showHub();
             c.openPlaneScreen();
             c.press(c.openDetails(0)->getBuyButton());
             c.answerBox(GameMenuLayer::kBuyPlaneMessageTag, MIMessageLayer::TAG_CONFIRM);
         },
         "gold=300 diamond=5 barbette=0 equiped=0 level=1,0,0 energy=3,0,0"},
        {"BuyPlane2WithDiamonds",
         [](HangarTest& t) {
             auto& c = static_cast<HangarChild&>(t);
             // This plane is paid for in diamonds: 60 - 10 = 50, with the gold unchanged.
             c.startWith(100, 60);
             c.showHub();
             c.openPlaneScreen();
             c.press(c.openDetails(2)->getBuyButton());
             c.answerBox(GameMenuLayer::kBuyPlaneMessageTag, MIMessageLayer::TAG_CONFIRM);
         },
         "gold=100 diamond=10 barbette=0 equiped=2 level=0,0,1 energy=0,0,3"},
        {"LevelUp",
         [](HangarTest& t) {
             auto& c = static_cast<HangarChild&>(t);
             c.startWith(1000, 0);
             // Starting from level 4 with energy 2, the upgrade takes 1000 - 300 = 700 gold and
             // gives level 5; the energy must stay at 2.
             c.setPlane(0, 4, 2);
             c.showHub();
             c.openPlaneScreen();
             c.press(c.openDetails(0)->getLevelUpButton());
             c.answerBox(GameMenuLayer::kLevelUpMessageTag, MIMessageLayer::TAG_CONFIRM);
         },
         "gold=300 diamond=0 barbette=0 equiped=-1 level=5,0,0 energy=2,0,0"},
        {"ChargeWithDiamonds",
         [](HangarTest& t) {
             auto& c = static_cast<HangarChild&>(t);
             c.startWith(0, 20);
             // One charge raises energy from 6 to 7 for 20 - 7 = 13 diamonds. The zero gold shows
             // that none is needed.
             c.setPlane(1, 1, 6);
             c.showHub();
             c.openPlaneScreen();
             c.press(c.openDetails(1)->getChargeButton());
             c.answerBox(GameMenuLayer::kChargeEnergyMessageTag, MIMessageLayer::TAG_CONFIRM);
         },
         "gold=0 diamond=7 barbette=0 equiped=-1 level=0,1,0 energy=0,7,0"},
        {"RefitWithGold",
         [](HangarTest& t) {
             auto& c = static_cast<HangarChild&>(t);
             c.startWith(2800, 3);
             c.showHub();
             // Unlike the other cases, no box is answered here: the button press alone spends 2800
             // - 100 = 2700 gold and raises the barbette from 0 to 1.
             c.press(c.openRefitScreen()->getRefitControl()->getButton());
         },
         "gold=100 diamond=3 barbette=1 equiped=-1 level=0,0,0 energy=0,0,0"},
        {"ExchangeDiamondsForGold",
         [](HangarTest& t) {
             auto& c = static_cast<HangarChild&>(t);
             // 100 gold is short of the 2700 that plane 0 costs, so pressing buy leads to the
             // exchange box. Confirming turns 12 - 2 = 10 diamonds into 3000 gold, and the plane
             // itself stays unbought at level 0.
             c.startWith(100, 12);
             c.showHub();
             c.openPlaneScreen();
             c.press(c.openDetails(0)->getBuyButton());
             c.answerBox(GameMenuLayer::kExchangeMessageTag, MIMessageLayer::TAG_CONFIRM);
         },
         "gold=3100 diamond=2 barbette=0 equiped=-1 level=0,0,0 energy=0,0,0"},
    };
    return cases;
}

void HangarChild::TestBody()
{
    // The fixture's SetUp has already run, so the path is switched to the directory shared by
    // buyer and reader, and the settings are reloaded from there before the game starts.
    engine::FileUtils::shared().setWritablePath(dir_);
    engine::SettingsStore::shared().reload();
    if (caseName_ == kReadCase) {
        startGame();
        const Profile* p = profile();
        // The parent compares this line character for character with the case's expected text, so
        // its labels, order and spacing must match the table.
        report("gold=" + std::to_string(p->getTrueGold()) + " diamond=" + std::to_string(p->getTrueDiamond()) +
               " barbette=" + std::to_string(p->getCurrentBarbetteLevle()) +
               " equiped=" + std::to_string(p->getCurrentEquipedPlane()) +
               " level=" + Profile::listText(Profile::s_planeLevel, Profile::kPlaneCount) +
               " energy=" + Profile::listText(Profile::s_planeEnergy, Profile::kPlaneCount) + "\n");
        return;
    }
    for (const CrashCase& c : crashCases()) {
        if (caseName_ != c.name) continue;
        c.purchase(*this);
        // Leaving without the report closes the pipe when the process exits. The parent then sees
        // end of file with killed still false and fails with the child's output.
        if (HasFailure()) return;
        report(kPurchaseDone);
        // Killed here by the parent, before any clean exit.
        for (;;) ::pause();
    }
    // Reached only for an unknown name, since a matching case either returns on failure or pauses
    // until it is killed.
    FAIL() << "no case " << caseName_;
}

// --- the parent ------------------------------------------------------------------------------

struct ChildRun {
    std::string output;  // everything the child reported
    int status = 0;
    // Set only when the awaited text was seen, not when a child is killed for taking too long.
    bool killed = false;
};

// Runs this binary again as a child for `caseName`; kills it with SIGKILL once it has reported
// `killAfter` (when given).
ChildRun runChild(const std::string& caseName, const std::string& dir, const char* killAfter)
{
    ChildRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return run;
    }
    // The child keeps the write end open across exec, because pipe() sets no close-on-exec flag,
    // and the new program image learns the descriptor's number from the environment.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::setenv(kCaseVar, caseName.c_str(), 1);
        ::setenv(kDirVar, dir.c_str(), 1);
        ::setenv(kFdVar, std::to_string(pipeFds[1]).c_str(), 1);
        // The child's scratch directories go below the parent's, which removes them.
        ::setenv("TMPDIR", dir.c_str(), 1);
        // Returns only if the exec failed. _exit then ends the forked copy without running the
        // parent's exit handlers or flushing its copied stdio buffers.
        testsupport::execSelf();
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return run;
    }
    char buffer[512];
    for (;;) {
        // Searches everything received so far rather than the latest chunk, so the text is found
        // even if it arrives split over two reads, say "purch" and "ased\n".
        if (killAfter && run.output.find(killAfter) != std::string::npos) {
            ::kill(pid, SIGKILL);
            run.killed = true;
            break;
        }
        pollfd readable{pipeFds[0], POLLIN, 0};
        if (::poll(&readable, 1, kChildTimeoutMs) <= 0) {
            ADD_FAILURE() << caseName << ": the child took too long";
            ::kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        // Zero means that the last write end is closed, which can happen because the parent has
        // closed its own copy. For the reading child this is the normal way out of the loop.
        if (n <= 0) break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    ::waitpid(pid, &run.status, 0);
    return run;
}

class CrashAfterPurchaseTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashAfterPurchaseTest, APurchaseKilledRightAfterItReturnsIsKeptExactlyOnce)
{
    const CrashCase& c = GetParam();
    // Both children use this one directory, which is the only thing that carries the purchase from
    // the killed process to the fresh one.
    testsupport::TempDirectory dir;
    ASSERT_FALSE(dir.path().empty());

    const ChildRun buyer = runChild(c.name, dir.path(), kPurchaseDone);
    // Checked before the wait status, because a child that failed or timed out would make the
    // later comparison meaningless.
    ASSERT_TRUE(buyer.killed) << "the purchase did not finish; the child said: " << buyer.output;
    ASSERT_TRUE(WIFSIGNALED(buyer.status));
    EXPECT_EQ(WTERMSIG(buyer.status), SIGKILL);

    // With no text to wait for, the reader runs to its own end, and exit code 0 then means that
    // its test body passed.
    const ChildRun reader = runChild(kReadCase, dir.path(), nullptr);
    ASSERT_TRUE(WIFEXITED(reader.status));
    EXPECT_EQ(WEXITSTATUS(reader.status), 0);
    // Exact equality rules out both a lost and a repeated purchase: in the first case, gold=3000
    // would mean that nothing was saved.
    EXPECT_EQ(reader.output, std::string(c.expected) + "\n");
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// CrashCase. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const CrashCase& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Purchases, CrashAfterPurchaseTest, ::testing::ValuesIn(crashCases()),
                         [](const ::testing::TestParamInfo<CrashCase>& param) { return std::string(param.param.name); });

}  // namespace

// A child runs only its own case (registered here, so the test list of a normal run stays as it
// is); the parent runs the tests above.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const char* childCase = std::getenv(kCaseVar);
    const char* childDir = std::getenv(kDirVar);
    const char* childFd = std::getenv(kFdVar);
    // All three variables are needed to act as a child. The filter set below also keeps a child
    // from running the parent's tests, which would start further children.
    if (childCase && childDir && childFd) {
        const std::string name = childCase;
        const std::string dir = childDir;
        const int fd = std::atoi(childFd);
        ::testing::RegisterTest("HangarChild", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                [=]() -> ::testing::Test* { return new HangarChild(name, dir, fd); });
        ::testing::GTEST_FLAG(filter) = "HangarChild.*";
    }
    // In a child whose purchase succeeds this call never returns, because the test body waits
    // there for SIGKILL.
    return RUN_ALL_TESTS();
}
