# web.cmake: the game for the browser page, and the headless runner for node, both
# built by emscripten (the web preset). The page's own files (web/) are copied beside
# the game; the game's data (resources/ from the native build, stageData/) is packed
# into vornak.data, which the page loads before the game starts.
set(VORNAK_RESOURCES ${CMAKE_SOURCE_DIR}/resources)
if(NOT EXISTS ${VORNAK_RESOURCES}/playerIdle.png)
  message(FATAL_ERROR "no resources/ yet: the native build makes them first (make build)")
endif()

add_executable(vornak ${GAME_SOURCES} ${LAYER_SOURCES} ${PLAYFIELD_SOURCES} ${PRESENT_WEB_SOURCES})
target_link_libraries(vornak PRIVATE vornak_data_folders vornak_keyscript vornak_raylib vornak_stageformat vornak_cli11
  vornak_json)
vornak_link_seam(vornak)
set_target_properties(vornak PROPERTIES SUFFIX .js)
target_link_options(vornak PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString]"
  "SHELL:--preload-file ${VORNAK_RESOURCES}@/resources"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/stageData@/stageData")
set_property(TARGET vornak APPEND PROPERTY LINK_DEPENDS ${VORNAK_RESOURCES}/playerIdle.png)
add_custom_command(TARGET vornak POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DGAME_JS=${CMAKE_BINARY_DIR}/vornak.js -DGAME_DATA=${CMAKE_BINARY_DIR}/vornak.data
  -P ${CMAKE_SOURCE_DIR}/cmake/fixPackageId.cmake)

# The page: its files as they are, beside the game.
file(GLOB web_page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js
  ${CMAKE_SOURCE_DIR}/web/*.css)
set(web_copies)
foreach(page_file ${web_page_files})
  get_filename_component(name ${page_file} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${CMAKE_BINARY_DIR}/${name} DEPENDS ${page_file})
  list(APPEND web_copies ${CMAKE_BINARY_DIR}/${name})
endforeach()
add_custom_target(web-page ALL DEPENDS ${web_copies})

# The runner under node reads and writes the real files (NODERAWFS), as the native one
# does; its wasm is compiled as it loads, with no fetch (node's own breaks the loader).
# CLI11 says --help and every mistake on the command line by throwing: the runner's own
# code, which reads the command line, catches exceptions (emscripten's default is not
# to), and the game's and the layer's code is built as the page's is.
function(vornak_headless_for_node)
  set_target_properties(vornak-headless PROPERTIES SUFFIX .js)
  target_compile_options(vornak-headless PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
  target_link_options(vornak-headless PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0 -sDISABLE_EXCEPTION_CATCHING=0)
endfunction()

# The author's page: the checker and the language server on their own as a small
# module the editor and its worker call (tools/pageModule/), and the editor's code
# bundled by esbuild from the packages of web/package-lock.json, so that the page
# fetches nothing else.
set(VORNAK_ESBUILD ${CMAKE_SOURCE_DIR}/web/node_modules/.bin/esbuild)
file(GLOB author_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/author/*.js)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/author.js
  COMMAND ${VORNAK_ESBUILD} ${CMAKE_SOURCE_DIR}/web/author/main.js --bundle --format=esm --minify
    --external:./checker.js --outfile=${CMAKE_BINARY_DIR}/author.js --log-level=warning
  DEPENDS ${author_sources} ${CMAKE_SOURCE_DIR}/web/package-lock.json
  COMMENT "Bundling the author's page (esbuild)")
# The worker that runs the language server (in checker.js) for the page's editor.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/languageWorker.js
  COMMAND ${VORNAK_ESBUILD} ${CMAKE_SOURCE_DIR}/web/author/languageWorker.js --format=esm --minify
    --outfile=${CMAKE_BINARY_DIR}/languageWorker.js --log-level=warning
  DEPENDS ${CMAKE_SOURCE_DIR}/web/author/languageWorker.js
  COMMENT "The author's page's language worker (esbuild)")
# The worker that runs the playtester (playtester.js, tools/playtest/) for Playtest.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/playtestWorker.js
  COMMAND ${VORNAK_ESBUILD} ${CMAKE_SOURCE_DIR}/web/author/playtestWorker.js --format=esm --minify
    --outfile=${CMAKE_BINARY_DIR}/playtestWorker.js --log-level=warning
  DEPENDS ${CMAKE_SOURCE_DIR}/web/author/playtestWorker.js
  COMMENT "The author's page's playtest worker (esbuild)")
# The worker the game runs in on both pages (web/game/), a classic worker script that
# loads vornak.js into itself.
file(GLOB game_worker_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/game/*.js)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/gameWorker.js
  COMMAND ${VORNAK_ESBUILD} ${CMAKE_SOURCE_DIR}/web/game/worker.js --bundle --format=iife --minify
    --outfile=${CMAKE_BINARY_DIR}/gameWorker.js --log-level=warning
  DEPENDS ${game_worker_sources} ${CMAKE_SOURCE_DIR}/web/storage.js
  COMMENT "The game's worker (esbuild)")
add_custom_target(game-worker ALL DEPENDS ${CMAKE_BINARY_DIR}/gameWorker.js)
add_custom_target(author-page ALL DEPENDS ${CMAKE_BINARY_DIR}/author.js ${CMAKE_BINARY_DIR}/languageWorker.js
  ${CMAKE_BINARY_DIR}/playtestWorker.js vornak-checker vornak-page-playtest)
