/*
 * Draws a random side for each club that no manager runs: old choices are cleared, then slots are
 * drawn until the side is full.
 */
#include "rules/team_selection.hpp"

#include "model/random.hpp"
#include "model/world.hpp"

namespace tl {
namespace {

void pick_side(int club) {
    ClubRecord& record = club_record(club);
    const int size = team_size_of_code(club >= 40);
    const int slots = occupied_slots(record);
    int absent = 0;
    for (int s = 0; s < slots; ++s) {
        record.players[s].selected = 0;
        if (record.players[s].absence != 0) ++absent;
    }
    // With too few available players the whole squad's absences are wiped, or the draw below could
    // never end. With 20 players, 8 absent and a side of 13, only 12 would be left.
    if (slots - absent < size) {
        for (int s = 0; s < slots; ++s) record.players[s].absence = 0;
    }
    if (slots < size) {
        // A squad smaller than its side plays everyone it has; the draw would never find enough.
        for (int s = 0; s < slots; ++s) record.players[s].selected = 1;
        return;
    }
    for (int chosen = 0; chosen < size;) {
        PlayerRecord& p = record.players[random_below(slots)];
        if (p.selected != 0 || p.absence != 0) continue;
        p.selected = 1;
        ++chosen;
    }
}

}  // namespace

void select_computer_teams() {
    const int count =
        game_state().club_count < kClubRecords ? game_state().club_count : kClubRecords;
    for (int c = 0; c < count; ++c) {
        if (!is_manager_club(c)) pick_side(c);
    }
}

}  // namespace tl
