/*
 * Shows a manager's club squad, national squad and staff, and lets the player change the selection
 * or hire. The editing screens are loops that redraw everything on each pass: a click is
 * remembered, applied at the top of the next pass, and the selected players are counted again
 * while the rows are drawn. That count decides whether the player may leave, through the may_leave
 * functions. Selections and staff are written straight to the game's records, so there is nothing
 * to confirm or undo. The national squad view has no editing, but may have the side picked anew
 * before it draws.
 */
#include "screens/squad_screen.hpp"

#include <cstdio>

#include "model/database.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "screens/fitting_text.hpp"
#include "screens/history_screens.hpp"
#include "screens/new_game.hpp"
#include "screens/screen_parts.hpp"
#include "screens/training_screen.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr int kListColour = 1;
constexpr int kEntries = 20;  // every national squad has 20 places

// Rows answer with codes 1 to 20, so the bar's codes must stay above that range for a row and a
// button to be told apart.
enum : int {
    kCodeInternational = 95,
    kCodeHistory = 96,
    kCodeStaff = 97,
    kCodeTraining = 98,
    kCodeLeave = 99,
};

// Must match the drawing: row j is printed at y = 19 + 8 * j, and there are 20 rows at most.
const RowList kRows = {4, 19, 232, 8, 20};
const HotSpot kBar[] = {
    {164, 182, 24, 16, kCodeInternational}, {196, 182, 24, 16, kCodeHistory},
    {228, 182, 24, 16, kCodeStaff},         {260, 182, 24, 16, kCodeTraining},
    {292, 182, 24, 16, kCodeLeave},         {-1, 0, 0, 0, 0},
};
const HotSpot kViewBar[] = {{296, 180, 32, 20, kCodeLeave}, {-1, 0, 0, 0, 0}};
const uint8_t kLeaveOnly[] = {1, 6};

bool is_valid_entry(const NationalEntry& e) {
    return e.club < kClubRecords && e.slot < kSquadSlots;
}

// A national entry that names no record (damaged save data) counts as an absent player, so it
// can be neither shown as fit nor selected.
bool entry_absent(const NationalEntry& e) {
    // The validity test has to come first: it keeps player_record from being called with a club or
    // slot outside the tables.
    return !is_valid_entry(e) || player_record(e.club, e.slot).absence != 0;
}

void underlay(int y) {
    // Seven pixels high in rows of eight, which leaves a line between neighbouring selected
    // players. It must be drawn before the row's text, or it would cover it.
    fill_rect(4, y - 1, 311, 7, 4);
}

// The days out, beside the icon of an ordinary or a long injury. The icon is 10 pixels wide, so
// the days start two columns after it; "DAYS" follows them when it ends before the next column
// of the row, `next_column`, and is left out where it would not.
void print_absence(const PlayerRecord& p, int column, int next_column, int y) {
    const bool long_injury = is_long_injury(p.absence);
    draw_icon(long_injury ? 28 : 19, column, y - 1);
    const int days = injury_days(p.absence);
    char words[32];
    std::snprintf(words, sizeof words, "%d %s", days, text(Txt::Days));
    if (!small_ends_before(column + 2, words, next_column))
        std::snprintf(words, sizeof words, "%d", days);
    print_small(column + 2, y, kListColour, "%s", words);
}

bool shows_absence(const PlayerRecord& p) {
    // An absence equal to the bare kLongInjury value is shown with ratings instead of days out,
    // yet the player still cannot be selected, since selection asks for an absence of 0.
    return p.absence != 0 && p.absence != kLongInjury;
}

void print_ratings(const PlayerRecord& p, int column, int y) {
    print_small(column, y, kListColour, "%d", p.overall);
    print_small(column + 2, y, kListColour, "%d", p.scoring);
    print_small(column + 4, y, kListColour, "%d", p.kicking);
    print_small(column + 6, y, kListColour, "%d", p.fitness);
}

// Tries, goals, drops, games at columns 29..35 and the points at 37.
void print_season(const PlayerRecord& p, int y) {
    print_small(29, y, kListColour, "%d", p.season_tries);
    print_small(31, y, kListColour, "%d", p.season_goals);
    print_small(33, y, kListColour, "%d", p.season_drops);
    print_small(35, y, kListColour, "%d", p.games);
    // A try counts 3, a goal 2 and a drop 1: 4 tries, 5 goals and 1 drop make 12 + 10 + 1 = 23.
    print_small(37, y, kListColour, "%d", 3 * p.season_tries + 2 * p.season_goals + p.season_drops);
}

void squad_player_row(const PlayerRecord& p, int y) {
    print_small(1, y, kListColour, "%s", text(Txt::ShortEngland + p.nationality % 5));
    print_small(5, y, kListColour, "%d", p.age);
    print_small(8, y, kListColour, "%s", p.name);
    // The days out take the place of the four ratings and have the columns up to 29, where the
    // season's figures begin.
    if (shows_absence(p)) {
        print_absence(p, 20, 29, y);
    } else {
        print_ratings(p, 19, y);
    }
    print_season(p, y);
}

void print_headings(int first_rating_column) {
    // The headings use the column steps of print_ratings and print_season; moving one without the
    // other puts figures under the wrong heading.
    for (int k = 0; k < 4; ++k)
        print_small(first_rating_column + 2 * k, 12, 1, "%s", text(Txt::RatingOverall + k));
    for (int k = 0; k < 5; ++k) print_small(29 + 2 * k, 12, 1, "%s", text(Txt::StatTries + k));
}

void compose_on_base() {
    clear_buffer(work_buffer());
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
}

void show_wrong_size(bool union_side) {
    show_message(union_side ? Txt::NoticeTeamSize15 : Txt::NoticeTeamSize13, 3);
}

}  // namespace

// Returns whether the selection changed. An empty slot, a number out of range or an absent player
// is refused and left as it was, so callers may pass any row that was clicked.
bool toggle_club_selection(int club, int slot) {
    if (club < 0 || club >= kClubRecords) return false;
    if (slot < 0 || slot >= occupied_slots(club_record(club))) return false;
    PlayerRecord& p = player_record(club, slot);
    if (p.absence != 0) return false;
    // Only the value 1 means selected; whatever else the field holds turns into 1 on the first
    // click.
    p.selected = p.selected != 1 ? 1 : 0;
    return true;
}

// The same rule for a national squad, except that all 20 entries can be addressed and entry_absent
// filters out those that name no record.
bool toggle_national_selection(int side, int entry) {
    if (side < 0 || side >= kNationalSides || entry < 0 || entry >= kEntries) return false;
    NationalEntry& e = game_state().national_squads[side].entries[entry];
    if (entry_absent(e)) return false;
    e.selected = e.selected != 1 ? 1 : 0;
    return true;
}

bool club_side_has_right_size(int division, int selected) {
    // The count must match exactly, one too many fails as well. Division codes above
    // kLeagueDivision2 are union.
    return selected == team_size_of_code(division > kLeagueDivision2);
}

bool national_side_has_right_size(int side, int selected) {
    // Sides 0 to 4 are league and 5 to 9 union.
    return selected == team_size_of_code(side >= 5);
}

// Injuries strike only while more than 13 players are fit, so a union squad can be left with 13
// fit players and no way to make 15: without this the line-up check could never be passed and the
// season would stand still. Such a side plays short, with everyone who can play.
bool club_side_may_leave(int club, int division, int selected) {
    if (club_side_has_right_size(division, selected)) return true;
    const int needed = team_size_of_code(division > kLeagueDivision2);
    // A full or oversized selection gets no exception; only a side that is too small is looked at
    // further.
    if (selected >= needed || club < 0 || club >= kClubRecords) return false;
    const ClubRecord& record = club_record(club);
    for (int s = 0; s < occupied_slots(record); ++s) {
        const PlayerRecord& p = record.players[s];
        // One fit player left out is enough to refuse. With 15 needed and 13 selected, the side
        // may leave if everyone else is absent, but not if a fourteenth could play.
        if (p.absence == 0 && p.selected != 1) return false;
    }
    return true;
}

// The club rule applied to a national side: the right number, or fewer when every entry that can
// play is already selected. Entries without a valid record count as absent and so do not hold the
// player back.
bool national_side_may_leave(int side, int selected) {
    if (national_side_has_right_size(side, selected)) return true;
    const int needed = team_size_of_code(side >= 5);
    if (selected >= needed || side < 0 || side >= kNationalSides) return false;
    for (const NationalEntry& e : game_state().national_squads[side].entries)
        if (!entry_absent(e) && e.selected != 1) return false;
    return true;
}

void hire_staff(int m, int code) {
    ManagerRecord& boss = manager(m);
    // Codes run in fours, one group for each post, and become levels 0 to 3: code 7 sets the
    // physio to 2. Codes outside 1 to 12 change nothing.
    if (code >= 1 && code <= 4) boss.scout = static_cast<uint8_t>(code - 1);
    if (code >= 5 && code <= 8) boss.physio = static_cast<uint8_t>(code - 5);
    if (code >= 9 && code <= 12) boss.coach = static_cast<uint8_t>(code - 9);
}

// A nonzero forced value means the rules sent the player here to mend the line-up: the notice on
// team size appears over the first display. The function returns when the side may leave, or at
// once if the manager has no club.
void squad_screen(int forced) {
    const int club = club_of_current();
    if (club >= kClubRecords) return;
    ClubRecord& record = club_record(club);
    const int n = occupied_slots(record);
    int last = 0;
    bool right_size = true;
    bool first = true;
    for (;;) {
        const int division = current().division;
        // The refusal is shown at the start of the next pass, while the old list is still on
        // display, so the notice lies over it. The toggle must come before the rows are drawn for
        // the new count to include it.
        if (last == kCodeLeave && !right_size) show_wrong_size(division >= 3);
        if (last >= 1 && last <= n) toggle_club_selection(club, last - 1);

        compose_on_base();
        fill_rect(2, 10, 317, n * 8 + 8, 6);
        draw_frame(2, 10, 317, n * 8 + 8, 1);
        print_small(1, 12, 1, "%s", text(Txt::Nationality));
        print_small(5, 12, 1, "%s", text(Txt::Age));
        print_headings(19);

        int s = 0;
        for (int j = 0; j < n; ++j) {
            const int y = 19 + 8 * j;
            const PlayerRecord& p = record.players[j];
            if (p.selected == 1) {
                underlay(y);
                ++s;
            }
            squad_player_row(p, y);
        }

        print_line(1, 2, 1, "%s", record.name);
        print_shadowed_line(17, 2, 0, 3, "%s %d", text(Txt::Squad), n);
        print_shadowed_line(27, 2, 0, 3, "%s %d", text(Txt::Team), s);
        const int side = current().international_side;
        if (side < kNationalSides) draw_icon(30 + side % 5, 20, 180);
        static const uint8_t kIcons[] = {4, 6, 8, 22, 26};
        draw_status_bar(kIcons);
        apply_palette();
        show_screen();
        reset_club_colours();
        // Has to follow show_screen, because the notice is laid over what is on display.
        if (forced != 0 && first) show_wrong_size(division >= 3);
        first = false;

        // All 20 rows can be hit even when the squad is smaller; a row past n is dropped by the
        // test on last at the top of the loop.
        const int code = wait_row_or_hot_spot(
            kRows, kBar, {WaitScreen::squad, kCodeLeave, kCodeLeave, forced != 0});
        // The screens opened from here draw over everything, and the next pass composes this one
        // again from nothing.
        if (code == kCodeTraining) training_screen();
        if (code == kCodeStaff) staff_screen();
        if (code == kCodeHistory) club_history_screen();
        // The button's spot exists even when no icon was drawn for it, so the side is checked
        // again.
        if (code == kCodeInternational && side < kNationalSides) international_squad_screen();
        // Uses the count from this pass, which is the selection the player was looking at when
        // clicking.
        right_size = club_side_may_leave(club, division, s);
        if (code == kCodeLeave && right_size) return;
        last = code;
    }
}

void international_squad_screen() {
    const int g = current().international_side;
    if (g >= kNationalSides) return;
    NationalSquad& squad = game_state().national_squads[g];
    int last = 0;
    bool right_size = true;
    for (;;) {
        if (last == kCodeLeave && !right_size) show_wrong_size(current().division > 2);
        if (last >= 1 && last <= kEntries) toggle_national_selection(g, last - 1);

        compose_on_base();
        fill_rect(2, 10, 317, 168, 6);
        draw_frame(2, 10, 317, 168, 1);
        print_headings(21);

        int s = 0;
        for (int j = 0; j < kEntries; ++j) {
            const int y = 19 + 8 * j;
            NationalEntry& e = squad.entries[j];
            // An entry that has become absent loses its selection as soon as the list is drawn,
            // before the count, so s covers players who can play.
            if (entry_absent(e)) e.selected = 0;
            if (e.selected == 1) {
                underlay(y);
                ++s;
            }
            // Leaves the row blank instead of closing the gap, so that row j still stands for
            // entry j when it is clicked.
            if (!is_valid_entry(e)) continue;
            const PlayerRecord& p = player_record(e.club, e.slot);
            print_small(0, y, kListColour, " %s", p.name);
            print_small(11, y, kListColour, "%s", club_name(e.club));
            if (shows_absence(p)) {
                print_absence(p, 22, 29, y);
            } else {
                print_ratings(p, 21, y);
            }
            print_season(p, y);
        }

        print_shadowed_line(1, 2, 4, 3, "%s", text(Txt::NationEngland + g % 5));
        print_shadowed_line(21, 2, 4, 3, "%s %d", text(Txt::Squad), kEntries);
        print_shadowed_line(31, 2, 4, 3, "%s %d", text(Txt::Team), s);
        draw_status_bar(kLeaveOnly);
        apply_palette();
        show_screen();
        reset_club_colours();

        // The club screen's bar is reused although only the leave icon is drawn. Its other codes
        // lie above kEntries, so a click there just redraws the list.
        const int code = wait_row_or_hot_spot(
            kRows, kBar, {WaitScreen::international_squad, kCodeLeave, kCodeLeave});
        right_size = national_side_may_leave(g, s);
        if (code == kCodeLeave && right_size) return;
        last = code;
    }
}

void staff_screen() {
    // The spots repeat the layout below: y = 60 * kind + 12 + 9 * i with code 4 * kind + i + 1.
    // Level 2 of the second post is at 60 + 12 + 18 = 90 with code 7, which hire_staff turns back
    // into level 2.
    static const HotSpot kStaffSpots[] = {
        {24, 12, 200, 8, 1},
        {24, 21, 200, 8, 2},
        {24, 30, 200, 8, 3},
        {24, 39, 200, 8, 4},
        {24, 72, 200, 8, 5},
        {24, 81, 200, 8, 6},
        {24, 90, 200, 8, 7},
        {24, 99, 200, 8, 8},
        {24, 132, 200, 8, 9},
        {24, 141, 200, 8, 10},
        {24, 150, 200, 8, 11},
        {24, 159, 200, 8, 12},
        {292, 182, 24, 16, kCodeLeave},
        {-1, 0, 0, 0, 0},
    };
    const int m = game_state().current_manager;
    for (;;) {
        compose_on_base();
        const ManagerRecord& boss = current();
        // Read again on every pass, so the filled box moves to the new choice right after
        // hire_staff.
        const int levels[3] = {boss.scout, boss.physio, boss.coach};
        for (int kind = 0; kind < 3; ++kind) {
            const int y0 = 60 * kind;
            fill_rect(0, y0, 319, 48, 6);
            draw_frame(0, y0, 319, 49, 3);
            print_shadowed_line(5, y0 + 3, 0, 1, "%s", text(Txt::Scout + kind));
            print_shadowed_line(20, y0 + 3, 0, 1, "%s", text(Txt::SkillLevel));
            print_shadowed_line(33, y0 + 3, 0, 1, "%s", text(Txt::Wage));
            for (int i = 0; i <= 3; ++i) {
                const int y = y0 + 12 + 9 * i;
                print_shadowed_line(5, y, 0, 3, "%s", staff_name(m, kind, i));
                // Choice 0 has a name but no skill or wage. The others cost 150, 225 and 300, and
                // their skill texts are read backwards from LevelAverage.
                if (i >= 1) {
                    print_shadowed_line(21, y, 0, 3, "%s", text(Txt::LevelAverage - (i - 1)));
                    print_shadowed_line(33, y, 0, 3, "%d", 75 * i + 75);
                }
                draw_frame(24, y, 7, 7, 3);
                if (i == levels[kind]) fill_rect(25, y + 1, 4, 5, 1);
            }
        }
        draw_status_bar(kLeaveOnly);
        apply_palette();
        show_screen();
        const int code = wait_hot_spot(kStaffSpots, {WaitScreen::staff, kCodeLeave, kCodeLeave});
        if (code == kCodeLeave) return;
        hire_staff(m, code);
    }
}

void national_squad_view(int g) {
    if (g < 0 || g >= kNationalSides) return;
    NationalSquad& squad = game_state().national_squads[g];
    // The stored count sets how many rows are shown, capped at the 20 entries that exist.
    const int c = squad.count < kEntries ? squad.count : kEntries;
    for (int j = 0; j < kEntries; ++j) {
        const NationalEntry& e = squad.entries[j];
        // A selected player who can no longer play causes the whole side to be picked again, so
        // opening this view can change the saved selection. One pick is enough, hence the break.
        if (e.selected == 1 && entry_absent(e)) {
            pick_national_side(g);
            break;
        }
    }

    compose_on_base();
    fill_rect(2, 0, 317, c * 8 + 20, 6);
    draw_frame(2, 0, 317, c * 8 + 20, 1);
    if (g < 5) {
        print_line(1, 1, 3, "%s - %s", text(Txt::RugbyLeague), text(Txt::NationEngland + g));
    } else {
        // Union sides follow the five league ones in the same order of nations: side 7 is nation
        // 2.
        print_line(1, 2, 3, "%s - %s", text(Txt::RugbyUnion), text(Txt::NationEngland + (g - 5)));
    }
    print_small(4, 14, 1, "%s", text(Txt::Name));
    print_small(10, 14, 1, "%s", text(Txt::ClubField));
    for (int k = 0; k < 4; ++k) print_small(22 + 2 * k, 14, 1, "%s", text(Txt::RatingOverall + k));
    // Three figures, three columns apart, where the other lists have five; this is why the rows
    // print them here and do not call print_season.
    for (int k = 0; k < 3; ++k) print_small(31 + 3 * k, 14, 1, "%s", text(Txt::StatTries + k));

    for (int j = 0; j < c; ++j) {
        const int y = 21 + 8 * j;
        const NationalEntry& e = squad.entries[j];
        if (e.selected == 1) underlay(y);
        if (!is_valid_entry(e)) continue;
        const PlayerRecord& p = player_record(e.club, e.slot);
        print_small(1, y, kListColour, "%s", p.name);
        print_small(12, y, kListColour, "%s", club_name(e.club));
        // The days out may run up to column 31, where this list's tries begin.
        if (shows_absence(p)) {
            print_absence(p, 22, 31, y);
        } else {
            print_ratings(p, 22, y);
        }
        print_small(31, y, kListColour, "%d", p.season_tries);
        print_small(34, y, kListColour, "%d", p.season_goals);
        print_small(37, y, kListColour, "%d", p.season_drops);
    }

    draw_status_bar(kLeaveOnly);
    show_screen();
    wait_hot_spot(kViewBar, {WaitScreen::national_squad_view, kCodeLeave, kCodeLeave});
}

}  // namespace tl
