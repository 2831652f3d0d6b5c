// The contact sheet tool plays its tours in all five languages to the end and writes the same
// screens for each: the language screen alike in all, every later screen in the language chosen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/png_read.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"english", "french", "german", "italian", "spanish"};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> pictures_in(const fs::path& dir) {
    std::set<std::string> names;
    if (!fs::is_directory(dir)) return names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".png") names.insert(e.path().filename().string());
    return names;
}

// The pictures a tour names, in its order.
std::vector<std::string> tour_screens(const fs::path& tour) {
    std::vector<std::string> names;
    std::ifstream in(tour);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("screenshot ", 0) == 0) names.push_back(line.substr(11));
    return names;
}

TEST(ContactSheet, WritesEveryScreenInEachLanguage) {
    const fs::path out =
        fs::temp_directory_path() / ("touchline-contact-sheet-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command = std::string(TOUCHLINE_SOURCE_DIR) + "/tools/contact_sheet.sh " +
                                TOUCHLINE_BINARY_DIR + "/touchline " + out.string() +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::set<std::string> english = pictures_in(out / "english");
    // The two tours show the new game, the first weeks' days, every browsing, squad, money and
    // transfer screen, the save panel and the season's end: far more than a tour cut short.
    EXPECT_GE(english.size(), 50u);
    for (const char* must :
         {"language.png", "club_offers.png", "fixtures.png", "match.png", "staff.png",
          "bank_borrow.png", "negotiation.png", "release_question.png", "save.png", "swap.png",
          "world_cup_final.png", "season_end_01.png", "new_season_main_menu.png"})
        EXPECT_EQ(english.count(must), 1u) << must;

    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        EXPECT_EQ(pictures_in(out / language), english);
        for (const std::string& name : english) {
            unsigned w = 0, h = 0;
            const std::vector<uint8_t> rgb =
                test::read_png_rgb((out / language / name).string(), &w, &h);
            EXPECT_EQ(w, 320u) << name;
            EXPECT_EQ(h, 200u) << name;
            EXPECT_EQ(rgb.size(), 320u * 200u * 3u) << name;
        }
        if (std::string(language) == "english") continue;
        for (const std::string& name : english) {
            const bool same = read_file(out / "english" / name) == read_file(out / language / name);
            // Only the first screen comes before the choice of language.
            EXPECT_EQ(same, name == "language.png") << name;
        }
    }
    // Each screen the season's end tour names is a picture of its own: a click that missed its
    // screen would show the last one again under a new name (the season summary once stood in for
    // the World Cup final, and the new season's main menu for five season-end screens).
    const std::vector<std::string> season_end =
        tour_screens(fs::path(TOUCHLINE_SOURCE_DIR) / "tools/contact_sheet/season_end_tour.txt");
    EXPECT_GE(season_end.size(), 12u);
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        std::vector<std::string> pictures;
        for (const std::string& name : season_end)
            pictures.push_back(read_file(out / language / name));
        for (size_t i = 0; i < season_end.size(); ++i) {
            EXPECT_FALSE(pictures[i].empty()) << season_end[i];
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(pictures[i] == pictures[j])
                    << season_end[i] << " shows " << season_end[j];
        }
    }
    const std::string index = read_file(out / "index.html");
    for (const std::string& name : english)
        EXPECT_NE(index.find("spanish/" + name), std::string::npos) << name;
    fs::remove_all(out);
}

}  // namespace
}  // namespace tl
