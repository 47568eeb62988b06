# Linux build: the platform layer for files, ticks and codecs, the `lagoon` tool, the SDL sound
# outputs, the fuzz targets (or their corpus replayers), unit tests and benchmarks.
find_package(PkgConfig REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
# FFmpeg's libraries, for `lagoon video` alone.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswresample)

lagoon_backend(lagoon_platform_posix platform/posix LINKS JPEG::JPEG PNG::PNG)

# Every layer and the backend, for the tool, the tests, the benchmarks and the fuzz targets.
add_library(lagoon_all INTERFACE)
target_link_libraries(lagoon_all INTERFACE lagoon_headless lagoon_config lagoon_player
                                           lagoon_platform_posix_headers)

file(GLOB_RECURSE TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/tool/*.cpp)
add_executable(lagoon ${TOOL_SOURCES})
lagoon_expose(lagoon app/tool PRIVATE)
target_link_libraries(lagoon PRIVATE lagoon_all PkgConfig::FFMPEG)
target_compile_definitions(lagoon PRIVATE LAGOON_VERSION_TEXT="${PROJECT_VERSION}")

include(${CMAKE_SOURCE_DIR}/cmake/sdl-sound.cmake)
# The tool decodes music as the Linux player's output plays it (DecodeSdlMusic).
target_link_libraries(lagoon PRIVATE lagoon_sdl_sound)
if(NOT LAGOON_FUZZ)
  include(${CMAKE_SOURCE_DIR}/cmake/gtk-config.cmake)
  include(${CMAKE_SOURCE_DIR}/cmake/linux-player.cmake)
endif()
lagoon_layer_probe()

enable_testing()
add_subdirectory(${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_BINARY_DIR}/fuzz)
if(LAGOON_FUZZ)
  return()
endif()

find_package(GTest REQUIRED)
file(GLOB UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*/*.cpp ${CMAKE_SOURCE_DIR}/tests/tool/*.cpp)
add_executable(unit_tests ${UNIT_SOURCES})
target_link_libraries(unit_tests PRIVATE lagoon_all GTest::gtest GTest::gtest_main)
# The command-line switches of the Windows player are portable and tested on both builds.
lagoon_expose(unit_tests app/win32/Switches.h PRIVATE)
target_compile_definitions(unit_tests PRIVATE LAGOON_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              LAGOON_TOOL="$<TARGET_FILE:lagoon>")
add_dependencies(unit_tests lagoon)
include(GoogleTest)
# Each build runs its tests in a temporary folder of its own, so that two builds' test runs
# at once (a sanitizer build beside the plain one) never share scratch files.
set(UNIT_TEST_TMPDIR ${CMAKE_BINARY_DIR}/test-tmp)
file(MAKE_DIRECTORY ${UNIT_TEST_TMPDIR})
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TMPDIR=${UNIT_TEST_TMPDIR}")

# The show's soak test (tests/soak/show-memory.sh): under the sanitizers a short run whose
# leaks fail it; `make soak` runs the long one of 10,000 picture changes with the resident
# size sampled.
if(LAGOON_SANITIZE)
  add_test(NAME Soak.ShowLeaksNothing
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/soak/show-memory.sh $<TARGET_FILE:lagoon> 300)
  set_tests_properties(Soak.ShowLeaksNothing PROPERTIES ENVIRONMENT "TMPDIR=${UNIT_TEST_TMPDIR}")
endif()

if(NOT LAGOON_SANITIZE AND NOT LAGOON_TSAN)
  find_package(benchmark REQUIRED)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${BENCH_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(bench_${name} ${src})
    target_link_libraries(bench_${name} PRIVATE lagoon_all benchmark::benchmark)
  endforeach()
endif()
