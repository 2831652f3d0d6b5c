// The league table screen.
#pragma once

#include <cstdint>

namespace tl {

void league_table_screen();

}  // namespace tl
