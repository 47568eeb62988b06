# Windows build: the player `lagoon.scr` and the Windows test programs.
file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win32/*.cpp)
target_sources(lagoon_core PRIVATE ${WIN32_SOURCES})
# Only DLLs that every Windows has; DirectDraw, DirectSound, MPR and PASSWORD.CPL are
# loaded at run time.
target_link_libraries(lagoon_core PUBLIC gdi32 user32 kernel32 advapi32 shell32 ole32
                                          oleaut32 windowscodecs winmm comctl32 comdlg32 uuid)

file(GLOB PLAYER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/win32/*.cpp
                                           ${CMAKE_SOURCE_DIR}/src/app/win32/*.rc)
add_executable(lagoon_scr WIN32 ${PLAYER_SOURCES})
set_target_properties(lagoon_scr PROPERTIES OUTPUT_NAME lagoon SUFFIX .scr)
target_link_libraries(lagoon_scr PRIVATE lagoon_core)

if(EXISTS ${CMAKE_SOURCE_DIR}/tests/win32/CMakeLists.txt)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/win32 ${CMAKE_BINARY_DIR}/tests-win32)
endif()
