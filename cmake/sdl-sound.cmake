# The SDL2_mixer sound outputs of the Linux player (src/platform/sdl/SdlSound.h): effects,
# music, WMA through FFmpeg and the sound lock. A backend beside the build's own: it sees only
# core and the platform interfaces, and hosts reach its header as "platform/sdl/SdlSound.h".
# Only these files of src/platform/sdl/ belong here; the player's own files there go into
# their own target.
pkg_check_modules(LAGOON_SDL_SOUND_DEPS REQUIRED IMPORTED_TARGET
                  sdl2 SDL2_mixer libavformat libavcodec libswresample libavutil)
file(GLOB SDL_SOUND_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/platform/sdl/SdlSound*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/sdl/SdlMusic*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/sdl/Wma*.cpp)
add_library(lagoon_sdl_sound STATIC ${SDL_SOUND_SOURCES})
lagoon_expose(lagoon_sdl_sound platform/sdl PUBLIC)
target_link_libraries(lagoon_sdl_sound PUBLIC lagoon_platform lagoon_core
                                       PRIVATE PkgConfig::LAGOON_SDL_SOUND_DEPS)
# Linked alone by the layer probe, so that a call that runs back up does not build.
set_property(GLOBAL APPEND PROPERTY LAGOON_LAYERS lagoon_sdl_sound)

# Their test: what the outputs play, recorded from a private PulseAudio server's null sink
# (tests/e2e-linux/sound.sh starts it; `make linux-sound-tests`), the show's music list
# among it.
if(NOT LAGOON_FUZZ)
  find_package(GTest REQUIRED)
  add_executable(linux_sound_tests ${CMAKE_SOURCE_DIR}/tests/e2e-linux/SoundOutputsTest.cpp)
  target_link_libraries(linux_sound_tests PRIVATE lagoon_sdl_sound lagoon_all
                                                  PkgConfig::LAGOON_SDL_SOUND_DEPS GTest::gtest)
endif()
