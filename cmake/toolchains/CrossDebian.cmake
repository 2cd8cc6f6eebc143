# Cross-compiling with a Debian cross toolchain against the multiarch libraries of the target
# architecture (installed by scripts/setup-arm). Included by the per-architecture toolchain files,
# which set PRISMHOLD_CROSS_TRIPLET and PRISMHOLD_CROSS_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${PRISMHOLD_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${PRISMHOLD_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${PRISMHOLD_CROSS_TRIPLET}-g++)
# Multiarch: the target's libraries live in /usr/lib/<triplet>, its headers beside the host's in
# /usr/include; the architecture tells find_package and find_library which to take.
set(CMAKE_LIBRARY_ARCHITECTURE ${PRISMHOLD_CROSS_TRIPLET})
set(PKG_CONFIG_EXECUTABLE ${PRISMHOLD_CROSS_TRIPLET}-pkg-config CACHE FILEPATH "")
# The target's own dynamic loader is installed in / by its libc6 package, so qemu needs no sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PRISMHOLD_CROSS_EMULATOR})
