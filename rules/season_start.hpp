// The season-start steps: run by a new game and again by every season's end.
#pragma once

namespace tl {

// Calendar, viewed competition, round counters, results day and turn back to their start; the
// managers' results grids emptied.
void season_start_reset();
// Each division's list in a random order.
void deal_divisions();
// The first round of kChallengeCup, kSecondCup, kYorkshireCup, kLancashireCup or
// kWorldCupKnockOut; any other code draws nothing.
void draw_cup(int code);
// The season's draws in their order: the four club cups and the World Cup, whose sixteen teams
// go to the groups, four each in draw order.
void draw_season_cups();
// Sides 0..9 drawn from the clubs' players of their nationality; 10..20 the fixed squads.
void build_national_squads();
void pick_national_sides();
void pick_national_side(int side);
// A manager's club as he takes it over: training, bank, loan, the week's other income and costs,
// valuations, staff, ticket price and his season's figures.
void new_club_setup(int manager);

}  // namespace tl
