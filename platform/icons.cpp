/*
 * Passes each icon bank, with its byte size and icon count, to the shared bank routines; drawing
 * covers both banks, the shown test only the first.
 */
#include "platform/icons.hpp"

#include "platform/draw.hpp"

namespace tl {

void draw_icon(int index, int column, int y) {
    draw_bank_icon(icon_bank_1, icon_bank_1_size, kIconBank1Count, index, column, y);
}

void draw_large_icon(int index, int column, int y) {
    draw_bank_icon(icon_bank_2, icon_bank_2_size, kIconBank2Count, index, column, y);
}

int icon_shown(const ScreenBuffer& buffer, int index, int column, int y) {
    return bank_icon_shown(buffer, icon_bank_1, icon_bank_1_size, kIconBank1Count, index, column,
                           y);
}

}  // namespace tl
