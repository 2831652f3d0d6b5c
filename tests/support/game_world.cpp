#include "tests/support/game_world.hpp"

#include <cstring>

#include "core/database.hpp"
#include "core/main_menu.hpp"
#include "core/new_game.hpp"
#include "core/random.hpp"
#include "core/world.hpp"

namespace tl::test {

void set_up_two_manager_game(int league_position, int union_position) {
    reset_world();
    reset_random();
    install_builtin_database();
    GameState& s = game_state();
    s.club_count = kClubsInPlay;
    std::memcpy(s.division_lists, s.initial_division_lists, sizeof s.division_lists);
    s.manager_count = 2;
    s.saves_left = 6;
    std::strcpy(manager(0).name, "ARLO");
    std::strcpy(manager(1).name, "BRYN");
    manager(0).club = division_club(kLeagueDivision2, league_position);
    manager(1).club = division_club(kUnionDivision3, union_position);
    const uint8_t divisions[2] = {kLeagueDivision2, kUnionDivision3};
    for (int g = 0; g < 2; ++g) {
        ManagerRecord& m = manager(g);
        m.division = m.highest_division = m.lowest_division = divisions[g];
    }
    prepare_new_game();
    pick_national_sides();
    complete_start_up();
}

}  // namespace tl::test
