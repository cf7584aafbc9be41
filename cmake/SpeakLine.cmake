# Speaks one line of a text catalogue into a WAV: cmake -DESPEAK=<program> -DVOICE=<voice> -DSPEED=<wpm>
#   -DCATALOGUE=<assets/text/xx.json> -DKEY=<key> -DCACHE=<folder> -DTRIM=<voicegen> [-DEMULATOR=<runner>]
#   -DRATE=<samples a second> -DOUT=<file.wav> -P SpeakLine.cmake
# What the synthesiser said is kept in CACHE under a hash of what makes it (synthesiser, voice, speed,
# text), so every preset's build reuses it instead of speaking it again; voicegen then trims its silence
# and lowers its rate into OUT.
file(READ ${CATALOGUE} catalogue_text)
string(JSON text ERROR_VARIABLE json_error GET "${catalogue_text}" texts ${KEY})
if(json_error)
  message(FATAL_ERROR "${CATALOGUE}: texts \"${KEY}\": ${json_error}")
endif()
execute_process(COMMAND ${ESPEAK} --version OUTPUT_VARIABLE espeak_version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(SHA1 hash "${espeak_version}|${VOICE}|${SPEED}|${text}")
set(cached ${CACHE}/${hash}.wav)
if(NOT EXISTS ${cached})
  file(MAKE_DIRECTORY ${CACHE})
  string(RANDOM LENGTH 8 nonce)
  set(partial ${CACHE}/${hash}.${nonce}.part)
  execute_process(COMMAND ${ESPEAK} -v ${VOICE} -s ${SPEED} -w ${partial} -- "${text}"
                  RESULT_VARIABLE espeak_result ERROR_VARIABLE espeak_error)
  if(NOT espeak_result EQUAL 0 OR NOT EXISTS ${partial})
    file(REMOVE ${partial})
    message(FATAL_ERROR "${CATALOGUE}: texts \"${KEY}\": espeak-ng could not speak it: ${espeak_error}")
  endif()
  # Renamed whole, so that a build of another preset never copies half a clip.
  file(RENAME ${partial} ${cached})
endif()
get_filename_component(out_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
execute_process(COMMAND ${EMULATOR} ${TRIM} ${cached} ${OUT} ${RATE} RESULT_VARIABLE trim_result
                ERROR_VARIABLE trim_error)
if(NOT trim_result EQUAL 0)
  message(FATAL_ERROR "${CATALOGUE}: texts \"${KEY}\": ${trim_error}")
endif()
