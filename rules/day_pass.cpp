#include "rules/day_pass.hpp"

#include <cstdint>

#include "model/calendar.hpp"
#include "model/random.hpp"
#include "model/table_sort.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "rules/finances.hpp"
#include "rules/match_day.hpp"
#include "rules/season_end.hpp"
#include "rules/selling.hpp"
#include "rules/youth.hpp"

namespace tl {
namespace {

constexpr uint8_t kFitnessCeiling = 88;
constexpr uint8_t kDivisionCodes[] = {kLeagueDivision1, kLeagueDivision2, kUnionDivision1,
                                      kUnionDivision2, kUnionDivision3};

// 1 for the leader of the club's division, 0 when the club is in none.
int division_position(int club) {
    const GameState& state = game_state();
    for (uint8_t code : kDivisionCodes) {
        const int n = division_size(code);
        for (int i = n - 1; i >= 0; --i) {
            const int index = state.standings_order[code][i];
            if (index < n && division_club(code, index) == club) return n - i;
        }
    }
    return 0;
}

void heal_injuries() {
    for (int c = 0; c < kClubsInPlay; ++c) {
        ClubRecord& club = club_record(c);
        const int slots = occupied_slots(club);
        for (int s = 0; s < slots; ++s) {
            PlayerRecord& p = club.players[s];
            if (p.absence != 0) p.absence = static_cast<uint8_t>(p.absence - 1);
            for (const int m : active_managers()) {
                const ManagerRecord& boss = manager(m);
                if (boss.club != c) continue;
                if (p.absence > 3 && !is_long_injury(p.absence) && random_below(3) == 0 &&
                    boss.physio != 0) {
                    // At most physio 3 days off an injury of 4 or more: never below 1.
                    p.absence = static_cast<uint8_t>(p.absence - random_below(boss.physio + 1));
                }
            }
            if (p.absence == kLongInjury) p.absence = 0;
        }
    }
}

// Every player's days out, the clubs in play slot by slot.
using Absences = uint8_t[kClubsInPlay][kSquadSlots];

void keep_absences(Absences& kept) {
    for (int c = 0; c < kClubsInPlay; ++c)
        for (int s = 0; s < kSquadSlots; ++s) kept[c][s] = club_record(c).players[s].absence;
}

void give_back_absences(const Absences& kept) {
    for (int c = 0; c < kClubsInPlay; ++c)
        for (int s = 0; s < kSquadSlots; ++s) club_record(c).players[s].absence = kept[c][s];
}

// Whether the managers put today's match day off.
bool play_todays_fixtures() {
    const GameState& state = game_state();
    // The date is taken once: a day put off lowers `day`, and the calendar's entries after
    // today's must not then be matched against the lowered day.
    const int week = state.week + 1;
    const int day = state.day;
    bool put_off = false;
    for (int e = 0; e < kCalendarEntries && season_calendar[e].week != 255; ++e) {
        const CalendarEntry& entry = season_calendar[e];
        if (entry.week == week && entry.day == day) put_off |= play_match_day(entry);
    }
    return put_off;
}

void youth_trigger() {
    for (const int m : active_managers()) {
        const int coach = manager(m).coach;
        if (coach == 0 || coach > 3) continue;
        if (random_below(15) == 1 && random_below(4 - coach) == 0) youth_suggestion(m);
    }
}

}  // namespace

void advance_day() {
    GameState& state = game_state();
    Absences before;
    keep_absences(before);
    heal_injuries();

    // A day put off comes back unplayed at the next pass; the date did not move, so the events
    // that mark the day must not fire again (a put-off Tuesday would rerun the transfers, a
    // put-off Monday the week's training and rating), and nobody heals: the days out are as the
    // pass found them, though the physio's chances were drawn as on any pass.
    const bool put_off = play_todays_fixtures();
    state.day = static_cast<uint8_t>(state.day + 1);
    if (put_off) {
        give_back_absences(before);
        return;
    }

    if (state.day == 2 && state.week != 0) weekly_transfers();
    if (state.day == 3) youth_trigger();
    if (state.day == 8) {
        book_week();
        state.day = 1;
        state.week = static_cast<uint8_t>(state.week + 1);
        if (state.week == 34) seed_playoffs();
    }
    if (state.day == 1) {
        weekly_rating();
        weekly_training();
    }
    if (state.week == 37 && state.day == 1) clear_international_tables();
    if (state.week == 40) {
        end_season();
        // The season's end starts the next season; should it ever come back with the date still
        // past the calendar, the calendar begins again rather than the week count running on.
        if (state.week >= 40) {
            state.week = 0;
            state.day = 1;
        }
    }
}

void weekly_rating() {
    GameState& state = game_state();
    const int week = state.week;
    for (const int m : active_managers()) {
        ManagerRecord& boss = manager(m);
        const int64_t worth = money_minus(boss.bank_balance, boss.loan_outstanding);
        const int64_t q = worth > 0 ? worth / 5000 : 0;
        const int club = boss.club;
        const int players = club < kClubRecords ? club_record(club).player_count : 0;
        const int p = division_position(club);
        const uint8_t score = static_cast<uint8_t>(50 + q + (players - 15) + (25 - p));
        if (week >= 1) {
            boss.average_rating =
                static_cast<uint8_t>((boss.average_rating * (week - 1) + score) / week);
        }
        boss.current_rating = score;
    }
}

void weekly_training() {
    GameState& state = game_state();
    const int week = state.week;
    for (const int m : active_managers()) {
        ManagerRecord& boss = manager(m);
        if (boss.club >= kClubRecords) continue;
        ClubRecord& club = club_record(boss.club);
        const int slots = occupied_slots(club);
        if (boss.coach != 0) {
            for (int s = 0; s < slots; ++s) {
                PlayerRecord& p = club.players[s];
                const int fitness = p.fitness + random_below(boss.coach + 1);
                p.fitness =
                    static_cast<uint8_t>(fitness > kFitnessCeiling ? kFitnessCeiling : fitness);
            }
        }
        for (int s = 0; s < slots; ++s) {
            PlayerRecord& p = club.players[s];
            if (p.fitness > 45) p.fitness = static_cast<uint8_t>(p.fitness - random_below(2));
        }

        const int p = division_position(boss.club);
        if (week < 40) state.position_history[m][week] = static_cast<uint8_t>(p);
        if (week > 2) {
            const int d = boss.division;
            if ((boss.lowest_position < p && boss.lowest_division == d) ||
                boss.lowest_division < d) {
                boss.lowest_position = static_cast<uint8_t>(p);
                boss.lowest_division = static_cast<uint8_t>(d);
            }
            if ((boss.highest_position > p && boss.highest_division == d) ||
                boss.highest_position == 0 || d < boss.highest_division) {
                boss.highest_position = static_cast<uint8_t>(p);
                boss.highest_division = static_cast<uint8_t>(d);
            }
        }
    }
}

void seed_playoffs() {
    // Table positions 1 v 8, 2 v 7, 3 v 6, 4 v 5, the better-placed club at home.
    static constexpr int kSeedPositions[8] = {1, 8, 2, 7, 3, 6, 4, 5};
    GameState& state = game_state();
    sort_table(kLeagueDivision1);
    sort_table(kLeagueDivision2);
    const uint8_t codes[2] = {kLeagueDivision1, kLeagueDivision2};
    uint8_t* slots[2] = {state.cup_rounds_7[0], state.cup_rounds_8[0]};
    for (int k = 0; k < 2; ++k) {
        const int code = codes[k];
        const int n = division_size(code);
        for (int i = 0; i < 8; ++i) {
            const int index = state.standings_order[code][n - kSeedPositions[i]];
            slots[k][i] = index < n ? division_club(code, index) : kNoClub;
        }
        slots[k][8] = kNoClub;
    }
}

}  // namespace tl
