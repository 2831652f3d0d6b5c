#include "tests/support/save_sets.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/records.hpp"

namespace tl::test {

const char* const kSaveFileNames[kSaveFileCount] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT",
                                                    "RUGBY4.DAT"};

namespace {

namespace fs = std::filesystem;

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

}  // namespace

std::string save_field_at(int file, size_t offset) {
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

std::string compare_save_sets(const fs::path& saved, const fs::path& reference, int limit) {
    const size_t sizes[kSaveFileCount] = {kSaveFile1Size, kSaveFile2Size, kSaveFile3Size,
                                          kSaveFile4Size};
    std::string report;
    for (int k = 0; k < kSaveFileCount; ++k) {
        const std::string a = read_file(saved / kSaveFileNames[k]);
        const std::string b = read_file(reference / kSaveFileNames[k]);
        if (a.size() != sizes[k] || b.size() != sizes[k]) {
            report += std::string(kSaveFileNames[k]) + ": " + std::to_string(a.size()) +
                      " bytes saved, " + std::to_string(b.size()) + " in the reference, " +
                      std::to_string(sizes[k]) + " expected\n";
            continue;
        }
        int count = 0;
        std::string lines;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            if (++count <= limit) {
                char line[200];
                std::snprintf(line, sizeof line, "  offset %zu (%s): %d, reference %d\n", i,
                              save_field_at(k, i).c_str(), static_cast<uint8_t>(a[i]),
                              static_cast<uint8_t>(b[i]));
                lines += line;
            }
        }
        if (count > 0)
            report += std::string(kSaveFileNames[k]) + " differs in " + std::to_string(count) +
                      " bytes:\n" + lines;
    }
    return report;
}

bool updating_references() {
    return std::getenv("TOUCHLINE_UPDATE_REFERENCES") != nullptr;
}

void write_references(const fs::path& saved, const fs::path& reference) {
    fs::create_directories(reference);
    for (const char* f : kSaveFileNames)
        fs::copy_file(saved / f, reference / f, fs::copy_options::overwrite_existing);
}

}  // namespace tl::test
