// The training screen.
#pragma once

#include <cstdint>

namespace tl {

void training_screen();

}  // namespace tl
