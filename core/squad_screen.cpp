#include "core/squad_screen.hpp"

namespace tl {

void squad_screen(int) { }  // not built yet
void international_squad_screen() { }  // not built yet
void staff_screen() { }  // not built yet
void national_squad_view(int) { }  // not built yet

}  // namespace tl
