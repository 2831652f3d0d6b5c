#include "club/youth.hpp"

namespace tl {

void youth_suggestion(int) { }  // not built yet

}  // namespace tl
