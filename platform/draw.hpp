// Drawing primitives into work_buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tl {

struct ScreenBuffer;

void fill_rect(int x, int y, int width, int height, int colour);
void draw_frame(int x, int y, int width, int height, int colour);
void draw_line(int x0, int y0, int x1, int y1, int colour);
void plot(int x, int y, int colour);

// Bank 1: 35 icons of 32x20; bank 2: 2 icons of 32x32. Placed at pixel (8 * column, y).
void draw_icon(int index, int column, int y);
void draw_large_icon(int index, int column, int y);

// A stored icon bank: a table of 8-byte entries {u32 offset from the table start, width in
// 16-pixel units, height in rows, two hot-spot bytes}, then at each offset the mask rows (4 bytes a
// row) and the image rows (16 bytes a row: planes 0..3 of the left 16 pixels, then of the right);
// all words high byte first. Returns false and draws nothing for an index or an entry that does not
// fit the bank.
bool draw_bank_icon(const uint8_t* bank, size_t bank_size, int icon_count, int index, int column,
                    int y);

// Whether `buffer` shows the icon as draw_bank_icon would draw it there: the number of the icon's
// own pixels (those its mask does not leave to the background), all in its colours; -1 when one
// of them differs, or the entry does not fit the bank.
int bank_icon_shown(const ScreenBuffer& buffer, const uint8_t* bank, size_t bank_size,
                    int icon_count, int index, int column, int y);
// The same for bank 1's icons (the buttons of the status bar).
int icon_shown(const ScreenBuffer& buffer, int index, int column, int y);

}  // namespace tl
