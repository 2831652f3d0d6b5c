// The built-in club database and the built-in parts of the game state.
#pragma once

namespace tl {

// Puts the built-in data into `world`: the 90 club records as supplied (before the new-game
// completion), the initial division lists, the two international side lists and, in each
// national squad, its colours and the count 20.
void install_builtin_database();

// Writes the built-in data of only the club records a save does not hold (35..38, 78, 79..89).
// Records first .. first + count - 1 are written; a range running past either end of 0..89 is cut.
void install_builtin_clubs(int first, int count);

// The 36 staff candidates: one per manager place 0..3, staff kind (0 scout, 1 physio, 2 coach) and
// level 1..3. Level 0 (nobody) gives the empty string.
enum StaffKind { kScout = 0, kPhysio = 1, kCoach = 2 };
const char* staff_name(int manager, int kind, int level);

}  // namespace tl
