# The built-in club database: data/clubs.txt compiled into byte images of the club records and the
# built-in parts of the game state. clubc refuses a file with anything out of range, naming the line.
add_executable(clubc tools/clubc.cpp)
target_include_directories(clubc PRIVATE ${CMAKE_SOURCE_DIR})

set(TOUCHLINE_CLUB_DATA ${CMAKE_SOURCE_DIR}/data/clubs.txt)
set(TOUCHLINE_CLUB_SOURCE ${TOUCHLINE_GEN_DIR}/builtin_clubs.cpp)
set(TOUCHLINE_CLUB_HEADER ${TOUCHLINE_GEN_DIR}/builtin_clubs.hpp)

add_custom_command(
  OUTPUT ${TOUCHLINE_CLUB_SOURCE} ${TOUCHLINE_CLUB_HEADER}
  COMMAND clubc ${TOUCHLINE_CLUB_DATA} ${TOUCHLINE_CLUB_SOURCE} ${TOUCHLINE_CLUB_HEADER}
  DEPENDS clubc ${TOUCHLINE_CLUB_DATA}
  COMMENT "Compiling the club database"
  VERBATIM)

# The header is listed too, so that everything including it waits for the generator.
list(APPEND TOUCHLINE_GENERATED_SOURCES ${TOUCHLINE_CLUB_SOURCE} ${TOUCHLINE_CLUB_HEADER})
