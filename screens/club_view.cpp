/*
 * Shows a club's squad, from which the user can send the scout or edit names and kit colours. The
 * view loops between drawing and waiting, and each click becomes a mode change, a notice, a scout
 * approach, the editor or the way out. Buttons share codes between modes, so a code has a meaning
 * only together with the current mode. The editor composes its fixed parts once, keeps them in the
 * picture buffer and draws the names over them after each change. Typed names are built in local
 * buffers first, so a rejected one leaves the record as it was.
 */
#include "screens/club_view.hpp"

#include <cstdio>
#include <cstring>

#include "model/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/screen.hpp"
#include "rules/transfer_market.hpp"
#include "screens/fitting_text.hpp"
#include "screens/screen_parts.hpp"
#include "screens/transfer_screens.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

// Ten characters can be typed, though only the first usable one ends up in the player's name.
constexpr int kChristianLength = 10;
// An initial, a full stop and 11 letters fill the 13 characters a player's name holds before its
// end; a twelfth letter would run into the age.
constexpr int kSurnameLength = 11;
constexpr int kClubNameLength = 12;
constexpr int kPlayerNameBytes = 14;

// The view's bar sends the scout and renames; while the scout chooses, the same two buttons buy
// and swap. The last button leaves, or goes back from choosing.
enum : int {
    kCodeScout = 97,
    kCodeRename = 98,
    kCodeBuy = 97,
    kCodeSwap = 98,
    kCodeLeave = 99,
};
// The rename screen: the club's name and each of the two colours up or down.
enum : int {
    kCodeColour1Up = 94,
    kCodeColour1Down = 95,
    kCodeColour2Up = 96,
    kCodeColour2Down = 97,
    kCodeClubName = 98,
};

// The 19 and 8 match the 19 + 8 * i at which draw_view puts each player; change them together or
// clicks will hit the wrong row.
const RowList kSquadRows = {28, 19, 256, 8, 20};
const HotSpot kViewBar[] = {{228, 182, 24, 16, kCodeScout},
                            {260, 182, 24, 16, kCodeRename},
                            {292, 182, 24, 16, kCodeLeave},
                            {-1, 0, 0, 0, 0}};

// These rows follow the 24 + 7 * i of draw_rename, one pixel tighter than in the squad view.
const RowList kRenameRows = {24, 24, 100, 7, 20};
const HotSpot kRenameSpots[] = {{24, 16, 120, 8, kCodeClubName},
                                {208, 90, 16, 16, kCodeColour1Up},
                                {224, 90, 16, 16, kCodeColour1Down},
                                {208, 106, 16, 16, kCodeColour2Up},
                                {224, 106, 16, 16, kCodeColour2Down},
                                {292, 182, 24, 16, kCodeLeave},
                                {-1, 0, 0, 0, 0}};

void draw_player_row(const PlayerRecord& p, int y) {
    // Nationalities five apart share a short name, so 7 prints the same as 2.
    print_small(1, y, 1, "%s", text(Txt::ShortEngland + p.nationality % 5));
    print_small(5, y, 1, "%d", p.age);
    print_small(8, y, 1, "%s", p.name);
    const int u = p.absence;
    // An absent player shows his days out in place of his overall and his tries; the last three
    // columns are the same for everyone.
    if (u != 0) {
        // The days start two columns after the 10-pixel icon, clear of it.
        draw_icon(is_long_injury(u) ? 28 : 19, 20, y - 1);
        print_small(22, y, 1, "%d %s", injury_days(u), text(Txt::Days));
    } else {
        print_small(22, y, 1, "%d", p.overall);
        print_small(26, y, 1, "%d", p.season_tries);
    }
    print_small(30, y, 1, "%d", p.season_goals);
    print_small(34, y, 1, "%d", p.season_drops);
    print_small(38, y, 1, "%d", p.games);
}

void draw_view(int club, ClubViewMode mode) {
    const ClubRecord& k = club_record(club);
    const int c = occupied_slots(k);
    clear_buffer(work_buffer());
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
    // The panel grows by 8 pixels a player: 18 players give a fill 151 high and a frame 153 high,
    // which stands one pixel clear above and below.
    fill_rect(0, 11, 319, 8 * c + 7, 6);
    draw_frame(0, 10, 319, 8 * c + 9, 1);
    print_small(1, 12, 1, "%s", text(Txt::Nationality));
    print_small(5, 12, 1, "%s", text(Txt::Age));
    // Each heading has four columns, five small letters; longer words are cut rather than run
    // into the next heading or off the screen.
    char cut[6];
    for (int h = 0; h < 5; ++h)
        print_small(20 + 4 * h, 12, 1, "%s", cut_to(text(Txt::Skill + h), 5, cut));
    int n = 0;
    for (int i = 0; i < c; ++i) {
        const PlayerRecord& p = k.players[i];
        const int y = 19 + 8 * i;
        // The highlighted rows are counted here, and the count becomes the team number in the
        // heading.
        if (p.selected == 1) {
            fill_rect(4, y - 1, 311, 7, 4);
            ++n;
        }
        draw_player_row(p, y);
    }
    switch (mode) {
        case ClubViewMode::normal:
        case ClubViewMode::choose:
            print_line(1, 1, 1, "%s", k.name);
            {
                // A long word for "SQUAD" pushes the team count along rather than under it.
                char squad[24];
                std::snprintf(squad, sizeof squad, "%s %d", text(Txt::Squad), c);
                print_line(17, 1, 3, "%s", squad);
                // A squad text of 8 characters ends at column 26, so the team count keeps its
                // usual column 27; one of 12 characters pushes it to 30.
                const int squad_end = 17 + static_cast<int>(std::strlen(squad)) + 1;
                print_line_fitting(squad_end > 27 ? squad_end : 27, 1, 3, "%s %d", text(Txt::Team),
                                   n);
            }
            break;
        case ClubViewMode::buy:
            print_line(1, 1, 1, "%s", text(Txt::ScoutBuyPrompt));
            break;
        case ClubViewMode::swap:
            print_line(1, 1, 1, "%s", text(Txt::ScoutSwapPrompt));
            break;
    }
    static const uint8_t kNormalIcons[] = {3, 6, 14, 23};
    static const uint8_t kChooseIcons[] = {3, 6, 24, 25};
    static const uint8_t kPickIcons[] = {1, 6};
    draw_status_bar(mode == ClubViewMode::normal   ? kNormalIcons
                    : mode == ClubViewMode::choose ? kChooseIcons
                                                   : kPickIcons);
    apply_palette();
    show_screen();
    reset_club_colours();
}

void set_kit_palette(const ClubRecord& k) {
    // The remainder keeps the index below 12 whatever byte the record holds.
    set_club_colours(kit_colour_words[k.colour1 % 12], kit_colour_words[k.colour2 % 12], 0, 0);
}

void compose_rename_background(const ClubRecord& k) {
    const int c = occupied_slots(k);
    clear_buffer(work_buffer());
    load_picture("stbase");
    copy_buffer(picture_buffer(), work_buffer());
    print_line(9, 2, 1, "%s", text(Txt::ChangeNamesColours));
    fill_rect(26, 11, 261, 7 * c + 15, 6);
    draw_frame(26, 11, 261, 7 * c + 15, 1);
    for (int label = 0; label < 3; ++label) {
        // The two frames share a top edge: the upper 12 pixels hold the label, and the half below
        // is where rename_club_screen takes the typed text, at y 28, 52 and 76.
        draw_frame(148, 14 + 24 * label, 120, 24, 1);
        draw_frame(148, 14 + 24 * label, 120, 12, 1);
        // Centred in the label's frame without the blanks that centre the English words, so
        // longer translations stay inside it.
        const char* words = text(Txt::ChristianName + label);
        while (*words == ' ') ++words;
        // The label has 14 columns from column 19, so a word of 8 letters starts at 22, and one of
        // 14 or more at 19.
        const int length = static_cast<int>(std::strlen(words));
        print_shadowed_line(19 + (length < 14 ? (14 - length) / 2 : 0), 16 + 24 * label, 0, 3, "%s",
                            words);
    }
    draw_large_icon(0, 22, 90);
    draw_large_icon(1, 26, 90);
    // The composed background replaces the picture, so each later drawing starts from it.
    copy_buffer(work_buffer(), picture_buffer());
    // The picture buffer now holds the composed screen, so it must no longer count as the picture
    // that was loaded.
    forget_loaded_picture();
}

void draw_rename(const ClubRecord& k) {
    // Restoring the background wipes the names drawn before; otherwise a shorter new name would
    // leave letters of the old one behind.
    copy_buffer(picture_buffer(), work_buffer());
    print_line(4, 16, 1, "%s", k.name);
    for (int i = 0; i < occupied_slots(k); ++i)
        print_small(4, 24 + 7 * i, 1, "%s", k.players[i].name);
    static const uint8_t kIcons[] = {1, 6};
    draw_status_bar(kIcons);
    show_screen();
    // Set after each repaint, so a colour changed by the last click shows at once.
    set_kit_palette(k);
}

}  // namespace

uint8_t colour_up(uint8_t colour) {
    // A stored colour above 9 also goes to 0, so one step brings it back into range.
    return static_cast<uint8_t>(colour >= 9 ? 0 : colour + 1);
}

uint8_t colour_down(uint8_t colour) {
    // A stored colour above 9 goes to 9 here, not one down, so this direction also ends inside
    // 0..9.
    return static_cast<uint8_t>(colour == 0 || colour > 9 ? 9 : colour - 1);
}

bool name_character_allowed(char c, bool blank_allowed) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == ' ') return blank_allowed;
    // Control characters and codes above 126 stop here, before the number is used to look up a
    // glyph.
    if (u < 33 || u > 126) return false;
    // Names print in both fonts (the lists use the small one): a character needs a glyph in each.
    uint8_t main = 0, small = 0;
    // The rows are merged with OR, so a glyph counts as present if even one of its pixels is set.
    for (int r = 0; r < 8; ++r) main |= main_glyph_row(u, r);
    for (int r = 0; r < 5; ++r) small |= small_glyph_row(u, r);
    return main != 0 && small != 0;
}

// Unusable characters are skipped, not treated as the end: " John" and "O Neil" give "J.ONeil".
// The initial is therefore the first usable character, which need not be the first one typed.
bool compose_player_name(const char* christian, const char* surname, char* name) {
    char initial = 0;
    for (const char* p = christian; *p != '\0' && initial == 0; ++p)
        if (name_character_allowed(*p, false)) initial = *p;
    char kept[kSurnameLength + 1];
    int n = 0;
    for (const char* p = surname; *p != '\0' && n < kSurnameLength; ++p)
        if (name_character_allowed(*p, false)) kept[n++] = *p;
    if (initial == 0 || n == 0) return false;
    // The zero fill ends the name even at full length: the initial, the stop and 11 letters take
    // 13 of the 14 bytes.
    char composed[kPlayerNameBytes] = {};
    composed[0] = initial;
    composed[1] = '.';
    // kept has no terminating zero, so the copy has to go by n.
    std::memcpy(composed + 2, kept, static_cast<size_t>(n));
    std::memcpy(name, composed, kPlayerNameBytes);
    return true;
}

bool compose_club_name(const char* typed, char* name) {
    char kept[kClubNameLength + 1] = {};
    int n = 0;
    for (const char* p = typed; *p != '\0' && n < kClubNameLength; ++p) {
        // Leading blanks would only push the name off its column.
        if (n == 0 && *p == ' ') continue;
        // Only characters that are kept count towards the 12, so skipped ones do not shorten the
        // name. Inner blanks stay, and those at the end are trimmed below: " Town A " becomes
        // "Town A".
        if (name_character_allowed(*p, true)) kept[n++] = *p;
    }
    while (n > 0 && kept[n - 1] == ' ') kept[--n] = '\0';
    if (n == 0) return false;
    char composed[15] = {};
    std::memcpy(composed, kept, static_cast<size_t>(n));
    // All 15 bytes are written, so the target must be that large, and the zeros clear the rest of
    // a longer old name.
    std::memcpy(name, composed, sizeof composed);
    return true;
}

// Each branch tests the mode as well as the code, because 97 and 98 mean scout and rename in the
// plain view but buy and swap while choosing. While a player is being picked they match no branch
// and do nothing. A new mode shows at the caller's next redraw.
bool club_view_click(int club, int code, ClubViewMode& mode) {
    const int c = occupied_slots(club_record(club));
    if (code == kCodeRename && mode == ClubViewMode::normal) {
        rename_club_screen(club);
    } else if (code == kCodeBuy && mode == ClubViewMode::choose) {
        mode = ClubViewMode::buy;
    } else if (code == kCodeSwap && mode == ClubViewMode::choose) {
        mode = ClubViewMode::swap;
    } else if (code == kCodeLeave) {
        // Leaving steps back to the plain squad from the scout's modes, and closes the view only
        // from there.
        if (mode == ClubViewMode::normal) return false;
        mode = ClubViewMode::normal;
    } else if (code == kCodeScout && mode == ClubViewMode::normal) {
        // The scout sets out only if the manager has one and no manager runs the club; otherwise a
        // notice appears and the mode stays as it was.
        if (current().scout == 0) {
            show_message(Txt::NoticeNoScout, 3);
        } else if (is_manager_club(club)) {
            show_message(Txt::NoticeCantApproach, 3);
        } else {
            mode = ClubViewMode::choose;
        }
    } else if (code >= 1 && code <= c && mode == ClubViewMode::swap) {
        // Rows count from 1 and slots from 0. A swap goes back to the plain squad whatever came of
        // it.
        scout_swap(club, code - 1);
        mode = ClubViewMode::normal;
    } else if (code >= 1 && code <= c && mode == ClubViewMode::buy) {
        // When the approach returns false the buy mode stays on, so another row can be clicked
        // straight away.
        if (scout_purchase(club, code - 1)) mode = ClubViewMode::normal;
    }
    return true;
}

void club_squad_view(int club) {
    if (club < 0 || club >= kClubRecords) return;
    ClubViewMode mode = ClubViewMode::normal;
    for (;;) {
        // The squad is drawn again after each click, since a deal or a rename may have changed it.
        draw_view(club, mode);
        const int code = wait_row_or_hot_spot(
            kSquadRows, kViewBar, {WaitScreen::club_squad_view, kCodeLeave, kCodeLeave});
        if (!club_view_click(club, code, mode)) return;
    }
}

void rename_club_screen(int club) {
    if (club < 0 || club >= kClubRecords) return;
    ClubRecord& k = club_record(club);
    // Once is enough: the panel's height depends on the number of players, which editing here does
    // not change.
    compose_rename_background(k);
    set_kit_palette(k);
    for (;;) {
        draw_rename(k);
        const int code = wait_row_or_hot_spot(kRenameRows, kRenameSpots,
                                              {WaitScreen::rename_club, kCodeLeave, kCodeLeave});
        if (code == kCodeLeave) break;
        // Rows beyond the last player are ignored, so an empty slot cannot be given a name.
        if (code >= 1 && code <= occupied_slots(k)) {
            char christian[kChristianLength + 1];
            char surname[kSurnameLength + 1];
            input_text(christian, kChristianLength, 19, 28, 3, 6);
            input_text(surname, kSurnameLength, 19, 52, 3, 6);
            char name[kPlayerNameBytes];
            // Both parts are always asked for, and the old name stays unless each gives at least
            // one usable character.
            if (compose_player_name(christian, surname, name))
                std::memcpy(k.players[code - 1].name, name, sizeof name);
        } else if (code == kCodeClubName) {
            char typed[kClubNameLength + 1];
            input_text(typed, kClubNameLength, 19, 76, 3, 6);
            char name[15];
            // The local buffer has the 15 bytes that compose_club_name writes, and the club's
            // record changes only on success.
            if (compose_club_name(typed, name)) std::memcpy(k.name, name, sizeof name);
        } else if (code == kCodeColour1Up) {
            k.colour1 = colour_up(k.colour1);
        } else if (code == kCodeColour1Down) {
            k.colour1 = colour_down(k.colour1);
        } else if (code == kCodeColour2Up) {
            k.colour2 = colour_up(k.colour2);
        } else if (code == kCodeColour2Down) {
            k.colour2 = colour_down(k.colour2);
        }
    }
    // The composed background is not a picture of the program's; the next screen loads its own.
    forget_loaded_picture();
    // The editor has put the club's kit into the palette, so the colours are reset before another
    // screen is drawn.
    reset_club_colours();
}

}  // namespace tl
