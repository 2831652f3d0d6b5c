/*
 * Audits a whole World and describes each broken rule as one line of text, leaving the world
 * unchanged. check_state first runs the checks of ranges, strings and references, at either level,
 * and then, at strict level, the bookkeeping checks on squads, tables, cups, transfers and money.
 * One Findings object passes through them all, storing texts and keeping the count. A finding does
 * not stop the audit, so later checks must guard their own indexing against values already
 * reported, and one bad byte can lead to several findings.
 */
#include "model/state_check.hpp"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/widths.hpp"

namespace tl {
namespace {

// Writes into a buffer the caller owns and counts on when it is full. A null buffer forces the
// capacity to 0, so the same checks can run just to get a count.
class Findings {
  public:
    Findings(Finding* out, int max, CheckLevel level)
        : out_(out), max_(out ? max : 0), strict_(level == CheckLevel::strict) {}

    // Whether the rules the season keeps are checked, beyond what is unsafe to run.
    bool strict() const { return strict_; }

    // The attribute counts the hidden object argument as 1, so the format is argument 2 and its
    // values start at 3. vsnprintf cuts a long text to fit and still terminates it.
    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (count_ < max_) {
            va_list args;
            va_start(args, format);
            std::vsnprintf(out_[count_].text, sizeof out_[count_].text, format, args);
            va_end(args);
        }
        // Counted outside the test for room: with a capacity of 10 and 12 findings, the count is
        // 12 and the last two texts are dropped. A caller must not read count() entries without
        // comparing it with the capacity.
        ++count_;
    }
    int count() const { return count_; }

  private:
    Finding* out_;
    int max_;
    bool strict_;
    int count_ = 0;
};

// The knock-out slots of `code` in a state that need not be the running world's.
const uint8_t* cup_round_of(const GameState& st, int code) {
    // cup_round answers for the global world, so its address is turned into a byte offset within
    // that state and applied to `st`. This works because both are GameState objects with the same
    // layout; nothing is read from the global state here.
    const ptrdiff_t offset = cup_round(code, 0) - reinterpret_cast<const uint8_t*>(&world.state);
    return reinterpret_cast<const uint8_t*>(&st) + offset;
}

// The search is bounded by the field's width, so a string that lacks its NUL is never read beyond
// the field, as strlen would do.
bool terminated(const char* s, int width) {
    return std::memchr(s, 0, width) != nullptr;
}

// Codes 1 and 2 are the league divisions, 11 to 13 the union ones. Codes of cups and
// internationals are refused.
bool is_division_code(int code) {
    return code == 1 || code == 2 || (code >= 11 && code <= 13);
}

// A club or a nation as fixtures and results name them.
bool is_fixture_side(int c) {
    return c < kClubsInPlay || (c >= kNationCode && c < kNationCode + 16);
}

// `field` is the full path shown to the reader. The string itself is left out of the message,
// because printing it with %s would run past its end.
void check_string(Findings& f, const char* s, int width, const char* field) {
    if (!terminated(s, width)) f.add("%s is not NUL-terminated within %d bytes", field, width);
}

// Goes through every club record, also those not in play. Names are checked in all squad slots,
// the numbers of a player only in occupied ones.
void check_clubs(const World& w, Findings& f) {
    char field[64];
    for (int c = 0; c < kClubRecords; ++c) {
        const ClubRecord& club = w.clubs[c];
        std::snprintf(field, sizeof field, "clubs[%d].name", c);
        check_string(f, club.name, sizeof club.name, field);
        std::snprintf(field, sizeof field, "clubs[%d].ground", c);
        check_string(f, club.ground, sizeof club.ground, field);
        // The kind follows from the record's position: 1 for records 0 to 39, 2 for the other
        // clubs in play, 0 for the records after them.
        int kind = c < 40 ? 1 : (c < kClubsInPlay ? 2 : 0);
        if (club.code_kind != kind) f.add("clubs[%d].code_kind = %d", c, club.code_kind);
        if (club.rating > 99) f.add("clubs[%d].rating = %d", c, club.rating);
        if (club.player_count > kSquadSlots)
            f.add("clubs[%d].player_count = %d", c, club.player_count);
        if (club.county != 0 && club.county != 5 && club.county != 6)
            f.add("clubs[%d].county = %d", c, club.county);
        if (club.colour1 > 11) f.add("clubs[%d].colour1 = %d", c, club.colour1);
        if (club.colour2 > 11) f.add("clubs[%d].colour2 = %d", c, club.colour2);
        for (int s = 0; s < kSquadSlots; ++s) {
            const PlayerRecord& p = club.players[s];
            std::snprintf(field, sizeof field, "clubs[%d].players[%d].name", c, s);
            check_string(f, p.name, sizeof p.name, field);
            // The loop is bounded by kSquadSlots and not by player_count, so a count that is too
            // large cannot lead it out of the array.
            if (s >= club.player_count) continue;
            if (c < kClubsInPlay) {
                // Clubs below 40 take nationalities 0 to 4, the other clubs in play 5 to 9. A 5 is
                // therefore reported at club 12. Records beyond the clubs in play have no such
                // rule.
                int low = c < 40 ? 0 : 5;
                if (p.nationality < low || p.nationality > low + 4)
                    f.add("clubs[%d].players[%d].nationality = %d", c, s, p.nationality);
            }
            if (p.overall > 99) f.add("clubs[%d].players[%d].overall = %d", c, s, p.overall);
            if (p.scoring > 99) f.add("clubs[%d].players[%d].scoring = %d", c, s, p.scoring);
            if (p.kicking > 99) f.add("clubs[%d].players[%d].kicking = %d", c, s, p.kicking);
            if (p.selected > 1) f.add("clubs[%d].players[%d].selected = %d", c, s, p.selected);
            if (p.transfer_listed > 1)
                f.add("clubs[%d].players[%d].transfer_listed = %d", c, s, p.transfer_listed);
        }
    }
}

// Runs for removed managers too, so their remaining fields must stay in range; only the club has
// an exception for them.
void check_manager(const World& w, Findings& f, int i) {
    const GameState& st = w.state;
    const ManagerRecord& m = st.managers[i];
    char field[64];
    std::snprintf(field, sizeof field, "state.managers[%d].name", i);
    check_string(f, m.name, sizeof m.name, field);
    std::snprintf(field, sizeof field, "state.managers[%d].record_fee_paid_player", i);
    check_string(f, m.record_fee_paid_player, sizeof m.record_fee_paid_player, field);
    std::snprintf(field, sizeof field, "state.managers[%d].record_fee_received_player", i);
    check_string(f, m.record_fee_received_player, sizeof m.record_fee_received_player, field);

    // kNoClub is accepted only together with a cleared active flag. An active manager without a
    // club is reported, and so is a removed one with some other number out of range.
    bool removed_ok = st.manager_active[i] == 0 && m.club == kNoClub;
    if (m.club >= kClubsInPlay && !removed_ok) f.add("state.managers[%d].club = %d", i, m.club);
    if (m.international_side > 9 && m.international_side != kNoClub)
        f.add("state.managers[%d].international_side = %d", i, m.international_side);
    if (!is_division_code(m.division)) f.add("state.managers[%d].division = %d", i, m.division);
    // 255 is accepted besides the round numbers. The county cup below has one value fewer, ending
    // at 5 instead of 6.
    if (m.cup_round_3 > 6 && m.cup_round_3 != 255)
        f.add("state.managers[%d].cup_round_3 = %d", i, m.cup_round_3);
    if (m.cup_round_4 > 6 && m.cup_round_4 != 255)
        f.add("state.managers[%d].cup_round_4 = %d", i, m.cup_round_4);
    if (m.cup_round_county > 5 && m.cup_round_county != 255)
        f.add("state.managers[%d].cup_round_county = %d", i, m.cup_round_county);
    if (m.physio > 3) f.add("state.managers[%d].physio = %d", i, m.physio);
    if (m.scout > 3) f.add("state.managers[%d].scout = %d", i, m.scout);
    if (m.coach > 3) f.add("state.managers[%d].coach = %d", i, m.coach);
    if (m.offers_this_week > 3)
        f.add("state.managers[%d].offers_this_week = %d", i, m.offers_this_week);
    if (m.ticket_price < 8 || m.ticket_price > 24)
        f.add("state.managers[%d].ticket_price = %d", i, m.ticket_price);
    // 21 is the size of the largest division, and the bound is the same whichever division the
    // manager is in. A position of 20 passes even for a division of 13 clubs.
    if (m.highest_position > 21)
        f.add("state.managers[%d].highest_position = %d", i, m.highest_position);
    if (m.lowest_position > 21)
        f.add("state.managers[%d].lowest_position = %d", i, m.lowest_position);
    if (!is_division_code(m.highest_division))
        f.add("state.managers[%d].highest_division = %d", i, m.highest_division);
    if (!is_division_code(m.lowest_division))
        f.add("state.managers[%d].lowest_division = %d", i, m.lowest_division);
    // Only element 2 is bounded here; it is held to the range of a club number in play.
    if (m.best_win[2] >= kClubsInPlay)
        f.add("state.managers[%d].best_win[2] = %d", i, m.best_win[2]);
    if (m.worst_defeat[2] >= kClubsInPlay)
        f.add("state.managers[%d].worst_defeat[2] = %d", i, m.worst_defeat[2]);
    for (int s = 0; s < kSquadSlots; ++s)
        if (st.training_activity[i][s] > 4)
            f.add("state.training_activity[%d][%d] = %d", i, s, st.training_activity[i][s]);
    for (int k = 0; k < 40; ++k)
        if (st.position_history[i][k] > 21)
            f.add("state.position_history[%d][%d] = %d", i, k, st.position_history[i][k]);
}

// kNoClub marks an unused entry, whose slot is then ignored. The club must be tested before it
// indexes w.clubs. The slot must be occupied: with 15 players, slots 0 to 14 pass and 15 is
// reported.
void check_entry(const World& w, Findings& f, const TransferEntry& e, const char* field) {
    if (e.club == kNoClub) return;
    if (e.club >= kClubsInPlay) {
        f.add("%s.club = %d", field, e.club);
    } else if (e.slot >= w.clubs[e.club].player_count) {
        f.add("%s.slot = %d", field, e.slot);
    }
}

// Each value of [low, low + n) exactly once in list[0..n).
void check_ordering(Findings& f, const uint8_t* list, int n, int low, const char* field, int base) {
    // Indexed by value less `low`, holding the place where that value was first seen, or -1. `n`
    // must not exceed kTableRows. With low 40 and n 39, the value 42 uses seen_at[2].
    int seen_at[kTableRows];
    for (int i = 0; i < n; ++i) seen_at[i] = -1;
    for (int i = 0; i < n; ++i) {
        int v = list[i] - low;
        if (v < 0 || v >= n) {
            // `base` only shifts the index in the message, so that a part of a longer array is
            // reported by its place in the whole.
            f.add("%s[%d] = %d", field, base + i, list[i]);
        } else if (seen_at[v] >= 0) {
            // A repeated value is still within range, so it counts only at strict level. There, n
            // values in range without a repeat also prove that none is missing; at the other level
            // a missing value goes unreported.
            if (f.strict())
                f.add("%s[%d] = %d (also at [%d])", field, base + i, list[i], base + seen_at[v]);
        } else {
            seen_at[v] = i;
        }
    }
}

// The league clubs are 0 to 34 and the union clubs 40 to 78; numbers 35 to 39 are the youth
// squads, which belong to no division. Each code is checked as one run across its divisions, so a
// club may move between them but not appear twice at strict level.
void check_division_lists(Findings& f, const uint8_t* lists, const char* field) {
    check_ordering(f, lists, 35, 0, field, 0);         // league divisions 1 and 2
    check_ordering(f, lists + 35, 39, 40, field, 35);  // union divisions 1..3
}

// Cup rounds: every byte up to the round's closing 255 names a side of [0, limit].
void check_rounds(Findings& f, const uint8_t* rounds, int count, int width, int limit,
                  const char* field) {
    for (int r = 0; r < count; ++r) {
        const uint8_t* round = rounds + r * width;
        // The width also ends the scan, so a slot without a 255 is read in full and no further. A
        // slot still all zero passes, as 0 is a valid side.
        for (int i = 0; i < width && round[i] != 255; ++i)
            if (round[i] > limit) f.add("%s[%d][%d] = %d", field, r, i, round[i]);
    }
}

// Each row must be a permutation of 0 to sides - 1: the entries are places within the
// competition's list of sides, not club numbers. For a union division that means 0 to 12, although
// its clubs are numbered from 40.
void check_standings(const GameState& st, Findings& f) {
    static const struct {
        int code, sides;
    } rows[] = {{1, 14},  {2, 21}, {9, 5},  {10, 5}, {11, 13}, {12, 13},
                {13, 13}, {16, 4}, {17, 4}, {18, 4}, {19, 4}};
    char field[40];
    for (const auto& row : rows) {
        std::snprintf(field, sizeof field, "state.standings_order[%d]", row.code);
        check_ordering(f, st.standings_order[row.code], row.sides, 0, field, 0);
    }
}

// Sides 0 to 4 are the league nations, 5 to 9 the union nations, and those from 10 on the other
// World Cup teams.
void check_national_squads(const World& w, Findings& f) {
    for (int side = 0; side < kNationalSides; ++side) {
        const NationalSquad& sq = w.state.national_squads[side];
        if (sq.count != 20) f.add("state.national_squads[%d].count = %d", side, sq.count);
        if (sq.colour1 > 11) f.add("state.national_squads[%d].colour1 = %d", side, sq.colour1);
        if (sq.colour2 > 11) f.add("state.national_squads[%d].colour2 = %d", side, sq.colour2);
        // Runs over the fixed 20 entries whatever `count` says, so a wrong count does not hide bad
        // entries.
        for (int j = 0; j < 20; ++j) {
            const NationalEntry& e = sq.entries[j];
            if (e.selected > 1)
                f.add("state.national_squads[%d].entries[%d].selected = %d", side, j, e.selected);
            // From side 10 on, every entry must point to that nation's own record: side 10 uses
            // club 79, side 12 club 81. The sides before them pick from any club in play.
            bool club_ok = side >= 10 ? e.club == 79 + side - 10 : e.club < kClubsInPlay;
            if (!club_ok) {
                f.add("state.national_squads[%d].entries[%d].club = %d", side, j, e.club);
                // The club number indexes w.clubs just below, so an entry with a bad one must not
                // get that far.
                continue;
            }
            // The league sides follow their players through every move, so they always name an
            // occupied slot; the union and World Cup sides only need a slot of the record.
            int slots = side < 5 ? w.clubs[e.club].player_count : kSquadSlots;
            if (e.slot >= slots)
                f.add("state.national_squads[%d].entries[%d].slot = %d", side, j, e.slot);
        }
    }
}

// The list ends at the first entry whose home is 99; entries after it are not examined. That test
// must come before the side checks, as the end marker is not a side to be judged.
void check_results(const GameState& st, Findings& f) {
    int end = -1;
    for (int i = 0; i < 40; ++i) {
        const ResultEntry& r = st.results[i];
        if (r.home == 99) {
            end = i;
            break;
        }
        if (!is_fixture_side(r.home)) f.add("state.results[%d].home = %d", i, r.home);
        if (!is_fixture_side(r.away)) f.add("state.results[%d].away = %d", i, r.away);
    }
    if (end < 0) f.add("state.results has no end (home 99) within 40 entries");
    // The count may not pass the end marker: with 99 at entry 12, a count of 12 passes and 13 is
    // reported. Without a marker only the array size of 40 bounds it.
    if (st.results_count > 40 || (end >= 0 && st.results_count > end))
        f.add("state.results_count = %d", st.results_count);
    if (st.results_mark > 40) f.add("state.results_mark = %d", st.results_mark);
    if (st.results_day > 7) f.add("state.results_day = %d", st.results_day);
    if (st.results_week > 40) f.add("state.results_week = %d", st.results_week);
}

// Form strings are stricter for clubs than for nations. A club's row always holds six letters from
// W, D, L and X and then a NUL, so "WDLXXX" passes and a shorter "WDL" does not; a nation's row
// only has to be terminated.
void check_table_rows(const GameState& st, Findings& f) {
    for (int row = 0; row < kTableRows; ++row) {
        const TableRow& t = st.table_rows[row];
        const char* strings[2] = {t.home_results, t.away_results};
        const char* names[2] = {"home_results", "away_results"};
        for (int k = 0; k < 2; ++k) {
            const char* s = strings[k];
            if (row < kClubsInPlay) {
                bool ok = s[6] == 0;
                for (int i = 0; i < 6 && ok; ++i)
                    ok = s[i] == 'W' || s[i] == 'D' || s[i] == 'L' || s[i] == 'X';
                // The precision of 7 keeps the print within the field, since the string reported
                // may be the one that lacks its NUL.
                if (!ok) f.add("state.table_rows[%d].%s = \"%.7s\"", row, names[k], s);
            } else if (!terminated(s, 7)) {
                f.add("state.table_rows[%d].%s is not NUL-terminated within 7 bytes", row,
                      names[k]);
            }
        }
    }
}

// Bounds the bytes that select what a screen shows. A byte and its copy take the same range, but
// they are not compared with each other, so they may differ.
void check_screen_state(const GameState& st, Findings& f) {
    if (!is_division_code(st.viewed_competition))
        f.add("state.viewed_competition = %d", st.viewed_competition);
    if (!is_division_code(st.viewed_competition_copy))
        f.add("state.viewed_competition_copy = %d", st.viewed_competition_copy);
    // The World Cup final parks its winner and runner-up (team numbers) in these two bytes.
    if (st.cups_mode > 15) f.add("state.cups_mode = %d", st.cups_mode);
    if (st.cups_mode_copy > 15) f.add("state.cups_mode_copy = %d", st.cups_mode_copy);
    if (st.detail_mode > 1) f.add("state.detail_mode = %d", st.detail_mode);
    if (st.detail_mode_copy > 1) f.add("state.detail_mode_copy = %d", st.detail_mode_copy);
    if (st.view_code > 2) f.add("state.view_code = %d", st.view_code);
    if (st.cup_choice > 3) f.add("state.cup_choice = %d", st.cup_choice);
    if (st.cup_choice_copy > 3) f.add("state.cup_choice_copy = %d", st.cup_choice_copy);
}

// Checks the state at either level. `season_ending` only lets the week reach 40 here; all other
// rules stay the same.
void check_game_state(const World& w, Findings& f, bool season_ending) {
    const GameState& st = w.state;
    if (st.manager_count < 1 || st.manager_count > kManagers)
        f.add("state.manager_count = %d", st.manager_count);
    const int managers = managers_in_play(st);
    // The range test must come first, because the number indexes manager_active in the next
    // branch.
    if (st.current_manager >= managers) {
        f.add("state.current_manager = %d", st.current_manager);
    } else if (st.manager_active[st.current_manager] == 0) {
        // A removed manager holds club 255; every screen of the turn would address that record.
        f.add("state.current_manager = %d is a removed manager", st.current_manager);
    }
    // Three saves for each manager in play: with two managers, up to 6.
    if (st.saves_left > 3 * managers) f.add("state.saves_left = %d", st.saves_left);
    for (int i = 0; i < managers; ++i) {
        if (st.manager_active[i] > 1)
            f.add("state.manager_active[%d] = %d", i, st.manager_active[i]);
        check_manager(w, f, i);
    }
    if (st.week > (season_ending ? 40 : 39)) f.add("state.week = %d", st.week);
    if (st.day < 1 || st.day > 7) f.add("state.day = %d", st.day);
    if (st.club_count != kClubsInPlay) f.add("state.club_count = %d", st.club_count);
    // One limit per cup, in the order of codes 3 to 8 and 15, equal to that cup's number of
    // rounds. A counter that has reached the limit is valid: it means no round is left to play.
    static const uint8_t round_limits[7] = {6, 6, 4, 4, 3, 3, 4};
    for (int i = 0; i < 7; ++i)
        if (st.round_counters[i] > round_limits[i])
            f.add("state.round_counters[%d] = %d", i, st.round_counters[i]);

    char field[40];
    for (int i = 0; i < kTransferListSize; ++i) {
        std::snprintf(field, sizeof field, "state.transfer_list[%d]", i);
        check_entry(w, f, st.transfer_list[i], field);
    }
    const TransferEntry& scout = st.scout_entry;
    // Wider than the rule for the transfer list: the scout's entry may name any club record, also
    // one not in play, and a slot that is empty.
    if (scout.club != kNoClub && (scout.club >= kClubRecords || scout.slot >= kSquadSlots))
        f.add("state.scout_entry = {club %d, slot %d}", scout.club, scout.slot);
    for (int i = 0; i < 6; ++i)
        if (st.job_offers[i] >= kClubsInPlay && st.job_offers[i] != kNoClub)
            f.add("state.job_offers[%d] = %d", i, st.job_offers[i]);
    for (int i = 0; i < 10; ++i)
        if (st.international_posts_free[i] > 1)
            f.add("state.international_posts_free[%d] = %d", i, st.international_posts_free[i]);

    check_table_rows(st, f);
    check_results(st, f);
    check_standings(st, f);
    check_division_lists(f, st.division_lists, "state.division_lists");
    check_division_lists(f, st.initial_division_lists, "state.initial_division_lists");
    // The four groups are read as one run of 16, so a team that stands in two different groups is
    // found as well as one repeated within its group.
    check_ordering(f, &st.world_cup_groups[0][0], 16, 0, "state.world_cup_groups", 0);
    check_ordering(f, st.league_international_sides, 5, 0, "state.league_international_sides", 0);
    check_ordering(f, st.union_international_sides, 5, 5, "state.union_international_sides", 0);

    // The arguments are rounds, bytes per round and highest side. A slot of 33 bytes has room for
    // 32 sides and the closing 255. The limit 39 admits the youth squads, 34 shuts them out, and
    // 15 is the last World Cup team. Count and width must match the array's dimensions.
    check_rounds(f, &st.cup_rounds_3[0][0], 6, 33, 39, "state.cup_rounds_3");
    check_rounds(f, &st.cup_rounds_4[0][0], 6, 33, 39, "state.cup_rounds_4");
    check_rounds(f, &st.cup_rounds_5[0][0], 4, 17, 34, "state.cup_rounds_5");
    check_rounds(f, &st.cup_rounds_6[0][0], 4, 17, 34, "state.cup_rounds_6");
    check_rounds(f, &st.cup_rounds_7[0][0], 3, 9, 34, "state.cup_rounds_7");
    check_rounds(f, &st.cup_rounds_8[0][0], 3, 9, 34, "state.cup_rounds_8");
    check_rounds(f, &st.cup_rounds_15[0][0], 4, 17, 15, "state.cup_rounds_15");

    check_screen_state(st, f);
    check_national_squads(w, f);
}

// ---- rules the season keeps (strict level) -------------------------------------------------

bool all_zero(const void* p, size_t n) {
    // Compares raw bytes, so a whole record can be tested without naming its fields. A length of 0
    // gives true, which check_cup_slots needs when the 255 is the last byte of a slot.
    const uint8_t* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

bool is_youth_squad(int c) {
    return c >= 35 && c < 40;
}

// Adds to check_clubs what a season in progress keeps. The upper bound of the youth squads is
// reported there only, while another club with too many players is reported by both.
void check_squads(const World& w, Findings& f) {
    for (int c = 0; c < kClubRecords; ++c) {
        const ClubRecord& club = w.clubs[c];
        // The youth squads give players away until 16 are left and replace retirements, so only
        // their upper bound holds; every other club keeps 15 players at least.
        if (!is_youth_squad(c) &&
            (club.player_count < kMinimumSquad || club.player_count > kSquadSlots))
            f.add("clubs[%d].player_count = %d", c, club.player_count);
        for (int s = 0; s < kSquadSlots; ++s) {
            const PlayerRecord& p = club.players[s];
            if (s >= club.player_count) {
                // The other World Cup nations' records give their squads all 20 slots.
                if (c < kClubsInPlay && !all_zero(&p, sizeof p))
                    f.add("clubs[%d].players[%d] is empty but not zero", c, s);
                continue;
            }
            if (p.name[0] == 0) f.add("clubs[%d].players[%d].name is empty", c, s);
            // An absence of exactly kLongInjury (128) is cleared by the day pass that reaches it.
            if (p.absence == kLongInjury) f.add("clubs[%d].players[%d].absence = 128", c, s);
            if (p.fitness > 88) f.add("clubs[%d].players[%d].fitness = %d", c, s, p.fitness);
        }
    }
}

// Totals over a group whose sides meet only each other. What one side scores the other concedes,
// so the two totals of a pair must agree: a 20-12 match adds 32 to points_for and 32 to
// points_against. A row left out or booked once breaks the balance.
struct Sums {
    int32_t points_for = 0, points_against = 0;
    int32_t tries_for = 0, tries_against = 0;
    int32_t goals_for = 0, goals_against = 0;
    int32_t drops_for = 0, drops_against = 0;

    void add(const TableRow& t) {
        points_for += t.points_for;
        points_against += t.points_against;
        tries_for += t.tries_for;
        tries_against += t.tries_against;
        goals_for += t.goals_for;
        goals_against += t.goals_against;
        drops_for += t.drops_for;
        drops_against += t.drops_against;
    }
    void check(Findings& f, const char* group) const {
        if (points_for != points_against)
            f.add("%s: points for %d, points against %d", group, points_for, points_against);
        if (tries_for != tries_against)
            f.add("%s: tries for %d, tries against %d", group, tries_for, tries_against);
        if (goals_for != goals_against)
            f.add("%s: goals for %d, goals against %d", group, goals_for, goals_against);
        if (drops_for != drops_against)
            f.add("%s: drop goals for %d, drop goals against %d", group, drops_for, drops_against);
    }
};

void check_table_counts(const GameState& st, Findings& f, bool season_ending) {
    for (int row = 0; row < kTableRows; ++row) {
        const TableRow& t = st.table_rows[row];
        if (t.played != t.won + t.drawn + t.lost)
            f.add("state.table_rows[%d].played = %d (won %d, drawn %d, lost %d)", row, t.played,
                  t.won, t.drawn, t.lost);
        // Two points for a win and one for a draw, cut to a byte like the stored value. Without
        // the cast the two would differ once the sum passes 255: 130 wins give 260, which is
        // stored as 4.
        if (t.table_points != static_cast<uint8_t>(2 * t.won + t.drawn))
            f.add("state.table_rows[%d].table_points = %d (won %d, drawn %d)", row, t.table_points,
                  t.won, t.drawn);
    }
    // Every match is booked into both sides' rows, and the sides of one competition meet only
    // each other. The season's end moves clubs between divisions before it clears their rows.
    if (season_ending) return;
    // The order must match the layout of division_lists, since the loop below finds each division
    // by adding up the sizes before it.
    static const struct {
        int code;
        const char* name;
    } divisions[] = {{1, "league division 1"},
                     {2, "league division 2"},
                     {11, "union division 1"},
                     {12, "union division 2"},
                     {13, "union division 3"}};
    // Moves through 0, 14, 35, 48 and 61, the places where the five divisions begin.
    int start = 0;
    for (const auto& d : divisions) {
        const int n = d.code == 1 ? 14 : d.code == 2 ? 21 : 13;
        Sums sums;
        for (int i = 0; i < n; ++i) {
            const int club = st.division_lists[start + i];
            // A number out of range was already reported by check_division_lists. Skipping it
            // avoids a bad index, but the sums then lack a row and may be reported too.
            if (club < kClubsInPlay) sums.add(st.table_rows[club]);
        }
        sums.check(f, d.name);
        start += n;
    }
    Sums league_nations, union_nations;
    for (int row = 79; row < 84; ++row) league_nations.add(st.table_rows[row]);
    // The union nations' rows also take the World Cup groups, with the other World Cup teams.
    for (int row = 84; row < kTableRows; ++row) union_nations.add(st.table_rows[row]);
    league_nations.check(f, "league internationals");
    union_nations.check(f, "union internationals and World Cup");
}

// Checks the form of each drawn round: sides without a repeat, one closing 255, then zeros. `k`
// indexes both this table and round_counters, so the order of the cups must stay the same in both.
void check_cup_slots(const GameState& st, Findings& f) {
    static const struct {
        int code;
        const char* field;
    } cups[] = {{3, "state.cup_rounds_3"},  {4, "state.cup_rounds_4"}, {5, "state.cup_rounds_5"},
                {6, "state.cup_rounds_6"},  {7, "state.cup_rounds_7"}, {8, "state.cup_rounds_8"},
                {15, "state.cup_rounds_15"}};
    for (int k = 0; k < 7; ++k) {
        const auto& cup = cups[k];
        const int width = cup_round_size(cup.code);
        const int count = cup_round_count(cup.code);
        const uint8_t* first = cup_round_of(st, cup.code);
        // Rounds after the one to be played next are still being filled by their winners.
        const int drawn = st.round_counters[k] < count ? st.round_counters[k] + 1 : count;
        for (int r = 0; r < drawn; ++r) {
            const uint8_t* round = first + r * width;
            if (all_zero(round, width)) continue;  // a round not drawn yet
            const void* end = std::memchr(round, 255, width);
            if (end == nullptr) {
                f.add("%s[%d] has no closing 255", cup.field, r);
                continue;
            }
            // The index of the 255 is also the number of sides. For 4, 9, 255 in a slot of 33
            // bytes, n is 2 and the remaining 30 bytes must be zero.
            const int n = static_cast<int>(static_cast<const uint8_t*>(end) - round);
            if (!all_zero(round + n + 1, width - n - 1))
                f.add("%s[%d] holds bytes after its closing 255", cup.field, r);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < i; ++j)
                    if (round[i] == round[j])
                        f.add("%s[%d][%d] = %d (also at [%d])", cup.field, r, i, round[i], j);
        }
    }
}

void check_transfer_list(const World& w, Findings& f) {
    const GameState& st = w.state;
    for (int i = 0; i < kTransferListSize; ++i) {
        const TransferEntry& e = st.transfer_list[i];
        // Unused entries have nothing to check, and a club out of range was reported by
        // check_entry; going on with it would index w.clubs with a bad number.
        if (e.club == kNoClub || e.club >= kClubsInPlay) continue;
        const bool league_entry = i < 12;
        // Entries 0 to 11 belong to league clubs 0 to 34, the rest to union clubs from 40 on.
        // Youth squads fit neither half, so club 36 is reported wherever it stands.
        if (league_entry ? e.club >= 35 : e.club < 40)
            f.add("state.transfer_list[%d].club = %d", i, e.club);
        // The minimum itself is refused, because selling the listed player would take the club
        // below it: 15 players are reported, 16 pass.
        if (w.clubs[e.club].player_count <= kMinimumSquad)
            f.add("state.transfer_list[%d].club = %d has %d players", i, e.club,
                  w.clubs[e.club].player_count);
        for (int j = 0; j < i; ++j)
            if (st.transfer_list[j].club == e.club)
                f.add("state.transfer_list[%d].club = %d (also at [%d])", i, e.club, j);
        // Looks at all manager records but counts only the active ones, so a club left in an
        // inactive record does not block its listing.
        for (int m = 0; m < kManagers; ++m)
            if (st.managers[m].club == e.club && is_active_manager(m, st))
                f.add("state.transfer_list[%d].club = %d is manager %d's club", i, e.club, m);
    }
}

// Loans move between what is available and what is owed, 50000 in all. Every sum of money is
// held to +-kMoneyLimit (model/widths.hpp), so an amount beyond it is one no booking can reach;
// income and costs are never below zero.
void check_money(const GameState& st, Findings& f) {
    auto in_range = [](int32_t v, int32_t low) { return v >= low && v <= kMoneyLimit; };
    for (const int i : active_managers(st)) {
        const ManagerRecord& m = st.managers[i];
        // The sum is taken in 64 bits, as two large 32-bit amounts could overflow before the
        // comparison. With 20000 owed, exactly 30000 must be available.
        if (m.loan_available < 0 || m.loan_outstanding < 0 ||
            int64_t{m.loan_available} + m.loan_outstanding != 50000)
            f.add("state.managers[%d]: loan_available %d, loan_outstanding %d", i,
                  static_cast<int>(m.loan_available), static_cast<int>(m.loan_outstanding));
        if (m.loan_repayment > m.loan_outstanding)
            f.add("state.managers[%d].loan_repayment = %d (outstanding %d)", i, m.loan_repayment,
                  static_cast<int>(m.loan_outstanding));
        // The balance may be overdrawn down to -kMoneyLimit, unlike the income and costs below.
        if (!in_range(m.bank_balance, -kMoneyLimit))
            f.add("state.managers[%d].bank_balance = %d", i, static_cast<int>(m.bank_balance));
        if (!in_range(m.other_income, 0))
            f.add("state.managers[%d].other_income = %d", i, static_cast<int>(m.other_income));
        if (!in_range(m.other_costs, 0))
            f.add("state.managers[%d].other_costs = %d", i, static_cast<int>(m.other_costs));
    }
}

}  // namespace

// Returns the number of findings, which can exceed `max`; 0 means that no rule of the chosen level
// was broken. The strict checks also run when the first ones found something. `season_ending` must
// be set while the season's end is being worked through, or valid states in between would be
// reported.
int check_state(const World& w, Finding* out, int max, CheckLevel level, bool season_ending) {
    Findings f(out, max, level);
    check_clubs(w, f);
    check_game_state(w, f, season_ending);
    if (f.strict()) {
        check_squads(w, f);
        check_table_counts(w.state, f, season_ending);
        check_cup_slots(w.state, f);
        check_transfer_list(w, f);
        check_money(w.state, f);
    }
    return f.count();
}

}  // namespace tl
