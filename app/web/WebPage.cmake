# The browser page: pairlink.js + pairlink.wasm, the packed files the game reads (pairlink.data), and
# the page around them (index.html, the boot script, the web manifest, the icons, the fonts).
pairlink_library(NAME pairlink_app DIR app EXCLUDE ".*/app/(main\\.cpp|Application\\.cpp|web/.*)$"
  DEPS engine framework sdk game)
target_compile_definitions(pairlink_app PUBLIC PAIRLINK_VERSION="${PROJECT_VERSION}")

file(GLOB web_host_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
add_executable(pairlink ${web_host_sources})
target_link_libraries(pairlink PRIVATE pairlink_app backend_web)
pairlink_warnings(pairlink)
# The program's own files land here; pack_page.py lays out the served folder from them.
set(web_parts ${CMAKE_BINARY_DIR}/page-parts)
set(web_out ${CMAKE_BINARY_DIR}/page)
set_target_properties(pairlink PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_parts})
# The page makes the game's sounds from assets/sounds.json itself, with the same generator.
target_link_libraries(pairlink PRIVATE soundgen_lib)

# What the game reads at start-up, packed into pairlink.data under /pairlink: the assets, the screens'
# picture manifest and the pictures a new player's first screens draw (the screens' own, the scene
# builders' and level 1's). The other pictures are served one by one (pictures/<path>), fetched as screens
# first draw them; the game's file system holds an empty file in each one's place, so that the manifests
# check out.
set(page_root /pairlink)
set(packed
  "${CMAKE_SOURCE_DIR}/assets@${page_root}/assets"
  "${CMAKE_SOURCE_DIR}/app/game/UiPictures.json@${page_root}/app/game/UiPictures.json")
file(READ ${CMAKE_SOURCE_DIR}/assets/levels.json levels_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels.json)
set(level1_names "")
foreach(side left right)
  string(JSON side_count ERROR_VARIABLE no_side LENGTH "${levels_text}" levels 0 ${side})
  if(NOT no_side AND side_count GREATER 0)
    math(EXPR last "${side_count} - 1")
    foreach(i RANGE ${last})
      string(JSON name GET "${levels_text}" levels 0 ${side} ${i})
      list(APPEND level1_names ${name})
    endforeach()
  endif()
endforeach()
include(${CMAKE_SOURCE_DIR}/cmake/Pictures.cmake)
pairlink_used_pictures(later_pictures FIRST_OUT first_pictures FIRST_NAMES ${level1_names})
list(REMOVE_ITEM later_pictures ${first_pictures})
foreach(picture ${first_pictures})
  list(APPEND packed "${CMAKE_SOURCE_DIR}/${picture}@${page_root}/${picture}")
endforeach()
set(picture_list "")
set(picture_files "")
foreach(picture ${later_pictures})
  string(APPEND picture_list "${CMAKE_SOURCE_DIR}/${picture}\t${picture}\n")
  list(APPEND picture_files ${CMAKE_SOURCE_DIR}/${picture})
endforeach()
set(picture_listing ${CMAKE_BINARY_DIR}/page-pictures.txt)
file(CONFIGURE OUTPUT ${picture_listing} CONTENT "${picture_list}")
list(REMOVE_DUPLICATES packed)
# The packed files are inputs of the link: a changed, added or removed asset repacks pairlink.data.
foreach(entry ${packed})
  string(REGEX REPLACE "@/pairlink/.*$" "" source "${entry}")
  if(source STREQUAL "${CMAKE_BINARY_DIR}/generated/resources")
    set_property(TARGET pairlink APPEND PROPERTY LINK_DEPENDS ${source}/AudioClip/.generated)
  elseif(IS_DIRECTORY ${source})
    file(GLOB_RECURSE inside CONFIGURE_DEPENDS ${source}/*)
    set_property(TARGET pairlink APPEND PROPERTY LINK_DEPENDS ${inside})
  else()
    set_property(TARGET pairlink APPEND PROPERTY LINK_DEPENDS ${source})
  endif()
endforeach()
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

# The fonts, cut down to the letters the game draws.
file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/ui/*.cpp
     ${CMAKE_SOURCE_DIR}/levels/*.cpp ${CMAKE_SOURCE_DIR}/shop/*.cpp ${CMAKE_SOURCE_DIR}/core/*.cpp
     ${CMAKE_SOURCE_DIR}/ads/*.cpp ${CMAKE_SOURCE_DIR}/sdk/*.cpp ${CMAKE_SOURCE_DIR}/assets/*.json)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(web_tools ${CMAKE_SOURCE_DIR}/tools/web)
set(font_outputs "")
foreach(font DejaVuSans DejaVuSans-Bold)
  set(font_out ${web_parts}/fonts/${font}.woff2)
  add_custom_command(OUTPUT ${font_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_parts}/fonts
    COMMAND ${Python3_EXECUTABLE} ${web_tools}/subset_fonts.py --font /usr/share/fonts/truetype/dejavu/${font}.ttf
            --out ${font_out} --texts ${font_texts}
    DEPENDS /usr/share/fonts/truetype/dejavu/${font}.ttf ${web_tools}/subset_fonts.py ${font_texts}
    COMMENT "Cutting ${font} down to the game's letters" VERBATIM)
  list(APPEND font_outputs ${font_out})
endforeach()

# The served folder: the page's files, the program, the fonts and the pictures with their compressed
# twins, stamped with the build's id (scripts/web.sh copies it to out/web).
set(page_dir ${CMAKE_SOURCE_DIR}/backends/web/page)
file(GLOB page_files CONFIGURE_DEPENDS ${page_dir}/*)
include(${CMAKE_SOURCE_DIR}/cmake/WebIcons.cmake)
pairlink_web_icons(${web_parts} icon_outputs)
# The spoken lines (cmake/Voices.cmake), served one by one like the later pictures.
get_property(page_voices GLOBAL PROPERTY PAIRLINK_PAGE_VOICES)
get_property(page_voice_dir GLOBAL PROPERTY PAIRLINK_PAGE_VOICE_DIR)
set(page_stamp ${CMAKE_BINARY_DIR}/page.stamp)
add_custom_command(OUTPUT ${page_stamp}
  COMMAND ${Python3_EXECUTABLE} ${web_tools}/pack_page.py --out ${web_out} --page ${page_dir} --parts ${web_parts}
          --pictures ${picture_listing} --voices ${page_voice_dir} --stamp ${page_stamp}
  DEPENDS pairlink voices ${page_voices} ${font_outputs} ${icon_outputs} ${page_files} ${picture_listing}
          ${picture_files} ${web_tools}/pack_page.py
  COMMENT "Packing the page" VERBATIM)
add_custom_target(web_page ALL DEPENDS ${page_stamp})
