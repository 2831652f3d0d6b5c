/*
 * Shows one division's table at a time, with the figures of the picked club in a panel below it,
 * and lets the player step through divisions and codes. The division on show lives in the game
 * state and so outlives the visit; the picked row is local and starts at the top. Drawing and the
 * jump to a squad view find a club through the same position lookup, so the row picked and the
 * club opened agree.
 */
#include "screens/table_screen.hpp"

#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "screens/club_view.hpp"
#include "screens/history_screens.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// The start at 18 and the pitch of 6 must match the y that draw_table gives each row, or clicks
// land on the wrong club. The list has 21 rows whatever the division's size.
const RowList kTableRowList = {44, 18, 236, 6, 21};
constexpr int kCodeLeave = 99;
// The codes start at 95, clear of the row codes 1 to 21 that come back from the same wait.
const HotSpot kTableBar[] = {{164, 182, 24, 16, 95},         {196, 182, 24, 16, 96},
                             {228, 182, 24, 16, 97},         {260, 182, 24, 16, 98},
                             {292, 182, 24, 16, kCodeLeave}, {-1, 0, 0, 0, 0}};

void draw_table(int d, int selected) {
    const int n = division_size(d);
    clear_buffer(work_buffer());
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
    // The box grows with the division: for 21 rows it is 140 high and ends at y 145, just above
    // the panel at 149.
    fill_rect(24, 5, 276, 6 * n + 14, 6);
    draw_frame(24, 5, 276, 6 * n + 14, 1);

    // By division code from LeagueDiv1, so the union's divisions reach UnionDiv1 on.
    print_small(6, 9, 1, "%s", text(Txt::LeagueDiv1 + (d - 1)));
    print_small(18, 9, 1, "%s", text(Txt::ShortPlayed));
    print_small(20, 9, 1, "%s", text(Txt::ShortWon));
    print_small(22, 9, 1, "%s", text(Txt::ShortDrawn));
    print_small(24, 9, 1, "%s", text(Txt::ShortLost));
    print_small(26, 9, 1, "%s", text(Txt::ShortPointsFor));
    print_small(30, 9, 1, "%s", text(Txt::ShortPointsAgainst));
    print_small(34, 9, 1, "%s", text(Txt::ShortPoints));

    for (int r = 1; r <= n; ++r) {
        const int y = 18 + 6 * (r - 1);
        const int club = table_club_at(d, r);
        const TableRow& row = table_row(club);
        fill_rect(44, y, 252, 5, 4);
        print_small(3, y, 1, " %2d", r);
        print_small(6, y, r == selected ? 1 : 3, "%s", club_name(club));
        print_table_figures(y, row);
    }

    const int club = table_club_at(d, selected);
    const TableRow& row = table_row(club);
    fill_rect(0, 149, 320, 25, 6);
    draw_frame(0, 149, 320, 9, 1);
    draw_frame(0, 157, 320, 17, 1);
    print_small(1, 151, 1, "%s", club_name(club));
    print_small(12, 151, 1, "%s %d", text(Txt::Played), row.played);
    print_small(17, 151, 1, "%s %d", text(Txt::Won), row.won);
    print_small(22, 151, 1, "%s %d", text(Txt::Drawn), row.drawn);
    print_small(27, 151, 1, "%s %d", text(Txt::Lost), row.lost);
    print_small(32, 151, 1, "%s %d", text(Txt::TablePoints), row.table_points);
    print_small(1, 159, 0, "%s", text(Txt::ScoredFor));
    print_small(7, 159, 0, "%s %-3d%s %-3d%s %-3d%s %d", text(Txt::TableTries), row.tries_for,
                text(Txt::TableGoals), row.goals_for, text(Txt::TableDrops), row.drops_for,
                text(Txt::TablePointsScored), row.points_for);
    print_small(1, 167, 0, "%s", text(Txt::ScoredAgainst));
    print_small(7, 167, 0, "%s %-3d%s %-3d%s %-3d%s %d", text(Txt::TableTries), row.tries_against,
                text(Txt::TableGoals), row.goals_against, text(Txt::TableDrops), row.drops_against,
                text(Txt::TablePointsScored), row.points_against);

    static const uint8_t kLeagueIcons[] = {5, 6, 0, 3, 9, 27};
    static const uint8_t kUnionIcons[] = {5, 6, 0, 3, 10, 27};
    draw_status_bar(game_state().view_code == 2 ? kUnionIcons : kLeagueIcons);
    apply_palette();
    show_screen();
    reset_club_colours();
}

}  // namespace

// The standings order runs from the bottom of the table up, so position 1 reads the last place:
// with n = 14, position 1 reads index 13 and position 14 index 0. Positions outside 1..n are
// clamped. The stored value counts within the division, and division_club turns it into a club.
int table_club_at(int code, int position) {
    const int n = division_size(code);
    if (position < 1) position = 1;
    if (position > n) position = n;
    int index = game_state().standings_order[code][n - position];
    // A row the sort has never written (or a damaged one) must not reach past the division.
    if (index >= n) index = 0;
    return division_club(code, index);
}

int table_start_division() {
    const GameState& s = game_state();
    if (is_division(s.viewed_competition)) return s.viewed_competition;
    const int own = current().division;
    return is_division(own) ? own : kLeagueDivision1;
}

int next_division_of_code(int code) {
    switch (code) {
        case kLeagueDivision1:
            return kLeagueDivision2;
        case kLeagueDivision2:
            return kLeagueDivision1;
        case kUnionDivision1:
            return kUnionDivision2;
        case kUnionDivision2:
            return kUnionDivision3;
        // The last union division wraps to the first here, and so does a code that is no division.
        default:
            return kUnionDivision1;
    }
}

int other_code_first_division(int code) {
    // Relies on the league codes being the lowest: 2 gives 11, 13 gives 1.
    return code <= kLeagueDivision2 ? kUnionDivision1 : kLeagueDivision1;
}

void league_table_screen() {
    GameState& s = game_state();
    s.viewed_competition = static_cast<uint8_t>(table_start_division());
    // view_code must follow the division, as draw_table picks the icons by it.
    s.view_code = s.viewed_competition <= kLeagueDivision2 ? 1 : 2;
    int selected = 1;
    bool redraw = true;
    for (;;) {
        const int d = s.viewed_competition;
        const int n = division_size(d);
        if (redraw) {
            wait_release();
            draw_table(d, selected);
        }
        redraw = true;
        const int code = wait_row_or_hot_spot(kTableRowList, kTableBar,
                                              {WaitScreen::league_table, kCodeLeave, kCodeLeave});
        if (code >= 1 && code <= kTableRowList.count) {
            if (code <= n) {
                selected = code;
            } else {
                // A click below the last row of a short division, such as row 15 of 14, keeps the
                // picked club and spares the redraw.
                redraw = false;
            }
            continue;
        }
        switch (code) {
            case 95:
                if (s.week > 36) {
                    world_cup_groups_screen();
                } else {
                    international_tables_screen();
                }
                break;
            case 96:
                s.viewed_competition = static_cast<uint8_t>(other_code_first_division(d));
                // Flipped together with the division; code 98 leaves it alone because the next
                // division is in the same code.
                s.view_code = s.view_code == 1 ? 2 : 1;
                break;
            case 97:
                club_squad_view(table_club_at(d, selected));
                break;
            case 98:
                s.viewed_competition = static_cast<uint8_t>(next_division_of_code(d));
                break;
            case kCodeLeave:
                return;
            default:
                break;
        }
        // Reached after each bar button but leave: a position means nothing in another division,
        // so the pick returns to the top. Row clicks skip this through continue.
        selected = 1;
    }
}

}  // namespace tl
