#include "club/transfer_market.hpp"

#include "core/random.hpp"
#include "core/world.hpp"

namespace tl {
namespace {

constexpr int kLeagueEntries = 12;

bool is_manager_club(int club) {
    // All four slots count, empty ones too (they hold club 0).
    for (int m = 0; m < kManagers; ++m) {
        if (manager(m).club == club) return true;
    }
    return false;
}

bool named_by_list(int club) {
    for (const TransferEntry& e : game_state().transfer_list) {
        if (e.club == club) return true;
    }
    return false;
}

bool can_give_player(int club) {
    return !is_manager_club(club) && club_record(club).player_count >= 16 && !named_by_list(club);
}

// Whether the draw below can ever pass; without this check it would spin for ever.
bool any_club_can_give(int first, int count) {
    for (int c = first; c < first + count; ++c) {
        if (can_give_player(c)) return true;
    }
    return false;
}

void fill_entry(TransferEntry& entry, int first, int count) {
    if (!any_club_can_give(first, count)) return;
    int club;
    do {
        club = first + random_below(count);
    } while (!can_give_player(club));
    const int players =
        occupied_slots(club_record(club));
    const int slot = random_below(players);
    entry.club = static_cast<uint8_t>(club);
    entry.slot = static_cast<uint8_t>(slot);
    entry.asking_price = asking_price(player_record(club, slot).value);
}

}  // namespace

int32_t asking_price(uint32_t value) {
    const uint32_t pct = 85u + static_cast<uint32_t>(random_below(30));
    return static_cast<int32_t>((value * pct / 100000u + 1u) * 1000u);
}

void refill_transfer_list() {
    TransferEntry* list = game_state().transfer_list;
    for (int i = 0; i < kTransferListSize; ++i) {
        if (list[i].club != kNoClub) continue;
        if (i < kLeagueEntries) {
            fill_entry(list[i], 0, 35);
        } else {
            fill_entry(list[i], 40, 39);
        }
    }
}

void transfer_market_screen() {}  // not built yet
void negotiate_purchase(int) {}  // not built yet
void scout_purchase(int, int) {}  // not built yet
void scout_swap(int, int) {}  // not built yet

}  // namespace tl
