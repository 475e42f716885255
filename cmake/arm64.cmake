# Builds for 64-bit ARM Linux with Debian's cross compiler, against the folder that scripts/arm64-sysroot makes, and
# runs what was built under qemu-user. See docs/arm64.md.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT DEFINED DENTWORKS_SYSROOT)
    set(DENTWORKS_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build-arm64-sysroot)
endif()
cmake_path(ABSOLUTE_PATH DENTWORKS_SYSROOT NORMALIZE)
set(DENTWORKS_SYSROOT ${DENTWORKS_SYSROOT} CACHE PATH "The arm64 libraries that scripts/arm64-sysroot unpacked")
if(NOT EXISTS ${DENTWORKS_SYSROOT}/usr/include/c++)
    message(FATAL_ERROR "No arm64 libraries in ${DENTWORKS_SYSROOT}: run scripts/arm64-sysroot first")
endif()
# The checks that CMake compiles on its own read this file again, without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DENTWORKS_SYSROOT)

set(CMAKE_SYSROOT ${DENTWORKS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${DENTWORKS_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${DENTWORKS_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${DENTWORKS_SYSROOT}/usr/share/pkgconfig)

# The loader and libraries come from the folder. Under emulation llvmpipe crashes, so Mesa draws with softpipe.
find_program(DENTWORKS_QEMU qemu-aarch64)
if(NOT DENTWORKS_QEMU)
    message(FATAL_ERROR "No qemu-aarch64 to run the tests with: run scripts/arm64-sysroot first")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${DENTWORKS_QEMU} -L ${DENTWORKS_SYSROOT} -E GALLIUM_DRIVER=softpipe)
