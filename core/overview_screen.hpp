// The competition overview browser.
#pragma once

#include <cstdint>

namespace tl {

void competition_overview_screen();

}  // namespace tl
