# The pp20 command-line packer, built into the build folder's root.
add_executable(pp20 tools/pp20.cpp)
target_link_libraries(pp20 PRIVATE touchline_pp20_codec touchline_pp20_decoder)
target_include_directories(pp20 PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(pp20 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The picture tests round-trip data through our packer; the decoder they use is the game's own.
function(touchline_link_packer_into_tests)
  if(TARGET picture_test)
    target_sources(picture_test PRIVATE $<TARGET_OBJECTS:touchline_pp20_codec>)
  endif()
endfunction()
cmake_language(DEFER CALL touchline_link_packer_into_tests)
