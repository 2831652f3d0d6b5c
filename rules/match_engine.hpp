// The club match engine and the parts both engines share.
#pragma once

#include <cstdint>

#include "rules/match_report.hpp"

namespace tl {

// One round: pairs {home, away} ended by 255. choice 98 shows every match, 97 the managers' only.
// Each match goes to the match view (rules/match_report.hpp) as soon as it is booked.
void play_fixture_list(const uint8_t* list, int competition, int choice);
// Whether one of the list's matches is a manager's club's, read as play_fixture_list reads it; a
// list of nations has none.
bool fixture_list_has_managers(const uint8_t* list, int competition);
// Books everything of one club match and reports what happened.
MatchReport play_club_match(int home, int away, int competition);
// The scorers of one club's side: books their season scores, games and fitness and lists them
// in `side`.
void credit_scorers(int club, uint8_t tries, uint8_t goals, uint8_t drops, SideReport& side);
// 0-based position of `club` in the list of competition 1, 2, 11, 12 or 13; the list length when
// absent (0 for a code that has no list).
int division_index(int club, int competition);

// The rules of the club match, each callable on its own.

// Table position index (0 = bottom) of a club in a league competition's standings; 15 for any
// other competition, as the attendance formula wants for cup ties.
int table_position(int club, int competition);
// Crowd before the ground's own allowance: draws random((h + a) * 20).
uint16_t club_attendance(int home, int away, int competition, int h, int a);
// The crowd shown and paid for: half as many again at clubs numbered 36 and above.
uint16_t shown_attendance(uint16_t attendance, int home);
// Prize for playing a tie of cup 3..6 in the round its counter names.
uint16_t cup_prize(int competition, int round);
// Gate money of both clubs' managers and the home manager's record attendance.
void book_gate_money(int home, int away, int competition, uint16_t attendance);
// The match injuries of one club: draws random(4), then the slot and the injury's length.
// Returns whether a player was hurt, and who in `hurt`.
bool match_injuries(int club, Injury& hurt);
// Best win and worst defeat of the managers of either club.
void book_best_and_worst(int home, int away, uint8_t home_points, uint8_t away_points);

}  // namespace tl
