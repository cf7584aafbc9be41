# The ci and asan presets and the browser build compile each target as a few unity files
# (CMAKE_UNITY_BUILD): on two cores that halves the build, since most of a file's compile is the headers
# it shares with its neighbours. The release preset still compiles file by file, so every file keeps
# including what it uses.
#
# Files are dealt into unity files here rather than by CMake's batches, so that two files whose anonymous
# namespaces define the same name (a registry, a layout constant, a test helper) never meet, however
# files are added or renamed. The tables below were found by compiling each target as one unity file and
# reading the compiler's "redefinition of" and "is ambiguous" errors. When a new file fails only in a
# unity build, rename the helper, or add the pair to pairlink_unity_apart below.

# Files each unity file takes at most. On two cores a target still makes a few unity files to run side
# by side, and a change rebuilds a few files' worth.
set(PAIRLINK_UNITY_FILES 8 CACHE STRING "Source files in one unity file at most (0: no limit)")

# Files that keep a compile of their own: GCC warns about them once they are included from another file
# (-Wsubobject-linkage on the SQLite stores; at -O1, -Wmismatched-new-delete on the allocation counter's
# operator delete inlined beside the allocations it counts), or a name in their anonymous namespace is
# also declared by a header that other files of the target include (Panel, kCardSize), or they fail
# beside a file the compiler does not name (a test's namespace hiding gtest's, a test table's make_tuple).
set(pairlink_own_compile
  engine/prefs/SqlitePrefs.cpp
  engine/prefs/SqliteSalvage.cpp
  app/game/DragBuilders.cpp
  app/game/PokerDealConfirm.cpp
  bench/AllocationCounter.cpp
  tests/engine/scene/RotationTest.cpp
  tests/levels/solitaire/RulesTest.cpp)
list(TRANSFORM pairlink_own_compile PREPEND ${CMAKE_SOURCE_DIR}/)

# pairlink_unity_apart(FILE...): no two of these files (relative to the source root) share a unity file.
function(pairlink_unity_apart)
  foreach(file ${ARGN})
    set(others ${ARGN})
    list(REMOVE_ITEM others ${file})
    set_property(GLOBAL APPEND PROPERTY pairlink_apart:${file} ${others})
  endforeach()
endfunction()
# Each line: the files that define one name (named at the end).
pairlink_unity_apart(engine/particles/ParticleSystem.cpp engine/render/Camera.cpp engine/text/BoundTexts.cpp
                     engine/ui/EventSystem.cpp engine/ui/Focus.cpp)  # Registry
pairlink_unity_apart(engine/core/Log.cpp engine/text/FontMetrics.cpp)  # State()
pairlink_unity_apart(shop/SkinReward.cpp ui/DebugPanel.cpp ui/GameScreen.cpp ui/QuitConfirm.cpp
                     ui/SettingScreen.cpp)  # PlayButtonSound()
pairlink_unity_apart(shop/SkinReward.cpp ui/CoinReward.cpp ui/FailScreen.cpp)  # CurrentLevel()
pairlink_unity_apart(core/GamePlay.cpp ui/CoinReward.cpp ui/LevelItem.cpp)  # SetActive()
pairlink_unity_apart(ui/ProgressUI.cpp ui/SuccScreen.cpp)  # SetText()
pairlink_unity_apart(levels/CatalogueCheck.cpp shop/ShopData.cpp)  # Quoted()
pairlink_unity_apart(app/game/SettingsBuilder.cpp app/game/ShopBuilder.cpp)  # kPanelSize
pairlink_unity_apart(app/game/CoinRewardScene.cpp app/game/PokerScene.cpp)  # kSortingOrder
pairlink_unity_apart(app/game/PokerScene.cpp app/game/ScreenTemplates.cpp)
pairlink_unity_apart(app/game/Hall.cpp app/game/ShopBuilder.cpp)  # kColumns
pairlink_unity_apart(bench/HallScene.cpp bench/LineLevelScene.cpp bench/YardScene.cpp)  # kDelta
pairlink_unity_apart(tests/acceptance/BackKeySessionTest.cpp tests/acceptance/CoveredBoardSessionTest.cpp
                     tests/acceptance/HallSessionTest.cpp tests/acceptance/TouchTargetSessionTest.cpp)  # ScreenCase
pairlink_unity_apart(tests/acceptance/CoveredBoardSessionTest.cpp tests/acceptance/EffectsSessionTest.cpp
                     tests/acceptance/PassKillTest.cpp)  # kSolveLevelOne
pairlink_unity_apart(tests/acceptance/CalmMotionSessionTest.cpp
                     tests/acceptance/FailShakeSessionTest.cpp)  # kFailLevelOne
pairlink_unity_apart(tests/acceptance/CaptionLayoutSessionTest.cpp tests/acceptance/SettingsSessionTest.cpp)
pairlink_unity_apart(tests/acceptance/DebugPanelSessionTest.cpp tests/acceptance/VoiceSessionTest.cpp)  # Pref
pairlink_unity_apart(tests/app/HallListTest.cpp tests/app/QuietScreenTest.cpp tests/app/SaveFailureNoticeTest.cpp
                     tests/app/YardDriveTest.cpp)  # kDelta
pairlink_unity_apart(tests/engine/audio/AudioTest.cpp tests/engine/audio/WavReaderTest.cpp)
pairlink_unity_apart(tests/engine/core/FilesTest.cpp tests/engine/core/LogTest.cpp)  # Read()
pairlink_unity_apart(tests/engine/prefs/PrefsBatchTest.cpp tests/engine/prefs/PrefsContractTest.cpp
                     tests/engine/prefs/SqlitePrefsKeptProfileTest.cpp tests/engine/prefs/SqlitePrefsKillTest.cpp)
pairlink_unity_apart(tests/engine/ui/CameraLineTest.cpp tests/engine/ui/RectLayoutTest.cpp)  # ExpectVec()
pairlink_unity_apart(tests/engine/ui/FocusTest.cpp tests/engine/ui/PointerAreaTest.cpp
                     tests/engine/ui/PointerEventTest.cpp)  # kDt

# Deals a target's C++ files, in their order, each into the first of its unity files that has room and
# holds none of the files it must stay apart from. A group's name carries the target's, since a file's
# group is a property of its folder, which other targets (the benchmarks' shared main) may share.
function(pairlink_unity_groups target)
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(type ${target} TYPE)
  if(NOT unity OR type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(groups 0)
  foreach(source ${sources})
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
    if(path IN_LIST pairlink_own_compile)
      continue()
    endif()
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${path})
    get_property(apart GLOBAL PROPERTY pairlink_apart:${name})
    set(chosen ${groups})
    if(groups GREATER 0)
      math(EXPR last "${groups} - 1")
      foreach(group RANGE ${last})
        list(LENGTH members_${group} size)
        if(PAIRLINK_UNITY_FILES GREATER 0 AND NOT size LESS PAIRLINK_UNITY_FILES)
          continue()
        endif()
        set(clash FALSE)
        foreach(other ${apart})
          if(other IN_LIST members_${group})
            set(clash TRUE)
            break()
          endif()
        endforeach()
        if(NOT clash)
          set(chosen ${group})
          break()
        endif()
      endforeach()
    endif()
    if(chosen EQUAL groups)
      math(EXPR groups "${groups} + 1")
    endif()
    list(APPEND members_${chosen} ${name})
    set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${chosen})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# Every target of our own folders; the dependencies built from source keep CMake's batches.
function(pairlink_unity_folder folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    pairlink_unity_groups(${target})
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${subfolder} NORMALIZE generated)
    if(NOT generated AND NOT subfolder MATCHES "/_deps/")
      pairlink_unity_folder(${subfolder})
    endif()
  endforeach()
endfunction()
if(CMAKE_UNITY_BUILD)
  pairlink_unity_folder(${CMAKE_SOURCE_DIR})
endif()
