/*
 * Draws the pieces that screens have in common and runs their simplest waits. Screens compose into
 * the work buffer first, then call a wait here, which adds its icons, shows the result and returns
 * once the player has clicked. The message box works differently: it takes over the screen already
 * shown and puts it back afterwards, at the cost of the picture buffer's contents.
 */
#include "screens/screen_parts.hpp"

#include <cstring>

#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "text/text_table.hpp"

namespace tl {

void draw_status_bar(const uint8_t* icons) {
    const int count = icons[0];
    // The first icon goes to column 36 and each further one four columns to the left: 36, 32, 28.
    // status_bar_spot uses the same sum, so the two must change together.
    for (int i = 0; i < count; ++i) draw_icon(icons[1 + i], 36 - 4 * i, 180);
    // The day counts from 1, hence the - 1 into the day names; the week counts from 0, hence the +
    // 1 for the reader.
    const GameState& state = game_state();
    print_small(1, 184, 2, "%s %s %d", text(Txt::Monday + (state.day - 1)), text(Txt::Week),
                state.week + 1);
    print_small(1, 190, 2, "%s %s", current().name, club_name(current().club));
}

void print_table_figures(int y, const TableRow& r) {
    print_small(18, y, 1, "%2d", r.played);
    print_small(20, y, 1, "%2d", r.won);
    print_small(22, y, 1, "%2d", r.drawn);
    print_small(24, y, 1, "%2d", r.lost);
    print_small(26, y, 1, "%4d", r.points_for);
    print_small(30, y, 1, "%4d", r.points_against);
    print_small(34, y, 1, "%2d", r.table_points);
}

void wait_continue(WaitScreen screen) {
    constexpr int kCodeContinue = 99;
    static const HotSpot kContinue[] = {{296, 180, 32, 20, kCodeContinue}, {-1, 0, 0, 0, 0}};
    draw_icon(29, 36, 180);
    show_screen();
    wait_hot_spot(kContinue, {screen, kCodeContinue, kCodeContinue});
}

bool wait_yes_or_no(WaitScreen screen) {
    static const uint8_t kIcons[] = {2, 15, 16};
    draw_status_bar(kIcons);
    show_screen();
    const HotSpot spots[] = {
        status_bar_spot(0, kCodeYes), status_bar_spot(1, kCodeNo), {-1, 0, 0, 0, 0}};
    return wait_hot_spot(spots, {screen, kCodeYes, kCodeNo, true}) == kCodeYes;
}

void show_message(Txt notice, int seconds) {
    // Waits out the click that led here, which would otherwise close the notice at once.
    wait_release();
    hide_pointer();
    // One copy is drawn on, the other kept to restore the screen. Because the second replaces the
    // loaded picture, the loader must forget it.
    copy_buffer(front_buffer(), work_buffer());
    copy_buffer(front_buffer(), picture_buffer());
    forget_loaded_picture();

    const char* message = text(notice);
    const int n = static_cast<int>(std::strlen(message));
    const int limit = print_state.wrap_limit;
    int characters = n;
    int further_lines = 0;
    if (n > limit && limit > 0) {
        characters = limit;
        // A message of 70 characters with a limit of 30 gives 30 across and 2 further lines: a box
        // 256 wide and 32 high, at x = 32.
        further_lines = n / limit;
    }
    const int w = characters * 8 + 16;
    const int h = further_lines * 8 + 16;
    const int x = 160 - w / 2;
    const int y = game_state().message_y;
    fill_rect(x, y, w, h, 3);
    draw_frame(x, y, w + 1, h, 7);
    print_text(21 - w / 16, y + 4, 0, "%s", message);

    show_screen();
    wait_tick();
    // Counts 50 ticks to the second.
    for (int i = 0; i < seconds * 50 && pointer_buttons == 0; ++i) wait_tick();
    copy_buffer(picture_buffer(), work_buffer());
    show_screen();
    wait_release();
}

HotSpot status_bar_spot(int position, int code) {
    return HotSpot{static_cast<int16_t>(8 * (36 - 4 * position)), 180, 32, 20,
                   static_cast<int16_t>(code)};
}

void add_row_spots(HotSpot* list, int& n, const RowList& rows, int count, int first_code) {
    // The end mark is written but not counted in n, so a further call overwrites it and extends
    // the list. The array needs room for n + count + 1 spots.
    if (count > rows.count) count = rows.count;
    for (int i = 0; i < count; ++i) {
        list[n++] = HotSpot{rows.x, static_cast<int16_t>(rows.y - 1 + i * rows.row_height),
                            rows.width, rows.row_height, static_cast<int16_t>(first_code + i)};
    }
    list[n] = HotSpot{-1, 0, 0, 0, 0};
}

}  // namespace tl
