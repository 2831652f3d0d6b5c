#include "core/team_selection.hpp"

namespace tl {

void select_computer_teams() { }  // not built yet

}  // namespace tl
