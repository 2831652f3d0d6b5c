/*
 * Shows the current manager's squad with a training activity per player and moves an activity on
 * with a click. The screen loop redraws everything, waits and hands the row to the click rule,
 * which changes the stored byte; the next pass shows it. The activities sit in the game state by
 * manager and squad slot, and both sides reach them through one accessor.
 */
#include "screens/training_screen.hpp"

#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr int kActivities = 5;

const RowList kTrainingRows = {40, 17, 200, 8, 20};
constexpr int kCodeLeave = 99;
const HotSpot kLeaveBar[] = {{292, 182, 24, 16, kCodeLeave}, {-1, 0, 0, 0, 0}};

// Returns a reference into the game state, so writing to it stores the choice. The modulo keeps
// the manager index in range, but slot is not checked: callers pass only occupied slots.
uint8_t& activity_of(int slot) {
    GameState& s = game_state();
    return s.training_activity[s.current_manager % kManagers][slot];
}

}  // namespace

bool training_click(int row) {
    const ClubRecord& club = club_record(club_of_current());
    if (row < 1 || row > occupied_slots(club)) return false;
    const int slot = row - 1;
    if (club.players[slot].absence != 0) return false;
    uint8_t& a = activity_of(slot);
    // A byte from an older or damaged state outside 0..4 starts again at REST.
    a = static_cast<uint8_t>(a + 1 < kActivities ? a + 1 : 0);
    return true;
}

void training_screen() {
    for (;;) {
        const ClubRecord& club = club_record(club_of_current());
        const int c = occupied_slots(club);
        clear_buffer(work_buffer());
        load_picture("stbase");
        copy_buffer(picture_buffer(), work_buffer());
        fill_rect(28, 10, 240, 8 * c + 9, 6);
        draw_frame(28, 10, 240, 8 * c + 9, 1);
        print_line(14, 1, 1, "%s", text(Txt::TrainingMenu));
        print_small(6, 12, 1, "%s", text(Txt::TeamActivityFitness));
        for (int i = 0; i < c; ++i) {
            const PlayerRecord& p = club.players[i];
            const int y = 19 + 8 * i;
            const int a = activity_of(i);
            print_small(5, y, 1, "%s", p.name);
            // A byte above 4 is shown as REST without being rewritten.
            print_small(17, y, 1, "%s", text(Txt::ActivityRest + (a < kActivities ? a : 0)));
            fill_rect(215, y - 1, 13, 7, 1);
            print_small(27, y, 0, "%d", p.fitness);
        }
        static const uint8_t kIcons[] = {1, 6};
        draw_status_bar(kIcons);
        apply_palette();
        show_screen();
        reset_club_colours();
        const int code = wait_row_or_hot_spot(kTrainingRows, kLeaveBar,
                                              {WaitScreen::training, kCodeLeave, kCodeLeave});
        if (code == kCodeLeave) return;
        // The rows reach down to 20 even for a smaller squad; training_click turns away those
        // below it. Its result is not needed, as the loop redraws anyway.
        training_click(code);
    }
}

}  // namespace tl
