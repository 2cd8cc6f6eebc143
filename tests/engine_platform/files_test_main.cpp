#include <gtest/gtest.h>

#include <cstring>

#include "engine_platform/settings_child.h"

// The restart test runs this binary again as the "previous run" of the game.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kWriteSettingsFlag) == 0) return writeSettingsAsChild(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
