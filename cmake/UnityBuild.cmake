# The ci and asan presets and the browser build compile each target as a few unity files
# (CMAKE_UNITY_BUILD): on two cores that halves the build, since most of a file's compile is the headers
# it shares with its neighbours. The files below keep a compile of their own, because a name in their
# anonymous namespace (a registry, a layout constant, a test helper) is also defined by another file of
# the same target, or because GCC warns about them once they are included from another file
# (-Wsubobject-linkage; at -O1, -Wmismatched-new-delete on the allocation counter's operator delete
# inlined beside the allocations it counts). When a new file fails only in a unity build ("redefinition
# of", "is ambiguous"), rename the helper or add the file here. The release preset still compiles file
# by file, so every file keeps including what it uses.
set(pairlink_own_compile
  engine/prefs/SqlitePrefs.cpp
  engine/prefs/SqliteSalvage.cpp
  engine/render/Camera.cpp
  engine/tween/Ease.cpp
  engine/ui/EventSystem.cpp
  shop/SkinReward.cpp
  ui/CoinReward.cpp
  ui/FailScreen.cpp
  ui/GameScreen.cpp
  ui/LevelItem.cpp
  ui/QuitConfirm.cpp
  ui/SettingScreen.cpp
  ui/SuccScreen.cpp
  app/game/DragBuilders.cpp
  app/game/PanelScreen.cpp
  app/game/PokerDealConfirm.cpp
  app/game/PokerScene.cpp
  app/game/ScreenTemplates.cpp
  app/game/SettingsBuilder.cpp
  app/game/ShopBuilder.cpp
  app/game/SkinBuilders.cpp
  bench/AllocationCounter.cpp
  bench/HallScene.cpp
  bench/YardScene.cpp
  tests/acceptance/EffectsSessionTest.cpp
  tests/acceptance/HallSessionTest.cpp
  tests/acceptance/PassKillTest.cpp
  tests/acceptance/SettingsSessionTest.cpp
  tests/app/QuietScreenTest.cpp
  tests/app/SaveFailureNoticeTest.cpp
  tests/app/YardDriveTest.cpp
  tests/engine/audio/WavReaderTest.cpp
  tests/engine/core/LogTest.cpp
  tests/engine/prefs/PrefsContractTest.cpp
  tests/engine/prefs/SqlitePrefsKeptProfileTest.cpp
  tests/engine/prefs/SqlitePrefsKillTest.cpp
  tests/engine/scene/RotationTest.cpp
  tests/engine/ui/FocusTest.cpp
  tests/engine/ui/PointerAreaTest.cpp
  tests/engine/ui/PointerEventTest.cpp
  tests/engine/ui/RectLayoutTest.cpp
  tests/levels/solitaire/RulesTest.cpp
  tests/levels/solitaire/SolverTest.cpp)
list(TRANSFORM pairlink_own_compile PREPEND ${CMAKE_SOURCE_DIR}/)
# A source file's properties belong to the folder whose targets compile it: set them in every folder.
get_property(pairlink_folders DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
set_source_files_properties(${pairlink_own_compile} DIRECTORY ${CMAKE_SOURCE_DIR} ${pairlink_folders}
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
