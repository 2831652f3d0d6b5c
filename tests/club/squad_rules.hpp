// What every move must leave true, checked beside the state checker: squads of 15 to 20 players
// packed into their first slots with empty records behind them, list entries naming real players
// of clubs that may sell, and club national sides naming occupied slots, none twice.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "model/state_check.hpp"
#include "model/world.hpp"

namespace tl::test {

inline bool all_zero(const PlayerRecord& p) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
    return std::all_of(bytes, bytes + sizeof p, [](uint8_t b) { return b == 0; });
}

// The managers in play only: an empty slot beyond them keeps club 0 and excludes nothing.
inline bool held_by_a_manager(int club) {
    for (int m = 0; m < game_state().manager_count && m < kManagers; ++m)
        if (manager(m).club == club) return true;
    return false;
}

inline std::string squad_rule_findings() {
    std::string out;
    auto add = [&out](const std::string& s) { out += s + "\n"; };
    for (int c = 0; c < kClubsInPlay; ++c) {
        const ClubRecord& club = club_record(c);
        if (club.player_count < 15 || club.player_count > 20)
            add("club " + std::to_string(c) + " has " + std::to_string(club.player_count));
        for (int s = 0; s < kSquadSlots; ++s) {
            const PlayerRecord& p = club.players[s];
            if (s < club.player_count && p.name[0] == 0)
                add("club " + std::to_string(c) + " slot " + std::to_string(s) + " is empty");
            if (s >= club.player_count && !all_zero(p))
                add("club " + std::to_string(c) + " slot " + std::to_string(s) + " is not cleared");
        }
    }
    std::set<int> listed;
    for (int i = 0; i < kTransferListSize; ++i) {
        const TransferEntry& e = game_state().transfer_list[i];
        if (e.club == kNoClub) continue;
        const std::string at = "list entry " + std::to_string(i) + " ";
        const bool right_world = i < 12 ? e.club <= 34 : (e.club >= 40 && e.club <= 78);
        if (!right_world) add(at + "names club " + std::to_string(e.club));
        if (e.club >= kClubsInPlay) continue;
        if (e.slot >= club_record(e.club).player_count) add(at + "names an empty slot");
        if (club_record(e.club).player_count < 16) add(at + "names a club at the minimum");
        if (held_by_a_manager(e.club)) add(at + "names a manager's club");
        if (!listed.insert(e.club).second) add(at + "names a club twice");
    }
    for (int side = 0; side < 10; ++side) {
        std::set<std::pair<int, int>> seen;
        for (const NationalEntry& e : game_state().national_squads[side].entries) {
            const std::string at = "national side " + std::to_string(side) + " ";
            if (e.club >= kClubsInPlay || e.slot >= club_record(e.club).player_count)
                add(at + "names " + std::to_string(e.club) + "/" + std::to_string(e.slot));
            if (!seen.insert({e.club, e.slot}).second)
                add(at + "names " + std::to_string(e.club) + "/" + std::to_string(e.slot) +
                    " twice");
        }
    }
    Finding found[8];
    const int n = check_state(world, found, 8);
    for (int i = 0; i < n && i < 8; ++i) add(std::string("state: ") + found[i].text);
    return out;
}

// Every player of clubs 0..89 by name, with how often he appears: a move must neither lose nor
// copy anyone.
inline std::map<std::string, int> everyone() {
    std::map<std::string, int> names;
    for (int c = 0; c < kClubRecords; ++c)
        for (int s = 0; s < occupied_slots(club_record(c)); ++s)
            ++names[std::string(player_record(c, s).name, strnlen(player_record(c, s).name, 14))];
    return names;
}

}  // namespace tl::test

#define EXPECT_SQUAD_RULES_HOLD() EXPECT_EQ(::tl::test::squad_rule_findings(), "")
