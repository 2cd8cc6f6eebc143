# 32-bit ARM with hardware floating point (Android's armeabi-v7a is the same ARMv7 + VFP ABI
# family): arm-linux-gnueabihf, run under qemu-arm.
set(PRISMHOLD_CROSS_TRIPLET arm-linux-gnueabihf)
set(PRISMHOLD_CROSS_PROCESSOR armv7l)
set(PRISMHOLD_CROSS_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/CrossDebian.cmake)
