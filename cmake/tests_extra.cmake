# Extra settings for single test programs.

# The allocation counter replaces malloc, which the address sanitizer owns in that build; the test
# skips itself there. -rdynamic lets it name the functions an allocation came from.
if(TARGET no_allocation_test)
  if(TOUCHLINE_SANITIZE)
    target_compile_definitions(no_allocation_test PRIVATE TOUCHLINE_SANITIZED_BUILD=1)
  endif()
  target_link_options(no_allocation_test PRIVATE -rdynamic)
endif()

# The season benchmark plays the same season at every iteration, however many it runs (it used to
# drift after a few and then hang at a key no host typed).
if(TARGET season_bench)
  add_test(NAME SeasonBench.FiftySeasonsAllTheSame
           COMMAND season_bench --seasons=50 --benchmark_filter=^BM_season)
  set_tests_properties(SeasonBench.FiftySeasonsAllTheSame PROPERTIES TIMEOUT 120)
endif()

# The globals test reads the symbols of the linked program.
if(TARGET globals_test)
  target_compile_definitions(globals_test PRIVATE TOUCHLINE_PROGRAM="$<TARGET_FILE:touchline>")
  add_dependencies(globals_test touchline)
endif()
