# The two fonts: editable pixel sources under data/fonts, compiled by fontc into the stored sheet.
add_executable(fontc tools/fontc.cpp)

function(touchline_font source rows max_width array_name)
  set(output ${TOUCHLINE_GEN_DIR}/${array_name}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND fontc ${CMAKE_SOURCE_DIR}/data/fonts/${source} ${rows} ${max_width} ${array_name}
            ${output}
    DEPENDS fontc ${CMAKE_SOURCE_DIR}/data/fonts/${source}
    COMMENT "Compiling font ${source}"
    VERBATIM)
  set(TOUCHLINE_GENERATED_SOURCES ${TOUCHLINE_GENERATED_SOURCES} ${output} PARENT_SCOPE)
endfunction()

touchline_font(main_font.txt 8 8 main_font_sheet)
touchline_font(small_font.txt 5 5 small_font_sheet)
