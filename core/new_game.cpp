#include "core/new_game.hpp"

#include <cstddef>
#include <cstring>

#include "club/appointments.hpp"
#include "core/random.hpp"
#include "core/world.hpp"
#include "platform/draw.hpp"
#include "platform/input.hpp"
#include "platform/picture.hpp"
#include "platform/print.hpp"
#include "platform/save_files.hpp"
#include "platform/screen.hpp"
#include "season/finances.hpp"
#include "season/season_end.hpp"
#include "text/text_table.hpp"

namespace tl {
namespace {

constexpr int kNationalEntries = 20;
constexpr int kDrawnSides = 10;  // sides 0..9 are drawn from the clubs; 10..20 are fixed squads
// The threshold falls by 5 every 201 attempts, reaching "any player of the nationality" after
// 18 falls. Another 22 falls' worth of attempts without a full side means the clubs do not hold
// enough such players, and the rest of the side is filled without the draw.
constexpr int kAttemptsPerFall = 201;
constexpr int kSquadAttemptLimit = kAttemptsPerFall * 40;

// Slots a club really has; a damaged count never lets a slot index leave the record.
int squad_size(int club) {
    const int n = club_record(club).player_count;
    return n < kSquadSlots ? n : kSquadSlots;
}

bool valid_player(int club, int slot) {
    return club >= 0 && club < kClubRecords && slot >= 0 && slot < kSquadSlots;
}

// Writes a random order of source[0..count) into target, one draw per position, drawing again
// while the drawn element is already placed. Elements are told apart by their index, so the walk
// ends even if the source holds a club twice.
void deal(const uint8_t* source, int count, uint8_t* target) {
    uint8_t copy[32];
    bool placed[32] = {};
    std::memcpy(copy, source, static_cast<size_t>(count));
    for (int position = 0; position < count; ++position) {
        int k;
        do {
            k = random_below(count);
        } while (placed[k]);
        placed[k] = true;
        target[position] = copy[k];
    }
}

void draw_national_cup(uint8_t (*rounds)[33]) {
    bool drawn[40] = {};
    uint8_t* round0 = rounds[0];
    int n = 0;
    while (n < 9) {
        const int c = random_below(35);
        if (drawn[c]) continue;
        drawn[c] = true;
        round0[n++] = static_cast<uint8_t>(c);
    }
    while (n < 12) {
        const int c = 35 + random_below(5);
        if (drawn[c]) continue;
        drawn[c] = true;
        round0[n++] = static_cast<uint8_t>(c);
    }
    round0[12] = kNoClub;
    int k = 0;
    for (int c = 0; c < 35; ++c) {
        if (!drawn[c]) rounds[1][k++] = static_cast<uint8_t>(c);
    }
}

bool in_round(const uint8_t* round, int size, int club) {
    for (int i = 0; i < size && round[i] != kNoClub; ++i) {
        if (round[i] == club) return true;
    }
    return false;
}

void draw_county_cup(int code, uint8_t* round0) {
    uint8_t clubs[16];
    int count = 0;
    for (int c = 0; c < 35 && count < 16; ++c) {
        if (club_record(c).county == code) clubs[count++] = static_cast<uint8_t>(c);
    }
    deal(clubs, count, round0);
    round0[count] = kNoClub;
}

bool in_side(const NationalSquad& squad, int filled, int club, int slot) {
    for (int j = 0; j < filled; ++j) {
        if (squad.entries[j].club == club && squad.entries[j].slot == slot) return true;
    }
    return false;
}

// The rest of a side whose draw found too few players: the best unused players of the
// nationality in the side's club range (ties to the lower club, then slot), then, should the
// nationality run out, the best unused players of the range at all.
void fill_side_without_draw(int side, NationalSquad& squad, int filled, int first, int count) {
    for (int pass = 0; pass < 2 && filled < kNationalEntries; ++pass) {
        while (filled < kNationalEntries) {
            int best_club = -1, best_slot = -1, best_overall = -1;
            for (int c = first; c < first + count; ++c) {
                for (int s = 0; s < squad_size(c); ++s) {
                    const PlayerRecord& p = player_record(c, s);
                    if (pass == 0 && p.nationality != side) continue;
                    if (p.overall <= best_overall || in_side(squad, filled, c, s)) continue;
                    best_club = c;
                    best_slot = s;
                    best_overall = p.overall;
                }
            }
            if (best_club < 0) break;
            squad.entries[filled].club = static_cast<uint8_t>(best_club);
            squad.entries[filled].slot = static_cast<uint8_t>(best_slot);
            ++filled;
        }
    }
    // Only clubs without players are left: the entries repeat the range's first slot, which
    // names an empty record rather than a foreign one.
    for (; filled < kNationalEntries; ++filled) {
        squad.entries[filled].club = static_cast<uint8_t>(first);
        squad.entries[filled].slot = 0;
    }
}

void build_drawn_side(int side) {
    NationalSquad& squad = game_state().national_squads[side];
    const int first = side < 5 ? 0 : 35;
    const int count = side < 5 ? 35 : 40;
    int threshold = 85;
    int attempts = 0;
    int total = 0;
    int filled = 0;
    while (filled < kNationalEntries) {
        if (total == kSquadAttemptLimit) {
            fill_side_without_draw(side, squad, filled, first, count);
            return;
        }
        const int club = first + random_below(count);
        const int slot = random_below(squad_size(club));
        const PlayerRecord& p = player_record(club, slot);
        // A club without players yields its empty first slot, which is never taken.
        if (slot < squad_size(club) && p.nationality == side && p.overall > threshold &&
            !in_side(squad, filled, club, slot)) {
            squad.entries[filled].club = static_cast<uint8_t>(club);
            squad.entries[filled].slot = static_cast<uint8_t>(slot);
            ++filled;
        }
        ++total;
        if (++attempts == kAttemptsPerFall) {
            threshold -= 5;
            attempts = 0;
        }
    }
}

// The passes of the completion, each over the listed clubs in order, so that a new game takes its
// draws exactly as written: every club's ratings and ages, then every club's abilities, and so on.
void generate_ratings_and_ages(ClubRecord* records, const uint8_t* clubs, int count,
                               RandomSource& r) {
    for (int i = 0; i < count; ++i) {
        ClubRecord& club = records[clubs[i]];
        const int slots = clubs[i] < kClubsInPlay ? 18 : 20;
        for (int s = 0; s < slots; ++s) {
            int overall = club.rating - 15 + r.below(25);
            if (overall > 99) overall = 99;
            if (overall < 0) overall = 0;
            club.players[s].overall = static_cast<uint8_t>(overall);
            club.players[s].age = static_cast<uint8_t>(20 + r.below(11));
        }
    }
    for (int i = 0; i < count; ++i) {
        ClubRecord& club = records[clubs[i]];
        const int slots = clubs[i] < kClubsInPlay ? 18 : 20;
        for (int s = 0; s < slots; ++s) {
            PlayerRecord& p = club.players[s];
            const int kick = p.kick_weight < 99 ? p.kick_weight : 99;
            p.kicking = static_cast<uint8_t>(40 + r.below(20) + kick / 4);
            int scoring = 40 + r.below(20) + p.try_weight / 2;
            if (scoring > 99) scoring = 99;
            p.scoring = static_cast<uint8_t>(scoring);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (clubs[i] < kClubsInPlay) records[clubs[i]].code_kind = clubs[i] < 40 ? 1 : 2;
    }
}

void generate_nationalities(ClubRecord* records, const uint8_t* clubs, int count,
                            RandomSource& r) {
    for (int i = 0; i < count; ++i) {
        const int c = clubs[i];
        if (c >= kClubsInPlay) continue;
        for (int s = 0; s < 18; ++s) {
            const int base = c < 40 ? 0 : 5;
            records[c].players[s].nationality = static_cast<uint8_t>(base + r.below(5));
        }
    }
}

void generate_values(ClubRecord* records, const uint8_t* clubs, int count) {
    for (int i = 0; i < count; ++i) {
        const int c = clubs[i];
        if (c >= kClubsInPlay) continue;
        for (int s = 0; s < occupied_slots(records[c]); ++s) {
            PlayerRecord& p = records[c].players[s];
            const uint32_t b = p.overall > 95   ? 1000
                               : p.overall > 85 ? 500
                               : p.overall > 50 ? 200
                                                : 20;
            p.value = ((p.kick_weight + 2u * p.try_weight + b) / 20u) * 1000u;
        }
    }
}

void select_first_teams(ClubRecord* records, const uint8_t* clubs, int count, RandomSource& r) {
    for (int i = 0; i < count; ++i) {
        const int c = clubs[i];
        if (c >= kClubsInPlay) continue;
        ClubRecord& club = records[c];
        const int n = c < 40 ? 13 : 15;
        const int players = occupied_slots(club);
        for (int s = 0; s < kSquadSlots; ++s) club.players[s].selected = 0;
        if (players < n) {
            // A squad smaller than the side plays whole; drawing for it could never end.
            for (int s = 0; s < players; ++s) club.players[s].selected = 1;
            continue;
        }
        for (int picked = 0; picked < n;) {
            PlayerRecord& p = club.players[r.below(players)];
            if (p.selected) continue;
            p.selected = 1;
            ++picked;
        }
    }
}

// The division lists' built-in copy, byte by byte over 79 bytes: the five bytes past the end of
// the source are the first five just written, and land at the start of world_cup_groups, which
// the World Cup draw overwrites later in the same setup.
void copy_initial_division_lists() {
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&game_state());
    const size_t from = offsetof(GameState, initial_division_lists);
    const size_t to = offsetof(GameState, division_lists);
    for (size_t i = 0; i < 79; ++i) bytes[to + i] = bytes[from + i];
}

int read_key_in(const char* accepted) {
    for (;;) {
        const uint8_t k = read_key();
        if (k != 0 && std::strchr(accepted, k) != nullptr) return k;
    }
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
        print_line(6, 144, 3, "%s", text(3));
        show_screen();
        int code;
        while ((code = hot_spot_hit(kChoice)) == 0) {
        }
        wait_release();
        if (code == 1) return false;
        if (load_game() == 1) return true;
    }
}

void ask_manager_count() {
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(44, 140, 256, 16, 0);
    draw_frame(44, 140, 256, 16, 1);
    print_line(6, 144, 3, "%s", text(0));
    show_screen();
    hide_pointer();
    const int digit = read_key_in("1234") - '0';
    game_state().manager_count = static_cast<uint8_t>(digit);
    game_state().saves_left = static_cast<uint8_t>(3 * digit);
}

void ask_manager(int g) {
    ManagerRecord& m = manager(g);
    copy_buffer(picture_buffer(), work_buffer());
    fill_rect(44, 100, 256, 56, 0);
    draw_frame(44, 100, 256, 56, 1);
    draw_frame(44, 100, 256, 13, 1);
    print_line(6, 103, 11, "%s %d", text(6), g + 1);
    print_line(6, 120, 3, "%s", text(1));
    print_line(6, 132, 3, "%s", text(4));
    print_line(6, 144, 3, "%s", text(5));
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
    for (int g = 0; g < s.manager_count; ++g) {
        manager(g).cup_round_3 = kNoClub;
        manager(g).cup_round_4 = kNoClub;
        manager(g).cup_round_county = kNoClub;
    }
    season_start_reset();
    deal_divisions();
    draw_cup(kChallengeCup);
    draw_cup(kSecondCup);
    draw_cup(kYorkshireCup);
    draw_cup(kLancashireCup);
    draw_cup(kWorldCupKnockOut);
    for (int g = 0; g < 4; ++g) {
        for (int t = 0; t < 4; ++t) s.world_cup_groups[g][t] = s.cup_rounds_15[0][4 * g + t];
    }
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
    language_screen();
    if (!new_or_load()) set_up_new_game();
    pick_national_sides();
}

void complete_club_records(ClubRecord* records, const uint8_t* clubs, int count,
                           RandomSource& r) {
    generate_ratings_and_ages(records, clubs, count, r);
    generate_nationalities(records, clubs, count, r);
    generate_values(records, clubs, count);
    for (int i = 0; i < count; ++i) {
        if (clubs[i] < kClubsInPlay) set_initial_wages(records[clubs[i]], clubs[i]);
    }
    select_first_teams(records, clubs, count, r);
}

void generate_player_values() {
    uint8_t all[kClubRecords];
    for (int c = 0; c < kClubRecords; ++c) all[c] = static_cast<uint8_t>(c);
    complete_club_records(world.clubs, all, kClubRecords, random_source);
    build_national_squads();
}

void new_club_setup(int m) {
    GameState& s = game_state();
    ManagerRecord& r = manager(m);
    for (int slot = 0; slot < kSquadSlots; ++slot) {
        s.training_activity[m][slot] = static_cast<uint8_t>(random_below(4));
    }
    r.bank_balance = 20000;
    r.loan_available = 50000;
    r.loan_outstanding = 0;
    r.loan_repayment = 0;
    // The stored byte is 240 (as a signed chart value, -16); the week's accounts overwrite it
    // before the chart ever shows week 1.
    s.balance_history[m][0] = static_cast<int8_t>(static_cast<uint8_t>(240));
    for (int slot = 0; slot < kSquadSlots; ++slot) s.valuations[m][slot] = 1000;
    r.physio = 0;
    r.scout = 0;
    r.coach = 0;
    r.ticket_price = 12;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
    std::memset(
        bytes + offsetof(ManagerRecord, current_rating), 0,
        offsetof(ManagerRecord, highest_position) - offsetof(ManagerRecord, current_rating));
    std::memset(bytes + offsetof(ManagerRecord, best_win), 0,
                sizeof(ManagerRecord) - offsetof(ManagerRecord, best_win));
}

void season_start_reset() {
    GameState& s = game_state();
    s.week = 0;
    s.day = 1;
    s.viewed_competition = 1;
    s.viewed_competition_copy = 1;
    s.cups_mode_copy = 0;
    s.detail_mode_copy = 0;
    s.cup_choice_copy = 0;
    s.season_flag = 1;
    std::memset(s.round_counters, 0, sizeof s.round_counters);
    s.results_day = 0;
    s.results_week = 0;
    s.current_manager = 0;
    const int managers = s.manager_count < kManagers ? s.manager_count : kManagers;
    for (int m = 0; m < managers; ++m) {
        std::memset(s.results_grids[m].home_own, 255, sizeof s.results_grids[m].home_own);
        std::memset(s.results_grids[m].away_opponent, 255, sizeof s.results_grids[m].away_opponent);
    }
}

void deal_divisions() {
    static const int kDivisions[] = {kLeagueDivision1, kLeagueDivision2, kUnionDivision1,
                                     kUnionDivision2, kUnionDivision3};
    for (int code : kDivisions) {
        uint8_t* list = &division_club(code, 0);
        deal(list, division_size(code), list);
    }
}

void draw_cup(int code) {
    GameState& s = game_state();
    switch (code) {
        case kChallengeCup:
            draw_national_cup(s.cup_rounds_3);
            break;
        case kSecondCup:
            draw_national_cup(s.cup_rounds_4);
            break;
        case kYorkshireCup:
            draw_county_cup(code, s.cup_rounds_5[0]);
            break;
        case kLancashireCup:
            draw_county_cup(code, s.cup_rounds_6[0]);
            for (int g = 0; g < s.manager_count && g < kManagers; ++g) {
                const int club = manager(g).club;
                if (!in_round(s.cup_rounds_5[0], 16, club) &&
                    !in_round(s.cup_rounds_6[0], 16, club)) {
                    manager(g).cup_round_county = 5;
                }
            }
            break;
        case kWorldCupKnockOut: {
            uint8_t teams[16];
            for (int t = 0; t < 16; ++t) teams[t] = static_cast<uint8_t>(t);
            deal(teams, 16, s.cup_rounds_15[0]);
            s.cup_rounds_15[0][16] = kNoClub;
            break;
        }
        default:
            break;
    }
}

void build_national_squads() {
    for (int side = 0; side < kDrawnSides; ++side) build_drawn_side(side);
    for (int side = kDrawnSides; side < kNationalSides; ++side) {
        NationalSquad& squad = game_state().national_squads[side];
        for (int j = 0; j < kNationalEntries; ++j) {
            squad.entries[j].club = static_cast<uint8_t>(79 + (side - kDrawnSides));
            squad.entries[j].slot = static_cast<uint8_t>(j);
        }
    }
}

void pick_national_sides() {
    for (int side = 0; side < kNationalSides; ++side) pick_national_side(side);
}

void pick_national_side(int side) {
    NationalSquad& squad = game_state().national_squads[side];
    int absent = 0;
    for (NationalEntry& e : squad.entries) {
        e.selected = 0;
        if (!valid_player(e.club, e.slot)) continue;
        PlayerRecord& p = player_record(e.club, e.slot);
        if (p.absence != 0 && ++absent > 3) p.absence = 0;
    }
    // An entry naming no record (damaged save data) counts as available, so the draw still ends:
    // at most three entries stay absent.
    const int wanted = side < 5 ? 13 : 15;
    for (int picked = 0; picked < wanted;) {
        NationalEntry& e = squad.entries[random_below(kNationalEntries)];
        if (e.selected) continue;
        if (valid_player(e.club, e.slot) && player_record(e.club, e.slot).absence != 0) continue;
        e.selected = 1;
        ++picked;
    }
}

}  // namespace tl
