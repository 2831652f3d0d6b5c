# The four built-in pictures: readable text pixmaps under data/pictures, packed at build time with
# our packer and checked against the game's own decoder before they are compiled in.
#
# The decoder is the game's (platform/picture.cpp, its decoder half alone); the packer is an object
# library so that tools link it with that decoder and tests with the game library.
add_library(touchline_pp20_decoder STATIC platform/picture.cpp)
target_compile_definitions(touchline_pp20_decoder PRIVATE TOUCHLINE_PP20_DECODER_ONLY)
target_include_directories(touchline_pp20_decoder PUBLIC ${CMAKE_SOURCE_DIR})

add_library(touchline_pp20_codec OBJECT tools/pp20_codec.cpp)
target_include_directories(touchline_pp20_codec PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(picturec tools/picturec.cpp)
target_link_libraries(picturec PRIVATE touchline_pp20_codec touchline_pp20_decoder)

# Slot order and register tables as the loader walks them.
set(TOUCHLINE_PICTURES stload:0 stmainpi:1 stscarf:2 stbase:3)
set(TOUCHLINE_PICTURE_ARGS "")
set(TOUCHLINE_PICTURE_FILES "")
foreach(entry ${TOUCHLINE_PICTURES})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 picture_name)
  list(GET parts 1 picture_table)
  set(picture_file ${CMAKE_SOURCE_DIR}/data/pictures/${picture_name}.pix)
  list(APPEND TOUCHLINE_PICTURE_ARGS ${picture_name} ${picture_table} ${picture_file})
  list(APPEND TOUCHLINE_PICTURE_FILES ${picture_file})
endforeach()

add_custom_command(
  OUTPUT ${TOUCHLINE_GEN_DIR}/picture_slots.cpp
  COMMAND picturec ${TOUCHLINE_GEN_DIR}/picture_slots.cpp ${TOUCHLINE_PICTURE_ARGS}
  DEPENDS picturec ${TOUCHLINE_PICTURE_FILES}
  COMMENT "Packing the built-in pictures"
  VERBATIM)

list(APPEND TOUCHLINE_GENERATED_SOURCES ${TOUCHLINE_GEN_DIR}/picture_slots.cpp)
