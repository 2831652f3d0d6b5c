// Writes a saved game from the middle or the end of a season, for test fixtures and the save
// loader's fuzzing corpus:
//   season_save DIR WEEK DAY
// plays the tests' two-manager game (one league and one union manager who leave everything to the
// game) from its start to the given date (week 0..39, day 1..7) and saves it into DIR.
#include <cstdio>
#include <cstdlib>

#include "core/day_pass.hpp"
#include "core/game_watch.hpp"
#include "core/program.hpp"
#include "core/save_game.hpp"
#include "core/state_check.hpp"
#include "core/world.hpp"
#include "platform/hosts/passive_host.hpp"
#include "platform/screen.hpp"
#include "tests/support/game_world.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: season_save DIR WEEK DAY\n");
        return 2;
    }
    const int week = std::atoi(argv[2]), day = std::atoi(argv[3]);
    if (week < 0 || week > 39 || day < 1 || day > 7) {
        std::fprintf(stderr, "season_save: no such date: week %s, day %s\n", argv[2], argv[3]);
        return 2;
    }
    tl::PassiveHost host(argv[1], tl::season_target);
    host.set_input_limit(1000000);
    try {
        tl::reset_program();
        tl::set_host(&host);
        tl::init_display(host);
        tl::test::set_up_two_manager_game(3, 5);
        while (!(tl::game_state().week == week && tl::game_state().day == day)) tl::advance_day();
        tl::Finding finding;
        if (tl::check_state(tl::world, &finding, 1) != 0) {
            std::fprintf(stderr, "season_save: %s\n", finding.text);
            return 1;
        }
        tl::save_game();
    } catch (const tl::HostExit& e) {
        std::fprintf(stderr, "season_save: the game did not reach the date (status %d)\n",
                     e.status);
        return 1;
    }
    std::printf("season_save: week %d, day %d saved in %s\n", week + 1, day, argv[1]);
    return 0;
}
