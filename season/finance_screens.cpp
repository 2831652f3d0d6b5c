#include "season/finance_screens.hpp"

namespace tl {

void show_accounts() { }  // not built yet
void show_bank() { }  // not built yet
void borrow() { }  // not built yet
void repay() { }  // not built yet

}  // namespace tl
