// The squad view of any club, with the scout, and renaming the manager's club.
#pragma once

#include <cstdint>

namespace tl {

void club_squad_view(int club);
void rename_club_screen(int club);

}  // namespace tl
