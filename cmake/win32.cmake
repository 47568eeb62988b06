# Windows build: the player `lagoon.scr` and the Windows test programs.
file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win32/*.cpp)
target_sources(lagoon_core PRIVATE ${WIN32_SOURCES})
# Only DLLs that every Windows has; DirectDraw, DirectSound, MPR and PASSWORD.CPL are
# loaded at run time.
target_link_libraries(lagoon_core PUBLIC gdi32 user32 kernel32 advapi32 shell32 ole32
                                          oleaut32 windowscodecs winmm comctl32 comdlg32 uuid dxguid)

file(GLOB PLAYER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/win32/*.cpp
                                           ${CMAKE_SOURCE_DIR}/src/app/win32/*.rc)
add_executable(lagoon_scr WIN32 ${PLAYER_SOURCES})
set_target_properties(lagoon_scr PROPERTIES OUTPUT_NAME lagoon SUFFIX .scr)
target_link_libraries(lagoon_scr PRIVATE lagoon_core)

if(EXISTS ${CMAKE_SOURCE_DIR}/tests/win32/CMakeLists.txt)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/win32 ${CMAKE_BINARY_DIR}/tests-win32)
endif()

# The core's unit tests built for Windows too, from GoogleTest's sources, and run under Wine
# by tests/win32/unit-tests.sh. Tests that drive the Linux tool or its encoders are left out.
set(GTEST_SOURCE_DIR /usr/src/googletest/googletest)
if(EXISTS ${GTEST_SOURCE_DIR}/src/gtest-all.cc)
  add_library(gtest_win32 STATIC ${GTEST_SOURCE_DIR}/src/gtest-all.cc
                                 ${GTEST_SOURCE_DIR}/src/gtest_main.cc)
  target_include_directories(gtest_win32 PUBLIC ${GTEST_SOURCE_DIR}/include
                                         PRIVATE ${GTEST_SOURCE_DIR})
  file(GLOB UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
  list(FILTER UNIT_SOURCES EXCLUDE REGEX "(Tool|Posix)[A-Za-z]*Test\\.cpp$")
  add_executable(unit_tests ${UNIT_SOURCES})
  target_link_libraries(unit_tests PRIVATE lagoon_core gtest_win32)
  target_compile_definitions(unit_tests PRIVATE LAGOON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
