// The match day: line-ups checked, the fixtures choice asked, the playing order and every
// follow-up.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

// Plays one calendar entry's day. Returns true when the managers put the day off: nothing was
// played and `day` is one lower, so that the same day comes round again at the next day pass.
bool play_match_day(const CalendarEntry& entry);
// The knock-out draw of competition 3..8 or 15 for the round its counter now names.
void draw_next_round(int code);

// The rules of the match day, each callable without a screen.

// Codes of the fixtures screen: watch the managers' matches, watch every match, put the day off.
constexpr int kWatchManagersMatches = 97;
constexpr int kWatchEveryMatch = 98;
constexpr int kPutDayOff = 99;

// The side manager m must field (13 for a league club, 15 for a union club) and whether his
// selection falls short of it or exceeds it, so that the squad screen must open first.
int required_side_size(int m);
bool line_up_needs_fixing(int m);

// Empties the day's results list and dates it today.
void reset_day_results();
// What code 99 does: the same day comes round again at the next day pass.
void put_day_off();

// The entry's competitions in the order they are played, whatever their order in the entry:
// writes up to four codes to `codes` and returns how many.
int playing_order(const CalendarEntry& entry, uint8_t codes[4]);
// The fixture list competition `code` plays in `round`: a built-in schedule or a knock-out slot;
// null when there is none.
const uint8_t* fixture_list_for(int code, int round);
// Whether a manager's club has a match in the entry's fixture lists today.
bool managers_play_on(const CalendarEntry& entry);
// Plays the entry's competitions in order with the choice made on the fixtures screen, moves each
// on, ends the day's results list and lets the computer clubs pick their sides.
void play_day(const CalendarEntry& entry, int choice);
// What follows competition `code` after its list for `round` was played; the list's results start
// at the results mark.
void follow_up(int code, int round);

// The winner's bonus of a final on top of the round's prize: 14000, 12500, 4000 for both county
// cups.
constexpr uint16_t kChallengeCupBonus = 14000;
constexpr uint16_t kSecondCupBonus = 12500;
constexpr uint16_t kCountyCupBonus = 4000;

}  // namespace tl
