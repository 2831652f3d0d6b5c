/*
 * Builds a playable game directly in the global world: reset, built-in database, division lists,
 * managers, then the new game's closing steps. The order matters, since those steps work on the
 * clubs and managers filled in before them.
 */
#include "tests/support/game_world.hpp"

#include <cstring>

#include "model/database.hpp"
#include "model/random.hpp"
#include "model/world.hpp"
#include "screens/main_menu.hpp"
#include "screens/new_game.hpp"

namespace tl::test {

namespace {

void set_up_game(int managers, int league_position, int union_position) {
    reset_world();
    reset_random();
    install_builtin_database();
    GameState& s = game_state();
    s.club_count = kClubsInPlay;
    std::memcpy(s.division_lists, s.initial_division_lists, sizeof s.division_lists);
    s.manager_count = static_cast<uint8_t>(managers);
    // Three saves for each manager, so a game of two starts with 6.
    s.saves_left = static_cast<uint8_t>(3 * managers);
    static const char* const kNames[2] = {"ARLO", "BRYN"};
    // Both positions are looked up even for one manager, so each must be valid; the name and club
    // arrays limit the game to two managers.
    const uint8_t clubs[2] = {division_club(kLeagueDivision2, league_position),
                              division_club(kUnionDivision3, union_position)};
    const uint8_t divisions[2] = {kLeagueDivision2, kUnionDivision3};
    // An empty manager slot holds club 0, as the new game leaves it.
    for (int g = 0; g < managers; ++g) {
        ManagerRecord& m = manager(g);
        std::strcpy(m.name, kNames[g]);
        m.club = clubs[g];
        m.division = m.highest_division = m.lowest_division = divisions[g];
    }
    prepare_new_game();
    pick_national_sides();
    complete_start_up();
}

}  // namespace

void set_up_two_manager_game(int league_position, int union_position) {
    set_up_game(2, league_position, union_position);
}

void set_up_one_manager_game(int league_position) {
    // The union position 0 is only a valid filler; no manager receives that club.
    set_up_game(1, league_position, 0);
}

}  // namespace tl::test
