// "PUT PLAYER ONTO TRANSFER LIST": listing, valuing and releasing the current manager's players.
#include "screens/listing_screen.hpp"

#include <cstdint>

#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/selling.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

int current_manager_index() {
    return game_state().current_manager;
}

constexpr RowList kListBoxes = {16, 24, 7, 7, kSquadSlots};
constexpr RowList kReleaseBoxes = {296, 24, 7, 7, kSquadSlots};
constexpr RowList kRaiseButtons = {208, 24, 7, 7, kSquadSlots};
constexpr RowList kLowerButtons = {256, 24, 7, 7, kSquadSlots};
// Each group of codes is a base plus the slot, with the bases 20 apart: 45 is the raise button of
// slot 4. This needs kSquadSlots to be no more than 20, and the leave code to stay above the last
// group.
constexpr int kListCode = 1;
constexpr int kReleaseCode = 21;
constexpr int kRaiseCode = 41;
constexpr int kLowerCode = 61;
constexpr int kCodeLeave = 99;

// Rows are 7 pixels apart: the 8-pixel font would run each row into the next, so the heads, names,
// figures, valuations and marks are printed small, each in its column.
void compose_listing_background(int club, int count) {
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(0, 0, 320, 7 * count + 30, 6);
    draw_frame(0, 0, 320, 7 * count + 31, 3);
    draw_frame(0, 0, 320, 14, 3);
    print_shadowed_line(1, 3, 0, 3, "%s", text(Txt::PutOntoTransferList));
    // The head's bar holds its word, also a translation longer than "TRANSFER".
    const int head = static_cast<int>(std::strlen(text(Txt::Transfer)));
    // Each letter takes 6 pixels and 6 more surround the word: 8 letters need the minimum of 54,
    // 10 letters widen the bar to 66.
    fill_rect(4, 16, 6 * head + 6 > 54 ? 6 * head + 6 : 54, 7, 1);
    print_small(1, 17, 2, "%s", text(Txt::Transfer));
    print_small(19, 17, 1, "%s", text(Txt::RatingOverall));
    print_small(21, 17, 1, "%s", text(Txt::RatingTries));
    print_small(23, 17, 1, "%s", text(Txt::RatingKicking));
    print_small(28, 17, 1, "%s", text(Txt::Value));
    fill_rect(262, 16, 54, 7, 1);
    print_small(33, 17, 2, "%s", text(Txt::Sack));
    for (int i = 0; i < count; ++i) {
        const PlayerRecord& p = player_record(club, i);
        const int y = 24 + 7 * i;
        draw_frame(16, y, 6, 6, 1);
        print_small(8, y + 1, 1, "%s", p.name);
        print_small(19, y + 1, 1, "%d", p.overall);
        print_small(21, y + 1, 1, "%d", p.scoring);
        print_small(23, y + 1, 1, "%d", p.kicking);
        // Icon columns are 8 pixels wide: 26 and 32 put the icons at x 208 and 256, where
        // kRaiseButtons and kLowerButtons expect the clicks.
        draw_icon(20, 26, y);
        draw_icon(21, 32, y);
        draw_frame(296, y, 6, 6, 1);
        fill_rect(220, y, 30, 6, 1);
    }
    // The finished background goes into the picture buffer, from which draw_listing_marks starts
    // each time, so old figures and marks vanish without redrawing the rows. That buffer then no
    // longer holds the loaded picture, which is why it is forgotten next.
    copy_buffer(work_buffer(), picture_buffer());
    forget_loaded_picture();
}

void draw_listing_marks(int club, int count) {
    copy_buffer(picture_buffer(), work_buffer());
    const int m = current_manager_index();
    for (int i = 0; i < count; ++i) {
        const int y = 24 + 7 * i;
        print_small(27, y + 1, 4, " %ld", static_cast<long>(game_state().valuations[m][i]));
        if (player_record(club, i).transfer_listed)
            print_small(3, y + 1, 3, "%s", text(Txt::ListedMark));
    }
    static const uint8_t kIcons[] = {1, 6};
    draw_status_bar(kIcons);
    show_screen();
}

// The "are you sure" box over the screen; true for yes.
bool confirm_release(int club, int slot) {
    // Starts from what is on display, so the list stays visible around the box.
    copy_buffer(front_buffer(), work_buffer());
    fill_rect(36, 36, 248, 40, 2);
    draw_frame(36, 36, 248, 41, 3);
    print_text(5, 40, 1, "%s %s %s %ld %s.", text(Txt::SureToDrop), player_record(club, slot).name,
               text(Txt::FromSquadValued),
               static_cast<long>(game_state().valuations[current_manager_index()][slot]),
               text(Txt::Pounds));
    return wait_yes_or_no(WaitScreen::release_question);
}

}  // namespace

void listing_screen() {
    const int club = club_of_current();
    for (;;) {
        const int count = occupied_slots(club_record(club));
        compose_listing_background(club, count);
        // Four spots for each slot, the leave button, and one place for the entry that ends a
        // hot-spot list.
        HotSpot spots[4 * kSquadSlots + 2];
        int n = 0;
        spots[n++] = status_bar_spot(0, kCodeLeave);
        add_row_spots(spots, n, kListBoxes, count, kListCode);
        add_row_spots(spots, n, kRaiseButtons, count, kRaiseCode);
        add_row_spots(spots, n, kLowerButtons, count, kLowerCode);
        add_row_spots(spots, n, kReleaseBoxes, count, kReleaseCode);
        bool released = false;
        // The inner loop repeats only the marks; the outer one also rebuilds the rows, the spots
        // and the count, which is needed once the squad may have changed.
        while (!released) {
            draw_listing_marks(club, count);
            const int code = wait_hot_spot(spots, {WaitScreen::listing, kCodeLeave, kCodeLeave});
            if (code == kCodeLeave) return;
            GameState& st = game_state();
            const int m = current_manager_index();
            // The bases are tested from the highest down, as a lower one would also catch the
            // codes above it. Leaving is code 99, so it must be dealt with before this.
            if (code >= kLowerCode) {
                const int slot = code - kLowerCode;
                // The value is tested before the step of 1000: 2000 drops to 1000 and stops there,
                // while 1500 would still drop to 500.
                if (st.valuations[m][slot] > 1000) st.valuations[m][slot] -= 1000;
            } else if (code >= kRaiseCode) {
                const int slot = code - kRaiseCode;
                if (st.valuations[m][slot] < 99000) st.valuations[m][slot] += 1000;
            } else if (code >= kReleaseCode) {
                const int slot = code - kReleaseCode;
                if (!release_allowed(club)) {
                    show_message(Txt::NoticeMinimumSquad, 4);
                } else if (confirm_release(club, slot)) {
                    if (!release_player(slot))
                        show_message(Txt::NoticeOfferDeclined, 3);  // nobody takes him
                    // Set whatever release_player answers, so the rows are built again from the
                    // record; answering no in the box leaves them as they are.
                    released = true;
                }
            } else {
                PlayerRecord& p = player_record(club, code - kListCode);
                // Only 1 counts as listed here: 1 turns to 0, any other value to 1.
                p.transfer_listed = p.transfer_listed == 1 ? 0 : 1;
            }
        }
    }
}

}  // namespace tl
