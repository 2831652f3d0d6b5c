#include "core/results_screen.hpp"

namespace tl {

void results_screen() { }  // not built yet
void league_results_screen() { }  // not built yet

}  // namespace tl
