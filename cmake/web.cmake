# The browser build (emcmake cmake, driven by scripts/web.sh): SDL2, Bullet and SQLite come
# from the prefix scripts/web-deps.sh fills, under the target names the desktop build gets
# from find_package, so engine/ and game/ link the same way on both.
set(TUMBLE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
  "Where scripts/web-deps.sh installed SDL2, Bullet and SQLite built for WebAssembly")

foreach(lib SDL2 BulletDynamics BulletCollision LinearMath sqlite3)
  if(NOT EXISTS "${TUMBLE_WEB_DEPS}/lib/lib${lib}.a")
    message(FATAL_ERROR "${TUMBLE_WEB_DEPS}/lib/lib${lib}.a is missing: run scripts/web-deps.sh "
      "(or scripts/web.sh, which runs it) to build the web dependencies")
  endif()
endforeach()

function(tumble_web_dependency name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  list(TRANSFORM ARG_INCLUDES PREPEND "${TUMBLE_WEB_DEPS}/include")
  list(TRANSFORM ARG_LIBS PREPEND "${TUMBLE_WEB_DEPS}/lib/lib")
  list(TRANSFORM ARG_LIBS APPEND ".a")
  target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
endfunction()

tumble_web_dependency(SDL2::SDL2 INCLUDES /SDL2 LIBS SDL2)
tumble_web_dependency(PkgConfig::BULLET INCLUDES /bullet LIBS BulletDynamics BulletCollision LinearMath)
tumble_web_dependency(SQLite::SQLite3 INCLUDES / LIBS sqlite3)
# Header-only, copied from the host's packages by scripts/web-deps.sh.
tumble_web_dependency(glm::glm INCLUDES /)
# Standard headers emscripten's C++ library lacks (web/compat), carried by a dependency that
# every source file sees.
target_include_directories(glm::glm INTERFACE ${CMAKE_SOURCE_DIR}/web/compat)
target_compile_options(glm::glm INTERFACE -Wno-deprecated-experimental-coroutine)
tumble_web_dependency(nlohmann_json::nlohmann_json INCLUDES /)
# WebGL 2 and the browser's event loop come with emscripten itself; nothing runs on a thread.
add_library(PkgConfig::GLES INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

# The game's page, in ${CMAKE_BINARY_DIR}/site: tumble.js, tumble.wasm and tumble.data (the
# assets/ folder, at /assets in the browser's file system), beside what scripts/web.sh copies
# from web/.
function(tumble_web_game target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
  # Exported functions nothing calls from C++ would be dropped from a static library.
  file(GLOB web_entries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/app/web/*.cpp)
  target_sources(${target} PRIVATE ${web_entries})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXPORTED_RUNTIME_METHODS=[ccall]
    "--pre-js=${CMAKE_SOURCE_DIR}/web/storage.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/web/storage.js")
endfunction()
