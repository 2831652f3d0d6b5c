// The layers of the program, read from the #include lines of its sources:
//   - platform/ and the text table (text/, but for the overview views) include nothing of the game
//     (core/, season/, club/); the overview views show the competitions and read the records like
//     any other screen;
//   - platform/hosts/ includes only platform/;
//   - the record model (core/records, world, random, calendar, database, widths) includes only
//   itself,
//     text/, the built-in data (data/) and the headers the build generates from it.
// The game-flow folders (core/, season/, club/) call each other freely.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool is_record_model(const std::string& file) {
    for (const char* stem : {"core/records.", "core/world.", "core/random.", "core/calendar.",
                             "core/database.", "core/widths."}) {
        if (starts_with(file, stem)) return true;
    }
    return false;
}

bool is_game(const std::string& included) {
    return starts_with(included, "core/") || starts_with(included, "season/") ||
           starts_with(included, "club/");
}

// Why `file` (a path from the project's root) may not include `included` (as written between the
// quotes), or "" when it may.
std::string broken_rule(const std::string& file, const std::string& included) {
    if (starts_with(file, "platform/hosts/")) {
        if (!starts_with(included, "platform/")) return "a host includes only the platform";
        return "";
    }
    const bool text_table =
        starts_with(file, "text/") && !starts_with(file, "text/overview_views.");
    if ((starts_with(file, "platform/") || text_table) && is_game(included))
        return "the platform and the text table include nothing of the game";
    if (is_record_model(file)) {
        const bool generated = included.find('/') == std::string::npos;
        if (!is_record_model(included) && !starts_with(included, "text/") &&
            !starts_with(included, "data/") && !generated)
            return "the record model includes only itself, the texts and the built-in data";
    }
    return "";
}

// The quoted includes of one source file.
std::vector<std::string> quoted_includes(const fs::path& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') continue;
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) continue;
        const size_t open = line.find('"', at);
        const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close != std::string::npos) out.push_back(line.substr(open + 1, close - open - 1));
    }
    return out;
}

TEST(Layers, TheRulesRefuseWhatTheyShouldAndOnlyThat) {
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/save_files.cpp", "core/world.hpp", false},
        {"platform/save_files.cpp", "season/finances.hpp", false},
        {"platform/print.cpp", "platform/screen.hpp", true},
        {"platform/print.cpp", "text/text_table.hpp", true},
        {"platform/screen.cpp", "builtin_pictures.hpp", true},
        {"text/language_screen.cpp", "club/appointments.hpp", false},
        {"text/language_screen.cpp", "platform/input.hpp", true},
        {"text/text_table.cpp", "core/world.hpp", false},
        {"text/overview_views.cpp", "core/world.hpp", true},
        {"platform/hosts/monkey_host.cpp", "core/state_check.hpp", false},
        {"platform/hosts/monkey_host.cpp", "text/text_table.hpp", false},
        {"platform/hosts/sdl_host.cpp", "platform/hosts/window_frame.hpp", true},
        {"core/world.cpp", "text/text_table.hpp", true},
        {"core/world.cpp", "core/random.hpp", true},
        {"core/world.hpp", "platform/screen.hpp", false},
        {"core/records.hpp", "core/state_check.hpp", false},
        {"core/database.cpp", "builtin_clubs.hpp", true},
        {"core/calendar.cpp", "data/calendar.inc", true},
        {"core/new_game.cpp", "season/season_end.hpp", true},
        {"season/match_day.cpp", "club/player_moves.hpp", true},
        {"club/appointments.cpp", "platform/input.hpp", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(broken_rule(c.file, c.included).empty(), c.allowed)
            << c.file << " including " << c.included;
}

TEST(Layers, EverySourceKeepsTheRules) {
    const fs::path root = TOUCHLINE_SOURCE_DIR;
    int files = 0, includes = 0;
    std::vector<std::string> broken;
    for (const char* folder : {"core", "season", "club", "text", "platform", "app"}) {
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            ++files;
            for (const std::string& included : quoted_includes(entry.path())) {
                ++includes;
                const std::string why = broken_rule(file, included);
                if (!why.empty()) broken.push_back(file + " includes " + included + ": " + why);
            }
        }
    }
    // An empty walk would pass any rule.
    EXPECT_GT(files, 50);
    EXPECT_GT(includes, 100);
    for (const std::string& b : broken) ADD_FAILURE() << b;
}

}  // namespace
