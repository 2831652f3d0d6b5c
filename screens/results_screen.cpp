/*
 * Runs two screens as loops of paint, wait and act: a paged list of the stored results, and a grid
 * of the current manager's home and away scores against the other clubs of his division.
 * results_page works out which rows to show and where the next page starts; results_screen paints
 * them, then turns the page, opens the grid or leaves. Each turn rebuilds the whole picture in the
 * work buffer before showing it.
 */
#include "screens/results_screen.hpp"

#include <cstring>

#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "screens/fitting_text.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr int kRowsPerPage = 16;
constexpr uint8_t kNotPlayed = 255;

// The list is closed by a home byte of 99; a list that fills all 40 entries ends with the table.
bool is_end(int entry) {
    // The bound is tested first, so the table is not read past its last entry.
    return entry >= kResultEntries || game_state().results[entry].home == kEndOfResults;
}

int name_colour(int club) {
    return club == club_of_current() ? 3 : 1;
}

enum : int {
    kCodeLeagueResults = 97,
    kCodeMore = 98,
    kCodeLeave = 99,
};

const HotSpot kResultsBar[] = {{228, 182, 24, 16, kCodeLeagueResults},
                               {260, 182, 24, 16, kCodeMore},
                               {292, 182, 24, 16, kCodeLeave},
                               {-1, 0, 0, 0, 0}};
const HotSpot kLeaveBar[] = {{292, 182, 24, 16, kCodeLeave}, {-1, 0, 0, 0, 0}};

}  // namespace

// With 20 results, start 0 gives 16 rows, more set and next 16; start 16 gives 4 rows, no more and
// next 0. Exactly 16 results fill one page and offer no more.
ResultsPage results_page(int start) {
    ResultsPage page{start, 0, false, 0};
    // page already holds the rejected start, so both copies are reset.
    if (start < 0 || start >= kResultEntries) page.start = start = 0;
    int entry = start;
    while (page.rows < kRowsPerPage && !is_end(entry)) {
        ++page.rows;
        ++entry;
    }
    page.more = page.rows == kRowsPerPage && !is_end(entry);
    page.next = is_end(entry) ? 0 : entry;
    return page;
}

bool results_title_names_day() {
    const GameState& s = game_state();
    // Before the first fixtures of a season nothing has been played, Sunday of week 1 included; a
    // results day outside Monday..Sunday would name no day either.
    return s.week != 0 && s.results_day >= 1 && s.results_day <= 7;
}

int home_result_colour(int own_points, int opponent_points) {
    return own_points < opponent_points ? 2 : 5;
}

// The home side's points come first, so the manager's own are the second argument: 8 and 12 give
// 5, while a 10-10 draw gives 2.
int away_result_colour(int home_points, int own_points) {
    return home_points < own_points ? 5 : 2;
}

void results_screen() {
    int start = 0;
    for (;;) {
        const GameState& s = game_state();
        clear_buffer(work_buffer());
        load_picture("stbase");
        copy_buffer(picture_buffer(), work_buffer());
        fill_rect(0, 0, 319, 152, 6);
        draw_frame(0, 0, 320, 152, 3);
        draw_frame(0, 0, 320, 16, 3);
        if (results_title_names_day()) {
            print_shadowed_line_fitting(6, 4, 0, 3, "%s %s %s %d", text(Txt::ResultsFor),
                                        text(Txt::Monday + (s.results_day - 1)), text(Txt::Week),
                                        s.results_week + 1);
        } else {
            print_shadowed_line_fitting(6, 4, 0, 3, "%s", text(Txt::NoResultsYet));
        }
        const ResultsPage page = results_page(start);
        for (int i = 0; i < page.rows; ++i) {
            const ResultEntry& r = s.results[page.start + i];
            // Sixteen rows of 8 pixels end with the one at y 140, inside the 152-pixel panel.
            const int y = 20 + 8 * i;
            fill_rect(124, y, 64, 7, 1);
            print_line(0, y, name_colour(r.home), "%15s", club_name(r.home));
            print_line(16, y, 0, "%2d", r.home_points);
            print_line(18, y, 0, " v ");
            print_line(21, y, 0, "%2d", r.away_points);
            print_line(24, y, name_colour(r.away), "%s", club_name(r.away));
        }
        if (page.more) {
            print_small(small_column_fitting(35, text(Txt::More)), 160, 3, "%s", text(Txt::More));
        }
        static const uint8_t kIcons[] = {3, 6, 0, 2};
        draw_status_bar(kIcons);
        apply_palette();
        show_screen();
        reset_club_colours();
        // Return and Escape both answer with the leave code, like the leave icon.
        const int code = wait_hot_spot(kResultsBar, {WaitScreen::results, kCodeLeave, kCodeLeave});
        if (code == kCodeLeave) return;
        // This code is accepted on the last page too, where next is 0, so the list starts over.
        if (code == kCodeMore) start = page.next;
        if (code == kCodeLeagueResults) {
            league_results_screen();
            start = page.start;
        }
    }
}

void league_results_screen() {
    for (;;) {
        clear_buffer(work_buffer());
        load_picture("stbase");
        copy_buffer(picture_buffer(), work_buffer());
        const GameState& s = game_state();
        const ManagerRecord& m = current();
        const int division = m.division;
        // Outside the divisions n is 0, so no club is looked up and the panel holds just its
        // heading.
        const int n = is_division(division) ? division_size(division) : 0;
        // Room for the heading and a row for each club but the manager's own: 14 clubs give 121,
        // with the thirteenth row at y 111.
        const int h = (n + 1) * 8 + 1;
        fill_rect(36, 0, 240, h, 6);
        draw_frame(36, 0, 241, h, 3);
        draw_frame(36, 0, 241, 12, 3);
        print_shadowed_line(6, 3, 0, 3, "%s", text(Txt::LeagueResultsHeading));
        const ResultsGrid& grid = s.results_grids[s.current_manager];
        int y = 15;
        for (int i = 0; i < n; ++i) {
            const int club = division_club(division, i);
            // Skipping leaves y alone while i moves on, so the rows close up and i still matches
            // the grid, which is indexed by place in the division's list.
            if (club == m.club) continue;
            fill_rect(44, y, 48, 7, 1);
            fill_rect(220, y, 48, 7, 1);
            const char* name = club_name(club);
            int length = static_cast<int>(std::strlen(name));
            // Longer names count as 14 letters, which keeps their start at column 12; a 9-letter
            // name starts at 12 + 5 / 2 = 14.
            if (length > 14) length = 14;
            print_line(12 + (14 - length) / 2, y, 1, "%s", name);
            if (grid.home_own[i] != kNotPlayed) {
                const int colour = home_result_colour(grid.home_own[i], grid.home_opponent[i]);
                print_line(6, y, colour, "%2d-", grid.home_own[i]);
                print_line(9, y, colour, "%d", grid.home_opponent[i]);
            }
            // The season start marks only the first and third arrays as unplayed.
            if (grid.away_opponent[i] != kNotPlayed) {
                const int colour = away_result_colour(grid.away_opponent[i], grid.away_own[i]);
                // Away matches also show the home side first, so the manager's own points stand on
                // the right.
                print_line(28, y, colour, "%2d-", grid.away_opponent[i]);
                print_line(31, y, colour, "%d", grid.away_own[i]);
            }
            y += 8;
        }
        static const uint8_t kIcons[] = {1, 6};
        draw_status_bar(kIcons);
        apply_palette();
        show_screen();
        reset_club_colours();
        if (wait_hot_spot(kLeaveBar, {WaitScreen::league_results, kCodeLeave, kCodeLeave}) ==
            kCodeLeave)
            return;
    }
}

}  // namespace tl
