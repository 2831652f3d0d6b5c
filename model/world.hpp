// The one place that owns the game's two byte images, and the accessors every screen uses.
#pragma once

#include <cstdint>

#include "model/records.hpp"

namespace tl {

struct World {
    ClubRecord clubs[kClubRecords];
    GameState state;
};

// The single instance the game runs on. Tests reset it (see `reset_world`) before each case.
extern World world;

// Zeroes both images. The built-in database is installed separately (`install_builtin_database`).
void reset_world();

inline GameState& game_state() {
    return world.state;
}

// Club numbers 0..89; numbers with bit 7 set name nations and never address a record.
// The accessors run in the game's innermost loops (every player of every club, every manager, each
// day), so they are inline.
inline ClubRecord& club_record(int club) {
    return world.clubs[club];
}
inline PlayerRecord& player_record(int club, int slot) {
    return world.clubs[club].players[slot];
}
bool is_union_club(int club);
int team_size(int club);  // by the club's code: kUnionTeamSize or kLeagueTeamSize

// Record name for 0..89, nation text 260 + t for 128 + t; "" for anything else.
const char* club_name(int club);

inline ManagerRecord& manager(int index) {
    return world.state.managers[index];
}
inline ManagerRecord& current() {
    return world.state.managers[world.state.current_manager];
}
int club_of_current();

// Manager slots in play: 0 .. manager_count - 1, held to the four slots there are.
inline int managers_in_play(const GameState& s = game_state()) {
    return s.manager_count < kManagers ? s.manager_count : kManagers;
}
// Whether slot g is in play and its manager is still in the game (has not left it).
inline bool is_active_manager(int g, const GameState& s = game_state()) {
    return g >= 0 && g < managers_in_play(s) && s.manager_active[g] != 0;
}

// The slots of the managers still in the game, in slot order: `for (int g : active_managers())`.
// Like the counted loop it stands for, every step reads the state afresh, so a manager who leaves
// during the walk is passed over from then on.
class ActiveManagers {
  public:
    struct End {};
    class Step {
      public:
        Step(const GameState& s, int g) : s_(&s), g_(settled(g)) {}
        int operator*() const { return g_; }
        Step& operator++() {
            g_ = settled(g_ + 1);
            return *this;
        }
        bool operator!=(End) const { return g_ != kManagers; }

      private:
        // The first slot from g on whose manager is in the game, or kManagers at the end of the
        // walk.
        int settled(int g) const {
            for (const int n = managers_in_play(*s_); g < n; ++g) {
                if (s_->manager_active[g] != 0) return g;
            }
            return kManagers;
        }
        const GameState* s_;
        int g_;
    };

    explicit ActiveManagers(const GameState& s) : s_(&s) {}
    Step begin() const { return Step(*s_, 0); }
    End end() const { return {}; }

  private:
    const GameState* s_;
};
inline ActiveManagers active_managers(const GameState& s = game_state()) {
    return ActiveManagers(s);
}

// Whether a manager in play holds the club: slots 0 .. manager_count - 1 only. The slots beyond
// keep the bytes a new game left in them (club 0) and exclude nothing, and a manager who has left
// holds 255, which is no club.
bool is_manager_club(int club);

// Row c for club c (0..78); row 79 + s for national side s (0..20).
TableRow& table_row(int row);

// Division lists: kLeagueDivision1, kLeagueDivision2 and kUnionDivision1..3. Other codes are not
// divisions.
bool is_division(int code);
int division_size(int code);   // 14, 21 or 13
int division_start(int code);  // index of the division's first entry in `division_lists`
uint8_t& division_club(int code, int position);

// Slot `round` (0-based) of a knock-out competition (kChallengeCup, kSecondCup, kYorkshireCup,
// kLancashireCup, kPlayOffs1, kPlayOffs2 or kWorldCupKnockOut): the entrants or pairs of that
// round, ended by 255. Null for any other code or a round beyond the competition's.
uint8_t* cup_round(int code, int round);
// Bytes in one slot of that competition (33, 17 or 9); 0 for other codes.
int cup_round_size(int code);
int cup_round_count(int code);
// The round counter of those competitions: the round (0-based) the competition has reached, in
// `round_counters` (the six cups and play-offs in code order, then the World Cup's knock-out).
// Null for any other code.
uint8_t* round_counter_of(int code);
// Its value; 0 for a code that has no counter.
int round_counter(int code);

// Entry 0..16 of the transfer list: the sixteen public entries, then the scout's entry (any
// number from 16 on).
TransferEntry& transfer_entry(int entry);

// The number of squad slots that hold players, held to the 20 slots a record has.
inline int occupied_slots(const ClubRecord& club) {
    return club.player_count < kSquadSlots ? club.player_count : kSquadSlots;
}

// Winner and runner-up bytes of competition code 0..15 (6810 + 2 * code). The pairs of codes 14 and
// 15 lie on the overview screen's state bytes: the World Cup final writes there on purpose.
uint8_t* winners_of(int code);

// The two club tables of the save files: table 1 holds clubs 0..38, table 2 clubs 39..89.
struct ClubTableRef {
    int table;   // 1 or 2
    int record;  // index within that table
};
ClubTableRef club_table_of(int club);

// Ranges of club numbers stored in the first and second save file.
constexpr int kSaveFile1FirstClub = 0;
constexpr int kSaveFile1Clubs = 35;  // clubs 0..34
constexpr int kSaveFile2FirstClub = 39;
constexpr int kSaveFile2Clubs = 39;  // clubs 39..77

}  // namespace tl
