// The first weeks of a new game played through the screens from a replay script (a put-off match
// day, the manager's cup ties and first league match, a team selection forced by an injury) and
// saved. The saved files must match the stored reference set byte for byte; a difference is named
// by file, offset and field. Independently of the references, the files must say what the script
// did.
//
// After a deliberate change to the game's rules, refresh the references with
//   TOUCHLINE_UPDATE_REFERENCES=1 build/first_weeks_test
// and review the differences the failing run listed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/records.hpp"
#include "core/state_check.hpp"
#include "core/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/save_files.hpp"
#include "season/schedules.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = TOUCHLINE_SOURCE_DIR;
const fs::path kReferences = kSource / "tests/data/first_weeks";
const char* const kFiles[kSaveFileCount] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"};
// The clubs of the fourth file, after its 16-byte header, in this order.
const uint8_t kFourthFileClubs[] = {35, 36, 37, 38, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// --- naming a byte of the save files ------------------------------------------------------------

struct Field {
    size_t offset;
    size_t size;
    const char* name;
};

#define TL_FIELD(type, field) \
    { offsetof(type, field), sizeof(type::field), #field }

const Field kPlayerFields[] = {
    TL_FIELD(PlayerRecord, name),         TL_FIELD(PlayerRecord, age),
    TL_FIELD(PlayerRecord, nationality),  TL_FIELD(PlayerRecord, overall),
    TL_FIELD(PlayerRecord, try_weight),   TL_FIELD(PlayerRecord, kick_weight),
    TL_FIELD(PlayerRecord, fitness),      TL_FIELD(PlayerRecord, scoring),
    TL_FIELD(PlayerRecord, kicking),      TL_FIELD(PlayerRecord, season_tries),
    TL_FIELD(PlayerRecord, season_goals), TL_FIELD(PlayerRecord, season_drops),
    TL_FIELD(PlayerRecord, games),        TL_FIELD(PlayerRecord, selected),
    TL_FIELD(PlayerRecord, absence),      TL_FIELD(PlayerRecord, transfer_listed),
    TL_FIELD(PlayerRecord, value),        TL_FIELD(PlayerRecord, wage),
    TL_FIELD(PlayerRecord, bonus),
};
const Field kClubFields[] = {
    TL_FIELD(ClubRecord, name),   TL_FIELD(ClubRecord, code_kind),    TL_FIELD(ClubRecord, ground),
    TL_FIELD(ClubRecord, rating), TL_FIELD(ClubRecord, player_count), TL_FIELD(ClubRecord, support),
    TL_FIELD(ClubRecord, county), TL_FIELD(ClubRecord, colour1),      TL_FIELD(ClubRecord, colour2),
};
const Field kTableRowFields[] = {
    TL_FIELD(TableRow, played),
    TL_FIELD(TableRow, won),
    TL_FIELD(TableRow, drawn),
    TL_FIELD(TableRow, lost),
    TL_FIELD(TableRow, tries_for),
    TL_FIELD(TableRow, goals_for),
    TL_FIELD(TableRow, reserved_for),
    TL_FIELD(TableRow, drops_for),
    TL_FIELD(TableRow, tries_against),
    TL_FIELD(TableRow, goals_against),
    TL_FIELD(TableRow, reserved_against),
    TL_FIELD(TableRow, drops_against),
    TL_FIELD(TableRow, points_for),
    TL_FIELD(TableRow, points_against),
    TL_FIELD(TableRow, table_points),
    TL_FIELD(TableRow, home_results),
    TL_FIELD(TableRow, away_results),
};
const Field kResultFields[] = {
    TL_FIELD(ResultEntry, home),
    TL_FIELD(ResultEntry, home_points),
    TL_FIELD(ResultEntry, away),
    TL_FIELD(ResultEntry, away_points),
};
const Field kManagerFields[] = {
    TL_FIELD(ManagerRecord, name),
    TL_FIELD(ManagerRecord, club),
    TL_FIELD(ManagerRecord, international_side),
    TL_FIELD(ManagerRecord, division),
    TL_FIELD(ManagerRecord, cup_round_3),
    TL_FIELD(ManagerRecord, physio),
    TL_FIELD(ManagerRecord, scout),
    TL_FIELD(ManagerRecord, coach),
    TL_FIELD(ManagerRecord, prize_3),
    TL_FIELD(ManagerRecord, cup_round_4),
    TL_FIELD(ManagerRecord, prize_4),
    TL_FIELD(ManagerRecord, cup_round_county),
    TL_FIELD(ManagerRecord, prize_county),
    TL_FIELD(ManagerRecord, offers_this_week),
    TL_FIELD(ManagerRecord, gate_this_week),
    TL_FIELD(ManagerRecord, wage_bill),
    TL_FIELD(ManagerRecord, gate_last_week),
    TL_FIELD(ManagerRecord, other_income),
    TL_FIELD(ManagerRecord, other_costs),
    TL_FIELD(ManagerRecord, bank_balance),
    TL_FIELD(ManagerRecord, loan_available),
    TL_FIELD(ManagerRecord, loan_outstanding),
    TL_FIELD(ManagerRecord, loan_repayment),
    TL_FIELD(ManagerRecord, ticket_price),
    TL_FIELD(ManagerRecord, current_rating),
    TL_FIELD(ManagerRecord, average_rating),
    TL_FIELD(ManagerRecord, record_attendance),
    TL_FIELD(ManagerRecord, record_fee_paid),
    TL_FIELD(ManagerRecord, record_fee_paid_player),
    TL_FIELD(ManagerRecord, record_fee_received),
    TL_FIELD(ManagerRecord, record_fee_received_player),
    TL_FIELD(ManagerRecord, highest_position),
    TL_FIELD(ManagerRecord, highest_division),
    TL_FIELD(ManagerRecord, lowest_position),
    TL_FIELD(ManagerRecord, lowest_division),
    TL_FIELD(ManagerRecord, best_win),
    TL_FIELD(ManagerRecord, worst_defeat),
};

// A field of GameState; `element` and `parts` describe an array of records inside it.
struct StateField {
    size_t offset;
    size_t size;
    const char* name;
    size_t element = 0;
    const Field* parts = nullptr;
    size_t part_count = 0;
};

#define TL_STATE(field) \
    { offsetof(GameState, field), sizeof(GameState::field), #field }
#define TL_STATE_OF(field, type, table)                                                    \
    {                                                                                      \
        offsetof(GameState, field), sizeof(GameState::field), #field, sizeof(type), table, \
            sizeof(table) / sizeof(table[0])                                               \
    }

const StateField kStateFields[] = {
    TL_STATE(saves_left),
    TL_STATE(reserved_1),
    TL_STATE(manager_active),
    TL_STATE(transfer_list),
    TL_STATE(scout_entry),
    TL_STATE_OF(table_rows, TableRow, kTableRowFields),
    TL_STATE(reserved_3808),
    TL_STATE_OF(results, ResultEntry, kResultFields),
    TL_STATE_OF(managers, ManagerRecord, kManagerFields),
    TL_STATE(job_offers),
    TL_STATE(reserved_4788),
    TL_STATE(international_posts_free),
    TL_STATE(standings_order),
    TL_STATE(training_activity),
    TL_STATE(reserved_5300),
    TL_STATE(position_history),
    TL_STATE(balance_history),
    TL_STATE(results_grids),
    TL_STATE(cup_rounds_3),
    TL_STATE(cup_rounds_4),
    TL_STATE(cup_rounds_5),
    TL_STATE(cup_rounds_6),
    TL_STATE(cup_rounds_7),
    TL_STATE(cup_rounds_8),
    TL_STATE(cup_rounds_15),
    TL_STATE(winners),
    TL_STATE(viewed_competition),
    TL_STATE(viewed_competition_copy),
    TL_STATE(cups_mode),
    TL_STATE(cups_mode_copy),
    TL_STATE(detail_mode),
    TL_STATE(detail_mode_copy),
    TL_STATE(view_code),
    TL_STATE(season_flag),
    TL_STATE(cup_choice),
    TL_STATE(cup_choice_copy),
    TL_STATE(week),
    TL_STATE(day),
    TL_STATE(current_manager),
    TL_STATE(results_count),
    TL_STATE(results_mark),
    TL_STATE(results_day),
    TL_STATE(results_week),
    TL_STATE(manager_count),
    TL_STATE(club_count),
    TL_STATE(round_counters),
    TL_STATE(message_y),
    TL_STATE(reserved_6865),
    TL_STATE(initial_division_lists),
    TL_STATE(division_lists),
    TL_STATE(world_cup_groups),
    TL_STATE(league_international_sides),
    TL_STATE(union_international_sides),
    TL_STATE(valuations),
    TL_STATE(national_squads),
};

std::string part_name(const Field* parts, size_t count, size_t offset) {
    for (size_t i = 0; i < count; ++i)
        if (offset >= parts[i].offset && offset < parts[i].offset + parts[i].size) {
            std::string name = parts[i].name;
            if (parts[i].size > 1) name += " +" + std::to_string(offset - parts[i].offset);
            return name;
        }
    return "+" + std::to_string(offset);
}

std::string club_byte(int club, size_t within) {
    std::string name = "club " + std::to_string(club) + " ";
    const size_t players = offsetof(ClubRecord, players);
    if (within < players) return name + part_name(kClubFields, std::size(kClubFields), within);
    const size_t slot = (within - players) / sizeof(PlayerRecord);
    return name + "players[" + std::to_string(slot) + "]." +
           part_name(kPlayerFields, std::size(kPlayerFields),
                     (within - players) % sizeof(PlayerRecord));
}

std::string field_at(int file, size_t offset) {
    switch (file) {
        case 0:
            return club_byte(static_cast<int>(offset / sizeof(ClubRecord)),
                             offset % sizeof(ClubRecord));
        case 1:
            return club_byte(39 + static_cast<int>(offset / sizeof(ClubRecord)),
                             offset % sizeof(ClubRecord));
        case 2:
            for (const StateField& f : kStateFields) {
                if (offset < f.offset || offset >= f.offset + f.size) continue;
                const size_t within = offset - f.offset;
                std::string name = std::string("state.") + f.name;
                if (f.parts == nullptr)
                    return name + (f.size > 1 ? " +" + std::to_string(within) : "");
                return name + "[" + std::to_string(within / f.element) + "]." +
                       part_name(f.parts, f.part_count, within % f.element);
            }
            return "state +" + std::to_string(offset);
        default:
            if (offset < 16) return "header +" + std::to_string(offset);
            return club_byte(kFourthFileClubs[(offset - 16) / sizeof(ClubRecord)],
                             (offset - 16) % sizeof(ClubRecord));
    }
}

TEST(SaveFieldNames, NameTheBytesOfEveryFile) {
    EXPECT_EQ(field_at(0, 801 * 3 + 41 + 38 * 2 + 28), "club 3 players[2].absence");
    EXPECT_EQ(field_at(1, 0), "club 39 name +0");
    EXPECT_EQ(field_at(2, 6851), "state.results_count");
    EXPECT_EQ(field_at(2, 4338 + 111 + 43 + 1), "state.managers[1].bank_balance +1");
    EXPECT_EQ(field_at(2, 108 + 37 * 5 + 22), "state.table_rows[5].table_points");
    EXPECT_EQ(field_at(2, 6857 + 2), "state.round_counters +2");
    EXPECT_EQ(field_at(3, 16 + 801 * 4 + 35), "club 78 player_count");
    EXPECT_EQ(field_at(3, 9), "header +9");
}

// --- the run ---------------------------------------------------------------------------------

class FirstWeeks : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/touchline-first-weeks-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        HeadlessHost host(dir_.string());
        std::string error;
        ASSERT_TRUE(host.set_script(read_file(kSource / "tests/replay/first_weeks.txt"), &error))
            << error;
        ASSERT_EQ(test::run_game_on(host), 0);
        ASSERT_TRUE(host.script_done());
        for (int k = 0; k < kSaveFileCount; ++k) saved_[k] = read_file(dir_ / kFiles[k]);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The game as the saved set holds it.
    World saved_world() const {
        World w;
        std::memset(&w, 0, sizeof w);
        std::memcpy(&w.clubs[0], saved_[0].data(), saved_[0].size());
        std::memcpy(&w.clubs[39], saved_[1].data(), saved_[1].size());
        std::memcpy(&w.state, saved_[2].data(), saved_[2].size());
        for (size_t i = 0; i < std::size(kFourthFileClubs); ++i)
            std::memcpy(&w.clubs[kFourthFileClubs[i]],
                        saved_[3].data() + 16 + i * sizeof(ClubRecord), sizeof(ClubRecord));
        return w;
    }

    fs::path dir_;
    std::string saved_[kSaveFileCount];
};

TEST_F(FirstWeeks, SavedFilesMatchTheReferenceSet) {
    const size_t sizes[kSaveFileCount] = {kSaveFile1Size, kSaveFile2Size, kSaveFile3Size,
                                          kSaveFile4Size};
    for (int k = 0; k < kSaveFileCount; ++k) ASSERT_EQ(saved_[k].size(), sizes[k]) << kFiles[k];
    if (std::getenv("TOUCHLINE_UPDATE_REFERENCES") != nullptr) {
        fs::create_directories(kReferences);
        for (int k = 0; k < kSaveFileCount; ++k)
            std::ofstream(kReferences / kFiles[k], std::ios::binary) << saved_[k];
        GTEST_SKIP() << "references written to " << kReferences;
    }
    for (int k = 0; k < kSaveFileCount; ++k) {
        const std::string reference = read_file(kReferences / kFiles[k]);
        ASSERT_EQ(reference.size(), sizes[k]) << "reference " << kFiles[k];
        std::string differences;
        int count = 0;
        for (size_t i = 0; i < reference.size(); ++i) {
            if (reference[i] == saved_[k][i]) continue;
            if (++count <= 24) {
                char line[160];
                std::snprintf(line, sizeof line, "  offset %zu (%s): %d, reference %d\n", i,
                              field_at(k, i).c_str(), static_cast<uint8_t>(saved_[k][i]),
                              static_cast<uint8_t>(reference[i]));
                differences += line;
            }
        }
        EXPECT_EQ(count, 0) << kFiles[k] << " differs from the reference in " << count
                            << " bytes:\n"
                            << differences;
    }
}

TEST_F(FirstWeeks, SavedGameHoldsWhatTheScriptDid) {
    const World w = saved_world();
    Finding found[8];
    const int n = check_state(w, found, 8);
    std::string list;
    for (int i = 0; i < n && i < 8; ++i) list += std::string(found[i].text) + "\n";
    EXPECT_EQ(n, 0) << list;

    const GameState& s = w.state;
    // Three weeks played: the save is made on the Monday of calendar week 4, the first of its
    // saves.
    EXPECT_EQ(s.week, 3);
    EXPECT_EQ(s.day, 1);
    EXPECT_EQ(s.saves_left, 2);
    // The last match day was calendar week 3's Sunday, the first league day.
    EXPECT_EQ(s.results_week, 2);
    EXPECT_EQ(s.results_day, 7);
    int league_pairs = 0;
    for (int code : {1, 2}) {
        const uint8_t* list = scheduled_round(code, 0);
        for (int i = 0; list[2 * i] != 255; ++i) ++league_pairs;
    }
    EXPECT_EQ(s.results_count, league_pairs);
    EXPECT_EQ(s.results[s.results_count].home, 99);

    // The county cups moved two rounds, not three: the day put off played nothing.
    EXPECT_EQ(s.round_counters[2], 2);
    EXPECT_EQ(s.round_counters[3], 2);
    EXPECT_EQ(s.round_counters[0], 0);

    // One league round: each club of division 2 played at most once, and the round's pairs all did.
    int played = 0;
    for (int i = 0; i < 21; ++i) {
        const TableRow& row = s.table_rows[s.division_lists[14 + i]];
        EXPECT_LE(row.played, 1);
        played += row.played;
    }
    int division2_pairs = 0;
    for (int i = 0; scheduled_round(2, 0)[2 * i] != 255; ++i) ++division2_pairs;
    EXPECT_EQ(played, 2 * division2_pairs);

    // The manager's side: thirteen selected after the forced selection, and the injured player
    // still out and not in the side.
    const ManagerRecord& m = s.managers[0];
    ASSERT_LT(m.club, kClubsInPlay);
    const ClubRecord& club = w.clubs[m.club];
    int selected = 0;
    int injured_out = 0;
    for (int slot = 0; slot < club.player_count; ++slot) {
        const PlayerRecord& p = club.players[slot];
        selected += p.selected == 1;
        if (p.absence != 0 && p.selected == 0) ++injured_out;
        EXPECT_FALSE(p.absence != 0 && p.selected == 1) << "slot " << slot;
    }
    EXPECT_EQ(selected, 13);
    EXPECT_GE(injured_out, 1);
    // Two county cup ties and a league match: the gates of the week were booked, the tie's prize
    // is the first round's.
    EXPECT_EQ(m.cup_round_county, 1);
    EXPECT_EQ(int{m.prize_county}, 1000);
    const TableRow& own = s.table_rows[m.club];
    EXPECT_EQ(own.played, 1);
}

}  // namespace
}  // namespace tl
