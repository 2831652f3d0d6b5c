#include "core/main_menu.hpp"

#include <cstring>

#include "club/transfer_market.hpp"
#include "core/database.hpp"
#include "core/new_game.hpp"
#include "core/table_sort.hpp"
#include "core/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/save_files.hpp"
#include "platform/screen.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

const HotSpot kMenuButtons[] = {
    {0, 63, 80, 40, 1},    {80, 63, 65, 40, 2},    {145, 63, 60, 40, 3}, {205, 63, 60, 40, 4},
    {265, 63, 55, 40, 5},  {0, 122, 80, 40, 6},    {80, 122, 65, 40, 7}, {145, 122, 60, 40, 8},
    {205, 122, 60, 40, 9}, {265, 122, 55, 40, 10}, {-1, 0, 0, 0, 0},
};

// The order in which the start-up sorts the tables; every used row of standings_order is rebuilt,
// so the tables are ordered also after a load.
const int kStartUpSorts[] = {1, 2, 11, 12, 13, 16, 17, 18, 19, 10, 9};

bool running = false;

}  // namespace

bool game_running() { return running; }

[[noreturn]] void run_game() {
    running = false;
    // The starting database is part of the program, present before the first screen.
    install_builtin_database();
    init_display(host());
    game_state().club_count = kClubsInPlay;
    new_game_screen();
    complete_start_up();
    running = true;
    for (;;) main_menu_once();
}

void complete_start_up() {
    GameState& state = game_state();
    state.message_y = 80;
    for (int code : kStartUpSorts) sort_table(code);
    for (int m = 0; m < kManagers; ++m) {
        manager(m).highest_position = 0;
        manager(m).lowest_position = 0;
    }
    for (TransferEntry& entry : state.transfer_list) entry.club = kNoClub;
    refill_transfer_list();
}

int main_menu_once() {
    wait_release();
    clear_buffer(work_buffer());
    load_picture("stmainpi");
    copy_buffer(picture_buffer(), work_buffer());
    static const uint8_t kNoIcons[] = {0};
    draw_status_bar(kNoIcons);
    apply_palette();
    print_small(34, 64, 2, "%d", game_state().saves_left);
    show_screen();
    int code;
    while ((code = hot_spot_hit(kMenuButtons)) == 0) {
    }
    wait_release();
    switch (code) {
        case 5:
            save_game();
            break;
        case 9:
            next_manager();
            break;
        default:
            // Results, overview, table, summary, transfers, squad, finances and the day pass are
            // reached from here once their screens are part of the program.
            break;
    }
    return code;
}

void next_manager() {
    GameState& state = game_state();
    const int count = state.manager_count;
    if (count <= 0 || count > kManagers) return;
    int m = state.current_manager;
    // At most one full round: with nobody active the turn stays where it is.
    for (int step = 0; step < count; ++step) {
        m = (m + 1) % count;
        if (state.manager_active[m] != 0) {
            state.current_manager = static_cast<uint8_t>(m);
            return;
        }
    }
}

void draw_status_bar(const uint8_t* icons) {
    const int count = icons[0];
    for (int i = 0; i < count; ++i) draw_icon(icons[1 + i], 36 - 4 * i, 180);
    const GameState& state = game_state();
    print_small(1, 184, 2, "%s %s %d", text(99 + state.day), text(41), state.week + 1);
    print_small(1, 190, 2, "%s %s", current().name, club_name(current().club));
}

void show_message(int k, int seconds) {
    wait_release();
    hide_pointer();
    copy_buffer(front_buffer(), work_buffer());
    copy_buffer(front_buffer(), picture_buffer());
    forget_loaded_picture();

    const char* message = text(177 + k);
    const int n = static_cast<int>(std::strlen(message));
    const int limit = wrap_limit;
    int characters = n;
    int further_lines = 0;
    if (n > limit && limit > 0) {
        characters = limit;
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
    for (int i = 0; i < seconds * 50 && pointer_buttons == 0; ++i) wait_tick();
    copy_buffer(picture_buffer(), work_buffer());
    show_screen();
    wait_release();
}

}  // namespace tl
