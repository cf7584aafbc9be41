# Encodes a language's spoken clips as the page's MP3s, in one process for all of them, since a process of
# its own a clip cost more than the encoding:
#   cmake -DLAME=<lame> -DBITRATE=<kbit/s> -DLIST=<file of "clip.wav<TAB>clip.mp3" lines> -P EncodeVoices.cmake
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${LIST} pairs ENCODING UTF-8)
set(made_dirs "")
foreach(pair ${pairs})
  string(FIND "${pair}" "\t" tab)
  string(SUBSTRING "${pair}" 0 ${tab} wav)
  math(EXPR after "${tab} + 1")
  string(SUBSTRING "${pair}" ${after} -1 mp3)
  get_filename_component(dir ${mp3} DIRECTORY)
  if(NOT dir IN_LIST made_dirs)
    file(MAKE_DIRECTORY ${dir})
    list(APPEND made_dirs ${dir})
  endif()
  execute_process(COMMAND ${LAME} --quiet -m m -b ${BITRATE} ${wav} ${mp3} RESULT_VARIABLE result
                  ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    file(REMOVE ${mp3})
    message(FATAL_ERROR "${wav}: lame could not encode it: ${error}")
  endif()
endforeach()
