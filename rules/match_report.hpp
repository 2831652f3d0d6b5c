// What one match leaves behind for whoever shows it: the score, the scorers, the crowd and the
// injuries, as the engines booked them; and the view the engines hand each match to as it is
// played. The report names the world's own strings (club, ground, player and nation names), so it
// is read while the match is fresh, before anything changes the records again.
#pragma once

#include <cstdint>

#include "model/records.hpp"
#include "rules/match_rules.hpp"

namespace tl {

// The most scorers one block can list: a club's squad and a national squad both hold 20.
constexpr int kMostScorers = 20;

// One player credited with a score in the match, and how many times.
struct ScorerLine {
    const char* name;
    uint8_t count;
};

// The players credited with one kind of score (tries, goals or drop goals), in squad order. A
// block nobody was credited with is empty, even when the side scored: a goal no selected player
// could kick is nobody's.
struct ScorerBlock {
    uint8_t count;
    ScorerLine lines[kMostScorers];
};

enum ScoreKind : uint8_t { kTriesBlock, kGoalsBlock, kDropsBlock, kScoreKinds };

struct SideReport {
    // Club number, or for an international the national side (0..4 league, 5..20 union).
    uint8_t team;
    // Under union scoring the drop block counts the penalty goals with the drop goals.
    bool union_scoring;
    const char* name;
    ScorerBlock scorers[kScoreKinds];
};

// A player the match hurt: his club and squad slot, and the absence he was given.
struct Injury {
    uint8_t club;
    uint8_t slot;
    uint8_t absence;
};

struct MatchReport {
    uint8_t competition;
    bool international;
    MatchScore score;
    SideReport home;
    SideReport away;
    // The home club's ground and the crowd shown and paid for; none at an international.
    const char* ground;
    uint16_t attendance;
    uint8_t injuries;
    Injury injured[2];
};

// What shows the matches of a fixture list as they are played. Every match comes here straight
// after it was booked, in the order played, whether the player watches it or not; a watched one
// waits for the player's choice of the list's later matches to watch, and returns true for every
// match, false for the managers' only. The return of a match not watched is not used. Without a
// view the engines play and book just the same, and show nothing.
class MatchView {
  public:
    virtual bool show_match(const MatchReport& report, bool watched) = 0;

  protected:
    ~MatchView() = default;
};

// The view the fixture lists are played to; null for none.
void set_match_view(MatchView* view);
MatchView* match_view();

// Lists the players credited with a score, in squad order: entry i, named `names[i]` and credited
// `counts[i]` times, when bit i of `credited` is set.
void list_scorers(ScorerBlock& block, const char* const* names, const uint8_t* counts,
                  uint32_t credited);
static_assert(kSquadSlots <= 32, "a squad's credited players fit one 32-bit word");

}  // namespace tl
