// The sides of the clubs that no manager runs.
#pragma once

#include <cstdint>

namespace tl {

void select_computer_teams();

}  // namespace tl
