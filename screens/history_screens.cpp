/*
 * Draws four information screens from the records and league tables. Each one loops: start_screen
 * lays the background into the work buffer, the screen's own figures go on top, finish_screen
 * shows the result, and the code from the waiting call either leaves or leads to another pass. The
 * graph's geometry and the lookups from table position to team are separate functions, so drawing
 * and clicks use the same answer. The league summary works on the game's current manager and puts
 * the first one back on leaving.
 */
#include "screens/history_screens.hpp"

#include <cstring>

#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/manager_review.hpp"
#include "screens/fitting_text.hpp"
#include "screens/screen_parts.hpp"
#include "screens/squad_screen.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

enum : int {
    kCodeNextManager = 98,
    kCodeLeave = 99,
};

const HotSpot kLeaveBar[] = {{292, 182, 24, 16, kCodeLeave}, {-1, 0, 0, 0, 0}};
const HotSpot kSummaryBar[] = {
    {260, 182, 24, 16, kCodeNextManager}, {292, 182, 24, 16, kCodeLeave}, {-1, 0, 0, 0, 0}};
// The league table's rows are the row list; the union table's rows {44, 98, 236, 6, 5} go into the
// bar's list as the same rectangles with codes 11..15, so one poll offers both tables.
const RowList kLeagueSideRows = {44, 18, 236, 6, 5};
// Added to a union row's number so that its codes stay clear of the league rows' 1 to 5: row 3
// reports 13.
constexpr int kUnionRowCode = 10;
const HotSpot kInternationalBar[] = {{44, 97, 236, 6, 11},  {44, 103, 236, 6, 12},
                                     {44, 109, 236, 6, 13}, {44, 115, 236, 6, 14},
                                     {44, 121, 236, 6, 15}, {292, 182, 24, 16, kCodeLeave},
                                     {-1, 0, 0, 0, 0}};

void start_screen() {
    clear_buffer(work_buffer());
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
}

// Comes last in a pass: it shows the work buffer, so anything drawn after it would not be seen
// until a later show. The list of icons starts with their count.
void finish_screen(const uint8_t* icons) {
    draw_status_bar(icons);
    apply_palette();
    show_screen();
    reset_club_colours();
}

// A name field of the records may fill its bytes without an end; print only what it holds.
struct Name {
    char text[19];
};
// The result starts out all zero and takes at most 18 bytes, so the text always ends, even when
// the field is full. size must not exceed the field's own bytes. Callers use the text of a
// temporary, which lives only to the end of the print statement, so its pointer must not be kept.
Name bounded(const char* field, size_t size) {
    Name n{};
    const size_t length = size < sizeof n.text - 1 ? size : sizeof n.text - 1;
    std::memcpy(n.text, field, length);
    return n;
}

// The short division names stand by code from LeagueDiv1: the union's (codes 11 to 13) at
// UnionDiv1 on.
const char* division_name(int code) {
    return is_division(code) ? text(Txt::LeagueDiv1 + (code - 1)) : "";
}

void print_table_heads(int y) {
    for (int h = 0; h < 5; ++h) print_small(18 + 2 * h, y, 1, "%s", text(Txt::ShortPlayed + h));
    print_small(30, y, 1, "%s", text(Txt::ShortPointsAgainst));
    print_small(34, y, 1, "%s", text(Txt::ShortPoints));
}

void print_position_line(int y, Txt label, int position, int division) {
    print_shadowed_line(1, y, 0, 3, "%s:", text(label));
    if (position != 0)
        print_shadowed_line(22, y, 0, 3, "%d  %s", position, division_name(division));
}

void draw_summary(int m) {
    const ManagerRecord& r = manager(m);
    const SummaryScale scale = summary_scale(r.division);
    const int k = scale.k;
    start_screen();
    print_line_fitting(1, 1, 1, "%s - %s", text(Txt::LeagueSummary), club_name(r.club));
    print_line(1, 10, 1, "%s", text(Txt::PositionsAtEndOfWeek));
    draw_line(22, 161 - k, 22, 161, 1);
    draw_line(23, 161, 304, 161, 1);
    print_small(1, 148 - k, 3, "%s", text(Txt::Position));
    for (int p = 1; p <= scale.positions; p += 2) print_small(1, 154 - k + 6 * p, 1, "%2d", p);
    for (int w = 3; w <= 35; w += 2) print_small(w, 163, 1, "%d", w);
    print_small(20, 170, 3, "%s", text(Txt::WeekNumber));
    for (int w = 3; w < 40; ++w) {
        const int top = summary_bar_top(m, w);
        // Bars run down to y 160, one above the axis, so a better position gives a taller bar. The
        // colours cycle through 2 to 5, which keeps neighbouring weeks apart.
        if (top >= 0) fill_rect(8 * w, top, 6, 160 - top + 1, 2 + w % 4);
    }
    static const uint8_t kIcons[] = {2, 6, 0};
    finish_screen(kIcons);
}

}  // namespace

// In each case base is 157 - k, which puts a bar's top 3 pixels below the top of its position's
// label: in division 1, position 1 is labelled at y 154 - 84 + 6 = 76 and its bar starts at 73 + 6
// = 79. Change k and base together.
SummaryScale summary_scale(int division) {
    switch (division) {
        case kLeagueDivision1:
            return {84, 13, 73};
        case kLeagueDivision2:
            return {126, 21, 31};
        default:
            return {78, 13, 79};
    }
}

int summary_bar_top(int manager_index, int week) {
    const GameState& s = game_state();
    // This has to come before the read below, since it bounds the index whatever the current week
    // is. The week itself is the index, without subtracting 1 as the cash chart does.
    if (week < 3 || week > s.week || week >= 40) return -1;
    const int division = manager(manager_index).division;
    const int p = s.position_history[manager_index][week];
    // A week without a recorded position, or one beyond the division, draws no bar rather than
    // one that leaves the graph.
    if (p < 1 || p > (is_division(division) ? division_size(division) : 13)) return -1;
    // Division 1, position 4 gives 73 + 24 = 97, which draw_summary turns into a bar 64 pixels
    // high.
    return summary_scale(division).base + 6 * p;
}

int international_side_at(int code, int position) {
    const GameState& s = game_state();
    const uint8_t* sides =
        code == kLeagueInternationals ? s.league_international_sides : s.union_international_sides;
    // The order is stored bottom first: position 1 reads index 4, position 5 index 0, so position
    // must be 1 to 5. What it holds is a place in the list of sides, not a side; a place past the
    // end falls back to 0.
    int index = s.standings_order[code][5 - position];
    if (index >= 5) index = 0;
    return sides[index] < kNationalSides ? sides[index] : 0;
}

int world_cup_team_at(int group, int position) {
    const GameState& s = game_state();
    int index = s.standings_order[kWorldCupGroup1 + group][4 - position];
    if (index >= 4) index = 0;
    // Returned as stored, without a range check, so a caller has to compare it with the 16 nations
    // itself.
    return s.world_cup_groups[group][index];
}

void club_history_screen() {
    for (;;) {
        const ManagerRecord& m = current();
        const int club = m.club < kClubRecords ? m.club : 0;
        const ClubRecord& k = club_record(club);
        start_screen();
        fill_rect(0, 0, 319, 128, 6);
        draw_frame(0, 0, 320, 128, 3);
        draw_frame(0, 0, 320, 14, 3);
        print_line(10, 4, 1, "%s", text(Txt::ClubHistory));
        print_shadowed_line(1, 17, 0, 3, "%s: %s", text(Txt::ClubName),
                            bounded(k.name, sizeof k.name).text);
        print_shadowed_line(1, 27, 0, 3, "%s: %s", text(Txt::GroundName),
                            bounded(k.ground, sizeof k.ground).text);
        print_shadowed_line(1, 37, 0, 3, "%s:", text(Txt::BestWin));
        // All three zero means that no win is recorded. A win over club 0 still shows, because its
        // score is not zero.
        if (m.best_win[0] != 0 || m.best_win[1] != 0 || m.best_win[2] != 0)
            print_shadowed_line(16, 37, 0, 3, "%2d - %-2d %s", m.best_win[0], m.best_win[1],
                                club_name(m.best_win[2]));
        print_shadowed_line(1, 47, 0, 3, "%s:", text(Txt::WorstDefeat));
        // The scores print in the opposite order to the best win: 40, 6 in the record appears as 6
        // - 40.
        if (m.worst_defeat[0] != 0 || m.worst_defeat[1] != 0 || m.worst_defeat[2] != 0)
            print_shadowed_line(16, 47, 0, 3, "%2d - %-2d %s", m.worst_defeat[1], m.worst_defeat[0],
                                club_name(m.worst_defeat[2]));
        print_shadowed_line(1, 57, 0, 3, "%s: %d", text(Txt::CurrentRating), m.current_rating);
        print_shadowed_line(1, 67, 0, 3, "%s: %d", text(Txt::AverageRating), m.average_rating);
        print_shadowed_line(1, 77, 0, 3, "%s: %ld", text(Txt::RecordAttendance),
                            static_cast<long>(m.record_attendance));
        // Label, fee and player's name together can outgrow the screen. From column 1 there is no
        // room to move left, so a line of more than 39 characters goes into the small font.
        print_shadowed_line_fitting(1, 87, 0, 3, "%s: %ld %s", text(Txt::RecordFeePaid),
                                    static_cast<long>(m.record_fee_paid),
                                    bounded(m.record_fee_paid_player, 14).text);
        print_shadowed_line_fitting(1, 97, 0, 3, "%s: %ld %s", text(Txt::RecordFeeReceived),
                                    static_cast<long>(m.record_fee_received),
                                    bounded(m.record_fee_received_player, 14).text);
        print_position_line(107, Txt::HighestPosition, m.highest_position, m.highest_division);
        print_position_line(117, Txt::LowestPosition, m.lowest_position, m.lowest_division);
        static const uint8_t kIcons[] = {1, 6};
        finish_screen(kIcons);
        if (wait_hot_spot(kLeaveBar, {WaitScreen::club_history, kCodeLeave, kCodeLeave}) ==
            kCodeLeave)
            return;
    }
}

void league_summary_screen() {
    GameState& s = game_state();
    const uint8_t opener = s.current_manager;
    for (;;) {
        draw_summary(s.current_manager);
        const int code =
            wait_hot_spot(kSummaryBar, {WaitScreen::league_summary, kCodeLeave, kCodeLeave});
        // Leaves by break, not return, so that the manager kept in opener is put back below.
        if (code == kCodeLeave) break;
        if (code == kCodeNextManager) next_manager();
    }
    s.current_manager = opener;
}

void world_cup_groups_screen() {
    for (;;) {
        start_screen();
        print_line(1, 0, 1, "%s 1", text(Txt::WorldCupGroup));
        for (int g = 0; g < 4; ++g) {
            const int first = 10 + 40 * g;
            if (g > 0) print_line(1, first - 10, 1, "%s %d", text(Txt::WorldCupGroup), g + 1);
            fill_rect(40, first - 2, 260, 27, 6);
            for (int r = 1; r <= 4; ++r) {
                const int y = first + 6 * (r - 1);
                const int t = world_cup_team_at(g, r);
                fill_rect(44, y, 252, 5, 4);
                print_small(6, y, 3, "%s", t < 16 ? text(Txt::NationEngland + t) : "");
                // Teams 0 to 15 use table rows 84 to 99; a higher number prints a blank name and
                // reads row 84.
                print_table_figures(y, table_row(84 + (t < 16 ? t : 0)));
            }
        }
        static const uint8_t kIcons[] = {1, 6};
        finish_screen(kIcons);
        if (wait_hot_spot(kLeaveBar, {WaitScreen::world_cup_groups, kCodeLeave, kCodeLeave}) ==
            kCodeLeave)
            return;
    }
}

void international_tables_screen() {
    for (;;) {
        start_screen();
        for (int table = 0; table < 2; ++table) {
            const int y = table == 0 ? 9 : 89;
            const int code = table == 0 ? kLeagueInternationals : kUnionInternationals;
            fill_rect(24, y - 4, 276, 44, 6);
            draw_frame(24, y - 4, 276, 44, 1);
            print_small(6, y, 1, "%s", text(table == 0 ? Txt::RugbyLeague : Txt::RugbyUnion));
            print_table_heads(y);
            for (int r = 1; r <= 5; ++r) {
                const int row = y + 9 + 6 * (r - 1);
                const int side = international_side_at(code, r);
                print_small(4, row, 1, "%d", r);
                fill_rect(44, row, 252, 5, 4);
                // Union sides are numbered five above their nation: side 7 prints nation 2, just
                // as side 2 does in the league table.
                print_small(6, row, 3, "%s",
                            table == 0 ? text(Txt::NationEngland + side % 5)
                                       : text(Txt::NationEngland + (side - 5)));
                print_table_figures(row, table_row(79 + side));
            }
        }
        static const uint8_t kIcons[] = {1, 6};
        finish_screen(kIcons);
        const int code =
            wait_row_or_hot_spot(kLeagueSideRows, kInternationalBar,
                                 {WaitScreen::international_tables, kCodeLeave, kCodeLeave});
        if (code == kCodeLeave) return;
        // The code is the table position, looked up by the same function that filled the row, so
        // the squad opened is the side printed there. For the union, 13 becomes position 3 first.
        // Code 99 has already returned.
        if (code >= 1 && code <= 5)
            national_squad_view(international_side_at(kLeagueInternationals, code));
        if (code > kUnionRowCode && code <= kUnionRowCode + 5)
            national_squad_view(international_side_at(kUnionInternationals, code - kUnionRowCode));
    }
}

}  // namespace tl
