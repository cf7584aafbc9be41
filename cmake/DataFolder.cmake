# The program finds its data at ../share/pairlink beside its executable. The build tree has the same
# shape: share/pairlink in it holds links to the source tree's data and to the generated sounds, so that
# app/pairlink, the test programs and the benchmarks (each one folder below the build) find their data
# as the installed program does, and a build can be moved with its source tree.
set(PAIRLINK_BUILD_DATA_DIR ${CMAKE_BINARY_DIR}/share/pairlink)
file(MAKE_DIRECTORY ${PAIRLINK_BUILD_DATA_DIR}/app/game)
foreach(link
    "assets|${CMAKE_SOURCE_DIR}/assets"
    "app/game/UiPictures.json|${CMAKE_SOURCE_DIR}/app/game/UiPictures.json"
    "node_modules|${CMAKE_SOURCE_DIR}/node_modules"
    "sounds|${CMAKE_BINARY_DIR}/generated/resources")
  string(REPLACE "|" ";" link "${link}")
  list(GET link 0 name)
  list(GET link 1 target)
  # Relative links, so that the source tree with its build inside can be moved.
  get_filename_component(link_dir ${PAIRLINK_BUILD_DATA_DIR}/${name} DIRECTORY)
  file(RELATIVE_PATH target ${link_dir} ${target})
  file(CREATE_LINK ${target} ${PAIRLINK_BUILD_DATA_DIR}/${name} SYMBOLIC)
endforeach()
