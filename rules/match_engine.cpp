#include "rules/match_engine.hpp"

#include <cstring>

#include "model/random.hpp"
#include "model/table_sort.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/internationals.hpp"
#include "rules/match_day.hpp"
#include "rules/match_rules.hpp"
#include "screens/match_screen.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr int kLastWorldCupGroup = kWorldCupGroup1 + 3;

bool is_cup(int competition) {
    return competition >= kChallengeCup && competition <= kLancashireCup;
}

bool is_national(int competition) {
    return competition == kUnionInternationals || competition == kLeagueInternationals ||
           (competition >= kWorldCupKnockOut && competition <= kLastWorldCupGroup);
}

// Codes that have fixtures: 14 is the World Cup's title only.
bool has_fixtures(int competition) {
    return competition >= kLeagueDivision1 && competition <= kLastWorldCupGroup &&
           competition != kWorldCup;
}

// Pairs one slot of the competition can hold, so that a list whose closing 255 was lost in a
// damaged save ends at its slot instead of running on through the state.
int pairs_per_slot(int competition) {
    switch (competition) {
        case kLeagueDivision1:
            return 7;
        case kLeagueDivision2:
            return 10;
        case kChallengeCup:
        case kSecondCup:
            return 16;
        case kYorkshireCup:
        case kLancashireCup:
            return 8;
        case kPlayOffs1:
        case kPlayOffs2:
            return 4;
        case kWorldCupKnockOut:
            return 8;
        case kUnionDivision1:
        case kUnionDivision2:
        case kUnionDivision3:
            return 6;
        default:
            return 2;
    }
}

// A price below 5 quarter pounds would leave nothing to divide by; the finance screen never sets
// one, but a damaged save could.
int ticket_margin(const ManagerRecord& m) {
    const int margin = static_cast<int>(m.ticket_price) - 4;
    return margin < 1 ? 1 : margin;
}

uint16_t add_gate(uint16_t gate, int32_t money) {
    const int32_t sum = static_cast<int32_t>(gate) + money;
    return static_cast<uint16_t>(sum > 65535 ? 65535 : sum);
}

int selected_strength(const ClubRecord& club) {
    int sum = 0;
    for (const PlayerRecord& p : club.players)
        if (p.selected == 1) sum += p.overall;
    return sum / 16;
}

int32_t kicking_total(const ClubRecord& club) {
    int32_t sum = 0;
    for (const PlayerRecord& p : club.players)
        if (p.selected == 1) sum += p.kick_weight;
    return sum;
}

// Where a league result goes in the managers' results grids; an opponent outside the manager's
// own division has no column there and is left out.
void book_results_grids(int home, int away, uint8_t home_points, uint8_t away_points) {
    GameState& s = game_state();
    for (const int g : active_managers()) {
        const ManagerRecord& m = manager(g);
        ResultsGrid& grid = s.results_grids[g];
        if (m.club == home) {
            const int i = division_index(away, m.division);
            if (is_division(m.division) && i < division_size(m.division)) {
                grid.home_own[i] = home_points;
                grid.home_opponent[i] = away_points;
            }
        }
        if (m.club == away) {
            const int i = division_index(home, m.division);
            if (is_division(m.division) && i < division_size(m.division)) {
                grid.away_opponent[i] = home_points;
                grid.away_own[i] = away_points;
            }
        }
    }
}

void book_league_match(int home, int away, const MatchScore& score) {
    TableRow& home_row = table_row(home);
    TableRow& away_row = table_row(away);
    book_table_rows(home_row, away_row, score);
    char home_letter = 'D';
    char away_letter = 'D';
    if (score.home.points > score.away.points) {
        home_letter = 'W';
        away_letter = 'L';
    } else if (score.home.points < score.away.points) {
        home_letter = 'L';
        away_letter = 'W';
    }
    push_result_letter(home_row.home_results, home_letter);
    push_result_letter(away_row.away_results, away_letter);
    book_results_grids(home, away, score.home.points, score.away.points);
}

void print_ground_and_attendance(int home, uint16_t attendance) {
    if (!match_seen()) return;
    // The plate grows for a ground name longer than it (6 pixels a letter from x 16), so that the
    // end of the name is not lost in the crowd.
    const char* ground = club_record(home).ground;
    const int plate = 6 * static_cast<int>(strnlen(ground, sizeof club_record(home).ground)) + 6;
    fill_rect(12, 3, plate > 94 ? plate : 94, 7, 3);
    print_small(2, 4, 4, "%.17s", ground);
    fill_rect(254, 4, 64, 16, 0);
    draw_frame(254, 4, 64, 16, 1);
    print_small(32, 6, 3, "%s", text(Txt::Attendance));
    print_small(32, 12, 3, "   %d", attendance);
}

void kit_pair(int side, uint8_t& first, uint8_t& second) {
    if (side >= kNationCode) {
        const int number = side - kNationCode;
        const NationalSquad& squad =
            game_state().national_squads[number < kNationalSides ? number : 0];
        first = squad.colour1;
        second = squad.colour2;
        return;
    }
    const ClubRecord& club = club_record(side < kClubRecords ? side : 0);
    first = club.colour1;
    second = club.colour2;
}

// A colour number outside the kit colour table shows as the table's first colour.
uint16_t kit_word(uint8_t colour) {
    return kit_colour_words[colour < 12 ? colour : 0];
}

bool decode_club(int competition, uint8_t byte, int& club) {
    if (is_division(competition)) {
        const int index = byte - 1;
        if (index < 0 || index >= division_size(competition)) return false;
        club = division_club(competition, index);
    } else {
        club = byte;
    }
    return club < kClubsInPlay;
}

bool decode_nation(int competition, uint8_t byte, int& nation) {
    if (competition == kWorldCupKnockOut) {
        nation = byte;
        return nation < 16;
    }
    const int index = byte - 1;
    if (competition >= kWorldCupGroup1) {
        if (index < 0 || index >= 4) return false;
        nation = game_state().world_cup_groups[competition - kWorldCupGroup1][index];
        return nation < 16;
    }
    nation = index;
    return nation >= 0 && nation < 5;
}

// Books the cup tie for every manager who played in it: his furthest round, the round's prize,
// which is paid whether the tie is won or lost.
bool managers_club_plays(int home, int away) {
    for (const int g : active_managers())
        if (manager(g).club == home || manager(g).club == away) return true;
    return false;
}

bool mark_managers(int home, int away, int competition) {
    bool involved = false;
    const int round = round_counter(competition);
    for (const int g : active_managers()) {
        ManagerRecord& m = manager(g);
        if (m.club != home && m.club != away) continue;
        involved = true;
        if (!is_cup(competition)) continue;
        const uint16_t prize = cup_prize(competition, round);
        if (competition == kChallengeCup) {
            m.cup_round_3 = static_cast<uint8_t>(round);
            m.prize_3 = prize;
        } else if (competition == kSecondCup) {
            m.cup_round_4 = static_cast<uint8_t>(round);
            m.prize_4 = prize;
        } else {
            m.cup_round_county = static_cast<uint8_t>(round);
            m.prize_county = prize;
        }
        m.other_income = money_plus(m.other_income, prize);
    }
    return involved;
}

}  // namespace

int division_index(int club, int competition) {
    if (!is_division(competition)) return 0;
    const int n = division_size(competition);
    for (int i = 0; i < n; ++i)
        if (division_club(competition, i) == club) return i;
    return n;
}

int table_position(int club, int competition) {
    if (!is_division(competition)) return 15;
    const int index = division_index(club, competition);
    const int n = division_size(competition);
    const uint8_t* order = game_state().standings_order[competition];
    for (int i = 0; i < n; ++i)
        if (order[i] == index) return i;
    return 0;
}

uint16_t club_attendance(int home, int away, int competition, int h, int a) {
    const int32_t supports =
        static_cast<int32_t>(club_record(home).support) + club_record(away).support;
    uint16_t crowd =
        static_cast<uint16_t>(supports / 4 + (h + a) * 70 + random_below((h + a) * 20));
    if (is_cup(competition))
        crowd = static_cast<uint16_t>(crowd + (crowd / 3) * round_counter(competition));
    for (const int g : active_managers()) {
        if (manager(g).club != home) continue;
        const int margin = ticket_margin(manager(g));
        crowd = static_cast<uint16_t>(crowd / margin);
        crowd = static_cast<uint16_t>(crowd * (margin >= 2 && margin <= 16 ? 8 : 5));
        break;
    }
    return crowd;
}

uint16_t shown_attendance(uint16_t attendance, int home) {
    if (home < 36) return attendance;
    const int32_t larger = static_cast<int32_t>(attendance) * 3 / 2;
    return static_cast<uint16_t>(larger > 65535 ? 65535 : larger);
}

uint16_t cup_prize(int competition, int round) {
    static const uint16_t kChallenge[7] = {2000, 2000, 3250, 5000, 8000, 16000, 30000};
    static const uint16_t kSecond[7] = {1750, 1750, 2750, 4800, 8250, 15500, 28000};
    static const uint16_t kCounty[5] = {750, 1000, 2000, 4000, 8000};
    if (round < 0) return 0;
    switch (competition) {
        case kChallengeCup:
            return kChallenge[round < 7 ? round : 6];
        case kSecondCup:
            return kSecond[round < 7 ? round : 6];
        case kYorkshireCup:
        case kLancashireCup:
            return kCounty[round < 5 ? round : 4];
        default:
            return 0;
    }
}

void book_gate_money(int home, int away, int competition, uint16_t attendance) {
    const bool league = is_division(competition);
    const int32_t crowd = attendance;
    for (const int g : active_managers()) {
        ManagerRecord& m = manager(g);
        if (m.club == home) {
            const int32_t money = crowd * ticket_margin(m) / (league ? 4 : 8);
            m.gate_this_week = add_gate(m.gate_this_week, money);
            if (crowd > m.record_attendance) m.record_attendance = crowd;
        }
        if (m.club == away) {
            const int32_t money = league ? crowd : crowd * ticket_margin(m) / 8;
            m.gate_this_week = add_gate(m.gate_this_week, money);
        }
    }
}

void match_injuries(int club) {
    ClubRecord& c = club_record(club);
    const int n = occupied_slots(c);
    int available = 0;
    for (int s = 0; s < n; ++s)
        if (c.players[s].absence == 0) ++available;
    if (available <= 13) return;
    if (random_below(4) != 1) return;
    const int slot = random_below(n);
    PlayerRecord& p = c.players[slot];
    if (p.absence != 0 || p.selected != 1) return;
    if (random_below(4) == 1) {
        p.absence = static_cast<uint8_t>(kLongInjury + kShortestInjury + random_below(40));
    } else {
        // Held at 0: a player already worn down must not come back at full fitness.
        p.fitness = static_cast<uint8_t>(p.fitness > 20 ? p.fitness - 20 : 0);
        p.absence = static_cast<uint8_t>(kShortestInjury + random_below(40));
    }
    p.selected = 0;
}

void book_best_and_worst(int home, int away, uint8_t home_points, uint8_t away_points) {
    for (const int g : active_managers()) {
        ManagerRecord& m = manager(g);
        int own = 0;
        int other = 0;
        int opponent = 0;
        if (m.club == home) {
            own = home_points;
            other = away_points;
            opponent = away;
        } else if (m.club == away) {
            own = away_points;
            other = home_points;
            opponent = home;
        } else {
            continue;
        }
        const int margin = own - other;
        if (margin > 0 && margin > m.best_win[0] - m.best_win[1]) {
            m.best_win[0] = static_cast<uint8_t>(own);
            m.best_win[1] = static_cast<uint8_t>(other);
            m.best_win[2] = static_cast<uint8_t>(opponent);
        } else if (margin < 0 && -margin > m.worst_defeat[1] - m.worst_defeat[0]) {
            m.worst_defeat[0] = static_cast<uint8_t>(own);
            m.worst_defeat[1] = static_cast<uint8_t>(other);
            m.worst_defeat[2] = static_cast<uint8_t>(opponent);
        }
    }
}

void set_kit_colours(int home, int away) {
    uint8_t h1 = 0, h2 = 0, a1 = 0, a2 = 0;
    kit_pair(home, h1, h2);
    kit_pair(away, a1, a2);
    if (h1 == a1 && h2 == a2) {
        const uint8_t t = a1;
        a1 = a2;
        a2 = t;
    }
    set_club_colours(kit_word(h1), kit_word(h2), kit_word(a1), kit_word(a2));
}

void credit_scorers(int side, int club, uint8_t tries, uint8_t goals, uint8_t drops) {
    ClubRecord& c = club_record(club);
    const int n = occupied_slots(c);
    uint16_t try_weights[kSquadSlots] = {};
    uint16_t kick_weights[kSquadSlots] = {};
    const char* names[kSquadSlots] = {};
    for (int s = 0; s < n; ++s) {
        PlayerRecord& p = c.players[s];
        const bool in_side = p.selected == 1;
        p.games = static_cast<uint8_t>(p.games + (in_side ? 1 : 0));
        if (in_side && p.fitness < 88) p.fitness = static_cast<uint8_t>(p.fitness + 1);
        if (!in_side && p.fitness > 48) p.fitness = static_cast<uint8_t>(p.fitness - 1);
        if (in_side) {
            try_weights[s] = p.try_weight;
            kick_weights[s] = p.kick_weight;
        }
        names[s] = p.name;
    }
    uint8_t try_counts[kSquadSlots] = {};
    uint8_t goal_counts[kSquadSlots] = {};
    uint8_t drop_counts[kSquadSlots] = {};
    for (int k = 0; k < tries; ++k) {
        const int s = weighted_walk(try_weights, n);
        if (s < 0) continue;
        c.players[s].season_tries = static_cast<uint8_t>(c.players[s].season_tries + 1);
        ++try_counts[s];
    }
    for (int k = 0; k < goals; ++k) {
        const int s = weighted_walk(kick_weights, n);
        if (s < 0) continue;
        c.players[s].season_goals = static_cast<uint8_t>(c.players[s].season_goals + 1);
        ++goal_counts[s];
    }
    for (int k = 0; k < drops; ++k) {
        const int s = weighted_walk(kick_weights, n);
        if (s < 0) continue;
        c.players[s].season_drops = static_cast<uint8_t>(c.players[s].season_drops + 1);
        ++drop_counts[s];
    }
    const int column = 2 + 18 * side;
    int y = 80;
    y = print_scorer_block(y, column, Txt::TableTries, column + 7, names, try_counts, n);
    y = print_scorer_block(y, column, Txt::TableGoals, column + 7, names, goal_counts, n);
    print_scorer_block(y, column, is_union_club(club) ? Txt::PenDrop : Txt::TableDrops, column + 7,
                       names, drop_counts, n);
}

void play_club_match(int home, int away, int competition) {
    const int h = table_position(home, competition);
    const int a = table_position(away, competition);
    uint16_t crowd = club_attendance(home, away, competition, h, a);

    const ClubRecord& home_club = club_record(home);
    const ClubRecord& away_club = club_record(away);
    const MatchScore score = decide_club_score(
        selected_strength(home_club), selected_strength(away_club), kicking_total(home_club),
        kicking_total(away_club), competition, is_union_club(home), is_union_club(away));

    if (is_division(competition)) book_league_match(home, away, score);
    append_result(static_cast<uint8_t>(home), score.home.points, static_cast<uint8_t>(away),
                  score.away.points);

    begin_match_screen();
    print_match_title(competition);
    crowd = shown_attendance(crowd, home);
    print_ground_and_attendance(home, crowd);
    print_score_line(home_club.name, score.home.points, score.away.points, away_club.name);
    credit_scorers(0, home, score.home.tries, score.home.goals, score.home.drops);
    credit_scorers(1, away, score.away.tries, score.away.goals, score.away.drops);

    book_gate_money(home, away, competition, crowd);
    match_injuries(home < away ? home : away);
    if (home != away) match_injuries(home < away ? away : home);
    book_best_and_worst(home, away, score.home.points, score.away.points);
}

void play_fixture_list(const uint8_t* list, int competition, int choice) {
    static const uint8_t kMatchIcons[] = {2, 0, 1};
    // Under a shown match the right-hand button shows every later match of this list; the middle
    // one and the area left of it only the managers' matches.
    enum : int { kShowManagersLeft = 97, kShowManagers = 98, kShowEvery = 99 };
    static const HotSpot kMatchChoice[] = {{228, 182, 24, 16, kShowManagersLeft},
                                           {260, 182, 24, 16, kShowManagers},
                                           {292, 182, 24, 16, kShowEvery},
                                           {-1, 0, 0, 0, 0}};
    if (list == nullptr || !has_fixtures(competition)) return;
    bool every = choice == kWatchEveryMatch;
    const int pairs = pairs_per_slot(competition);
    for (int k = 0; k < pairs && list[2 * k] != 255; ++k) {
        const uint8_t home_byte = list[2 * k];
        const uint8_t away_byte = list[2 * k + 1];
        bool involved = false;
        int kit_home = 0;
        int kit_away = 0;
        if (is_national(competition)) {
            int home = 0;
            int away = 0;
            if (!decode_nation(competition, home_byte, home) ||
                !decode_nation(competition, away_byte, away))
                continue;
            set_match_seen(every);
            play_international_match(home, away, competition);
            set_match_seen(true);
            const int shift = competition == kLeagueInternationals ? 0 : 5;
            kit_home = kNationCode + home + shift;
            kit_away = kNationCode + away + shift;
        } else {
            int home = 0;
            int away = 0;
            if (!decode_club(competition, home_byte, home) ||
                !decode_club(competition, away_byte, away))
                continue;
            set_match_seen(every || managers_club_plays(home, away));
            play_club_match(home, away, competition);
            set_match_seen(true);
            involved = mark_managers(home, away, competition);
            kit_home = home;
            kit_away = away;
        }
        if (every || involved) {
            set_kit_colours(kit_home, kit_away);
            draw_status_bar(kMatchIcons);
            show_screen();
            every = wait_hot_spot(kMatchChoice) == kShowEvery;
        }
    }
    if (is_division(competition) || competition == kUnionInternationals ||
        competition == kLeagueInternationals || competition >= kWorldCupGroup1)
        sort_table(competition);
}

}  // namespace tl
