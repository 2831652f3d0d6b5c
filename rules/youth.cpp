/*
 * Offers a manager a random player from one of five youth squads and, if he agrees, moves that
 * player into the first team. The pick only chooses a squad and a slot; promotion checks both
 * again before it writes anything. It then redirects the national squads, builds a new record,
 * closes the gap in the youth squad and has the computer sides drawn again.
 */
#include "rules/youth.hpp"

#include <cstring>

#include "model/database.hpp"
#include "model/random.hpp"
#include "model/world.hpp"
#include "rules/decisions.hpp"
#include "rules/player_moves.hpp"
#include "rules/team_selection.hpp"
#include "rules/transfer_market.hpp"

namespace tl {
namespace {

constexpr int kFirstYouthSquad = 35;
constexpr int kYouthSquads = 5;

// The league nations pick from the youth squads too; the union nations never do, but a promoted
// player is followed in both the way every move follows him.
void follow_into_national_squads(int from_club, int from_slot, int to_club, int to_slot) {
    for (int side = 0; side < 10; ++side) {
        for (NationalEntry& e : game_state().national_squads[side].entries) {
            if (e.club == from_club && e.slot == from_slot) {
                e.club = static_cast<uint8_t>(to_club);
                e.slot = static_cast<uint8_t>(to_slot);
            }
        }
    }
}

uint8_t overall_near(int rating, int draw) {
    // A draw of 0 to 9 shifts the rating by -5 to +4, so a club rated 60 gets a player of 55 to
    // 64.
    const int ov = rating + draw - 5;
    // A club rated below 5 or above 94 would otherwise give a rating outside 0..99.
    return static_cast<uint8_t>(ov < 0 ? 0 : (ov > 99 ? 99 : ov));
}

}  // namespace

bool pick_youth_player(int club, YouthPick& pick) {
    pick.squad = kFirstYouthSquad + random_below(kYouthSquads);
    const ClubRecord& youth = club_record(pick.squad);
    // More than 16 are required so that the youth squad still has 16 after giving one up.
    if (youth.player_count <= 16 || youth.player_count > kSquadSlots ||
        club_record(club).player_count >= kSquadSlots)
        return false;
    pick.slot = random_below(youth.player_count);
    return true;
}

void promote_youth_player(int club, const YouthPick& pick) {
    ClubRecord& to = club_record(club);
    ClubRecord& youth = club_record(pick.squad);
    const int free_slot = to.player_count;
    const int count = youth.player_count;
    if (free_slot >= kSquadSlots || pick.slot < 0 || pick.slot >= count || count > kSquadSlots)
        return;
    // This searches by the old club and slot, so it must run before the swaps below put another
    // player there.
    follow_into_national_squads(pick.squad, pick.slot, club, free_slot);

    const PlayerRecord& old = youth.players[pick.slot];
    PlayerRecord& p = to.players[free_slot];
    // Fields not copied below stay zero, among them the selected mark, so he joins outside the
    // side.
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.name, old.name, sizeof p.name);
    p.overall = overall_near(to.rating, random_below(10));
    p.kick_weight = scaled_kick_weight(old.kick_weight, youth.rating, to.rating);
    p.try_weight = scaled_try_weight(old.try_weight, youth.rating, to.rating);
    p.fitness = old.fitness;
    p.scoring = old.scoring;
    p.kicking = old.kicking;
    p.age = 18;
    p.nationality = nationality_for_club(old.nationality, club);
    p.season_tries = old.season_tries;
    p.season_goals = old.season_goals;
    p.season_drops = old.season_drops;
    p.games = old.games;
    p.absence = old.absence;
    p.value = old.value;
    p.wage = old.wage;
    p.bonus = old.bonus;

    // The swaps carry him to the last occupied slot and keep the others in order. From slot 3 of
    // 18 they run up to the pair 16 and 17, and slot 17 is then cleared. His fields must be copied
    // before this, because old refers to the slot and not to him.
    for (int k = pick.slot; k <= count - 2; ++k) swap_players(k, pick.squad, k + 1, pick.squad);
    std::memset(&youth.players[count - 1], 0, sizeof(PlayerRecord));
    youth.player_count = static_cast<uint8_t>(count - 1);
    to.player_count = static_cast<uint8_t>(free_slot + 1);
    select_computer_teams();
}

void youth_suggestion(int m) {
    if (m < 0 || m >= kManagers) return;
    const int club = manager(m).club;
    if (club >= kClubsInPlay) return;
    YouthPick pick;
    if (!pick_youth_player(club, pick)) return;

    if (decisions().accept_youth_player(m, pick)) promote_youth_player(club, pick);
}

}  // namespace tl
