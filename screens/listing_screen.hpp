// "PUT PLAYER ONTO TRANSFER LIST" for the current manager.
#pragma once

namespace tl {

void listing_screen();

}  // namespace tl
