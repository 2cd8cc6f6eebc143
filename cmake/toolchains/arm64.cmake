# 64-bit ARM (Android's arm64-v8a): aarch64-linux-gnu, run under qemu-aarch64.
set(PRISMHOLD_CROSS_TRIPLET aarch64-linux-gnu)
set(PRISMHOLD_CROSS_PROCESSOR aarch64)
set(PRISMHOLD_CROSS_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/CrossDebian.cmake)
