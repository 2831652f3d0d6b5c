#include "core/table_screen.hpp"

namespace tl {

void league_table_screen() { }  // not built yet

}  // namespace tl
