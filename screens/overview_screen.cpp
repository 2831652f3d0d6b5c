/*
 * Lets the manager page through the fixtures of the divisions and cups, with bar buttons whose
 * meaning depends on the view. enter_overview sets up the view state; each pass of
 * competition_overview_screen then draws the page, gets the icons from overview_icons and hands
 * the clicked code to overview_click, which changes the state for the next pass or ends the loop.
 * The state lies in the shared GameState, and leave_overview copies it on the way out.
 * overview_icons and overview_click split the views by the same two questions, so a change to one
 * usually needs the same change in the other.
 */
#include "screens/overview_screen.hpp"

#include "model/world.hpp"
#include "platform/picture.hpp"
#include "platform/screen.hpp"
#include "screens/overview_views.hpp"
#include "screens/screen_parts.hpp"

namespace tl {
namespace {

// The bar's buttons from the right: leave, then the next division (or cup), then what the view
// offers. Viewing his own code a league manager toggles cups, then the match preview, then goes
// to the union; a union manager toggles the preview, then goes to the league. Viewing the other
// code, the third button goes back to his own.
enum : int {
    // A code names a place on the bar, not an action, which is why values repeat: 97 toggles cups
    // for a league manager, toggles the preview for a union manager, and leads back when either
    // views the other code. Each of the shared names holds only in its own branch of
    // overview_click.
    kCodeLeagueToUnion = 95,
    kCodeLeagueDetail = 96,
    kCodeUnionToLeague = 96,
    kCodeLeagueCups = 97,
    kCodeUnionDetail = 97,
    kCodeBackToOwnCode = 97,
    kCodeNext = 98,
    kCodeLeave = 99,
};

// All five spots stay active in every view, even where fewer icons are drawn; overview_click
// ignores a code that the view does not offer.
const HotSpot kOverviewBar[] = {{164, 182, 24, 16, 95},         {196, 182, 24, 16, 96},
                                {228, 182, 24, 16, 97},         {260, 182, 24, 16, kCodeNext},
                                {292, 182, 24, 16, kCodeLeave}, {-1, 0, 0, 0, 0}};

// Any division other than these two counts as union.
bool manager_is_league() {
    const int d = current().division;
    return d == kLeagueDivision1 || d == kLeagueDivision2;
}

void next_league_division(GameState& s) {
    s.viewed_competition =
        s.viewed_competition == kLeagueDivision1 ? kLeagueDivision2 : kLeagueDivision1;
}

// Goes round 1, 2, 3 and back to 1; a value that is no union division also leads to 1.
void next_union_division(GameState& s) {
    switch (s.viewed_competition) {
        case kUnionDivision1:
            s.viewed_competition = kUnionDivision2;
            break;
        case kUnionDivision2:
            s.viewed_competition = kUnionDivision3;
            break;
        default:
            s.viewed_competition = kUnionDivision1;
            break;
    }
}

// view_code and viewed_competition change together, because the next-division button picks its
// list by view_code.
void go_to_league(GameState& s) {
    s.view_code = 1;
    s.viewed_competition = kLeagueDivision1;
}

void go_to_union(GameState& s) {
    s.view_code = 2;
    s.viewed_competition = kUnionDivision1;
}

}  // namespace

// Of the four copies that leave_overview writes, only the cup choice is read back here; the rest
// of the view starts afresh.
void enter_overview() {
    GameState& s = game_state();
    if (manager_is_league()) {
        go_to_league(s);
    } else {
        go_to_union(s);
    }
    s.cups_mode = 0;
    s.detail_mode = 0;
    // A copy from a damaged save must not name a fifth cup.
    s.cup_choice = s.cup_choice_copy <= 3 ? s.cup_choice_copy : 0;
}

// icons needs room for six bytes: a league manager's own view fills them all, a count of 5 and
// five icons. The other views leave the last bytes unwritten.
void overview_icons(uint8_t* icons) {
    const GameState& s = game_state();
    // Compares two yes-or-no answers, so a union manager viewing the union (false == false) is
    // also in his own code.
    const bool own_code = (s.view_code == 1) == manager_is_league();
    if (manager_is_league() && own_code) {
        icons[0] = 5;
        icons[1] = 6;
        icons[2] = 0;
        icons[3] = s.cups_mode == 1 ? 5 : 4;
        icons[4] = s.detail_mode == 1 ? 3 : 2;
        icons[5] = 9;
    } else if (own_code) {
        icons[0] = 4;
        icons[1] = 6;
        icons[2] = 0;
        icons[3] = s.detail_mode == 1 ? 3 : 2;
        icons[4] = 10;
    } else {
        icons[0] = 3;
        icons[1] = 6;
        icons[2] = 0;
        // As in the branches above, 9 marks the button that leads to the union and 10 the one that
        // leads to the league: a union manager viewing the league gets 9.
        icons[3] = s.view_code == 1 ? 9 : 10;
    }
}

bool overview_click(int code) {
    GameState& s = game_state();
    if (code == kCodeLeave) return true;
    const bool league_manager = manager_is_league();
    const bool own_code = (s.view_code == 1) == league_manager;
    if (league_manager && own_code) {
        switch (code) {
            case kCodeNext:
                // Stepping through the cups leaves viewed_competition alone, so switching cups off
                // shows the same division as before. The choice runs from 0 to 3 and then wraps to
                // 0.
                if (s.cups_mode == 1) {
                    s.cup_choice = static_cast<uint8_t>(s.cup_choice < 3 ? s.cup_choice + 1 : 0);
                } else {
                    next_league_division(s);
                }
                break;
            case kCodeLeagueCups:
                s.cups_mode = s.cups_mode == 1 ? 0 : 1;
                break;
            case kCodeLeagueDetail:
                s.detail_mode = s.detail_mode == 1 ? 0 : 1;
                break;
            case kCodeLeagueToUnion:
                go_to_union(s);
                // Both modes must go off here, since the view of the other code has no button that
                // could switch them off.
                s.cups_mode = 0;
                s.detail_mode = 0;
                break;
            default:
                break;
        }
    } else if (own_code) {
        switch (code) {
            case kCodeNext:
                next_union_division(s);
                break;
            case kCodeUnionDetail:
                s.detail_mode = s.detail_mode == 1 ? 0 : 1;
                break;
            case kCodeUnionToLeague:
                go_to_league(s);
                s.cups_mode = 0;
                s.detail_mode = 0;
                break;
            default:
                break;
        }
    } else {
        // Browsing the other code offers only its next division and the way back.
        switch (code) {
            case kCodeNext:
                if (s.view_code == 1) {
                    next_league_division(s);
                } else {
                    next_union_division(s);
                }
                break;
            case kCodeBackToOwnCode:
                // The modes need no clearing on the way back: they were switched off on crossing
                // over, and no button in this view sets them.
                if (league_manager) {
                    go_to_league(s);
                } else {
                    go_to_union(s);
                }
                break;
            default:
                break;
        }
    }
    return false;
}

void leave_overview() {
    GameState& s = game_state();
    s.viewed_competition_copy = s.viewed_competition;
    s.cups_mode_copy = s.cups_mode;
    s.detail_mode_copy = s.detail_mode;
    s.cup_choice_copy = s.cup_choice;
}

void competition_overview_screen() {
    enter_overview();
    for (;;) {
        wait_release();
        clear_buffer(work_buffer());
        load_picture("stbase");
        copy_buffer(picture_buffer(), work_buffer());
        if (game_state().detail_mode == 1) {
            draw_fixture_preview();
        } else {
            draw_next_fixtures();
        }
        uint8_t icons[6];
        overview_icons(icons);
        draw_status_bar(icons);
        reset_club_colours();
        show_screen();
        if (overview_click(
                wait_hot_spot(kOverviewBar, {WaitScreen::overview, kCodeLeave, kCodeLeave})))
            break;
    }
    // Runs after the last click, so the copies hold the final view: a manager who leaves with cup
    // choice 2 finds it again on his next visit once he switches cups on.
    leave_overview();
}

}  // namespace tl
