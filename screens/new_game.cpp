#include "screens/new_game.hpp"

#include <cstddef>
#include <cstring>

#include "model/widths.hpp"
#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/season_end.hpp"
#include "screens/appointments.hpp"
#include "screens/save_game.hpp"
#include "screens/screen_parts.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// The division lists' built-in copy, byte by byte over 79 bytes: the five bytes past the end of
// the source are the first five just written, and land at the start of world_cup_groups, which
// the World Cup draw overwrites later in the same setup.
void copy_initial_division_lists() {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&game_state());
    const size_t from = offsetof(GameState, initial_division_lists);
    const size_t to = offsetof(GameState, division_lists);
    for (size_t i = 0; i < 79; ++i) bytes[to + i] = bytes[from + i];
}

// Returns true when a loaded game stands, false for a new one.
bool new_or_load() {
    static const HotSpot kChoice[] = {
        {44, 140, 128, 16, 1},
        {172, 140, 128, 16, 2},
        {-1, 0, 0, 0, 0},
    };
    for (;;) {
        copy_buffer(picture_buffer(), work_buffer());
        fill_rect(44, 140, 256, 16, 0);
        draw_frame(44, 140, 256, 16, 1);
        draw_frame(44, 140, 128, 16, 1);
        print_line(6, 144, 3, "%s", text(Txt::NewOrLoadGame));
        show_screen();
        if (wait_hot_spot(kChoice, {WaitScreen::new_or_load, 0, 0}) == 1) return false;
        if (load_game() == 1) return true;
    }
}

void ask_manager_count() {
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(44, 140, 256, 16, 0);
    draw_frame(44, 140, 256, 16, 1);
    print_line(6, 144, 3, "%s", text(Txt::EnterManagerCount));
    show_screen();
    hide_pointer();
    const int digit = read_key_in("1234") - '0';
    game_state().manager_count = as_u8(digit);
    game_state().saves_left = as_u8(3 * digit);
}

void ask_manager(int g) {
    ManagerRecord& m = manager(g);
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(44, 100, 256, 56, 0);
    draw_frame(44, 100, 256, 56, 1);
    draw_frame(44, 100, 256, 13, 1);
    print_line(6, 103, 11, "%s %d", text(Txt::PlayerNumber), g + 1);
    print_line(6, 120, 3, "%s", text(Txt::ChristianNamePrompt));
    print_line(6, 132, 3, "%s", text(Txt::LeagueOrUnionPrompt));
    print_line(6, 144, 3, "%s", text(Txt::SkillLevelPrompt));
    show_screen();
    hide_pointer();

    input_text(m.name, 9, 24, 120, 11, 0);

    draw_opaque_char('*', 34, 132, 3, 0);
    refresh_screen();
    const char code = static_cast<char>(read_key_in("LU"));
    draw_opaque_char(code, 34, 132, 11, 0);
    refresh_screen();
    const uint8_t division = code == 'L' ? kLeagueDivision2 : kUnionDivision3;
    m.division = division;
    m.highest_division = division;
    m.lowest_division = division;

    draw_opaque_char('*', 34, 144, 1, 0);
    refresh_screen();
    const int level = read_key_in("1234") - '1';
    choose_club_screen(g, level);
}

void set_up_new_game() {
    GameState& s = game_state();
    copy_initial_division_lists();
    ask_manager_count();
    for (int g = 0; g < s.manager_count; ++g) ask_manager(g);

    show_pointer();
    prepare_new_game();
}

}  // namespace

void prepare_new_game() {
    GameState& s = game_state();
    // The club history's highest and lowest positions start afresh; a loaded game keeps its own.
    for (int g = 0; g < kManagers; ++g) {
        manager(g).highest_position = 0;
        manager(g).lowest_position = 0;
    }
    for (int g = 0; g < s.manager_count; ++g) {
        manager(g).cup_round_3 = kNoClub;
        manager(g).cup_round_4 = kNoClub;
        manager(g).cup_round_county = kNoClub;
    }
    season_start_reset();
    deal_divisions();
    draw_season_cups();
    clear_international_tables();
    generate_player_values();
    for (int g = 0; g < s.manager_count; ++g) {
        manager(g).international_side = kNoClub;
        s.manager_active[g] = 1;
        new_club_setup(g);
    }
    for (int c = 0; c < kClubsInPlay; ++c) {
        std::memcpy(table_row(c).home_results, "XXXXXX", 7);
        std::memcpy(table_row(c).away_results, "XXXXXX", 7);
    }
    s.results[0].home = 99;
}

void new_game_screen() {
    // A language given on the command line stands for the player's choice.
    if (!language_selected()) language_screen();
    new_or_load_game();
}

void new_or_load_game() {
    // On the title picture, as the language screen leaves it.
    clear_buffer(work_buffer());
    load_picture("stload");
    copy_buffer(picture_buffer(), work_buffer());
    apply_palette();
    if (!new_or_load()) set_up_new_game();
    pick_national_sides();
}

}  // namespace tl
