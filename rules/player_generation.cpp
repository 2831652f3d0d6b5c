/*
 * Fills in the generated parts of the listed club records in successive passes that share one
 * random source. Later passes build on earlier ones: values read the overall ratings drawn first,
 * and selection comes after values and wages. Moving a pass or adding a draw shifts what every
 * later draw yields. Clubs outside those in play get ratings, ages and abilities but skip the
 * remaining passes.
 */
#include "rules/player_generation.hpp"

#include "model/widths.hpp"
#include "model/world.hpp"
#include "rules/finances.hpp"
#include "rules/season_start.hpp"

namespace tl {
namespace {

// The passes of the completion, each over the listed clubs in order, so that a new game takes its
// draws exactly as written: every club's ratings and ages, then every club's abilities, and so on.
void generate_ratings_and_ages(ClubRecord* records, const uint8_t* clubs, int count,
                               RandomSource& r) {
    for (int i = 0; i < count; ++i) {
        ClubRecord& club = records[clubs[i]];
        // These slots are filled whether or not a player occupies them, so the number of draws
        // does not depend on the squad's size.
        const int slots = clubs[i] < kClubsInPlay ? 18 : 20;
        for (int s = 0; s < slots; ++s) {
            // The spread is -15 to +9 around the club's rating: a club rated 80 gets players of 65
            // to 89. The clamps matter for clubs near either end.
            int overall = club.rating - 15 + r.below(25);
            if (overall > 99) overall = 99;
            if (overall < 0) overall = 0;
            club.players[s].overall = static_cast<uint8_t>(overall);
            club.players[s].age = static_cast<uint8_t>(20 + r.below(11));
        }
    }
    for (int i = 0; i < count; ++i) {
        ClubRecord& club = records[clubs[i]];
        const int slots = clubs[i] < kClubsInPlay ? 18 : 20;
        for (int s = 0; s < slots; ++s) {
            PlayerRecord& p = club.players[s];
            // Capping the weight at 99 adds at most 24, so kicking peaks at 40 + 19 + 24 = 83 and
            // needs no clamp, unlike scoring below.
            const int kick = p.kick_weight < 99 ? p.kick_weight : 99;
            p.kicking = static_cast<uint8_t>(40 + r.below(20) + kick / 4);
            int scoring = 40 + r.below(20) + p.try_weight / 2;
            if (scoring > 99) scoring = 99;
            p.scoring = static_cast<uint8_t>(scoring);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (clubs[i] < kClubsInPlay) records[clubs[i]].code_kind = clubs[i] < 40 ? 1 : 2;
    }
}

void generate_nationalities(ClubRecord* records, const uint8_t* clubs, int count, RandomSource& r) {
    for (int i = 0; i < count; ++i) {
        const int c = clubs[i];
        // Skipped before drawing, so these clubs take nothing from the source and keep the
        // nationalities they have.
        if (c >= kClubsInPlay) continue;
        for (int s = 0; s < 18; ++s) {
            const int base = c < 40 ? 0 : 5;
            records[c].players[s].nationality = static_cast<uint8_t>(base + r.below(5));
        }
    }
}

void generate_values(ClubRecord* records, const uint8_t* clubs, int count) {
    for (int i = 0; i < count; ++i) {
        const int c = clubs[i];
        if (c >= kClubsInPlay) continue;
        for (int s = 0; s < occupied_slots(records[c]); ++s) {
            PlayerRecord& p = records[c].players[s];
            // The bounds are exclusive: an overall of exactly 95 earns 500 and exactly 50 earns
            // 20.
            const uint32_t b = p.overall > 95   ? 1000
                               : p.overall > 85 ? 500
                               : p.overall > 50 ? 200
                                                : 20;
            const uint32_t weights = as_u32(p.kick_weight) + 2u * as_u32(p.try_weight) + b;
            // Dividing first keeps values to whole thousands. Kick weight 30, try weight 45 and
            // overall 80 give 30 + 90 + 200 = 320, so 16000. The smallest base of 20 guarantees at
            // least 1000.
            p.value = weights / 20u * 1000u;
        }
    }
}

void select_first_teams(ClubRecord* records, const uint8_t* clubs, int count, RandomSource& r) {
    for (int i = 0; i < count; ++i) {
        const int c = clubs[i];
        if (c >= kClubsInPlay) continue;
        ClubRecord& club = records[c];
        const int n = team_size_of_code(c >= 40);
        const int players = occupied_slots(club);
        // Old selections must go first: the draw below skips selected players without counting
        // them, so leftovers could keep it from reaching n.
        for (int s = 0; s < kSquadSlots; ++s) club.players[s].selected = 0;
        if (players < n) {
            // A squad smaller than the side plays whole; drawing for it could never end.
            for (int s = 0; s < players; ++s) club.players[s].selected = 1;
            continue;
        }
        for (int picked = 0; picked < n;) {
            PlayerRecord& p = club.players[r.below(players)];
            // A repeat is drawn again, so the number of draws varies; with at least n players the
            // loop can still find enough.
            if (p.selected) continue;
            p.selected = 1;
            ++picked;
        }
    }
}

}  // namespace

void complete_club_records(ClubRecord* records, const uint8_t* clubs, int count, RandomSource& r) {
    generate_ratings_and_ages(records, clubs, count, r);
    generate_nationalities(records, clubs, count, r);
    generate_values(records, clubs, count);
    for (int i = 0; i < count; ++i) {
        if (clubs[i] < kClubsInPlay) set_initial_wages(records[clubs[i]], clubs[i]);
    }
    select_first_teams(records, clubs, count, r);
}

void generate_player_values() {
    uint8_t all[kClubRecords];
    // Ascending club numbers fix the order of the draws for a new game.
    for (int c = 0; c < kClubRecords; ++c) all[c] = static_cast<uint8_t>(c);
    complete_club_records(world.clubs, all, kClubRecords, random_source);
    build_national_squads();
}

}  // namespace tl
