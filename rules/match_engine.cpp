/*
 * Plays a list of fixtures pair by pair: the bytes are decoded to two clubs or two nations, the
 * match is scored and booked, and its report goes to the view. A club match changes table rows,
 * the day's results, the managers' money and records, and the players' own figures. The order
 * matters: positions, crowd and strengths are taken before scorers and injuries alter the squads.
 * The table is sorted once, after the last pair, and the round counter must still name the round
 * being played, because crowds and prizes are worked out from it.
 */
#include "rules/match_engine.hpp"

#include <bit>

#include "model/random.hpp"
#include "model/table_sort.hpp"
#include "model/widths.hpp"
#include "model/world.hpp"
#include "rules/internationals.hpp"
#include "rules/match_day.hpp"
#include "rules/match_rules.hpp"

namespace tl {
namespace {

constexpr int kLastWorldCupGroup = kWorldCupGroup1 + 3;

// The play-offs lie outside this range, so their crowds do not grow with the round and they pay no
// round prize.
bool is_cup(int competition) {
    return competition >= kChallengeCup && competition <= kLancashireCup;
}

// Decides which decoder a list needs: these codes name nations or World Cup teams, the others
// clubs.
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
            // The widest national round: 26 clubs sent straight through and 6 preliminary winners
            // make 32 sides, so 16 ties.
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
            // Internationals and World Cup groups: a group of four plays two matches a day, and
            // five nations also make two with one side idle.
            return 2;
    }
}

// A price below 5 quarter pounds would leave nothing to divide by; the finance screen never sets
// one, but a damaged save could.
int ticket_margin(const ManagerRecord& m) {
    // The margin is the price less one pound, in quarter pounds: a price of 20 (5 pounds) gives
    // 16.
    const int margin = static_cast<int>(m.ticket_price) - 4;
    return margin < 1 ? 1 : margin;
}

// Gate money sits in a 16-bit word, so the sum is made in 32 bits and held at the top: 60000 plus
// 10000 stays at 65535 instead of wrapping to 4464.
uint16_t add_gate(uint16_t gate, int32_t money) {
    const int32_t sum = static_cast<int32_t>(gate) + money;
    return static_cast<uint16_t>(sum > 65535 ? 65535 : sum);
}

int selected_strength(const ClubRecord& club) {
    int sum = 0;
    for (const PlayerRecord& p : club.players)
        if (p.selected == 1) sum += p.overall;
    // The divisor is 16 whatever the number selected. Thirteen players of 80 give 1040 / 16 = 65,
    // fifteen give 75, so a short side is weaker by its missing men.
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
            // The column is the opponent's place in this manager's division. division_index gives
            // the division's size for a stranger and 0 for a code that is no division, so both
            // tests below are needed before the grid is written.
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
    // A draw unless the points differ. Each club's letter goes only to the string for where it
    // played: home form for the host, away form for the visitors.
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

// Division lists hold places counted from 1, so byte 1 is index 0 and byte 0 is refused; cup lists
// hold the club number itself. On false, `club` may be unset or out of range and must not be used.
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

// Three numberings meet here. The knock-out holds team numbers 0 to 15 directly; a group list
// holds places 1 to 4, looked up in that group's draw; the internationals hold 1 to 5 for nations
// 0 to 4. On false, `nation` must not be used.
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
// which is paid whether the tie is won or lost. Returns whether a manager's club played.
bool mark_managers(int home, int away, int competition) {
    bool involved = false;
    // follow_up moves the counter on only after the whole list is played, so this is still the
    // round of this tie.
    const int round = round_counter(competition);
    for (const int g : active_managers()) {
        ManagerRecord& m = manager(g);
        if (m.club != home && m.club != away) continue;
        involved = true;
        if (!is_cup(competition)) continue;
        const uint16_t prize = cup_prize(competition, round);
        if (competition == kChallengeCup) {
            m.cup_round_3 = static_cast<uint8_t>(round);
            // The prize field is overwritten with the latest round's prize, while other_income
            // below adds up the prize of each round. A final's bonus is added later by
            // pay_winners_bonus, on top of this value.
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

// Hands a booked match to the view, if there is one. Returns whether every later match of the
// list is to be watched: the player's new choice after a watched match, `every` as it was after
// any other.
bool show_to_view(const MatchReport& report, bool watched, bool every) {
    MatchView* const view = match_view();
    if (view == nullptr) return every;
    const bool next = view->show_match(report, watched);
    return watched ? next : every;
}

}  // namespace

// A club that is not in the division gives the division's size, one past the last index. A code
// that is no division gives 0, which looks like a real index, so callers test is_division
// themselves.
int division_index(int club, int competition) {
    if (!is_division(competition)) return 0;
    const int n = division_size(competition);
    for (int i = 0; i < n; ++i)
        if (division_club(competition, i) == club) return i;
    return n;
}

// Counts from the foot of the table: 0 is last and size - 1 is the leader, so a higher value draws
// a bigger crowd. Outside the divisions every club counts as 15; a club missing from the order
// counts as last.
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
    // With a joint support of 8000 and positions 5 and 7 this is 2000 + 840 plus a random 0 to
    // 239.
    uint16_t crowd =
        static_cast<uint16_t>(supports / 4 + (h + a) * 70 + random_below((h + a) * 20));
    // A third more for each round reached: 3000 in round 2 becomes 3000 + 1000 * 2 = 5000, and
    // round 0 adds nothing.
    if (is_cup(competition))
        crowd = static_cast<uint16_t>(crowd + (crowd / 3) * round_counter(competition));
    for (const int g : active_managers()) {
        if (manager(g).club != home) continue;
        const int margin = ticket_margin(manager(g));
        // The home manager's price moves the crowd. At margin 8 a crowd of 3000 stays 3000, at 10
        // it falls to 300 * 8 = 2400, and at 20 the factor drops to 5, giving 750. The first
        // manager found at the home club settles it.
        crowd = static_cast<uint16_t>(crowd / margin);
        crowd = static_cast<uint16_t>(crowd * (margin >= 2 && margin <= 16 ? 8 : 5));
        break;
    }
    return crowd;
}

uint16_t shown_attendance(uint16_t attendance, int home) {
    if (home < 36) return attendance;
    // Clubs numbered 36 and up show half as many again, so 9000 becomes 13500; anything above
    // 43690 is held at 65535. The gate money is reckoned from this raised figure too.
    const int32_t larger = static_cast<int32_t>(attendance) * 3 / 2;
    return static_cast<uint16_t>(larger > 65535 ? 65535 : larger);
}

// A round past the table's end takes the last entry. A national final is round 5: it pays 16000,
// and the winner's bonus of 14000 brings him to the 30000 of the last entry. The second cup (15500
// + 12500) and the county cups (4000 + 4000) add up the same way.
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
            // The margin is in quarter pounds, so a league crowd of 8000 at margin 16 brings the
            // home club 32000, and the visitors get one pound a head, 8000. Outside the league the
            // divisor of 8 halves the home share to 16000.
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

// At most one injury per club and match. It needs more than 13 players free of absence, then a one
// in four chance, then a random slot that holds a fit, selected player; a reserve drawn there
// means nobody is hurt. `hurt` is written only when the result is true.
bool match_injuries(int club, Injury& hurt) {
    ClubRecord& c = club_record(club);
    const int n = occupied_slots(c);
    int available = 0;
    for (int s = 0; s < n; ++s)
        if (c.players[s].absence == 0) ++available;
    if (available <= 13) return false;
    if (random_below(4) != 1) return false;
    const int slot = random_below(n);
    PlayerRecord& p = c.players[slot];
    if (p.absence != 0 || p.selected != 1) return false;
    if (random_below(4) == 1) {
        // A long injury carries kLongInjury on top of the same range of lengths, kShortestInjury
        // to 39 above it, and costs no fitness.
        p.absence = static_cast<uint8_t>(kLongInjury + kShortestInjury + random_below(40));
    } else {
        // Held at 0: a player already worn down must not come back at full fitness.
        p.fitness = static_cast<uint8_t>(p.fitness > 20 ? p.fitness - 20 : 0);
        p.absence = static_cast<uint8_t>(kShortestInjury + random_below(40));
    }
    // Leaving the side makes the selection one short, so line_up_needs_fixing sends the manager to
    // his squad before the next match day.
    p.selected = 0;
    hurt = Injury{static_cast<uint8_t>(club), static_cast<uint8_t>(slot), p.absence};
    return true;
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
        // Only a strictly larger margin replaces the record: after 20-10, a 30-20 win leaves the
        // older one standing. Draws touch neither record.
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

// Each bit of `credited` is a squad slot, and clearing the lowest set bit moves to the next. Slots
// 2 and 5 are listed in that order, whatever their counts; scorers beyond kMostScorers are left
// off the report but keep their season totals.
void list_scorers(ScorerBlock& block, const char* const* names, const uint8_t* counts,
                  uint32_t credited) {
    int listed = 0;
    for (; credited != 0 && listed < kMostScorers; credited &= credited - 1) {
        const int i = std::countr_zero(credited);
        block.lines[listed++] = ScorerLine{names[i], counts[i]};
    }
    block.count = static_cast<uint8_t>(listed);
}

void credit_scorers(int club, uint8_t tries, uint8_t goals, uint8_t drops, SideReport& side) {
    ClubRecord& c = club_record(club);
    const int n = occupied_slots(c);
    uint16_t try_weights[kSquadSlots] = {};
    uint16_t kick_weights[kSquadSlots] = {};
    const char* names[kSquadSlots] = {};
    for (int s = 0; s < n; ++s) {
        PlayerRecord& p = c.players[s];
        const bool in_side = p.selected == 1;
        p.games = static_cast<uint8_t>(p.games + (in_side ? 1 : 0));
        // Playing lifts fitness by one up to 88, and sitting out lowers it by one down to 48.
        // Values already beyond those limits are left alone.
        if (in_side && p.fitness < 88) p.fitness = static_cast<uint8_t>(p.fitness + 1);
        if (!in_side && p.fitness > 48) p.fitness = static_cast<uint8_t>(p.fitness - 1);
        // Everyone outside the side keeps weight 0, which is meant to keep him out of the draws
        // below.
        if (in_side) {
            try_weights[s] = p.try_weight;
            kick_weights[s] = p.kick_weight;
        }
        names[s] = p.name;
    }
    uint8_t try_counts[kSquadSlots] = {};
    uint8_t goal_counts[kSquadSlots] = {};
    uint8_t drop_counts[kSquadSlots] = {};
    uint32_t credited[kScoreKinds] = {};
    for (int k = 0; k < tries; ++k) {
        const int s = weighted_walk(try_weights, n);
        // A negative slot means nobody could be drawn: the try stays in the match score but no
        // player is credited.
        if (s < 0) continue;
        c.players[s].season_tries = static_cast<uint8_t>(c.players[s].season_tries + 1);
        ++try_counts[s];
        credited[kTriesBlock] |= 1u << s;
    }
    for (int k = 0; k < goals; ++k) {
        const int s = weighted_walk(kick_weights, n);
        if (s < 0) continue;
        c.players[s].season_goals = static_cast<uint8_t>(c.players[s].season_goals + 1);
        ++goal_counts[s];
        credited[kGoalsBlock] |= 1u << s;
    }
    for (int k = 0; k < drops; ++k) {
        // Drop goals are drawn with the same kicking weights as goals.
        const int s = weighted_walk(kick_weights, n);
        if (s < 0) continue;
        c.players[s].season_drops = static_cast<uint8_t>(c.players[s].season_drops + 1);
        ++drop_counts[s];
        credited[kDropsBlock] |= 1u << s;
    }
    side.team = static_cast<uint8_t>(club);
    side.union_scoring = is_union_club(club);
    side.name = c.name;
    list_scorers(side.scorers[kTriesBlock], names, try_counts, credited[kTriesBlock]);
    list_scorers(side.scorers[kGoalsBlock], names, goal_counts, credited[kGoalsBlock]);
    list_scorers(side.scorers[kDropsBlock], names, drop_counts, credited[kDropsBlock]);
}

MatchReport play_club_match(int home, int away, int competition) {
    MatchReport report;
    report.competition = static_cast<uint8_t>(competition);
    report.international = false;
    report.injuries = 0;

    const int h = table_position(home, competition);
    const int a = table_position(away, competition);
    const uint16_t crowd = club_attendance(home, away, competition, h, a);

    const ClubRecord& home_club = club_record(home);
    const ClubRecord& away_club = club_record(away);
    const MatchScore score = decide_club_score(
        selected_strength(home_club), selected_strength(away_club), kicking_total(home_club),
        kicking_total(away_club), competition, is_union_club(home), is_union_club(away));
    report.score = score;

    if (is_division(competition)) book_league_match(home, away, score);
    // decide_tie looks for tie i at the results mark plus i, so each match books one result, in
    // list order.
    append_result(static_cast<uint8_t>(home), score.home.points, static_cast<uint8_t>(away),
                  score.away.points);

    report.ground = home_club.ground;
    report.attendance = shown_attendance(crowd, home);
    credit_scorers(home, score.home.tries, score.home.goals, score.home.drops, report.home);
    credit_scorers(away, score.away.tries, score.away.goals, score.away.drops, report.away);

    book_gate_money(home, away, competition, report.attendance);
    // The lower-numbered club is tested first, wherever it plays. The count moves on only after an
    // injury, so a second one fills the next entry and a failed test leaves no gap.
    if (match_injuries(home < away ? home : away, report.injured[report.injuries]))
        ++report.injuries;
    if (home != away && match_injuries(home < away ? away : home, report.injured[report.injuries]))
        ++report.injuries;
    book_best_and_worst(home, away, score.home.points, score.away.points);
    return report;
}

// Walks and decodes the list as play_fixture_list does but changes nothing, so it can be asked
// before the day is played. National lists always answer false.
bool fixture_list_has_managers(const uint8_t* list, int competition) {
    if (list == nullptr || !has_fixtures(competition) || is_national(competition)) return false;
    const int pairs = pairs_per_slot(competition);
    for (int k = 0; k < pairs && list[2 * k] != 255; ++k) {
        int home = 0, away = 0;
        if (!decode_club(competition, list[2 * k], home) ||
            !decode_club(competition, list[2 * k + 1], away))
            continue;
        for (const int g : active_managers())
            if (manager(g).club == home || manager(g).club == away) return true;
    }
    return false;
}

void play_fixture_list(const uint8_t* list, int competition, int choice) {
    if (list == nullptr || !has_fixtures(competition)) return;
    bool every = choice == kWatchEveryMatch;
    const int pairs = pairs_per_slot(competition);
    for (int k = 0; k < pairs && list[2 * k] != 255; ++k) {
        const uint8_t home_byte = list[2 * k];
        const uint8_t away_byte = list[2 * k + 1];
        int home = 0;
        int away = 0;
        if (is_national(competition)) {
            // A pair that cannot be decoded is passed over, with no result booked, and the walk
            // goes on to the next.
            if (!decode_nation(competition, home_byte, home) ||
                !decode_nation(competition, away_byte, away))
                continue;
            every = show_to_view(play_international_match(home, away, competition), every, every);
        } else {
            if (!decode_club(competition, home_byte, home) ||
                !decode_club(competition, away_byte, away))
                continue;
            const MatchReport report = play_club_match(home, away, competition);
            const bool involved = mark_managers(home, away, competition);
            // A manager's own match is watched even when `every` is false, and the answer given
            // there decides whether the rest of the list is shown.
            every = show_to_view(report, every || involved, every);
        }
    }
    // Knock-outs have no table. The sort must be done before follow_up runs, which reads the
    // champions and the World Cup quarter-finalists from the sorted order.
    if (is_division(competition) || competition == kUnionInternationals ||
        competition == kLeagueInternationals || competition >= kWorldCupGroup1)
        sort_table(competition);
}

}  // namespace tl
