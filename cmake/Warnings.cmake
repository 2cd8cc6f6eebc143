# Warnings are errors in our own code; third-party headers come in as SYSTEM includes.
add_library(prismhold_warnings INTERFACE)
target_compile_options(prismhold_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wnull-dereference -Wformat=2 -Werror)
