// The coach's youth suggestion.
#pragma once

#include <cstdint>

namespace tl {

void youth_suggestion(int manager);

}  // namespace tl
