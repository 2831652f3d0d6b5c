// Where a rule asks the person something in the middle of its steps, or shows what has just
// happened and waits to be told to go on, it calls the installed decisions at that point, in the
// order its steps are written: the draws before the question are made before it and the draws
// after it after. The screens answer by drawing a screen and waiting for a click
// (screens/screen_decisions.hpp); the tests answer from a script (tests/support). A rule never
// draws a screen or waits itself.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

class MatchView;
struct Bid;
struct YouthPick;

// The computer clubs' transfers of one Tuesday, as they were made, for the week's transfer
// screen. The player's name is copied: once he has moved, his old slot names somebody else.
constexpr int kMostWeeklyTransfers = 4;
struct WeeklyTransfer {
    uint8_t seller;
    uint8_t buyer;
    char player[sizeof(PlayerRecord::name) + 1];
};
struct WeeklyTransfers {
    int count;
    WeeklyTransfer moves[kMostWeeklyTransfers];
};

class Decisions {
  public:
    // --- the match day ------------------------------------------------------------------------

    // The manager's selection falls short of his side or exceeds it: his squad screen opens,
    // with the turn his, and returns when he has picked his side.
    virtual void fix_line_up(int manager) = 0;
    // The day's fixtures are shown; returns the choice: kWatchManagersMatches, kWatchEveryMatch or
    // kPutDayOff (rules/match_day.hpp).
    virtual int choose_on_fixtures(const CalendarEntry& entry) = 0;

    // --- the week -----------------------------------------------------------------------------

    // The Tuesday's computer transfers, already made; returns when the person goes on.
    virtual void see_weekly_transfers(const WeeklyTransfers& week) = 0;
    // A computer club bids for a listed player of that manager's club; true takes the bid.
    virtual bool accept_bid(int manager, int club, int slot, const Bid& bid) = 0;
    // The coach suggests youth player `pick` for the manager's first team; true promotes him.
    virtual bool accept_youth_player(int manager, const YouthPick& pick) = 0;

    // --- the season's end ---------------------------------------------------------------------

    // A manager's player has retired and youth player `youth` takes his place.
    virtual void see_retirement(int manager, const char* retiring, const char* youth) = 0;
    // The season's promotions and relegations, cup winners and international winners, as the
    // world now holds them.
    virtual void see_season_summary() = 0;
    // The manager's review: his rating, and whether his club keeps him.
    virtual void see_review(int manager, bool keeps_job) = 0;
    // A sacked manager is offered that club; true takes it, false leaves the game.
    virtual bool accept_job_offer(int manager, int club) = 0;
    // A manager is offered one of the `count` national sides `sides` (none when every side of his
    // world is held); returns the index of the one he takes, or -1 when there is none to take.
    virtual int choose_international_side(int manager, const uint8_t* sides, int count) = 0;
    // The manager's national side has been taken from him.
    virtual void see_international_side_withdrawn(int manager) = 0;
    // The manager's club has received its advance ticket sales for next season.
    virtual void see_advance_sales(int manager, int32_t sales) = 0;
    // Nobody is left in the game: the person is told, and a game afresh begins.
    virtual void game_over() = 0;

  protected:
    ~Decisions() = default;
};

// The decisions the rules ask; the program installs the screens' at start-up and at a reset.
void set_decisions(Decisions* d);
Decisions& decisions();

// What the rules keep: the decisions they ask through and the view they show the matches to
// (rules/match_report.hpp), each installed from above. reset_rules() puts both in by one
// assignment.
struct RulesState {
    Decisions* decisions = nullptr;
    MatchView* match_view = nullptr;
};
void reset_rules(const RulesState& state);

}  // namespace tl
