// The accounts and bank screens with the loan dialogs.
#pragma once

#include <cstdint>

namespace tl {

void show_accounts();
void show_bank();
void borrow();
void repay();

}  // namespace tl
