# The pairing tables of the leagues, the internationals and the World Cup groups: one editable file
# per schedule under data/schedules, checked and compiled into fixture lists by schedulec.
add_executable(schedulec tools/schedulec.cpp)
target_include_directories(schedulec PRIVATE ${CMAKE_SOURCE_DIR})

set(TOUCHLINE_SCHEDULE_FILES
  ${CMAKE_SOURCE_DIR}/data/schedules/league1.txt
  ${CMAKE_SOURCE_DIR}/data/schedules/league2.txt
  ${CMAKE_SOURCE_DIR}/data/schedules/union.txt
  ${CMAKE_SOURCE_DIR}/data/schedules/world_cup_groups.txt
  ${CMAKE_SOURCE_DIR}/data/schedules/league_international.txt
  ${CMAKE_SOURCE_DIR}/data/schedules/union_international.txt)

add_custom_command(
  OUTPUT ${TOUCHLINE_GEN_DIR}/schedules.cpp
  COMMAND schedulec ${TOUCHLINE_GEN_DIR}/schedules.cpp ${TOUCHLINE_SCHEDULE_FILES}
  DEPENDS schedulec ${TOUCHLINE_SCHEDULE_FILES}
  COMMENT "Compiling the pairing tables"
  VERBATIM)

list(APPEND TOUCHLINE_GENERATED_SOURCES ${TOUCHLINE_GEN_DIR}/schedules.cpp)
