# Warnings are errors in our own code; third-party headers come in as SYSTEM includes.
set(PRISMHOLD_COMMON_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wformat=2 -Werror)
add_library(prismhold_warnings INTERFACE)
target_compile_options(prismhold_warnings INTERFACE ${PRISMHOLD_COMMON_WARNINGS} -Wnull-dereference)
# Tests: at -O3 GCC cannot see through gtest's ASSERT_NE(p, nullptr) and flags every later use of p.
add_library(prismhold_test_warnings INTERFACE)
target_compile_options(prismhold_test_warnings INTERFACE ${PRISMHOLD_COMMON_WARNINGS})
