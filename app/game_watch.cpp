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

bool is_at(const PointerTarget& t, int x, int y, int width, int height) {
    return t.x == x && t.y == y && t.width == width && t.height == height;
}

// The squad screen offers its 20 rows and then its five buttons, leave last. Left to chance, a
// side of exactly 13 or 15 is rarely what the clicks leave, and the match day does not go on
// without one: steer the selection towards the team size, then leave.
int squad_target(const PointerTarget* targets, int count) {
    if (count != 25) return -1;
    for (int i = 0; i < 20; ++i)
        if (!is_at(targets[i], 5, 19 + 8 * i, 231, 7)) return -1;
    const int club = club_of_current();
    if (club >= kClubsInPlay) return -1;
    const ClubRecord& record = club_record(club);
    const int players = occupied_slots(record);
    int selected = 0;
    for (int s = 0; s < players; ++s) selected += record.players[s].selected == 1;
    const int wanted = team_size(club);
    if (selected == wanted) return 24;
    // Only fit players can be picked or dropped; with none left to pick, the short side may leave.
    for (int s = 0; s < players; ++s) {
        const PlayerRecord& p = record.players[s];
        if (p.absence == 0 && p.selected == (selected < wanted ? 0 : 1)) return s;
    }
    return selected < wanted ? 24 : -1;
}

// The screens keep their leave (or go on) button in the bottom right corner.
int leave_target(const PointerTarget* targets, int count) {
    for (int i = 0; i < count; ++i)
        if (targets[i].x >= 289 && targets[i].y >= 181) return i;
    return -1;
}

}  // namespace

int season_target(const PointerTarget* targets, int count) {
    if (targets == nullptr) return -1;
    // The main menu's ten buttons, the day button last.
    if (count == 10 && is_at(targets[9], 265, 122, 55, 40)) return 9;
    // The match day's three choices (watch the managers' matches, watch every match, put the day
    // off), and the same three places between matches: the first goes on with the day.
    if (count == 3 && is_at(targets[0], 229, 183, 23, 15) && is_at(targets[1], 261, 183, 23, 15) &&
        is_at(targets[2], 293, 183, 23, 15))
        return 0;
    const int squad = squad_target(targets, count);
    return squad >= 0 ? squad : leave_target(targets, count);
}

void game_calendar(int* week, int* day) {
    *week = world.state.week;
    *day = world.state.day;
}

}  // namespace tl
