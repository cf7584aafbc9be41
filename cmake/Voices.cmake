# Spoken lines: every text of a catalogue (assets/text/<language>.json) is spoken at build time by
# espeak-ng into generated/resources/Voice/<language>/<key>.wav, where the game asks for
# "Voice/<language>/<key>". The clips are never committed; they are kept once for every preset under
# PAIRLINK_VOICE_CACHE. A language is added by its catalogue and a voice below.
# The page does not carry spoken lines yet (they would be fetched one by one, as the pictures are).
if(EMSCRIPTEN)
  return()
endif()
find_program(PAIRLINK_ESPEAK espeak-ng)
if(NOT PAIRLINK_ESPEAK)
  message(FATAL_ERROR "espeak-ng was not found: the game's spoken lines are made with it at build time. "
                      "Install it with scripts/setup.sh (the Debian package espeak-ng).")
endif()
set(PAIRLINK_VOICE_CACHE ${CMAKE_SOURCE_DIR}/build/voices CACHE PATH
    "Where spoken clips are kept for every preset's build")
# A clear American voice with a female variant, a little slower than espeak-ng's default 175 words a
# minute, for children listening.
set(PAIRLINK_VOICE_en en-us+f3)
# Each language in its own voice with the same variant: Spain's Spanish (the catalogue's words are
# Spain's), Brazil's Portuguese, France's French.
set(PAIRLINK_VOICE_es es+f3)
set(PAIRLINK_VOICE_pt-BR pt-br+f3)
set(PAIRLINK_VOICE_fr fr-fr+f3)
set(PAIRLINK_VOICE_de de+f3)
set(PAIRLINK_VOICE_it it+f3)
set(PAIRLINK_VOICE_ru ru+f3)
set(PAIRLINK_VOICE_tr tr+f3)
set(PAIRLINK_VOICE_SPEED 140)
# espeak-ng writes 22,050 samples a second; speech keeps its clarity at 16,000 in two thirds of the bytes.
set(PAIRLINK_VOICE_RATE 16000)

file(GLOB catalogues CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/text/*.json)
set(voice_files "")
foreach(catalogue ${catalogues})
  get_filename_component(language ${catalogue} NAME_WE)
  if(NOT DEFINED PAIRLINK_VOICE_${language})
    message(FATAL_ERROR "${catalogue}: no espeak-ng voice is set for language ${language} (cmake/Voices.cmake)")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue})
  file(READ ${catalogue} catalogue_text)
  string(JSON key_count ERROR_VARIABLE json_error LENGTH "${catalogue_text}" texts)
  if(json_error)
    message(FATAL_ERROR "${catalogue}: field \"texts\": ${json_error}")
  endif()
  if(key_count EQUAL 0)
    continue()
  endif()
  math(EXPR last "${key_count} - 1")
  foreach(i RANGE ${last})
    string(JSON key MEMBER "${catalogue_text}" texts ${i})
    # A counted text or one with placeholders is composed at run time and has no one line to speak.
    string(JSON text_type TYPE "${catalogue_text}" texts ${key})
    if(NOT text_type STREQUAL "STRING")
      continue()
    endif()
    string(JSON text GET "${catalogue_text}" texts ${key})
    if(text MATCHES "{[0-9]+}")
      continue()
    endif()
    set(out ${CMAKE_BINARY_DIR}/generated/resources/Voice/${language}/${key}.wav)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DESPEAK=${PAIRLINK_ESPEAK} -DVOICE=${PAIRLINK_VOICE_${language}}
              -DSPEED=${PAIRLINK_VOICE_SPEED} -DCATALOGUE=${catalogue} -DKEY=${key}
              -DCACHE=${PAIRLINK_VOICE_CACHE} -DTRIM=$<TARGET_FILE:voicegen>
              -DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR} -DRATE=${PAIRLINK_VOICE_RATE} -DOUT=${out}
              -P ${CMAKE_SOURCE_DIR}/cmake/SpeakLine.cmake
      DEPENDS ${catalogue} ${CMAKE_SOURCE_DIR}/cmake/SpeakLine.cmake voicegen
      VERBATIM)
    list(APPEND voice_files ${out})
  endforeach()
endforeach()
add_custom_target(voices ALL DEPENDS ${voice_files})
