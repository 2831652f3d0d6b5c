# The game's own sources: every floor but the hosts, and the program's parts that every host runs.
# The native build (CMakeLists.txt) and the browser build (web/CMakeLists.txt) both take
# TOUCHLINE_GAME_SOURCES from here, so a new folder or file of the game reaches both.
get_filename_component(TOUCHLINE_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
file(GLOB_RECURSE TOUCHLINE_GAME_SOURCES CONFIGURE_DEPENDS
  ${TOUCHLINE_SOURCE_ROOT}/model/*.cpp ${TOUCHLINE_SOURCE_ROOT}/rules/*.cpp
  ${TOUCHLINE_SOURCE_ROOT}/screens/*.cpp ${TOUCHLINE_SOURCE_ROOT}/text/*.cpp
  ${TOUCHLINE_SOURCE_ROOT}/platform/*.cpp)
list(APPEND TOUCHLINE_GAME_SOURCES
  ${TOUCHLINE_SOURCE_ROOT}/app/program.cpp ${TOUCHLINE_SOURCE_ROOT}/app/game_watch.cpp)
list(FILTER TOUCHLINE_GAME_SOURCES EXCLUDE REGEX "/platform/hosts/")
