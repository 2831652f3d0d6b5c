# The two icon banks: pixmaps under data/icons, compiled by tools/iconc into the stored bank format.
add_executable(iconc ${CMAKE_SOURCE_DIR}/tools/iconc.cpp)
set_target_properties(iconc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(TOUCHLINE_ICON_SOURCES
  ${CMAKE_SOURCE_DIR}/data/icons/bank1.txt
  ${CMAKE_SOURCE_DIR}/data/icons/bank2.txt)
set(TOUCHLINE_ICON_OUTPUT ${TOUCHLINE_GEN_DIR}/icon_banks.cpp)
add_custom_command(
  OUTPUT ${TOUCHLINE_ICON_OUTPUT}
  COMMAND iconc ${TOUCHLINE_ICON_OUTPUT}
          icon_bank_1 35 32 20 ${CMAKE_SOURCE_DIR}/data/icons/bank1.txt
          icon_bank_2 2 32 32 ${CMAKE_SOURCE_DIR}/data/icons/bank2.txt
  DEPENDS iconc ${TOUCHLINE_ICON_SOURCES}
  COMMENT "Compiling the icon banks"
  VERBATIM)
list(APPEND TOUCHLINE_GENERATED_SOURCES ${TOUCHLINE_ICON_OUTPUT})

# A contact sheet of every icon over the backgrounds they are drawn on, for eyeballing the artwork.
find_package(PNG REQUIRED)
add_executable(icon_sheet ${CMAKE_SOURCE_DIR}/tools/icon_sheet.cpp)
target_link_libraries(icon_sheet PRIVATE touchline_game PNG::PNG)
set_target_properties(icon_sheet PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
