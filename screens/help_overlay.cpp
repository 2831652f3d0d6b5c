#include "screens/help_overlay.hpp"

#include "platform/draw.hpp"
#include "platform/icons.hpp"
#include "platform/input.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"

namespace tl {
namespace {

// The colours every picture's palette keeps (the kit colours 8 to 11 change with the clubs):
// black, the light text colour, orange or yellow, the status bar grey and a pale blue.
constexpr int kBlack = 0, kLight = 1, kBright = 3, kBarGrey = 6, kPale = 15;

// The keys and what each does, one line each.
constexpr int kKeyLines = 9;

bool shows_icon(const uint8_t* icons, int count, uint8_t icon) {
    for (int i = 0; i < count; ++i)
        if (icons[i] == icon) return true;
    return false;
}

}  // namespace

int shown_bar_icons(uint8_t (&icons)[kBarPlaces]) {
    int count = 0;
    for (int place = 0; place < kBarPlaces; ++place) {
        // Where two icons would both fit what is drawn, the one with more pixels of its own is it.
        int best = -1, best_pixels = 0;
        for (int icon = 0; icon < kIconBank1Count; ++icon) {
            const int pixels = icon_shown(front_buffer(), icon, 36 - 4 * place, 180);
            if (pixels > best_pixels) {
                best = icon;
                best_pixels = pixels;
            }
        }
        if (best >= 0) icons[count++] = static_cast<uint8_t>(best);
    }
    return count;
}

bool icon_name(uint8_t icon, const uint8_t* icons, int count, Txt* name) {
    // The same icon does different things on different screens; the bar's other icons tell the
    // screens apart. The fixtures screen and the match between its matches offer the two ways of
    // playing on, and there the leave button puts the day off; the overview always offers the
    // other code's tables (9 or 10), the league table the internationals (27) beside them.
    const bool playing = shows_icon(icons, count, 0) && shows_icon(icons, count, 1);
    const bool tables = shows_icon(icons, count, 27);
    const bool overview = !tables && (shows_icon(icons, count, 9) || shows_icon(icons, count, 10));
    switch (icon) {
        case 0:
            *name = playing ? Txt::IconEveryMatch : Txt::IconNext;
            return true;
        case 1:
            *name = Txt::IconManagersOnly;
            return true;
        case 2:
            *name = overview                      ? Txt::IconMatchPreview
                    : shows_icon(icons, count, 0) ? Txt::IconLeagueResults
                                                  : Txt::IconYourPlayers;
            return true;
        case 3:
            *name = overview ? Txt::IconFixtures : Txt::IconClubSquad;
            return true;
        case 4:
            *name = Txt::IconCups;
            return true;
        case 5:
            *name = Txt::IconDivisions;
            return true;
        case 6:
            *name = playing ? Txt::IconPutDayOff : Txt::IconLeave;
            return true;
        case 8:
            *name = Txt::IconTraining;
            return true;
        case 9:
            *name = Txt::RugbyUnion;
            return true;
        case 10:
            *name = Txt::RugbyLeague;
            return true;
        case 12:
            *name = Txt::IconBank;
            return true;
        case 14:
            *name = Txt::IconNamesColours;
            return true;
        case 15:
            *name = Txt::IconYes;
            return true;
        case 16:
            *name = Txt::IconNo;
            return true;
        case 17:
            *name = Txt::IconRepay;
            return true;
        case 18:
            *name = Txt::IconBorrow;
            return true;
        case 22:
            *name = Txt::IconStaff;
            return true;
        case 23:
            *name = Txt::Scout;
            return true;
        case 24:
            *name = Txt::IconSwap;
            return true;
        case 25:
            *name = Txt::IconBuy;
            return true;
        case 26:
            *name = Txt::ClubHistory;
            return true;
        case 27:
            *name = Txt::IconNations;
            return true;
        case 29:
            *name = Txt::IconContinue;
            return true;
        case 30:
        case 31:
        case 32:
        case 33:
        case 34:
            // A manager's national side, by the nation's name.
            *name = Txt::NationEngland + (icon - 30);
            return true;
        default:
            return false;
    }
}

void show_help() {
    uint8_t icons[kBarPlaces];
    const int count = shown_bar_icons(icons);
    const PrintState print_kept = print_state;
    keep_display();

    copy_buffer(front_buffer(), work_buffer());
    // Over everything but the status bar, whose icons it names.
    fill_rect(0, 0, kScreenWidth, 178, kBlack);
    draw_frame(0, 0, kScreenWidth, 178, kLight);
    print_line(2, 6, kPale, "%s", text(Txt::HelpKeysHeading));
    for (int k = 0; k < kKeyLines; ++k) {
        const int y = 17 + 9 * k;
        print_line(2, y, kBright, "%s", text(Txt::HelpKeyF1 + k));
        print_line(20, y, kLight, "%s", text(Txt::HelpHelp + k));
    }
    int named = 0;
    for (int i = 0; i < count; ++i) {
        Txt name;
        if (!icon_name(icons[i], icons, count, &name)) continue;
        if (named == 0) print_line(2, 101, kPale, "%s", text(Txt::HelpIconsHeading));
        const int column = 2 + 19 * (named % 2);
        const int y = 112 + 21 * (named / 2);
        fill_rect(8 * column, y, 32, 20, kBarGrey);
        draw_icon(icons[i], column, y);
        print_small(column + 5, y + 7, kLight, "%s", text(name));
        ++named;
    }
    show_pointer();
    show_screen();

    static const HotSpot kAnywhere[] = {{0, 0, kScreenWidth, kScreenHeight, 1}, {-1, 0, 0, 0, 0}};
    wait_aside(kAnywhere, {WaitScreen::help, 1, 1}, true);

    give_back_display();
    print_state = print_kept;
}

}  // namespace tl
