#include "app/game_watch.hpp"

#include <cstdio>

#include "model/state_check.hpp"
#include "model/world.hpp"

namespace tl {

bool find_state_fault(char* text, size_t size) {
    Finding finding;
    // Week 40 is held only while the season's end runs, which the monkey may well be inside.
    const bool season_ending = world.state.week == 40;
    if (check_state(world, &finding, 1, CheckLevel::strict, season_ending) == 0) return false;
    if (size > 0) std::snprintf(text, size, "%s", finding.text);
    return true;
}

namespace {

// The squad screen offers its 20 rows (row r as target r - 1) and then its five buttons. Left to
// chance, a side of exactly 13 or 15 is rarely what the clicks leave, and the match day does not go
// on without one: steer the selection towards the team size, then leave.
int squad_target(const WaitRequest& request) {
    const int club = club_of_current();
    if (club >= kClubsInPlay) return request.leave;
    const ClubRecord& record = club_record(club);
    const int players = occupied_slots(record);
    int selected = 0;
    for (int s = 0; s < players; ++s) selected += record.players[s].selected == 1;
    const int wanted = team_size(club);
    if (selected == wanted) return request.leave;
    // Only fit players can be picked or dropped; with none left to pick, the short side may leave.
    for (int s = 0; s < players; ++s) {
        const PlayerRecord& p = record.players[s];
        if (p.absence == 0 && p.selected == (selected < wanted ? 0 : 1)) return s;
    }
    return request.leave;
}

}  // namespace

int season_target(const WaitRequest& request) {
    if (request.targets == nullptr) return -1;
    switch (request.screen) {
        case WaitScreen::main_menu:
            // None, and so not the day button: this rule never picked it. It looked for the day
            // button by its hot spot's rectangle, not the target's one pixel inside it, and never
            // found it; then for a button in the bottom right corner, and the menu has none. The
            // passive host clicks the first button (the results). The tests, the fuzzer and the
            // benchmark pass the days themselves and never come here; go_on_target presses the
            // day button.
            return -1;
        case WaitScreen::fixtures:
            return request.go_on;  // watch the managers' matches
        case WaitScreen::match:
            // The first place: the unmarked one left of the next button, which does what next
            // does.
        case WaitScreen::results:
            // The results screen's three buttons stand where the match day's three choices stand,
            // and this rule always took them for those: the first, the league results. Only the
            // main menu leads here.
            return 0;
        case WaitScreen::squad:
        case WaitScreen::international_squad:
            // The international squad screen has the squad screen's rows and buttons, and was
            // always steered by the club's side like it. Only the squad screen leads there.
            return squad_target(request);
        case WaitScreen::bid:
        case WaitScreen::youth_suggestion:
        case WaitScreen::release_question:
            return request.go_on;  // yes
        case WaitScreen::unnamed:
        case WaitScreen::language:
        case WaitScreen::new_or_load:
        case WaitScreen::choose_club:
        case WaitScreen::league_results:
        case WaitScreen::overview:
        case WaitScreen::league_table:
        case WaitScreen::club_squad_view:
        case WaitScreen::rename_club:
        case WaitScreen::league_summary:
        case WaitScreen::club_history:
        case WaitScreen::world_cup_groups:
        case WaitScreen::international_tables:
        case WaitScreen::national_squad_view:
        case WaitScreen::staff:
        case WaitScreen::training:
        case WaitScreen::transfer_market:
        case WaitScreen::listing:
        case WaitScreen::scout_swap:
        case WaitScreen::accounts:
        case WaitScreen::bank:
        case WaitScreen::save_prompt:
        case WaitScreen::save_message:
        case WaitScreen::drive_choice:
        case WaitScreen::help:
        case WaitScreen::quit_question:
        case WaitScreen::weekly_transfers:
        case WaitScreen::retirement:
        case WaitScreen::season_summary:
        case WaitScreen::review:
        case WaitScreen::job_offer:
        case WaitScreen::international_side:
        case WaitScreen::side_withdrawn:
        case WaitScreen::advance_sales:
        case WaitScreen::game_over:
            // Leave the screen (a notice's continue, the job offer's refusal), or none where it
            // has no way to leave: the passive host then clicks the first target offered.
            return request.leave;
    }
    return -1;
}

int go_on_target(const WaitRequest& request) {
    if (request.targets == nullptr) return -1;
    if (request.screen == WaitScreen::squad) return squad_target(request);
    return request.go_on;
}

void game_calendar(int* week, int* day) {
    *week = world.state.week;
    *day = world.state.day;
}

}  // namespace tl
