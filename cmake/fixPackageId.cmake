# fixPackageId.cmake: emscripten's file packager names each build of vornak.data with a
# random id (for a cache the page does not use), so that the same tree would give a
# new vornak.js each time. The id is made from the data's own hash instead.
#   cmake -DGAME_JS=vornak.js -DGAME_DATA=vornak.data -P fixPackageId.cmake
file(SHA256 ${GAME_DATA} hash)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5" id ${hash})
file(READ ${GAME_JS} script)
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" script "${script}")
file(WRITE ${GAME_JS} "${script}")
