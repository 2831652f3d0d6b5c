# Extra settings for single test programs.

# The allocation counter replaces malloc, which the address sanitizer owns in that build; the test
# skips itself there. -rdynamic lets it name the functions an allocation came from.
if(TARGET no_allocation_test)
  if(TOUCHLINE_SANITIZE)
    target_compile_definitions(no_allocation_test PRIVATE TOUCHLINE_SANITIZED_BUILD=1)
  endif()
  target_link_options(no_allocation_test PRIVATE -rdynamic)
endif()
