set(DENTWORKS_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=, if anything")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# No fused multiply-add, so that our own arithmetic rounds alike on every processor. The physics library and the maths
# functions (sinf, expf, powf and the rest) are the system's, and fuse them where the processor has them: Debian builds
# the physics for arm64 so, and the C library picks fused versions of the functions on either processor when it can.
# docs/arm64.md says how far a run's figures move with it.
add_compile_options(-O2 -pipe -ffp-contract=off -fno-math-errno)
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
add_compile_options(-Wno-restrict) # GCC 12 sees overlapping copies in plain string concatenation.
add_compile_options(-Wno-range-loop-construct) # It takes glm's small vectors for costly copies.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL aarch64)
    # GCC notes that since 10.1 it passes a pair of floats differently: that matters only to code from an older GCC.
    add_compile_options(-Wno-psabi)
endif()

# mold where the compiler can use it, which a cross compiler may not.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=mold DENTWORKS_HAS_MOLD)
if(DENTWORKS_HAS_MOLD)
    # Each segment starts on a page of its own. Otherwise mold may begin the read-only-after-relocation range on the
    # page before the writable data, one that no segment maps, when a thread-local variable leads it: the loader
    # then cannot protect it, and the program does not start ("cannot apply additional memory protection").
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
elseif(NOT CMAKE_CROSSCOMPILING)
    message(STATUS "No mold: linking with the compiler's own linker, which is slower")
endif()
add_link_options(-Wl,--as-needed)

# Thin archives: a changed source does not rewrite its whole library.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

if(DENTWORKS_SANITIZERS)
    add_compile_options(-O1 -g1 -fsanitize=${DENTWORKS_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # Instrumented code makes GCC's flow analysis cry wolf inside the standard library.
    add_compile_options(-Wno-maybe-uninitialized)
    add_link_options(-fsanitize=${DENTWORKS_SANITIZERS})
endif()

# Paths are hashed relative to the checkout, so that several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Only headers that never change are precompiled, so that an edit never costs more than the sources that include it.
set(PRECOMPILED_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <span>
    <string> <unordered_map> <utility> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Precompiles those for `target`, and any that follow its name.
function(precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${PRECOMPILED_HEADERS} ${ARGN})
    # GCC never writes the same precompiled header twice, so ccache is told what went into it instead.
    file(CONFIGURE OUTPUT CMakeFiles/${target}.dir/cmake_pch.hxx.gch.sum
         CONTENT "${CMAKE_CXX_COMPILER_VERSION} ${fmt_VERSION} ${GTest_VERSION} ${PRECOMPILED_HEADERS} ${ARGN}")
endfunction()

# Gives `target` every source under the current folder. Further arguments go to precompile_headers.
function(add_sources_here target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    target_sources(${target} PRIVATE ${sources})
    precompile_headers(${target} ${ARGN})
endfunction()
