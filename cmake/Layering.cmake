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
    file(WRITE ${stub} "")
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
