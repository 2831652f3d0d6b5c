# Extra settings for single test programs.

# The allocation counter replaces malloc, which the address sanitizer owns in that build; the test
# skips itself there. -rdynamic lets it name the functions an allocation came from.
if(TARGET no_allocation_test)
  if(TOUCHLINE_SANITIZE)
    target_compile_definitions(no_allocation_test PRIVATE TOUCHLINE_SANITIZED_BUILD=1)
  endif()
  target_link_options(no_allocation_test PRIVATE -rdynamic)
endif()

# Saved games from the middle and the end of a season, for fixtures and the fuzzing corpus.
add_executable(season_save tools/season_save.cpp tests/support/game_world.cpp)
target_link_libraries(season_save PRIVATE touchline_headless_host touchline_game)
set_target_properties(season_save PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
