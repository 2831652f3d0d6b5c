#include "season/internationals.hpp"

namespace tl {

void play_international_match(int, int, int) { }  // not built yet
void credit_international_scorers(int, int, uint8_t, uint8_t, uint8_t) { }  // not built yet

}  // namespace tl
