#include "screens/appointments.hpp"

#include <cstring>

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

constexpr int kOffers = 5;
constexpr RowList kChoiceRows = {96, 100, 160, 10, 5};

bool held_by_earlier_manager(int club, int manager_index) {
    for (int m = 0; m < manager_index; ++m) {
        if (manager(m).club == club) return true;
    }
    return false;
}

void compose_box(int y, int height, int frame_colour) {
    load_picture("stload");
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(36, y, 248, height, 0);
    draw_frame(36, y, 248, height, frame_colour);
}

}  // namespace

void collect_job_offers(int manager_index, int level) {
    GameState& s = game_state();
    std::memset(s.job_offers, kNoClub, sizeof s.job_offers);
    const bool league = manager(manager_index).division == kLeagueDivision2;
    const int code = league ? kLeagueDivision2 : kUnionDivision3;
    const int size = division_size(code);
    const int start = (league ? 6 : 0) + 2 * level;
    // The walk goes forward from its start and, at the end of the division's list, carries on from
    // the list's first entry, visiting each entry once; so it never leaves the division and never
    // offers a club twice. With at most three earlier managers a lap always finds five clubs.
    int taken = 0;
    for (int step = 0; step < size && taken < kOffers; ++step) {
        const int club = division_club(code, (start + step) % size);
        if (held_by_earlier_manager(club, manager_index)) continue;
        s.job_offers[taken++] = static_cast<uint8_t>(club);
    }
    if (taken == kOffers && s.job_offers[4] == 2) s.job_offers[4] = s.job_offers[3];
}

void choose_club_screen(int manager_index, int level) {
    ManagerRecord& m = manager(manager_index);
    collect_job_offers(manager_index, level);
    const uint8_t* offers = game_state().job_offers;

    compose_box(56, 100, 1);
    print_text(5, 60, 1, "%s%s", m.name, text(Txt::ClubsInterestedInYou));
    for (int j = 0; j < kOffers; ++j) {
        if (offers[j] != kNoClub) print_line(12, 100 + 10 * j, 10, "%s", club_name(offers[j]));
    }
    show_screen();
    for (;;) {
        const int row = wait_row(kChoiceRows, {WaitScreen::choose_club, 0, 0});
        if (offers[row - 1] == kNoClub) continue;
        m.club = offers[row - 1];
        return;
    }
}

int international_side_screen(int manager_index, const uint8_t* sides, int count) {
    const ManagerRecord& m = manager(manager_index);
    compose_box(56, 100, 1);
    print_text(5, 60, 1, "%s, %s", m.name, text(Txt::InternationalOffer));
    // The sides stand by nation: side q of the league world and 5 + q of the union world.
    for (int k = 0; k < count; ++k)
        print_line(12, 100 + 10 * k, 10, "%s", text(Txt::NationEngland + sides[k] % 5));
    // Every side of his world already held: there is nothing to choose, and waiting for a
    // choice would never end.
    if (count == 0) return -1;
    show_screen();
    for (;;) {
        const int row = wait_row(kChoiceRows, {WaitScreen::international_side, 0, 0});
        if (row > count) continue;
        return row - 1;
    }
}

void side_withdrawn_screen(int manager_index) {
    const ManagerRecord& m = manager(manager_index);
    compose_box(96, 60, 11);
    print_text(5, 100, 1, "%s, %s", m.name, text(Txt::InternationalSacked));
    wait_continue(WaitScreen::side_withdrawn);
}

}  // namespace tl
