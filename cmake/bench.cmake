# Benchmarks, built only when asked for and when Google Benchmark is installed.
if(TOUCHLINE_BENCHMARKS)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(show_screen_bench bench/show_screen_bench.cpp)
    target_link_libraries(show_screen_bench PRIVATE touchline_game benchmark::benchmark)
    set_target_properties(show_screen_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    # The season starts from the tests' ready-made game.
    add_executable(season_bench bench/season_bench.cpp tests/support/game_world.cpp)
    target_link_libraries(season_bench PRIVATE touchline_headless_host touchline_game
                          benchmark::benchmark)
    set_target_properties(season_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    # Needs an X display (Xvfb): not run by the tests.
    add_executable(window_start_bench bench/window_start_bench.cpp)
    target_link_libraries(window_start_bench PRIVATE touchline_sdl_host benchmark::benchmark)
    set_target_properties(window_start_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  endif()
endif()
