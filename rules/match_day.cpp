#include "rules/match_day.hpp"

#include "model/random.hpp"
#include "model/schedules.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "rules/decisions.hpp"
#include "rules/match_engine.hpp"
#include "rules/team_selection.hpp"

namespace tl {
namespace {

constexpr uint8_t kPlayingOrder[] = {
    kLeagueDivision1,     kLeagueDivision2,    kUnionDivision1,
    kUnionDivision2,      kUnionDivision3,     kLeagueInternationals,
    kUnionInternationals, kChallengeCup,       kSecondCup,
    kYorkshireCup,        kLancashireCup,      kWorldCupGroup1,
    kWorldCupGroup1 + 1,  kWorldCupGroup1 + 2, kWorldCupGroup1 + 3,
    kWorldCupKnockOut,    kPlayOffs1,          kPlayOffs2};

constexpr uint8_t kLastWorldCupGroup = kWorldCupGroup1 + 3;
constexpr int kLastGroupDay = 2;

// Entrants of a knock-out round whose counter is `counter`: halving from the field of the first
// round that the draw makes (64 for the national cups' notional field, 16 for the county cups and
// the World Cup, 8 for the play-offs).
int entrants(int code, int counter) {
    int field = 8;
    if (code == kChallengeCup || code == kSecondCup) field = 64;
    if (code == kYorkshireCup || code == kLancashireCup || code == kWorldCupKnockOut) field = 16;
    return counter >= 0 && counter < 8 ? field >> counter : 0;
}

struct Tie {
    uint8_t winner;
    uint8_t runner_up;
};

// Tie i of the list just played, decided by its entry in the day's results from the results mark
// on. The home side goes through only when it scored more: a level tie goes to the visitors. A
// result that does not belong to the tie (the engine always books one, so this is a damaged list)
// is taken as level rather than letting a stranger into the next round.
Tie decide_tie(const uint8_t* list, int i, bool nations) {
    const uint8_t home = list[2 * i];
    const uint8_t away = list[2 * i + 1];
    const GameState& s = game_state();
    const int at = s.results_mark + i;
    bool home_wins = false;
    if (at < s.results_count && at < kResultEntries) {
        const ResultEntry& r = s.results[at];
        const int offset = nations ? kNationCode : 0;
        if (r.home == home + offset && r.away == away + offset)
            home_wins = r.home_points > r.away_points;
    }
    return home_wins ? Tie{home, away} : Tie{away, home};
}

void store_winners(int code, const Tie& final_tie) {
    uint8_t* pair = winners_of(code);
    pair[0] = final_tie.winner;
    pair[1] = final_tie.runner_up;
}

// The bonus goes to every manager of the winning club, into the cup's prize field and into the
// income of the next accounts. The prize field is a 16-bit word: it is held at its top.
void pay_winners_bonus(int code, uint8_t winner, uint16_t bonus) {
    for (const int m : active_managers()) {
        ManagerRecord& boss = manager(m);
        if (boss.club != winner) continue;
        uint16_t prize = code == kChallengeCup ? boss.prize_3
                         : code == kSecondCup  ? boss.prize_4
                                               : boss.prize_county;
        const uint32_t raised = static_cast<uint32_t>(prize) + bonus;
        prize = static_cast<uint16_t>(raised > 65535u ? 65535u : raised);
        if (code == kChallengeCup)
            boss.prize_3 = prize;
        else if (code == kSecondCup)
            boss.prize_4 = prize;
        else
            boss.prize_county = prize;
        boss.other_income = money_plus(boss.other_income, bonus);
    }
}

// Writes the winners of the first `ties` ties of `played` into `next` from place `first` on, as
// the list names them (club numbers, or World Cup team numbers).
void advance_winners(const uint8_t* played, int ties, uint8_t* next, int first, bool nations) {
    for (int i = 0; i < ties; ++i) {
        const uint8_t winner = decide_tie(played, i, nations).winner;
        next[first + i] = winner;
    }
}

void store_champions(int code) {
    const int n = division_size(code);
    const uint8_t* order = game_state().standings_order[code];
    const uint8_t leader = order[n - 1];
    const uint8_t second = order[n - 2];
    // A row that names no list position (a damaged save) leaves last season's names standing.
    if (leader >= n || second >= n) return;
    store_winners(code, Tie{division_club(code, leader), division_club(code, second)});
}

void follow_national_cup(int code, uint16_t bonus) {
    uint8_t& counter = *round_counter_of(code);
    const int r = counter;
    const uint8_t* played = cup_round(code, r);
    if (played == nullptr) return;
    counter = static_cast<uint8_t>(r + 1);
    if (r == 5) {
        const Tie final_tie = decide_tie(played, 0, false);
        store_winners(code, final_tie);
        pay_winners_bonus(code, final_tie.winner, bonus);
    }
    uint8_t* next = cup_round(code, counter);
    if (next == nullptr) return;
    if (counter == 1) {
        // The six preliminary winners join the 26 clubs the season's draw sent straight through.
        advance_winners(played, 6, next, 26, false);
        draw_next_round(code);
    } else if (counter <= 5) {
        advance_winners(played, entrants(code, counter), next, 0, false);
        draw_next_round(code);
    }
}

void follow_county_cup(int code) {
    uint8_t& counter = *round_counter_of(code);
    const int r = counter;
    const uint8_t* played = cup_round(code, r);
    if (played == nullptr) return;
    counter = static_cast<uint8_t>(r + 1);
    if (r == 3) {
        const Tie final_tie = decide_tie(played, 0, false);
        store_winners(code, final_tie);
        pay_winners_bonus(code, final_tie.winner, kCountyCupBonus);
    }
    if (counter < 4) {
        advance_winners(played, entrants(code, counter), cup_round(code, counter), 0, false);
        draw_next_round(code);
    }
}

void follow_play_offs(int code) {
    uint8_t& counter = *round_counter_of(code);
    const int r = counter;
    const uint8_t* played = cup_round(code, r);
    if (played == nullptr) return;
    counter = static_cast<uint8_t>(r + 1);
    if (r == 2) store_winners(code, decide_tie(played, 0, false));
    if (counter < 3) {
        advance_winners(played, entrants(code, counter), cup_round(code, counter), 0, false);
        draw_next_round(code);
    }
}

// World Cup teams stand in the results as 128 + team and in the slots as the team number.
void follow_world_cup_knock_out() {
    uint8_t& counter = *round_counter_of(kWorldCupKnockOut);
    const int r = counter;
    // Round 0 of the slots is the tournament's draw, never a round of ties.
    if (r < 1) return;
    const uint8_t* played = cup_round(kWorldCupKnockOut, r);
    if (played == nullptr) return;
    counter = static_cast<uint8_t>(r + 1);
    if (r == 3) store_winners(kWorldCupKnockOut, decide_tie(played, 0, true));
    if (counter < 4) {
        advance_winners(played, entrants(kWorldCupKnockOut, counter),
                        cup_round(kWorldCupKnockOut, counter), 0, true);
        draw_next_round(kWorldCupKnockOut);
    }
}

// After the last group day the runner-up and the winner of each group, in group order, are the
// quarter-finalists; the draw then shuffles them.
void seed_quarter_finals() {
    GameState& s = game_state();
    *round_counter_of(kWorldCupKnockOut) = 1;
    uint8_t* slot = cup_round(kWorldCupKnockOut, 1);
    for (int g = 0; g < 4; ++g) {
        const uint8_t* order = s.standings_order[kWorldCupGroup1 + g];
        // The group rows hold positions 0..3; anything else is damage and is held inside the group.
        slot[2 * g] = s.world_cup_groups[g][order[2] & 3];
        slot[2 * g + 1] = s.world_cup_groups[g][order[3] & 3];
    }
    slot[8] = kEndOfList;
    draw_next_round(kWorldCupKnockOut);
}

bool is_knock_out(int code) {
    return (code >= kChallengeCup && code <= kPlayOffs2) || code == kWorldCupKnockOut;
}

// A knock-out slot is a round only when it names every side once: a slot that was never drawn
// (all zeros) would have a club play itself and send it on twice.
bool is_drawn_round(const uint8_t* list, int slot_size) {
    bool seen[256] = {};
    for (int i = 0; i < slot_size && list[i] != kEndOfList; ++i) {
        if (seen[list[i]]) return false;
        seen[list[i]] = true;
    }
    return list[0] != kEndOfList;
}

int round_in_entry(const CalendarEntry& entry, int code) {
    for (const auto& pair : entry.pairs) {
        if (pair[0] == 0) break;
        if (pair[0] == code) return pair[1];
    }
    return -1;
}

void write_end_marker() {
    GameState& s = game_state();
    if (s.results_count < kResultEntries) s.results[s.results_count].home = kEndOfResults;
}

void check_line_ups() {
    GameState& s = game_state();
    const uint8_t turn = s.current_manager;
    for (const int m : active_managers()) {
        s.current_manager = static_cast<uint8_t>(m);
        if (line_up_needs_fixing(m)) decisions().fix_line_up(m);
    }
    s.current_manager = turn;
}

}  // namespace

int required_side_size(int m) {
    return team_size_of_code(manager(m).division > kLeagueDivision2);
}

bool line_up_needs_fixing(int m) {
    const int club = manager(m).club;
    if (club >= kClubsInPlay) return false;
    const ClubRecord& record = club_record(club);
    int selected = 0;
    for (int slot = 0; slot < occupied_slots(record); ++slot)
        if (record.players[slot].selected == 1) ++selected;
    return selected != required_side_size(m);
}

void reset_day_results() {
    GameState& s = game_state();
    s.results_count = 0;
    s.results_mark = 0;
    s.results_day = s.day;
    s.results_week = s.week;
    // The emptied list ends at once, and keeps ending right after its last result while the day's
    // matches are added one by one: a day put off must not show the last match day's results under
    // today's date, and the list is whole at every match screen the managers wait at.
    for (ResultEntry& r : s.results) r = ResultEntry{kEndOfResults, 0, 0, 0};
}

void put_day_off() {
    GameState& s = game_state();
    s.day = static_cast<uint8_t>(s.day - 1);
}

int playing_order(const CalendarEntry& entry, uint8_t codes[4]) {
    int n = 0;
    for (uint8_t code : kPlayingOrder)
        if (n < 4 && round_in_entry(entry, code) >= 0) codes[n++] = code;
    return n;
}

const uint8_t* fixture_list_for(int code, int round) {
    if (const uint8_t* list = scheduled_round(code, round)) return list;
    return cup_round(code, round);
}

void follow_up(int code, int round) {
    const GameState& s = game_state();
    switch (code) {
        case kLeagueDivision1:
        case kLeagueDivision2:
            if (s.week == 33 && s.day == 7) store_champions(code);
            break;
        case kUnionDivision1:
        case kUnionDivision2:
        case kUnionDivision3:
            if (s.week == 28 && s.day == 6) store_champions(code);
            break;
        case kChallengeCup:
            follow_national_cup(code, kChallengeCupBonus);
            break;
        case kSecondCup:
            follow_national_cup(code, kSecondCupBonus);
            break;
        case kYorkshireCup:
        case kLancashireCup:
            follow_county_cup(code);
            break;
        case kPlayOffs1:
        case kPlayOffs2:
            follow_play_offs(code);
            break;
        case kLastWorldCupGroup:
            if (round == kLastGroupDay) seed_quarter_finals();
            break;
        case kWorldCupKnockOut:
            follow_world_cup_knock_out();
            break;
        default:
            break;  // internationals and the first three groups: their tables are sorted
    }
}

void play_day(const CalendarEntry& entry, int choice) {
    GameState& s = game_state();
    uint8_t codes[4];
    const int n = playing_order(entry, codes);
    for (int i = 0; i < n; ++i) {
        const int code = codes[i];
        const int round = round_in_entry(entry, code);
        const uint8_t* list = fixture_list_for(code, round);
        if (list == nullptr) continue;
        if (is_knock_out(code) && !is_drawn_round(list, cup_round_size(code))) continue;
        s.results_mark = s.results_count;
        play_fixture_list(list, code, choice);
        follow_up(code, round);
    }
    write_end_marker();
    select_computer_teams();
}

bool managers_play_on(const CalendarEntry& entry) {
    uint8_t codes[4];
    const int n = playing_order(entry, codes);
    for (int i = 0; i < n; ++i) {
        const int code = codes[i];
        const uint8_t* list = fixture_list_for(code, round_in_entry(entry, code));
        if (list == nullptr) continue;
        if (is_knock_out(code) && !is_drawn_round(list, cup_round_size(code))) continue;
        if (fixture_list_has_managers(list, code)) return true;
    }
    return false;
}

bool play_match_day(const CalendarEntry& entry) {
    check_line_ups();
    reset_day_results();
    const int choice = decisions().choose_on_fixtures(entry);
    if (choice == kPutDayOff) {
        put_day_off();
        return true;
    }
    play_day(entry, choice);
    return false;
}

void draw_next_round(int code) {
    const int counter = round_counter(code);
    uint8_t* slot = cup_round(code, counter);
    const int n = entrants(code, counter);
    // Only a round the draw can fill: at least one tie, and its 255 inside the slot.
    if (slot == nullptr || n < 2 || n + 1 > cup_round_size(code)) return;
    uint8_t field[32];
    bool placed[32] = {};
    for (int i = 0; i < n; ++i) field[i] = slot[i];
    for (int i = 0; i < n; ++i) {
        int k = random_below(n);
        while (placed[k]) k = random_below(n);
        placed[k] = true;
        slot[i] = field[k];
    }
    slot[n] = kEndOfList;
    for (int i = n + 1; i < cup_round_size(code); ++i) slot[i] = 0;
}

}  // namespace tl
