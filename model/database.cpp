/*
 * Copies the built-in club images and state tables into the global world, and looks up staff
 * names. A full install writes only some fields of the state, so the rest keep what they held;
 * calling reset_world() first leaves them zero.
 */
#include "model/database.hpp"

#include <cstring>

#include "builtin_clubs.hpp"
#include "model/world.hpp"

namespace tl {

void install_builtin_clubs(int first, int count) {
    // Callers name ranges of records; a range running past either end is cut to the 90 records.
    int begin = first < 0 ? 0 : first;
    // Comparing count with the room left keeps a huge count from overflowing first + count. With
    // first = 85 and count = 10, 10 > 5 cuts the end to 90.
    int end = count > kClubRecords - first ? kClubRecords : first + count;
    for (int c = begin; c < end; ++c)
        std::memcpy(&world.clubs[c], builtin::club_images[c], sizeof(ClubRecord));
}

void install_builtin_database() {
    install_builtin_clubs(0, kClubRecords);
    GameState& s = world.state;
    static_assert(sizeof s.initial_division_lists == sizeof builtin::initial_division_lists);
    std::memcpy(s.initial_division_lists, builtin::initial_division_lists,
                sizeof s.initial_division_lists);
    // League sides start as 0..4 and union sides as 5..9.
    for (int i = 0; i < 5; ++i) {
        s.league_international_sides[i] = static_cast<uint8_t>(i);
        s.union_international_sides[i] = static_cast<uint8_t>(5 + i);
    }
    for (int side = 0; side < kNationalSides; ++side) {
        NationalSquad& squad = s.national_squads[side];
        squad.colour1 = builtin::squad_colours[side][0];
        squad.colour2 = builtin::squad_colours[side][1];
        squad.count = 20;
    }
}

const char* staff_name(int manager, int kind, int level) {
    if (manager < 0 || manager >= kManagers || kind < kScout || kind > kCoach || level < 1 ||
        level > 3)
        return "";
    return builtin::staff_names[manager][kind][level - 1];
}

}  // namespace tl
