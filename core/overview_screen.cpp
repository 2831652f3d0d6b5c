#include "core/overview_screen.hpp"

namespace tl {

void competition_overview_screen() { }  // not built yet

}  // namespace tl
