# lagoon-player, the native Linux player: SDL2 windows, full screen and the XScreenSaver hack.
#   lagoon_sdl_video    the SDL presenter (src/platform/sdl/SdlPresenter*): a backend beside
#                       the build's own, seeing only core and the platform interfaces
#   lagoon_player_host  the host's pieces that need no display (arguments, run folder, viewer
#                       file, ~/.xscreensaver, input rules, the frame-rate corner), which the
#                       unit tests link too
#   lagoon-player       the program: the windows, the run loop, the X error handlers, the
#                       sound outputs (lagoon_sdl_sound)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

file(GLOB SDL_VIDEO_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/sdl/SdlPresenter*.cpp)
add_library(lagoon_sdl_video STATIC ${SDL_VIDEO_SOURCES})
lagoon_expose(lagoon_sdl_video platform/sdl PUBLIC)
target_link_libraries(lagoon_sdl_video PUBLIC lagoon_platform lagoon_core PkgConfig::SDL2)
set_property(GLOBAL APPEND PROPERTY LAGOON_LAYERS lagoon_sdl_video)

set(LINUX_HOST_DIR ${CMAKE_SOURCE_DIR}/src/app/linux)
add_library(lagoon_player_host STATIC
  ${LINUX_HOST_DIR}/PlayerArgs.cpp
  ${LINUX_HOST_DIR}/RunFolder.cpp
  ${LINUX_HOST_DIR}/ViewerFile.cpp
  ${LINUX_HOST_DIR}/XScreenSaverFile.cpp
  ${LINUX_HOST_DIR}/FpsMeter.cpp
  ${LINUX_HOST_DIR}/InputRules.cpp)
lagoon_expose(lagoon_player_host app/linux PUBLIC)
target_link_libraries(lagoon_player_host PUBLIC lagoon_player lagoon_project PkgConfig::SDL2)
set_property(GLOBAL APPEND PROPERTY LAGOON_LAYERS lagoon_player_host)

add_executable(lagoon-player
  ${LINUX_HOST_DIR}/Main.cpp
  ${LINUX_HOST_DIR}/ShowRun.cpp
  ${LINUX_HOST_DIR}/ShowScreens.cpp
  ${LINUX_HOST_DIR}/SoundOutputs.cpp
  ${LINUX_HOST_DIR}/XErrors.cpp)
target_link_libraries(lagoon-player PRIVATE lagoon_player_host lagoon_sdl_video lagoon_sdl_sound
                                            PkgConfig::X11)
target_compile_definitions(lagoon-player PRIVATE LAGOON_VERSION_TEXT="${PROJECT_VERSION}")

# The unit tests (made later in posix.cmake) test the host's pieces.
function(lagoon_player_unit_tests)
  if(TARGET unit_tests)
    target_link_libraries(unit_tests PRIVATE lagoon_player_host)
  endif()
endfunction()
cmake_language(DEFER CALL lagoon_player_unit_tests)

# The end-to-end tests' window of another program (tests/e2e-linux/player).
add_executable(foreign-window ${CMAKE_SOURCE_DIR}/tests/e2e-linux/player/foreign-window.c)
target_link_libraries(foreign-window PRIVATE PkgConfig::X11)

# Installing: the tool, the player and the configuration windows (lagoon-configure, which
# --configure runs), the player as an XScreenSaver hack with its settings pane, a desktop entry; `make deb` packs it all with CPack, the dependencies computed from
# the programs' libraries.
include(GNUInstallDirs)
install(TARGETS lagoon lagoon-player lagoon-configure RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  set(hacks \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/libexec/xscreensaver\")
  file(MAKE_DIRECTORY \"\${hacks}\")
  file(CREATE_LINK ../../${CMAKE_INSTALL_BINDIR}/lagoon-player \"\${hacks}/lagoon-player\" SYMBOLIC)
  message(STATUS \"Installing: \${hacks}/lagoon-player\")")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/lagoon-player.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/lagoon-player.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lagoon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "living-picture screen saver player and tool")
set(CPACK_PACKAGE_DESCRIPTION
    "Plays living-picture screen savers (.scr files made for Windows) natively: full screen,\n in a window, or as an XScreenSaver hack; and the lagoon tool that builds, inspects and\n renders them.")
set(CPACK_PACKAGE_CONTACT "Lagoon developers <lagoon@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
# MIDI music plays through FluidSynth with a General MIDI sound font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS timgm6mb-soundfont)
include(CPack)
