#include "club/training_screen.hpp"

namespace tl {

void training_screen() { }  // not built yet

}  // namespace tl
