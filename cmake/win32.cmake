# Windows build: the player `lagoon.scr` and the Windows test programs.
# Only DLLs that every Windows has; DirectDraw, DirectSound, MPR and PASSWORD.CPL are
# loaded at run time.
lagoon_backend(lagoon_platform_win32 platform/win32
               LINKS gdi32 user32 kernel32 advapi32 shell32 ole32 oleaut32 windowscodecs winmm
                     comctl32 comdlg32 uuid dxguid)

# Every layer and the backend, for the Windows tests.
add_library(lagoon_all INTERFACE)
target_link_libraries(lagoon_all INTERFACE lagoon_headless lagoon_config lagoon_player
                                           lagoon_platform_win32_headers)

file(GLOB PLAYER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/win32/*.cpp
                                           ${CMAKE_SOURCE_DIR}/src/app/win32/*.rc)
add_executable(lagoon_scr WIN32 ${PLAYER_SOURCES})
set_target_properties(lagoon_scr PROPERTIES OUTPUT_NAME lagoon SUFFIX .scr)
lagoon_expose(lagoon_scr app/win32 PRIVATE)
target_link_libraries(lagoon_scr PRIVATE lagoon_player lagoon_config
                                         lagoon_platform_win32_headers)

# The player's resources (src/app/win32/Lagoon.rc): the icon, drawn here by a script, the
# manifest and the version information, both with the project's version.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LAGOON_ICON ${CMAKE_BINARY_DIR}/resources/lagoon.ico)
set(LAGOON_MANIFEST ${CMAKE_BINARY_DIR}/resources/lagoon.manifest)
set(LAGOON_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
configure_file(${CMAKE_SOURCE_DIR}/src/app/win32/lagoon.manifest.in ${LAGOON_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/src/app/win32/Resources.h.in
               ${CMAKE_BINARY_DIR}/resources/Resources.h @ONLY)
add_custom_command(OUTPUT ${LAGOON_ICON}
                   COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make-icon.py ${LAGOON_ICON}
                   DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-icon.py
                   COMMENT "Drawing the player's icon")
add_custom_target(lagoon_icon DEPENDS ${LAGOON_ICON})
add_dependencies(lagoon_scr lagoon_icon)
target_include_directories(lagoon_scr PRIVATE ${CMAKE_BINARY_DIR}/resources)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/app/win32/Lagoon.rc PROPERTIES
                            OBJECT_DEPENDS "${LAGOON_ICON};${LAGOON_MANIFEST}")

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
  file(GLOB UNIT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*/*.cpp)
  list(FILTER UNIT_SOURCES EXCLUDE REGEX "/tests/unit/(posix|linux)/")
  add_executable(unit_tests ${UNIT_SOURCES})
  target_link_libraries(unit_tests PRIVATE lagoon_all gtest_win32)
lagoon_expose(unit_tests app/win32/Switches.h PRIVATE)
  target_compile_definitions(unit_tests PRIVATE LAGOON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
