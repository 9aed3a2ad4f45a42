# The few shapes of target that the project has.

# vorpa_precompile(<name> <header> [<include folder>...]): precompiles `header` as the target `name`, finding what it
# includes in src/ and the folders given. CMake's own support would let ccache hand one working copy a header that was
# compiled in, and names the files of, another. So each build folder compiles its own, and ccache is given a checksum
# of the preprocessed text, which is the same everywhere.
function(vorpa_precompile name header)
    set(output "${PROJECT_BINARY_DIR}/${name}.pch")
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
    set(includes "${PROJECT_SOURCE_DIR}/src" ${ARGN})
    list(TRANSFORM includes PREPEND "-I")
    set(compile "${CMAKE_CXX_COMPILER}" ${flags} ${VORPA_CODE_OPTIONS} -std=c++20 ${includes} -x c++-header "${header}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${compile} -E -P -dD | sha256sum > "${output}.sum"
        COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF "${output}.d" -o "${output}"
        DEPENDS "${header}"
        DEPFILE "${output}.d"
        COMMENT "Precompiling ${name}"
    )
    add_custom_target(${name} DEPENDS "${output}")
endfunction()

vorpa_precompile(standard_headers "${PROJECT_SOURCE_DIR}/cmake/StandardHeaders.h")
vorpa_precompile(test_headers "${PROJECT_SOURCE_DIR}/cmake/TestHeaders.h")
vorpa_precompile(game_headers "${PROJECT_SOURCE_DIR}/cmake/GameHeaders.h")
# The tests of the game find their harness in tests/, the driver's probe in tools/ and the server from the top.
vorpa_precompile(game_test_headers "${PROJECT_SOURCE_DIR}/cmake/GameTestHeaders.h" "${PROJECT_SOURCE_DIR}/tests"
    "${PROJECT_SOURCE_DIR}/tools" "${PROJECT_SOURCE_DIR}")

function(vorpa_use_precompiled target name)
    add_dependencies(${target} ${name})
    target_compile_options(${target} PRIVATE "SHELL:-include-pch \"${PROJECT_BINARY_DIR}/${name}.pch\"")
endfunction()

# Sets `result` to the source files in and below `folder`, without a program's main().
function(vorpa_glob_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# vorpa_library(<name> [PRECOMPILED <headers>] [USES <our libraries>...] [PRIVATE <installed libraries>...])
#
# Makes a library of the current folder. It is linked whole, as objects: components register their types from their own
# files and are often named only by blueprints, so a linker that picked from an archive would drop them.
function(vorpa_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PRECOMPILED" "USES;PRIVATE")
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED standard_headers)
    endif()

    vorpa_glob_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${arg_USES})
    if(NOT sources)
        return()
    endif()

    add_library(${name}_objects OBJECT ${sources})
    target_include_directories(${name}_objects PRIVATE "$<TARGET_PROPERTY:${name},INTERFACE_INCLUDE_DIRECTORIES>")
    target_link_libraries(${name}_objects PRIVATE ${arg_PRIVATE})
    vorpa_use_precompiled(${name}_objects ${arg_PRECOMPILED})

    target_sources(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
    foreach(library IN LISTS arg_PRIVATE)
        target_link_libraries(${name} INTERFACE $<LINK_ONLY:${library}>)
    endforeach()
endfunction()

# A top folder of the game. These call each other freely, so they are linked together, as `vorpa_game`.
function(vorpa_game_folder name)
    vorpa_library(${name} PRECOMPILED game_headers USES vorpa_framework vorpa_schema ${ARGN})
    target_link_libraries(vorpa_game INTERFACE ${name})
endfunction()

# vorpa_program(<name> <libraries>...): a program whose main() is in the current folder's Main.cpp.
function(vorpa_program name)
    add_executable(${name} Main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN})
    vorpa_use_precompiled(${name} standard_headers)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt.
function(vorpa_add_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory("${folder}")
    endforeach()
endfunction()
