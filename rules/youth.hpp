// The coach's youth suggestion.
#pragma once

#include <cstdint>

namespace tl {

// Asks that manager whether a youth player should join his first team, and promotes him on yes.
void youth_suggestion(int manager);

// The draws and checks before the question: the youth squad and slot, or false when that day's
// suggestion is lost (the youth squad has 16 players or fewer, or the manager's squad is full).
struct YouthPick {
    int squad;
    int slot;
};
bool pick_youth_player(int club, YouthPick& pick);
// The youth player joins `club` at its first free slot.
void promote_youth_player(int club, const YouthPick& pick);

}  // namespace tl
