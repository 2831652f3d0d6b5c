/*
 * Starts the program and then serves the menu for ever. run_game installs the hooks and the
 * built-in data, lets the new-game screen fill the world, has complete_start_up finish the tables
 * and the transfer list, and then repeats main_menu_once. Each pass draws the menu afresh, waits
 * for one button and calls what stands behind it, so control comes back to the loop when that call
 * returns. The only state kept here is the running flag, set near the end of the start-up and
 * cleared by run_game and forget_start_up.
 */
#include "screens/main_menu.hpp"

#include <cstring>

#include "model/database.hpp"
#include "model/table_sort.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/day_pass.hpp"
#include "rules/decisions.hpp"
#include "rules/manager_review.hpp"
#include "rules/transfer_market.hpp"
#include "screens/finance_screens.hpp"
#include "screens/history_screens.hpp"
#include "screens/match_screen.hpp"
#include "screens/new_game.hpp"
#include "screens/overview_screen.hpp"
#include "screens/quit_box.hpp"
#include "screens/results_screen.hpp"
#include "screens/save_game.hpp"
#include "screens/screen_decisions.hpp"
#include "screens/screen_parts.hpp"
#include "screens/squad_screen.hpp"
#include "screens/table_screen.hpp"
#include "screens/transfer_screens.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// The ten buttons of the menu picture, two rows of five.
enum : int {
    kCodeResults = 1,
    kCodeOverview = 2,
    kCodeTable = 3,
    kCodeSummary = 4,
    kCodeSave = 5,
    kCodeTransfers = 6,
    kCodeSquad = 7,
    kCodeAccounts = 8,
    kCodeNextManager = 9,
    kCodeDay = 10,
};

// Each row gives x, y, width, height and code, and the row with x -1 ends the list. The buttons of
// a row touch without gaps: the second starts at 80 and is 65 wide, so the third starts at 145.
const HotSpot kMenuButtons[] = {
    {0, 63, 80, 40, kCodeResults},
    {80, 63, 65, 40, kCodeOverview},
    {145, 63, 60, 40, kCodeTable},
    {205, 63, 60, 40, kCodeSummary},
    {265, 63, 55, 40, kCodeSave},
    {0, 122, 80, 40, kCodeTransfers},
    {80, 122, 65, 40, kCodeSquad},
    {145, 122, 60, 40, kCodeAccounts},
    {205, 122, 60, 40, kCodeNextManager},
    {265, 122, 55, 40, kCodeDay},
    {-1, 0, 0, 0, 0},
};

// The order in which the start-up sorts the tables; every used row of standings_order is rebuilt,
// so the tables are ordered also after a load.
const int kStartUpSorts[] = {
    kLeagueDivision1, kLeagueDivision2,      kUnionDivision1,      kUnionDivision2,
    kUnionDivision3,  kWorldCupGroup1,       kWorldCupGroup2,      kWorldCupGroup3,
    kWorldCupGroup4,  kLeagueInternationals, kUnionInternationals,
};

// What the main menu keeps: whether the game has started (its start-up is complete).
struct MainMenuState {
    bool running = false;
};
MainMenuState main_menu;

}  // namespace

bool game_running() {
    return main_menu.running;
}

// Clears only the flag; the data in game_state() stay as they are.
void forget_start_up() {
    main_menu = MainMenuState{};
}

[[noreturn]] void run_game() {
    main_menu = MainMenuState{};
    set_match_view(&match_screen());
    set_decisions(&screen_decisions());
    set_request_answers(&screen_requests());
    // The starting database is part of the program, present before the first screen.
    install_builtin_database();
    init_display(host());
    game_state().club_count = kClubsInPlay;
    new_game_screen();
    complete_start_up();
    for (;;) main_menu_once();
}

void complete_start_up() {
    GameState& state = game_state();
    state.message_y = 80;
    for (int code : kStartUpSorts) sort_table(code);
    // The entries of a loaded game are emptied too, so the refill starts from a blank list in
    // either case.
    for (TransferEntry& entry : state.transfer_list) entry.club = kNoClub;
    refill_transfer_list();
    // Set before note_game_started, so that game_running() already answers true during that call.
    main_menu.running = true;
    note_game_started();
}

int main_menu_once() {
    // A press still held from the screen before must not count as a choice here.
    wait_release();
    clear_buffer(work_buffer());
    load_picture("stmainpi");
    copy_buffer(picture_buffer(), work_buffer());
    // The first byte is the number of icons, so the bar is drawn without any.
    static const uint8_t kNoIcons[] = {0};
    draw_status_bar(kNoIcons);
    apply_palette();
    // A new game starts with three saves for each manager, so two managers see 6 here at first.
    print_small(34, 64, 2, "%d", game_state().saves_left);
    show_screen();
    const int code = wait_hot_spot(kMenuButtons, {WaitScreen::main_menu, kCodeDay, 0});
    switch (code) {
        case kCodeResults:
            results_screen();
            break;
        case kCodeOverview:
            competition_overview_screen();
            break;
        case kCodeTable:
            league_table_screen();
            break;
        case kCodeSummary:
            league_summary_screen();
            break;
        case kCodeSave:
            save_game();
            break;
        case kCodeTransfers:
            transfer_market_screen();
            break;
        case kCodeSquad:
            squad_screen(0);
            break;
        case kCodeAccounts:
            show_accounts();
            break;
        case kCodeNextManager:
            next_manager();
            break;
        case kCodeDay:
            advance_day();
            break;
        // Any other code does nothing, and the next pass draws the menu again.
        default:
            break;
    }
    return code;
}

}  // namespace tl
