# The text table: one editable file per language under data/text, compiled into one array.
add_executable(textc tools/textc.cpp)

set(TOUCHLINE_TEXT_FILES
  ${CMAKE_SOURCE_DIR}/data/text/en.txt
  ${CMAKE_SOURCE_DIR}/data/text/fr.txt
  ${CMAKE_SOURCE_DIR}/data/text/de.txt
  ${CMAKE_SOURCE_DIR}/data/text/it.txt
  ${CMAKE_SOURCE_DIR}/data/text/es.txt)

add_custom_command(
  OUTPUT ${TOUCHLINE_GEN_DIR}/text_entries.cpp
  COMMAND textc ${TOUCHLINE_GEN_DIR}/text_entries.cpp ${TOUCHLINE_TEXT_FILES}
  DEPENDS textc ${TOUCHLINE_TEXT_FILES}
  COMMENT "Compiling the text table"
  VERBATIM)

list(APPEND TOUCHLINE_GENERATED_SOURCES ${TOUCHLINE_GEN_DIR}/text_entries.cpp)

# The program's own texts beside the fixed ones (text/port_texts.hpp), in the same five languages.
set(TOUCHLINE_PORT_TEXT_FILES
  ${CMAKE_SOURCE_DIR}/data/text/port/en.txt
  ${CMAKE_SOURCE_DIR}/data/text/port/fr.txt
  ${CMAKE_SOURCE_DIR}/data/text/port/de.txt
  ${CMAKE_SOURCE_DIR}/data/text/port/it.txt
  ${CMAKE_SOURCE_DIR}/data/text/port/es.txt)

add_custom_command(
  OUTPUT ${TOUCHLINE_GEN_DIR}/port_text_entries.cpp
  COMMAND textc --port ${TOUCHLINE_GEN_DIR}/port_text_entries.cpp ${TOUCHLINE_PORT_TEXT_FILES}
  DEPENDS textc ${TOUCHLINE_PORT_TEXT_FILES}
  COMMENT "Compiling the program's own texts"
  VERBATIM)

list(APPEND TOUCHLINE_GENERATED_SOURCES ${TOUCHLINE_GEN_DIR}/port_text_entries.cpp)

# The names of the texts (data/text/ids.txt): the enum class Txt every caller of text() uses. The
# compiler checks them against the English files of both tables.
set(TOUCHLINE_TEXT_IDS ${CMAKE_SOURCE_DIR}/data/text/ids.txt)

add_custom_command(
  OUTPUT ${TOUCHLINE_GEN_DIR}/text_ids.hpp
  COMMAND textc --ids ${TOUCHLINE_GEN_DIR}/text_ids.hpp ${TOUCHLINE_TEXT_IDS}
          ${CMAKE_SOURCE_DIR}/data/text/en.txt ${CMAKE_SOURCE_DIR}/data/text/port/en.txt
  DEPENDS textc ${TOUCHLINE_TEXT_IDS} ${CMAKE_SOURCE_DIR}/data/text/en.txt
          ${CMAKE_SOURCE_DIR}/data/text/port/en.txt
  COMMENT "Naming the texts"
  VERBATIM)

# The header is listed too, so that everything including it waits for the generator.
list(APPEND TOUCHLINE_GENERATED_SOURCES ${TOUCHLINE_GEN_DIR}/text_ids.hpp)
