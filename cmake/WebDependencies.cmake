# The browser build (emscripten, configured by scripts/web.sh into build/web): no SDL and no SQLite;
# the backend in backends/web draws, plays and stores through the browser. No tests or benchmarks run
# in it: the game's behaviour is the desktop build's, and the page has its own test.
set(PAIRLINK_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(PAIRLINK_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# nlohmann's JSON is header-only: reach the host's copy through a folder that links only to it, so no
# other host header can be picked up by the cross compiler.
find_path(PAIRLINK_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH REQUIRED)
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK ${PAIRLINK_NLOHMANN_INCLUDE}/nlohmann ${host_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})

# This emscripten's C++ library has coroutines only as std::experimental and no floating-point
# from_chars/to_chars; small headers in backends/web/compat fill both in.
add_compile_options(-isystem ${CMAKE_SOURCE_DIR}/backends/web/compat -Wno-deprecated-experimental-coroutine)

# Optimised for size (the optimiser's JavaScript passes need acorn, which scripts/setup.sh --web
# installs): beside -O2, -Oz sends 16 % fewer bytes of program (324 KB against 386 KB with brotli) and a
# still level 1 costs the page the same script time per second (bench/web-figures.sh compares pages).
# PAIRLINK_WEB_OPT (scripts/web.sh --opt) tries another level.
set(PAIRLINK_WEB_OPT "-Oz" CACHE STRING "the browser build's optimisation level")
set(CMAKE_C_FLAGS_RELEASE "${PAIRLINK_WEB_OPT} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${PAIRLINK_WEB_OPT} -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "${PAIRLINK_WEB_OPT}")

# The game catches exceptions where outside data can throw (JSON readers, number parsing); emscripten
# leaves catching off unless asked. (Its prebuilt libraries support the JavaScript-based form.)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
