/*
 * Finds the next calendar round of a competition and paints two panels from it: the round's
 * matches, and a preview of the current manager's match with form, ratings and selected players.
 * Both painters take the competition from the shared game state, call find_next_round, and treat a
 * null entry as a finished competition whose winners are shown instead. read_round turns the
 * stored round into pairs of club numbers. The preview may first change the shared cup choice, so
 * that step must come before the competition is worked out.
 */
#include "screens/overview_views.hpp"

#include <cstring>

#include "model/calendar.hpp"
#include "model/schedules.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/print.hpp"
#include "screens/fitting_text.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr uint8_t kEndOfCalendar = 255;
constexpr uint8_t kNoRound = 255;

bool entry_is_today_or_later(const CalendarEntry& e) {
    const GameState& s = game_state();
    // The state counts weeks one lower than the calendar: with state week 4 and day 3, entries of
    // week 5 pass from day 3 on.
    const int this_week = s.week + 1;
    return (e.week == this_week && e.day >= s.day) || e.week > this_week;
}

// Round r of the competition's storage, as pairs of club numbers, into `out`.
void read_round(int competition, int round, NextRound& out) {
    out.pair_count = 0;
    if (is_division(competition)) {
        const uint8_t* list = scheduled_round(competition, round);
        const int n = division_size(competition);
        // Stops at the end mark or at 16 pairs, all that NextRound has room for. The null test
        // must stay ahead of list[i].
        for (int i = 0; list != nullptr && list[i] != kEndOfList && out.pair_count < 16; i += 2) {
            const int home = list[i], away = list[i + 1];
            // The schedules hold 1-based list positions; anything else would leave the division.
            if (home < 1 || home > n || away < 1 || away > n) break;
            out.pairs[out.pair_count][0] = division_club(competition, home - 1);
            out.pairs[out.pair_count][1] = division_club(competition, away - 1);
            ++out.pair_count;
        }
        return;
    }
    const uint8_t* slot = cup_round(competition, round);
    if (slot == nullptr) return;
    const int size = cup_round_size(competition);
    // Cup slots hold club numbers directly, so nothing is translated here.
    for (int i = 0;
         i + 1 < size && slot[i] != kEndOfList && slot[i + 1] != kEndOfList && out.pair_count < 16;
         i += 2) {
        out.pairs[out.pair_count][0] = slot[i];
        out.pairs[out.pair_count][1] = slot[i + 1];
        ++out.pair_count;
    }
    // A round whose slot is still all zeros has not been drawn: no pairs to show yet.
    bool drawn = false;
    // The whole slot is scanned because an all-zero one has just been read as pairs of club 0; a
    // single nonzero byte keeps the pairs.
    for (int i = 0; i < size; ++i) drawn |= slot[i] != 0;
    if (!drawn) out.pair_count = 0;
}

// The round counter of cup choice 0..3 and the stage name it gives.
const char* stage_name(int cup_choice) {
    const int counter = round_counter(kChallengeCup + cup_choice);
    const Txt base = cup_choice <= 1 ? Txt::CupPreliminaryRound : Txt::CountyCupFirstRound;
    // The stage names follow one another in the text table, so the cap keeps the counter within
    // its cup's group: choice 2 at counter 5 gives CountyCupFirstRound + 4.
    const int last = cup_choice <= 1 ? 6 : 4;
    return text(base + (counter < last ? counter : last));
}

// The form strings are seven bytes with their end; a damaged one still prints as six letters.
struct Form {
    char text[7];
};
Form home_form(int club) {
    // Zeroing leaves a terminator after the six copied bytes, and an empty string for a club at or
    // beyond kClubsInPlay.
    Form f{};
    if (club < kClubsInPlay) std::memcpy(f.text, table_row(club).home_results, 6);
    return f;
}
Form away_form(int club) {
    Form f{};
    if (club < kClubsInPlay) std::memcpy(f.text, table_row(club).away_results, 6);
    return f;
}

void draw_common_frame() {
    fill_rect(0, 0, 320, 24, 4);
    draw_frame(0, 0, 320, 24, 1);
}

void draw_winners(int competition) {
    const uint8_t* w = winners_of(competition);
    print_shadowed_line(4, 40, 4, 1, "%s - %s", text(Txt::Winners), club_name(w[0]));
    print_shadowed_line(4, 52, 4, 1, "%s - %s", text(Txt::RunnersUp), club_name(w[1]));
}

void draw_day_line(const CalendarEntry& e) {
    // Day names follow Txt::Monday in order, so a day outside 1..7 shows as Monday instead of
    // picking an unrelated text.
    const int day = e.day >= 1 && e.day <= 7 ? e.day : 1;
    print_line(1, 12, 1, "%s %s %d", text(Txt::Monday + (day - 1)), text(Txt::WeekNumber), e.week);
}

int shadow_for(int club) {
    return club == club_of_current() ? 2 : 4;
}

struct Averages {
    int overall, scoring, kicking;
};
// Divides by the given team size, not by the number of players found selected, so a short side
// averages lower. Division truncates: 900 over 13 gives 69. A club without a record returns zeros;
// otherwise team must not be 0.
Averages averages_of(int club, int team) {
    Averages a{0, 0, 0};
    if (club >= kClubRecords) return a;
    const ClubRecord& c = club_record(club);
    int overall = 0, scoring = 0, kicking = 0;
    for (int i = 0; i < occupied_slots(c); ++i) {
        const PlayerRecord& p = c.players[i];
        if (p.selected != 1) continue;
        overall += p.overall;
        scoring += p.scoring;
        kicking += p.kicking;
    }
    return {overall / team, scoring / team, kicking / team};
}

void print_standing(int column, int club) {
    const Standing s = league_standing(club);
    if (s.division == 0) {
        print_small(column, 75, 3, "%s", text(Txt::NonLeagueClub));
    } else {
        print_small(column, 75, 3, "DIV=%d POS=%d", s.division, s.position);
    }
}

// Prints downwards from y 82. A step of 7 leaves room for 13 names and a step of 6 for 15, the
// last at y 166 in both cases.
void print_selected_names(int column, int club, int step) {
    if (club >= kClubRecords) return;
    const ClubRecord& c = club_record(club);
    int y = 82;
    for (int i = 0; i < occupied_slots(c); ++i) {
        if (c.players[i].selected != 1) continue;
        // Never below the panel, whatever the number selected.
        if (y + 5 > 173) break;
        print_small(column, y, 1, "%s", c.players[i].name);
        y += step;
    }
}

}  // namespace

// Takes the first entry from today on that names the competition, so the calendar must run in date
// order. The entry is set even when read_round finds no pairs, so callers must allow for a
// pair_count of 0.
NextRound find_next_round(int competition) {
    NextRound r{};
    r.entry = nullptr;
    for (const CalendarEntry* e = season_calendar; e->week != kEndOfCalendar; ++e) {
        if (!entry_is_today_or_later(*e)) continue;
        int round = kNoRound;
        for (const auto& pair : e->pairs) {
            if (pair[0] == 0) break;
            if (pair[0] == competition) {
                round = pair[1];
                break;
            }
        }
        if (round == kNoRound) continue;
        r.entry = e;
        r.round = round;
        read_round(competition, round, r);
        return r;
    }
    return r;
}

int viewed_fixtures_competition() {
    const GameState& s = game_state();
    // Choices 0..3 become competitions 3..6, and the mask holds other values in that range: 5
    // becomes 1 and so competition 4.
    return s.cups_mode == 1 ? 3 + (s.cup_choice & 3) : s.viewed_competition;
}

// Writes to the shared state, so the correction outlasts the preview. A county 6 club moves from
// choice 2 to 3 and stays there, since the second test needs county 5; a county 5 club moves from
// 3 to 0.
void correct_cup_choice_for_county() {
    GameState& s = game_state();
    const ClubRecord& club = club_record(club_of_current());
    if (s.cup_choice == 2 && club.county == 6) s.cup_choice = 3;
    if (s.cup_choice == 3 && club.county == 5) s.cup_choice = 0;
}

const char* rating_word(int average_overall) {
    // Groups are 20 points wide: 40 to 59 is group 2, and 80 or more is group 4.
    int group = average_overall / 20;
    // Below 20 the group would step off the rating words; it is still a poor side.
    if (group < 1) group = 1;
    if (group > 4) group = 4;
    // The words are stored from best to poorest, so a better group steps back: an average of 65 is
    // group 3 and gives LevelPoor - 2.
    return text(Txt::LevelPoor - (group - 1));
}

// standings_order holds indexes into the division's club list, from the bottom place up, so place
// i becomes position n - i: among 14 clubs, i = 13 is position 1. The search runs on after a hit,
// so a club in two lists gets the later one.
Standing league_standing(int club) {
    // The code indexes the division data and the number is what is shown: code 12 appears as
    // division 2.
    static const struct {
        int code;
        int number;
    } kSearch[] = {{1, 1}, {2, 2}, {11, 1}, {12, 2}, {13, 3}};
    Standing found{0, 0};
    for (const auto& d : kSearch) {
        const int n = division_size(d.code);
        for (int k = 0; k < n; ++k) {
            if (division_club(d.code, k) != club) continue;
            for (int i = 0; i < n; ++i)
                if (game_state().standings_order[d.code][i] == k) found = {d.number, n - i};
        }
    }
    return found;
}

void draw_next_fixtures() {
    const GameState& s = game_state();
    const int c = viewed_fixtures_competition();
    const NextRound next = find_next_round(c);
    draw_common_frame();
    // Rows are 9 pixels apart from y 29: eight pairs give a height of 81, with the last row at 92
    // and the frame ending at 103.
    const int height = next.entry != nullptr ? 9 * next.pair_count + 9 : 99;
    fill_rect(0, 24, 320, height - 1, 6);
    draw_frame(0, 23, 320, height, 1);
    if (next.entry == nullptr) {
        if (s.cups_mode == 1) {
            print_line_fitting(1, 9, 1, "%s %s", text(Txt::ChallengeCup + s.cup_choice),
                               text(Txt::Complete));
        } else {
            print_line_fitting(1, 9, 1, "%s %s", text(Txt::CompLeagueDivision1 + (c - 1)),
                               text(Txt::Complete));
        }
        draw_winners(c);
        return;
    }
    if (s.cups_mode == 1) {
        print_line_fitting(1, 4, 1, "%s %s", text(Txt::ChallengeCup + s.cup_choice),
                           stage_name(s.cup_choice));
    } else {
        print_line_fitting(1, 4, 1, "%s %s", text(Txt::CompLeagueDivision1 + (c - 1)),
                           text(Txt::NextFixtures));
    }
    draw_day_line(*next.entry);
    for (int k = 0; k < next.pair_count; ++k) {
        const int y = 29 + 9 * k;
        const int home = next.pairs[k][0], away = next.pairs[k][1];
        // The text belongs to a temporary Form that lives only until this statement ends, so the
        // pointer must not be kept.
        print_small(0, y + 2, 1, " %s", home_form(home).text);
        print_shadowed_line(5, y, shadow_for(home), 1, "%14s", club_name(home));
        print_small(19, y + 1, 3, " V");
        print_small(35, y + 2, 1, "%s", away_form(away).text);
        print_shadowed_line(21, y, shadow_for(away), 1, "%-14s", club_name(away));
    }
}

// A finished competition stops at its winners, and a round without the manager's club stops after
// the day line or, in cups mode, the recorded defeat and prize. Only a found match reaches the
// comparison of the two sides.
void draw_fixture_preview() {
    GameState& s = game_state();
    const ManagerRecord& m = current();
    int c;
    NextRound next;
    if (s.cups_mode == 1) {
        correct_cup_choice_for_county();
        c = 3 + s.cup_choice;
        next = find_next_round(c);
    } else {
        // Whether the season is over, and who won it, is the viewed division's: division 1 can
        // finish while division 2 still plays. While it plays, the preview is of the manager's
        // own next league match, and of the viewed division's next day once his own is over.
        c = s.viewed_competition;
        next = find_next_round(c);
        if (next.entry != nullptr) {
            const NextRound own = find_next_round(m.division);
            if (own.entry != nullptr) next = own;
        }
    }
    int match = -1;
    for (int k = 0; k < next.pair_count && match < 0; ++k)
        if (next.pairs[k][0] == m.club || next.pairs[k][1] == m.club) match = k;

    draw_common_frame();
    fill_rect(0, 24, 320, 150, 6);
    draw_frame(0, 23, 320, 152, 1);
    if (next.entry == nullptr) {
        if (s.cups_mode == 1) {
            print_line(1, 9, 1, "%s %s", text(Txt::ChallengeCup + s.cup_choice),
                       text(Txt::Complete));
        } else {
            print_line(1, 9, 1, "%s %d %s", text(Txt::Division), s.viewed_competition,
                       text(Txt::Complete));
        }
        draw_winners(c);
        return;
    }
    if (s.cups_mode == 1) {
        print_line_fitting(1, 4, 1, "%s %s", text(Txt::ChallengeCup + s.cup_choice),
                           stage_name(s.cup_choice));
    } else {
        print_line_fitting(1, 4, 1, "%s", text(Txt::NextLeagueFixture));
    }
    draw_day_line(*next.entry);

    if (match < 0) {
        if (s.cups_mode != 1) return;
        if (s.cup_choice <= 1) {
            const int reached = s.cup_choice == 0 ? m.cup_round_3 : m.cup_round_4;
            const int prize = s.cup_choice == 0 ? m.prize_3 : m.prize_4;
            if (reached != kNoRound) {
                print_line(3, 50, 1, "%s %s", text(Txt::Beaten),
                           text(Txt::CupPreliminaryRound + (reached < 6 ? reached : 6)));
                print_line(3, 60, 1, "%s = %d", text(Txt::PrizeMoney), prize);
            }
        } else if (m.cup_round_county != kNoRound) {
            const int reached = m.cup_round_county;
            print_line(3, 50, 1, "%s %s", text(Txt::Beaten),
                       text(Txt::CountyCupFirstRound + (reached < 4 ? reached : 4)));
            print_line(3, 60, 1, "%s = %d", text(Txt::PrizeMoney), m.prize_county);
        }
        return;
    }

    const int home = next.pairs[match][0], away = next.pairs[match][1];
    // The home club's team size divides both sides' sums; a home club without a record falls back
    // to kLeagueTeamSize.
    const int team = home < kClubRecords ? team_size(home) : kLeagueTeamSize;
    const Averages h = averages_of(home, team);
    const Averages a = averages_of(away, team);
    const int lengths =
        static_cast<int>(std::strlen(club_name(home)) + std::strlen(club_name(away)));
    // Centres the line around column 20: names of 5 and 7 letters start at 20 - (12 + 2) / 2 = 13.
    print_shadowed_line(20 - (lengths + 2) / 2, 28, 4, 1, "%s V %s", club_name(home),
                        club_name(away));
    fill_rect(28, 39, 84, 33, 2);
    fill_rect(206, 39, 84, 33, 2);
    draw_line(28, 39, 28, 72, 0);
    draw_line(28, 72, 112, 72, 0);
    draw_line(206, 39, 206, 72, 0);
    draw_line(206, 72, 290, 72, 0);
    print_small(4, 41, 1, "%13s %s %s", home_form(home).text, text(Txt::LastSixResults),
                away_form(away).text);
    print_small(4, 47, 1, "%13s %s %s", rating_word(h.overall), text(Txt::Rating),
                rating_word(a.overall));
    print_small(4, 53, 1, "%13d %s %d", h.overall, text(Txt::AverageOverall), a.overall);
    print_small(4, 59, 1, "%13d %s %d", h.scoring, text(Txt::AverageScoring), a.scoring);
    print_small(4, 65, 1, "%13d %s %d", h.kicking, text(Txt::AverageKicking), a.kicking);
    print_standing(10, home);
    print_standing(24, away);
    const int step = m.division < 11 ? 7 : 6;
    print_selected_names(10, home, step);
    print_selected_names(24, away, step);
}

}  // namespace tl
