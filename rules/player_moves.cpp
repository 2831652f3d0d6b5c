#include "rules/player_moves.hpp"

#include <cstring>

#include "model/world.hpp"
#include "rules/team_selection.hpp"
#include "rules/transfer_market.hpp"

namespace tl {
namespace {

// Sides 0..4 are the league nations, 5..9 the union home nations; both are picked from club
// squads, so both must follow a player who changes slot. The World Cup squads (10..20) name their
// own records and never a club's.
constexpr int kClubNationalSides = 10;

void follow_in_national_squads(int club_a, int slot_a, int club_b, int slot_b) {
    for (int side = 0; side < kClubNationalSides; ++side) {
        for (NationalEntry& e : game_state().national_squads[side].entries) {
            if (e.club == club_a && e.slot == slot_a) {
                e.club = static_cast<uint8_t>(club_b);
                e.slot = static_cast<uint8_t>(slot_b);
            } else if (e.club == club_b && e.slot == slot_b) {
                e.club = static_cast<uint8_t>(club_a);
                e.slot = static_cast<uint8_t>(slot_a);
            }
        }
    }
}

// Within one club a listed player keeps his entry when he changes slot, so that closing a gap
// never leaves the list naming someone else or a slot beyond the squad.
void follow_in_transfer_list(int club, int slot_a, int slot_b) {
    for (TransferEntry& e : game_state().transfer_list) {
        if (e.club != club) continue;
        if (e.slot == slot_a) {
            e.slot = static_cast<uint8_t>(slot_b);
        } else if (e.slot == slot_b) {
            e.slot = static_cast<uint8_t>(slot_a);
        }
    }
}

// A club that can no longer spare a player gives up its place on the list.
void drop_entries_of_small_club(int club) {
    if (club_record(club).player_count > kMinimumSquad) return;
    for (TransferEntry& e : game_state().transfer_list) {
        if (e.club == club) e.club = kNoClub;
    }
}

}  // namespace

void drop_entries_naming(int club, int slot) {
    for (TransferEntry& e : game_state().transfer_list) {
        if (e.club == club && e.slot == slot) e.club = kNoClub;
    }
}

uint8_t nationality_for_club(uint8_t code, int club) {
    if (club < 40) return code >= 5 ? static_cast<uint8_t>(code - 5) : code;
    return code < 5 ? static_cast<uint8_t>(code + 5) : code;
}

uint8_t scaled_try_weight(uint8_t old, int source_rating, int destination_rating) {
    const uint32_t scaled = scale_by_ratings(old, source_rating, destination_rating);
    return static_cast<uint8_t>(scaled > 255u ? 255u : scaled);
}

uint16_t scaled_kick_weight(uint16_t old, int source_rating, int destination_rating) {
    const uint32_t scaled = scale_by_ratings(old, source_rating, destination_rating);
    return static_cast<uint16_t>(scaled > 320u ? 320u : scaled);
}

uint32_t scale_by_ratings(uint32_t old, int source_rating, int destination_rating) {
    // A club rated 0 would divide by zero; it weighs like a club rated 1.
    const uint32_t to = destination_rating > 0 ? static_cast<uint32_t>(destination_rating) : 1u;
    return old * static_cast<uint32_t>(source_rating) / to;
}

bool relocate_player(int source, int slot, int destination, int valuation_manager) {
    ClubRecord& from = club_record(source);
    ClubRecord& to = club_record(destination);
    const int count = from.player_count;
    const int free_slot = to.player_count;
    // Only a real player can move, only into a slot the record has, and never so that the source
    // falls below the squad minimum.
    if (source == destination || slot < 0 || slot >= count || count > kSquadSlots ||
        count <= kMinimumSquad || free_slot >= kSquadSlots) {
        return false;
    }

    follow_in_national_squads(source, slot, destination, free_slot);
    drop_entries_naming(source, slot);

    const PlayerRecord& old = from.players[slot];
    PlayerRecord moved = old;
    moved.nationality = nationality_for_club(old.nationality, destination);
    moved.try_weight = scaled_try_weight(old.try_weight, from.rating, to.rating);
    moved.kick_weight = scaled_kick_weight(old.kick_weight, from.rating, to.rating);
    moved.selected = 0;
    moved.transfer_listed = 0;
    to.players[free_slot] = moved;

    for (int k = slot; k <= count - 2; ++k) {
        swap_players(k, source, k + 1, source);
        if (valuation_manager >= 0) {
            GameState& st = game_state();
            st.valuations[valuation_manager][k] = st.valuations[valuation_manager][k + 1];
        }
    }
    std::memset(&from.players[count - 1], 0, sizeof(PlayerRecord));
    from.player_count = static_cast<uint8_t>(count - 1);
    to.player_count = static_cast<uint8_t>(free_slot + 1);
    drop_entries_of_small_club(source);
    return true;
}

void move_listed_player(int entry, int destination) {
    if (entry < 0 || entry > kTransferListSize) return;
    TransferEntry& e = transfer_entry(entry);
    const int source = e.club;
    const int slot = e.slot;
    e.club = kNoClub;
    if (source >= kClubRecords) return;
    if (!relocate_player(source, slot, destination, -1)) return;
    refill_transfer_list();
    select_computer_teams();
}

void move_player(int source, int slot, int destination) {
    int valuation_manager = -1;
    for (const int m : active_managers()) {
        if (manager(m).club == source) valuation_manager = m;
    }
    if (!relocate_player(source, slot, destination, valuation_manager)) return;
    refill_transfer_list();
    select_computer_teams();
}

void swap_players(int slot_a, int club_a, int slot_b, int club_b) {
    if (slot_a < 0 || slot_a >= kSquadSlots || slot_b < 0 || slot_b >= kSquadSlots) return;
    follow_in_national_squads(club_a, slot_a, club_b, slot_b);
    if (club_a == club_b) follow_in_transfer_list(club_a, slot_a, slot_b);
    PlayerRecord& a = player_record(club_a, slot_a);
    PlayerRecord& b = player_record(club_b, slot_b);
    // Every player has a name; an empty record has none and keeps its zero nationality.
    const bool a_holds_player = a.name[0] != 0;
    const bool b_holds_player = b.name[0] != 0;
    const PlayerRecord kept = a;
    a = b;
    b = kept;
    if (b_holds_player) a.nationality = nationality_for_club(a.nationality, club_a);
    if (a_holds_player) b.nationality = nationality_for_club(b.nationality, club_b);
}

}  // namespace tl
