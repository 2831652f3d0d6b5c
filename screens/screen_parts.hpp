// The pieces most screens share: the status bar, the message box, and polling a screen's hot spots
// or rows until the player picks one.
#pragma once

#include <cstdint>

#include "model/records.hpp"
#include "platform/input.hpp"
#include "text/text_table.hpp"

namespace tl {

// icons: a count followed by that many bank-1 icon numbers.
void draw_status_bar(const uint8_t* icons);

// Shows a notice (Txt::NoticeFullSquad to Txt::NoticeNoMoreSaves) in a box over the current
// screen for `seconds` or until a button is held.
void show_message(Txt notice, int seconds);

// Draws the "go on" icon in the status bar's rightmost place, shows the composed screen and waits
// for a click on the icon, which the wait names as what goes on and what leaves `screen`.
void wait_continue(WaitScreen screen);

// Draws the question's yes and no icons on the status bar, shows the composed screen and waits
// for one of them; true for yes. The wait names yes as what goes on and no as what leaves.
bool wait_yes_or_no(WaitScreen screen);

// A table row's figures, played to points, in the small-font columns the tables print them in.
void print_table_figures(int y, const TableRow& r);

// Polling a screen's hot spots or rows until one is picked (`wait_hot_spot`, `wait_row`) needs
// only the input layer, so the language screen can share it too: it comes with platform/input.hpp.

// Status-bar icon `position` (0 = rightmost) as a hot spot.
HotSpot status_bar_spot(int position, int code);
// The two buttons of a question on the status bar (icons 15 and 16): yes, and no.
constexpr int kCodeYes = 98;
constexpr int kCodeNo = 99;
// Appends `count` rows of a row list to a hot-spot list as codes first_code, first_code + 1, ...;
// the rows are hit exactly where `row_hit` would hit them.
void add_row_spots(HotSpot* list, int& n, const RowList& rows, int count, int first_code);

}  // namespace tl
