# Spoken lines: every text of a catalogue (assets/text/<language>.json) is spoken at build time by
# espeak-ng in the language's voice into generated/resources/Voice/<language>/<key>.wav, where the game
# asks for "Voice/<language>/<key>". The clips are never committed; they are kept once for every preset
# under PAIRLINK_VOICE_CACHE, by a hash of all that makes them, so a build speaks only new or changed
# lines. A language is added by its catalogue and a voice below.
# Configuring writes each language's lines to a file and tools/voicegen speaks them, one command a
# language: the languages are spoken side by side, and no line costs a process of its own beyond the
# synthesiser's.
# The page serves each clip as an MP3 of its own (page-voices/<language>/<key>.mp3, listed in the global
# property PAIRLINK_PAGE_VOICES), fetched the first time it is spoken: every browser's WebAudio decodes
# MP3, and a word takes a tenth of its WAV. voicegen starts the synthesiser, which a program built for the
# browser cannot do: the page's build runs one built for this machine (scripts/web.sh builds it and names
# it in PAIRLINK_HOST_VOICEGEN).
if(EMSCRIPTEN)
  if(NOT PAIRLINK_HOST_VOICEGEN)
    message(FATAL_ERROR "PAIRLINK_HOST_VOICEGEN is not set: the page's spoken lines need a voicegen built for "
                        "this machine. Build the page with scripts/web.sh, which builds it.")
  endif()
  find_program(PAIRLINK_LAME lame)
  if(NOT PAIRLINK_LAME)
    message(FATAL_ERROR "lame was not found: the page's spoken lines are encoded with it at build time. "
                        "Install it with scripts/setup.sh --web (the Debian package lame).")
  endif()
  set(voicegen_command ${PAIRLINK_HOST_VOICEGEN})
  set(voicegen_target "")
  # 32 kbit/s mono at 16 kHz: a single word stays clear, a whole tip is a few kilobytes.
  set(PAIRLINK_PAGE_VOICE_BITRATE 32)
  set(page_voice_dir ${CMAKE_BINARY_DIR}/page-voices)
  set(page_voice_files "")
else()
  set(voicegen_command voicegen)
  set(voicegen_target voicegen)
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
# A clip is made again when the synthesiser, a setting or the trimming changes, not only its text.
execute_process(COMMAND ${PAIRLINK_ESPEAK} --version OUTPUT_VARIABLE espeak_version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(trimming ${CMAKE_SOURCE_DIR}/tools/voicegen/Clip.cpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${trimming})
file(SHA1 ${trimming} trimming_hash)
set(voice_files "")
foreach(catalogue ${catalogues})
  get_filename_component(language ${catalogue} NAME_WE)
  if(NOT DEFINED PAIRLINK_VOICE_${language})
    message(FATAL_ERROR "${catalogue}: no espeak-ng voice is set for language ${language} (cmake/Voices.cmake)")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue})
  file(READ ${catalogue} catalogue_text)
  string(JSON texts ERROR_VARIABLE json_error GET "${catalogue_text}" texts)
  if(NOT json_error)
    string(JSON key_count ERROR_VARIABLE json_error LENGTH "${texts}")
  endif()
  if(json_error)
    message(FATAL_ERROR "${catalogue}: field \"texts\": ${json_error}")
  endif()
  # Words the synthesiser reads wrongly, each as written and as it should read it (a tab between).
  set(fixes "")
  set(fixes_file ${CMAKE_SOURCE_DIR}/tools/voicegen/pronunciations/${language}.txt)
  if(EXISTS ${fixes_file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fixes_file})
    file(STRINGS ${fixes_file} fix_lines ENCODING UTF-8 REGEX "^[^#].*\t")
    foreach(fix ${fix_lines})
      string(FIND "${fix}" "\t" tab)
      string(SUBSTRING "${fix}" 0 ${tab} written)
      math(EXPR after "${tab} + 1")
      string(SUBSTRING "${fix}" ${after} -1 spoken)
      list(APPEND fixes "${written}" "${spoken}")
    endforeach()
  endif()
  set(out_dir ${CMAKE_BINARY_DIR}/generated/resources/Voice/${language})
  set(lines "")
  set(outs "")
  if(key_count GREATER 0)
    math(EXPR last "${key_count} - 1")
    foreach(i RANGE ${last})
      string(JSON key MEMBER "${texts}" ${i})
      # A counted text or one with placeholders is composed at run time and has no one line to speak.
      string(JSON text_type TYPE "${texts}" ${key})
      if(NOT text_type STREQUAL "STRING")
        continue()
      endif()
      string(JSON text GET "${texts}" ${key})
      if(text MATCHES "{[0-9]+}")
        continue()
      endif()
      string(REGEX REPLACE "[\t\r\n]+" " " text "${text}")
      set(rest ${fixes})
      while(rest)
        list(POP_FRONT rest written spoken)
        string(REPLACE "${written}" "${spoken}" text "${text}")
      endwhile()
      string(SHA1 hash "${espeak_version}|${PAIRLINK_VOICE_${language}}|${PAIRLINK_VOICE_SPEED}|${PAIRLINK_VOICE_RATE}|${trimming_hash}|${text}")
      string(APPEND lines "${hash}\t${key}\t${text}\n")
      list(APPEND outs ${out_dir}/${key}.wav)
    endforeach()
  endif()
  # Written only when it changed, so that a configure with the same lines speaks nothing again.
  set(lines_file ${CMAKE_BINARY_DIR}/generated/voice-lines/${language}.txt)
  file(WRITE ${lines_file}.new "${lines}")
  file(COPY_FILE ${lines_file}.new ${lines_file} ONLY_IF_DIFFERENT)
  if(NOT outs)
    continue()
  endif()
  add_custom_command(
    OUTPUT ${outs}
    COMMAND ${voicegen_command} --lines ${lines_file} --out ${out_dir} --cache ${PAIRLINK_VOICE_CACHE}
            --synthesiser ${PAIRLINK_ESPEAK} --voice ${PAIRLINK_VOICE_${language}}
            --speed ${PAIRLINK_VOICE_SPEED} --rate ${PAIRLINK_VOICE_RATE}
    DEPENDS ${lines_file} ${voicegen_target}
    COMMENT "Speaking the ${language} lines"
    VERBATIM)
  list(APPEND voice_files ${outs})
  if(EMSCRIPTEN)
    # One command a language, as for the WAVs: a process a clip cost more than lame's encoding.
    set(encodings "")
    set(mp3s "")
    foreach(out ${outs})
      get_filename_component(name ${out} NAME)
      string(REGEX REPLACE "\\.wav$" ".mp3" name "${name}")
      set(mp3 ${page_voice_dir}/${language}/${name})
      string(APPEND encodings "${out}\t${mp3}\n")
      list(APPEND mp3s ${mp3})
    endforeach()
    set(encodings_file ${CMAKE_BINARY_DIR}/generated/voice-lines/${language}.mp3.txt)
    file(WRITE ${encodings_file}.new "${encodings}")
    file(COPY_FILE ${encodings_file}.new ${encodings_file} ONLY_IF_DIFFERENT)
    add_custom_command(
      OUTPUT ${mp3s}
      COMMAND ${CMAKE_COMMAND} -DLAME=${PAIRLINK_LAME} -DBITRATE=${PAIRLINK_PAGE_VOICE_BITRATE}
              -DLIST=${encodings_file} -P ${CMAKE_SOURCE_DIR}/cmake/EncodeVoices.cmake
      DEPENDS ${outs} ${encodings_file} ${CMAKE_SOURCE_DIR}/cmake/EncodeVoices.cmake
      COMMENT "Encoding the ${language} lines for the page"
      VERBATIM)
    list(APPEND page_voice_files ${mp3s})
  endif()
endforeach()
add_custom_target(voices ALL DEPENDS ${voice_files} ${page_voice_files})
if(EMSCRIPTEN)
  set_property(GLOBAL PROPERTY PAIRLINK_PAGE_VOICES ${page_voice_files})
  set_property(GLOBAL PROPERTY PAIRLINK_PAGE_VOICE_DIR ${page_voice_dir})
endif()
