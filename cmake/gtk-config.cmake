# The configuration windows on Linux: a saver's own forms and the built-in settings dialog as
# GTK 3 widgets (src/app/gtk), and lagoon-configure, which shows them for a saver.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0 x11)

file(GLOB GTK_CONFIG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/gtk/*.cpp)
list(FILTER GTK_CONFIG_SOURCES EXCLUDE REGEX "/ConfigureMain\\.cpp$")
add_library(lagoon_gtk_config STATIC ${GTK_CONFIG_SOURCES})
lagoon_expose(lagoon_gtk_config app/gtk PRIVATE)
target_link_libraries(lagoon_gtk_config PUBLIC lagoon_config lagoon_player
                                               lagoon_platform_posix_headers PkgConfig::GTK3)

add_executable(lagoon-configure ${CMAKE_SOURCE_DIR}/src/app/gtk/ConfigureMain.cpp)
lagoon_expose(lagoon-configure app/gtk PRIVATE)
target_link_libraries(lagoon-configure PRIVATE lagoon_gtk_config)
