# Layers as libraries that see only what they link (see CMakeLists.txt).
set(LAGOON_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# Makes src/<path> reachable as "<path>/..." from `target` and the targets that link it, and
# nothing else of src/: a link under build/layers/<target>/.
function(lagoon_expose target path scope)
  set(root ${LAGOON_LAYER_ROOT}/${target})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${path})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# lagoon_layer(NAME FOLDERS folder... [LINKS target...]): a static library of every .cpp under
# src/<folder>/ (subfolders included), whose headers are "<folder>/...".
function(lagoon_layer name)
  cmake_parse_arguments(L "" "" "FOLDERS;LINKS" ${ARGN})
  set(sources)
  foreach(folder ${L_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  foreach(folder ${L_FOLDERS})
    lagoon_expose(${name} ${folder} PUBLIC)
  endforeach()
  target_link_libraries(${name} PUBLIC ${L_LINKS})
  set_property(GLOBAL APPEND PROPERTY LAGOON_LAYERS ${name})
endfunction()

# lagoon_interface_headers(NAME FOLDER [LINKS target...]): the headers directly in
# src/<folder>/ (not its subfolders, which are backends) as an interface library.
function(lagoon_interface_headers name folder)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  add_library(${name} INTERFACE)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  foreach(header ${headers})
    lagoon_expose(${name} ${header} INTERFACE)
  endforeach()
  target_link_libraries(${name} INTERFACE ${L_LINKS})
endfunction()

# lagoon_backend(NAME FOLDER [LINKS ...]): the platform backend of this build, from
# src/<folder>/*.cpp. It implements the platform interfaces and sees only core and them.
# Whatever links the interfaces links the backend; its own headers ("<folder>/...") are seen
# only by what links NAME_headers (the hosts).
function(lagoon_backend name folder)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  lagoon_expose(${name} ${folder} PRIVATE)
  target_link_libraries(${name} PUBLIC lagoon_platform lagoon_core ${L_LINKS})
  target_link_libraries(lagoon_platform INTERFACE ${name})
  add_library(${name}_headers INTERFACE)
  lagoon_expose(${name}_headers ${folder} INTERFACE)
  target_link_libraries(${name}_headers INTERFACE ${name})
endfunction()

# lagoon_layer_probe(): for every layer, a program that links the whole layer with only what
# the layer links (the backend comes with the platform interfaces). A layer that calls into
# a layer it does not link (a function declared below and defined above) fails to link.
function(lagoon_layer_probe)
  get_property(layers GLOBAL PROPERTY LAGOON_LAYERS)
  set(main ${CMAKE_BINARY_DIR}/layers/probe-main.cpp)
  if(NOT EXISTS ${main})
    file(WRITE ${main} "int main() { return 0; }\n")
  endif()
  foreach(layer ${layers})
    add_executable(layer_probe_${layer} ${main})
    target_link_libraries(layer_probe_${layer} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  endforeach()
endfunction()
