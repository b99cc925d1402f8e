# sources.cmake: the layer's sources, each list read from its folder. Every room of
# shell/ is in the layer that every build links; the key scripts are a library of
# their own, which the headless stand-in links too; each way of presenting frames is
# a folder that one build takes (the window and the page share the playfield picture).
set(LAYER_DIR ${CMAKE_SOURCE_DIR}/shell)
file(GLOB_RECURSE LAYER_SOURCES CONFIGURE_DEPENDS ${LAYER_DIR}/*.cpp)
list(FILTER LAYER_SOURCES EXCLUDE REGEX "/shell/(present/(window|web|headless|playfield)|replay/keyScript|dataFolders)/")

file(GLOB KEY_SCRIPT_SOURCES CONFIGURE_DEPENDS ${LAYER_DIR}/replay/keyScript/*.cpp)
file(GLOB DATA_FOLDER_SOURCES CONFIGURE_DEPENDS ${LAYER_DIR}/dataFolders/*.cpp)
file(GLOB PLAYFIELD_SOURCES CONFIGURE_DEPENDS ${LAYER_DIR}/present/playfield/*.cpp)
file(GLOB PRESENT_WINDOW_SOURCES CONFIGURE_DEPENDS ${LAYER_DIR}/present/window/*.cpp)
file(GLOB PRESENT_WEB_SOURCES CONFIGURE_DEPENDS ${LAYER_DIR}/present/web/*.cpp)
file(GLOB PRESENT_HEADLESS_SOURCES CONFIGURE_DEPENDS ${LAYER_DIR}/present/headless/*.cpp)
