# How every file is compiled and linked. The presets add only optimisation and sanitizers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# Without contraction, one seed gives the same battle on every processor and at every optimisation level.
set(VORPA_CODE_OPTIONS -ffp-contract=off -pthread)

add_compile_options(
    ${VORPA_CODE_OPTIONS}
    -Wall -Wextra -Werror -Wnon-virtual-dtor -Wimplicit-fallthrough
    -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
)
add_link_options(-fuse-ld=mold -pthread)
# The sanitized builds serve the tests alone, and each of their test programs holds the whole game: linked at a fixed
# address, a program spares the quarter of itself that relocations took, and its line tables are compressed.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    add_link_options(-no-pie -Wl,--compress-debug-sections=zlib)
endif()

# Paths are made relative and a precompiled header is known by its checksum file, so working copies share results.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime "${CCACHE}")
endif()
