# Each source folder is one library. Its headers are reachable only through an include root
# that holds a link to that folder alone, so a target sees the folders it links and no others:
# an include that points up the layering fails to build.
set(PAIRLINK_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

function(pairlink_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Wno-missing-field-initializers)
  if(PAIRLINK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # When GCC 12 inlines std::string and std::vector at -O2 it reports overlaps and overflows that cannot
  # happen (GCC bugs 105329 and 105651), for idiomatic code like "a" + std::to_string(n); the release
  # build would print them. Debug and sanitizer builds keep both warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE "$<$<CONFIG:Release>:-Wno-restrict;-Wno-stringop-overflow>")
  endif()
endfunction()

# pairlink_library(NAME <target> DIR <folder relative to the source root> [EXCLUDE <regex>] [DEPS <targets>...])
function(pairlink_library)
  cmake_parse_arguments(ARG "" "NAME;DIR;EXCLUDE" "DEPS;SYSTEM_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.h)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A folder that holds only headers so far still gets a library, so its dependants link the same way.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${ARG_NAME}.cpp)
    # Written only when its content changes: a fresh timestamp on every configure would rebuild the library.
    file(CONFIGURE OUTPUT ${stub} CONTENT "")
    set(sources ${stub})
  endif()
  add_library(${ARG_NAME} STATIC ${sources} ${headers})
  set(root ${PAIRLINK_INCLUDE_ROOTS}/${ARG_NAME})
  get_filename_component(parent ${root}/${ARG_DIR} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${ARG_DIR} ${root}/${ARG_DIR} SYMBOLIC)
  target_include_directories(${ARG_NAME} PUBLIC ${root})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_SYSTEM_DEPS})
  pairlink_warnings(${ARG_NAME})
endfunction()

# The game's subsystem folders call each other both ways (the game flow drives the boards and screens,
# which report back to it), so they form one library; each folder is still reachable only by its own
# name, and nothing below (framework, sdk, engine) can include them.
function(pairlink_game_library)
  cmake_parse_arguments(ARG "" "NAME" "DIRS;DEPS" ${ARGN})
  set(sources "")
  set(root ${PAIRLINK_INCLUDE_ROOTS}/${ARG_NAME})
  file(MAKE_DIRECTORY ${root})
  foreach(dir ${ARG_DIRS})
    # A folder not written yet stays absent from the source tree (its link dangles until it is); the
    # checked glob below notices when its first file appears.
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${dir_sources})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  endforeach()
  list(FILTER sources EXCLUDE REGEX ".*/CMakeLists\\.txt$")
  set(stub ${CMAKE_BINARY_DIR}/stubs/${ARG_NAME}.cpp)
  file(CONFIGURE OUTPUT ${stub} CONTENT "")
  add_library(${ARG_NAME} STATIC ${stub} ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${root})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  pairlink_warnings(${ARG_NAME})
endfunction()
