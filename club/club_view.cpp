#include "club/club_view.hpp"

namespace tl {

void club_squad_view(int) { }  // not built yet
void rename_club_screen(int) { }  // not built yet

}  // namespace tl
