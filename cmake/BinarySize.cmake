# The optimised program's size, at no cost to its start-up (bench/figures.sh counts its instructions):
# every function and object in a section of its own, so that the linker drops what nothing reaches
# (--gc-sections), symbols kept inside the program (-fvisibility=hidden: it exports nothing), and the
# relative relocations packed (DT_RELR, glibc 2.36 and binutils 2.38 or later), which also leaves the
# loader fewer entries to apply at every start. Debug and sanitizer builds stay as they are.
include(CheckLinkerFlag)
set(size_configs $<CONFIG:Release,MinSizeRel,RelWithDebInfo>)
if(NOT PAIRLINK_SANITIZE AND NOT PAIRLINK_FUZZ)
  add_compile_options($<${size_configs}:-ffunction-sections> $<${size_configs}:-fdata-sections>
                      $<${size_configs}:-fvisibility=hidden> $<${size_configs}:-fvisibility-inlines-hidden>)
  add_link_options($<${size_configs}:LINKER:--gc-sections>)
  check_linker_flag(CXX LINKER:-z,pack-relative-relocs PAIRLINK_LINKER_PACKS_RELOCATIONS)
  if(PAIRLINK_LINKER_PACKS_RELOCATIONS)
    add_link_options($<${size_configs}:LINKER:-z,pack-relative-relocs>)
  endif()
endif()
