# The browser page: pairlink.js + pairlink.wasm, the packed files the game reads (pairlink.data), and
# the page around them (index.html, the boot script, the web manifest, the icon, the fonts).
pairlink_library(NAME pairlink_app DIR app EXCLUDE ".*/app/(main\\.cpp|Application\\.cpp|web/.*)$"
  DEPS engine framework sdk game)
target_compile_definitions(pairlink_app PUBLIC PAIRLINK_VERSION="${PROJECT_VERSION}")

file(GLOB web_host_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
add_executable(pairlink ${web_host_sources})
target_link_libraries(pairlink PRIVATE pairlink_app backend_web)
pairlink_warnings(pairlink)
add_dependencies(pairlink sounds)
# Everything the page serves lands in one folder (scripts/web.sh copies it to out/web).
set(web_out ${CMAKE_BINARY_DIR}/page)
set_target_properties(pairlink PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_out})

# What the game reads at start-up, packed into pairlink.data under /pairlink: the assets, the screens'
# picture manifest, the generated sounds and exactly the pictures the manifests name.
set(page_root /pairlink)
set(packed
  "${CMAKE_SOURCE_DIR}/assets@${page_root}/assets"
  "${CMAKE_SOURCE_DIR}/app/game/UiPictures.json@${page_root}/app/game/UiPictures.json"
  "${CMAKE_BINARY_DIR}/generated/resources@${page_root}/sounds")
file(GLOB_RECURSE asset_manifests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*pictures.json)
foreach(manifest ${asset_manifests} ${CMAKE_SOURCE_DIR}/app/game/UiPictures.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(READ ${manifest} manifest_text)
  string(JSON folder GET "${manifest_text}" folder)
  string(JSON count LENGTH "${manifest_text}" pictures)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name MEMBER "${manifest_text}" pictures ${i})
    string(JSON picture GET "${manifest_text}" pictures ${name})
    list(APPEND packed "${CMAKE_SOURCE_DIR}/${folder}/${picture}@${page_root}/${folder}/${picture}")
  endforeach()
endforeach()
# A few pictures are named by file in the scene builders themselves.
file(GLOB builder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/game/*.cpp)
foreach(source ${builder_sources})
  file(STRINGS ${source} named REGEX "\"[0-9a-f-]+\\.svg\"")
  string(REGEX MATCHALL "[0-9a-f-]+\\.svg" named "${named}")
  foreach(picture ${named})
    list(APPEND packed "${CMAKE_SOURCE_DIR}/${folder}/${picture}@${page_root}/${folder}/${picture}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES packed)
set(preload_options "")
foreach(entry ${packed})
  # The packager splits source from destination at "@"; one inside a path ("@twemoji") is written "@@".
  string(REPLACE "@" "@@" entry "${entry}")
  string(REPLACE "@@/pairlink" "@/pairlink" entry "${entry}")
  list(APPEND preload_options "SHELL:--preload-file \"${entry}\"")
endforeach()
target_link_options(pairlink PRIVATE ${preload_options}
  -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS']")
target_compile_definitions(pairlink PRIVATE PAIRLINK_PAGE_ROOT="${page_root}")

# The page around the program, copied beside it.
set(page_dir ${CMAKE_SOURCE_DIR}/backends/web/page)
file(GLOB page_files CONFIGURE_DEPENDS ${page_dir}/*)
set(page_outputs "")
foreach(file ${page_files})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${web_out}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${web_out}/${name} DEPENDS ${file} VERBATIM)
  list(APPEND page_outputs ${web_out}/${name})
endforeach()
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  add_custom_command(OUTPUT ${web_out}/fonts/${font}
    COMMAND ${CMAKE_COMMAND} -E copy /usr/share/fonts/truetype/dejavu/${font} ${web_out}/fonts/${font}
    DEPENDS /usr/share/fonts/truetype/dejavu/${font} VERBATIM)
  list(APPEND page_outputs ${web_out}/fonts/${font})
endforeach()
add_custom_target(web_page ALL DEPENDS ${page_outputs})
