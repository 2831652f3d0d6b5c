// The match screen: each match of a fixture list as the engines report it, over the scarf picture.
#pragma once

#include <cstdint>

#include "rules/match_report.hpp"
#include "text/text_table.hpp"

namespace tl {

// The screen the program plays its fixture lists to (rules/match_report.hpp): lays every match
// into the work buffer, and shows a watched one in both sides' colours until the player picks
// which of the later matches to watch. It keeps nothing of its own; the one the program installs
// is part of the screens' state (screens/screen_decisions.cpp).
class MatchScreen final : public MatchView {
  public:
    bool show_match(const MatchReport& report, bool watched) override;
};
MatchView& match_screen();

// Hides the pointer and lays the scarf picture into a cleared work buffer, then, for a match the
// player watches (`printed`), prints its title, the ground and the crowd, the score line and both
// sides' scorers. A match nobody watches still lays the scarf, but its lines are not printed:
// printing them is most of what a season costs, and the next screen covers them unseen.
void compose_match_screen(const MatchReport& report, bool printed);

// Hides the pointer and lays the scarf picture into a cleared work buffer.
void begin_match_screen();
// The World Cup knock-out's stage for its round counter (1 quarter-finals, 2 semi-finals, 3 the
// final); any other round has no stage, and its text prints nothing.
Txt world_cup_stage(int round);
// The title line of the match screen for a competition code.
void print_match_title(int competition);
// "HOME NAME 12 v  8 AWAY NAME" across the scarf.
void print_score_line(const char* home, uint8_t home_points, uint8_t away_points, const char* away);
// One side's scorers (0 home, 1 away) in its column below the score line: tries, goals and drop
// goals, each block headed beside its first name, one row per player 7 pixels apart and 3 pixels
// after the block. An empty block prints nothing, not even its heading.
void print_scorers(const MatchReport& report, int side);

// home and away: a club number 0..89, or kNationCode + national side number 0..20. A second side
// in the first side's colours wears its pair the other way round.
void set_kit_colours(int home, int away);

}  // namespace tl
