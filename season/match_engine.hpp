// The club match engine and the parts both engines share.
#pragma once

#include <cstdint>

namespace tl {

// One round: pairs {home, away} ended by 255. choice 98 shows every match, 97 the managers' only.
void play_fixture_list(const uint8_t* list, int competition, int choice);
// Books everything and leaves the match screen composed in the work buffer.
void play_club_match(int home, int away, int competition);
// side 0 home, 1 away.
void credit_scorers(int side, int club, uint8_t tries, uint8_t goals, uint8_t drops);
// 0-based position of `club` in the list of competition 1, 2, 11, 12 or 13; the list length when absent.
int division_index(int club, int competition);
void set_kit_colours(int home, int away);

}  // namespace tl
