/*
 * Checks the built-in club database from both ends. The first tests install it into the global
 * world and read the records back, covering shapes, ranges, counts and the exact bytes an install
 * may touch. The later tests load the text database, change one thing in it, and run the separate
 * clubc program on the result. A bad edit must give a failing status, no source file, and a
 * message naming the input file and, where one line is to blame, its number. Many limits are
 * therefore tested twice, once on the installed data and once as a refusal, and a changed limit
 * needs both places updated.
 */
#include "model/database.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/world.hpp"

namespace tl {
namespace {

class BuiltinDatabase : public ::testing::Test {
  protected:
    // The reset has to come first: the install writes only part of the state block, so anything
    // left there by an earlier test would otherwise survive.
    void SetUp() override {
        reset_world();
        install_builtin_database();
    }
};

// A name field holds a NUL within its length, and blanks from there to the field's end.
void expect_padded_name(const char* field, size_t size, const std::string& where) {
    // The search is bounded by the field size, so a field without a NUL is reported instead of
    // being read past its end. The ASSERT leaves just this helper, and the calling test goes on to
    // its next field.
    const void* nul = std::memchr(field, '\0', size);
    ASSERT_NE(nul, nullptr) << where << ": no NUL";
    size_t length = static_cast<const char*>(nul) - field;
    EXPECT_GT(length, 0u) << where;
    // A name of four letters has its NUL at byte 4, so blanks are expected from byte 5. When the
    // NUL is the last byte, the loop does not run.
    for (size_t i = length + 1; i < size; ++i)
        EXPECT_EQ(field[i], ' ') << where << ": byte " << i << " after the NUL";
}

TEST_F(BuiltinDatabase, ClubRecordsHaveTheirBuiltInShape) {
    for (int c = 0; c < kClubRecords; ++c) {
        const ClubRecord& r = club_record(c);
        std::string where = "club " + std::to_string(c);
        expect_padded_name(r.name, sizeof r.name, where + " name");
        expect_padded_name(r.ground, sizeof r.ground, where + " ground");
        EXPECT_EQ(r.code_kind, 0) << where;
        EXPECT_GE(r.rating, 28) << where;
        EXPECT_LE(r.rating, 95) << where;
        EXPECT_EQ(r.player_count, 18) << where;
        int support = r.support;  // a packed field: copied, never bound to a reference
        // Support varies only for clubs 0 to 34, the professional league clubs. Every other
        // record, national sides included, carries exactly 300.
        if (c <= 34) {
            EXPECT_GE(support, 300) << where;
            EXPECT_LE(support, 7000) << where;
        } else {
            EXPECT_EQ(support, 300) << where;
        }
        EXPECT_LE(r.colour1, 11) << where;
        EXPECT_LE(r.colour2, 11) << where;
        // Looks at the two unused slots as raw bytes, so a stray value in a field that no other
        // check reads is still found.
        const uint8_t* empty = reinterpret_cast<const uint8_t*>(&r.players[18]);
        // ASSERT ends the test at the first bad byte instead of reporting one failure for each.
        for (size_t i = 0; i < 2 * sizeof(PlayerRecord); ++i)
            ASSERT_EQ(empty[i], 0) << where << ": slots 18 and 19 must be empty";
    }
}

// County is 5 or 6 for a cup entrant and 0 for everyone else. Two cups of 16 take 32 of the 35
// league clubs, which leaves three of them without a cup.
TEST_F(BuiltinDatabase, CountyCupsHaveSixteenLeagueClubsEach) {
    int county5 = 0, county6 = 0;
    for (int c = 0; c < kClubRecords; ++c) {
        int county = club_record(c).county;
        EXPECT_TRUE(county == 0 || county == 5 || county == 6) << "club " << c;
        if (county != 0) {
            EXPECT_LE(c, 34) << "club " << c << " is not a professional league club";
        }
        county5 += county == 5;
        county6 += county == 6;
    }
    EXPECT_EQ(county5, 16);
    EXPECT_EQ(county6, 16);
}

// "I.SURNAME": a capital, a full stop, then capitals only.
bool is_initial_and_surname(const std::string& name) {
    // The length is tested first, so the two characters read next exist. The shortest name
    // accepted is of the form "A.B"; spaces, hyphens, apostrophes and lower case are all refused.
    if (name.size() < 3 || name[0] < 'A' || name[0] > 'Z' || name[1] != '.') return false;
    for (size_t i = 2; i < name.size(); ++i)
        if (name[i] < 'A' || name[i] > 'Z') return false;
    return true;
}

TEST_F(BuiltinDatabase, PlayersHaveTheirBuiltInShape) {
    for (int c = 0; c < kClubRecords; ++c) {
        // The set is renewed for each club, so a name has to be unique within its squad, not
        // across the database.
        std::set<std::string> names;
        for (int j = 0; j < 18; ++j) {
            const PlayerRecord& p = player_record(c, j);
            std::string where = "club " + std::to_string(c) + " slot " + std::to_string(j);
            expect_padded_name(p.name, sizeof p.name, where);
            std::string name(p.name);
            EXPECT_LE(name.size(), 13u) << where;
            EXPECT_TRUE(is_initial_and_surname(name)) << where << ": \"" << name << "\"";
            // insert reports false in second when the name was already there.
            EXPECT_TRUE(names.insert(name).second) << where << ": \"" << name << "\" twice";
            EXPECT_EQ(p.age, 18) << where;
            EXPECT_EQ(p.fitness, 70) << where;
            EXPECT_GE(p.try_weight, 1) << where;
            EXPECT_LE(p.try_weight, 130) << where;
            int kick_weight = p.kick_weight;
            EXPECT_GE(kick_weight, 1) << where;
            EXPECT_LE(kick_weight, 350) << where;
            // Every byte past the name other than age, weights and fitness is zero.
            const uint8_t* b = reinterpret_cast<const uint8_t*>(&p);
            // The scan starts at nationality and has no exception for age, so age must stay ahead
            // of nationality in the record. Any new field that gets a built-in value has to be
            // added to the exceptions below.
            for (size_t i = offsetof(PlayerRecord, nationality); i < sizeof p; ++i) {
                bool set_field = i == offsetof(PlayerRecord, try_weight) ||
                                 i == offsetof(PlayerRecord, kick_weight) ||
                                 i == offsetof(PlayerRecord, kick_weight) + 1 ||
                                 i == offsetof(PlayerRecord, fitness);
                if (!set_field) {
                    EXPECT_EQ(b[i], 0) << where << ": byte " << i;
                }
            }
        }
    }
}

// The match engine picks goal kickers and try scorers in proportion to these weights, so a squad
// without a specialist would kick nothing.
TEST_F(BuiltinDatabase, EverySquadHasAKickerAndATryScorer) {
    // A kicker has a kick weight of at least 150 and a scorer a try weight of at least 70. Kickers
    // are also limited to two a squad, while scorers have no upper limit.
    for (int c = 0; c < kClubRecords; ++c) {
        int kickers = 0, scorers = 0;
        for (int j = 0; j < 18; ++j) {
            kickers += player_record(c, j).kick_weight >= 150;
            scorers += player_record(c, j).try_weight >= 70;
        }
        EXPECT_GE(kickers, 1) << "club " << c;
        EXPECT_LE(kickers, 2) << "club " << c;
        EXPECT_GE(scorers, 1) << "club " << c;
    }
}

TEST_F(BuiltinDatabase, RatingsSpreadFromWeakToStrong) {
    int top = 0, bottom = 0;
    // Stops at 78 so that the national sides, which start at 79, do not count towards the spread.
    for (int c = 0; c <= 78; ++c) {
        top += club_record(c).rating >= 85;
        bottom += club_record(c).rating < 45;
    }
    EXPECT_GE(top, 5);
    EXPECT_GE(bottom, 5);
    for (int c = 35; c <= 39; ++c) EXPECT_LT(club_record(c).rating, 40) << "amateur club " << c;
}

// Clubs 79 to 89 are tied to these nations by position: New Zealand is 79, Japan 81 and Romania
// 89. Reordering the array or the data breaks that link, and the compiler test below expects a
// swapped name to be refused.
TEST_F(BuiltinDatabase, NationsFollowTheClubsInWorldCupOrder) {
    const char* nations[11] = {"NEW ZEALAND", "AUSTRALIA", "JAPAN",  "SAMOA",
                               "FIJI",        "ITALY",     "CANADA", "U.S.A.",
                               "ZIMBABWE",    "ARGENTINA", "ROMANIA"};
    for (int t = 0; t < 11; ++t) {
        EXPECT_STREQ(club_record(79 + t).name, nations[t]);
        EXPECT_STREQ(club_record(79 + t).ground, "11111");
        EXPECT_EQ(club_record(79 + t).county, 0);
    }
}

TEST_F(BuiltinDatabase, InitialDivisionsHoldEveryClubOnce) {
    const GameState& s = game_state();
    // Each row gives where a division starts in the flat list, its size, and the club numbers it
    // may hold. The sizes 14, 21, 13, 13 and 13 add up to 74 entries. The first two divisions
    // share clubs 0 to 34 and the last three share clubs 40 to 78, so 35 and 39 places fit 35 and
    // 39 clubs exactly.
    const struct {
        int first, size, lowest, highest;
    } lists[5] = {
        {0, 14, 0, 34}, {14, 21, 0, 34}, {35, 13, 40, 78}, {48, 13, 40, 78}, {61, 13, 40, 78}};
    int seen[kClubRecords] = {};
    for (const auto& d : lists)
        for (int i = d.first; i < d.first + d.size; ++i) {
            int c = s.initial_division_lists[i];
            // These are ASSERTs because c is used as an index into seen straight afterwards.
            ASSERT_GE(c, d.lowest) << "entry " << i;
            ASSERT_LE(c, d.highest) << "entry " << i;
            ++seen[c];
        }
    // Clubs 35 to 39 belong to no division, so they must not have been seen at all.
    for (int c = 0; c <= 78; ++c) EXPECT_EQ(seen[c], (c >= 35 && c <= 39) ? 0 : 1) << "club " << c;

    // Stronger clubs start higher: each division's mean rating is above the one below it.
    double mean[5] = {};
    for (int d = 0; d < 5; ++d) {
        for (int i = lists[d].first; i < lists[d].first + lists[d].size; ++i)
            mean[d] += club_record(s.initial_division_lists[i]).rating;
        mean[d] /= lists[d].size;
    }
    // Divisions 1 and 2 of this array are not compared with each other, because they belong to
    // separate ladders with separate clubs.
    EXPECT_GT(mean[0], mean[1]);
    EXPECT_GT(mean[2], mean[3]);
    EXPECT_GT(mean[3], mean[4]);
}

TEST_F(BuiltinDatabase, NationalSquadsAndInternationalSides) {
    const GameState& s = game_state();
    // National squads 0 to 4 are the league sides and 5 to 9 the union sides of the same five
    // nations, so n and 5 + n always form a pair.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.league_international_sides[i], i);
        EXPECT_EQ(s.union_international_sides[i], 5 + i);
    }
    for (int side = 0; side < kNationalSides; ++side) {
        const NationalSquad& q = s.national_squads[side];
        EXPECT_EQ(q.count, 20) << "side " << side;
        EXPECT_LE(q.colour1, 11) << "side " << side;
        EXPECT_LE(q.colour2, 11) << "side " << side;
        // The two kit colours of a side have to differ; the ranges above would allow them to be
        // equal.
        EXPECT_NE(q.colour1, q.colour2) << "side " << side;
    }
    // League and union sides of one nation wear the same kit.
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(s.national_squads[n].colour1, s.national_squads[5 + n].colour1);
        EXPECT_EQ(s.national_squads[n].colour2, s.national_squads[5 + n].colour2);
    }
    const struct {
        int side, colour1, colour2;
    } kits[] = {{0, 1, 2}, {1, 2, 1}, {10, 0, 1}, {11, 3, 5}};  // England, Wales, NZ, Australia
    for (const auto& k : kits) {
        EXPECT_EQ(s.national_squads[k.side].colour1, k.colour1) << "side " << k.side;
        EXPECT_EQ(s.national_squads[k.side].colour2, k.colour2) << "side " << k.side;
    }
}

// Installing writes the records and only the built-in bytes of the state block.
TEST(InstallBuiltinDatabase, LeavesTheRestOfTheStateBlockAlone) {
    reset_world();
    // A recognisable fill in every byte makes any unexpected write visible. A zeroed block would
    // hide a stray write of zero.
    std::memset(&world.state, 0xA5, sizeof world.state);
    install_builtin_database();
    // The expected block starts from the same fill, and only the bytes an install may write are
    // laid over it. Division lists and kit colours are copied from the result itself, so this test
    // does not judge their values; it proves that nothing beyond them, the side numbers and the
    // squad counts was touched.
    GameState expected;
    std::memset(&expected, 0xA5, sizeof expected);
    // 74 is the combined length of the five division lists.
    std::memcpy(expected.initial_division_lists, world.state.initial_division_lists, 74);
    for (int i = 0; i < 5; ++i) {
        expected.league_international_sides[i] = static_cast<uint8_t>(i);
        expected.union_international_sides[i] = static_cast<uint8_t>(5 + i);
    }
    for (int side = 0; side < kNationalSides; ++side) {
        expected.national_squads[side].colour1 = world.state.national_squads[side].colour1;
        expected.national_squads[side].colour2 = world.state.national_squads[side].colour2;
        expected.national_squads[side].count = 20;
    }
    const uint8_t* got = reinterpret_cast<const uint8_t*>(&world.state);
    const uint8_t* want = reinterpret_cast<const uint8_t*>(&expected);
    for (size_t i = 0; i < sizeof(GameState); ++i) ASSERT_EQ(got[i], want[i]) << "offset " << i;
    // The division lists were really written, not left as the fill pattern.
    EXPECT_NE(world.state.initial_division_lists[0], 0xA5);
}

TEST(InstallBuiltinClubs, WritesOnlyTheNamedRange) {
    reset_world();
    install_builtin_database();
    // Static storage keeps this large array of records off the stack.
    static ClubRecord builtin[kClubRecords];
    std::memcpy(builtin, world.clubs, sizeof builtin);

    // The range is clipped to the records that exist. Starting at -3 with a count of 5 covers -3
    // to 1, so just clubs 0 and 1 are restored; 85 with a count of 10 stops after 89; and 90 with
    // a count of 5 restores nothing.
    const struct {
        int first, count, begin, end;  // records expected to be restored: begin..end-1
    } cases[] = {{35, 4, 35, 39}, {78, 1, 78, 79}, {79, 11, 79, 90}, {85, 10, 85, 90},
                 {-3, 5, 0, 2},   {0, 0, 0, 0},    {90, 5, 0, 0}};
    for (const auto& k : cases) {
        // Everything is overwritten again for each case, so records restored by the case before
        // cannot pass for this one's.
        std::memset(world.clubs, 0x5A, sizeof world.clubs);
        install_builtin_clubs(k.first, k.count);
        for (int c = 0; c < kClubRecords; ++c) {
            bool restored = c >= k.begin && c < k.end;
            bool is_builtin = std::memcmp(&world.clubs[c], &builtin[c], sizeof(ClubRecord)) == 0;
            // Checked in both directions: records inside the range must match the built-in copy,
            // and records outside it must still differ from it.
            EXPECT_EQ(is_builtin, restored)
                << "install_builtin_clubs(" << k.first << ", " << k.count << "), club " << c;
        }
    }
}

// Four managers, three kinds of staff and three levels give 4 x 3 x 3 = 36 names, each used once.
// Level 0 means no one is employed and yields an empty string.
TEST(StaffNames, ThirtySixDistinctNamesThatFitTheScreen) {
    std::set<std::string> names;
    for (int m = 0; m < kManagers; ++m)
        for (int kind : {kScout, kPhysio, kCoach}) {
            EXPECT_STREQ(staff_name(m, kind, 0), "");
            for (int level = 1; level <= 3; ++level) {
                std::string name = staff_name(m, kind, level);
                EXPECT_FALSE(name.empty());
                EXPECT_LE(name.size(), 14u) << name;
                EXPECT_TRUE(names.insert(name).second) << name << " twice";
            }
        }
    EXPECT_EQ(names.size(), 36u);
    // Each argument is pushed past its range in turn: manager 4, kind 3, level 4 and manager -1.
    // All of them give an empty string.
    EXPECT_STREQ(staff_name(4, kScout, 1), "");
    EXPECT_STREQ(staff_name(0, 3, 1), "");
    EXPECT_STREQ(staff_name(0, kCoach, 4), "");
    EXPECT_STREQ(staff_name(-1, kCoach, 1), "");
}

// ---- The database compiler refuses bad edits and names the line. ----

std::vector<std::string> read_lines(const std::string& path) {
    // A file that cannot be opened yields no lines and no error here; database_lines catches that
    // through its size check.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Index of the first line starting with `prefix`, searching from `from`.
size_t find_line(const std::vector<std::string>& lines, const std::string& prefix,
                 size_t from = 0) {
    // A match counts only at the start of a line. Callers end their prefix with a space, so "club
    // 5 " does not also find club 50. A missing prefix records a failure and returns 0, and the
    // calling edit carries on with the first line.
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    ADD_FAILURE() << "no line starts with " << prefix;
    return 0;
}

void replace_in(std::string& line, const std::string& from, const std::string& to) {
    size_t at = line.find(from);
    // An edit that finds nothing to replace would leave a valid file, so it is reported here
    // instead of showing up later as a puzzling acceptance. Only the first occurrence is replaced.
    ASSERT_NE(at, std::string::npos) << "'" << from << "' not in: " << line;
    line.replace(at, from.size(), to);
}

struct CompileResult {
    // The value std::system returned, not a decoded exit code, so it is compared with zero and
    // nothing else.
    int status;
    std::string messages;
    bool wrote_output;
};

// Writes the lines to a file, runs clubc on it and collects the outcome. The tag goes into every
// file name, so cases do not overwrite each other and the input of a failed case can still be
// inspected. A tag must therefore be unique and suit a file name.
CompileResult compile(const std::vector<std::string>& lines, const std::string& tag) {
    std::string base = std::string(TOUCHLINE_BINARY_DIR) + "/database_test_" + tag;
    std::string input = base + ".txt", source = base + ".cpp", header = base + ".hpp";
    std::string log = base + ".log";
    // Removes the output of earlier runs. A leftover source would make wrote_output true even when
    // the compiler refused the file.
    std::remove(source.c_str());
    std::remove(header.c_str());
    {
        // The inner block closes the stream, so all lines have reached the file before the
        // compiler opens it.
        std::ofstream out(input);
        for (const std::string& l : lines) out << l << "\n";
    }
    // The quotes keep a path containing spaces as one argument. Error output goes to the log,
    // which is read back as the messages.
    std::string command = std::string(TOUCHLINE_BINARY_DIR) + "/clubc '" + input + "' '" + source +
                          "' '" + header + "' 2>'" + log + "'";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::ifstream produced(source);
    return {status, text.str(), produced.good()};
}

std::vector<std::string> database_lines() {
    std::vector<std::string> lines =
        read_lines(std::string(TOUCHLINE_SOURCE_DIR) + "/data/clubs.txt");
    // 90 clubs with one line each plus 18 player lines make 1710 lines, and the divisions, squads
    // and staff add more. A missing or truncated file fails here.
    EXPECT_GT(lines.size(), 90u * 19u);
    return lines;
}

TEST(ClubCompiler, AcceptsTheShippedDatabase) {
    CompileResult r = compile(database_lines(), "good");
    EXPECT_EQ(r.status, 0) << r.messages;
    EXPECT_TRUE(r.wrote_output);
}

TEST(ClubCompiler, RefusesBadEditsNamingTheLine) {
    // Each edit returns the 0-based index of the line the message must name, or -1 for a whole-file
    // rule that belongs to no line.
    using Edit = std::function<long(std::vector<std::string>&)>;
    // Each case breaks a single rule, mostly by one step past its limit, so that the expected
    // message is the one produced. The returned index is that of the line after the edit, which
    // matters wherever lines are inserted or erased.
    const struct {
        const char* tag;
        Edit edit;
        const char* message;
    } cases[] = {
        {"rating",
         [](auto& l) {
             size_t i = find_line(l, "club 40 ");
             size_t at = l[i].find("rating ");
             // The search for the next blank starts 7 characters on, past "rating ", so the old
             // number is replaced whatever its length.
             l[i].replace(at, l[i].find(' ', at + 7) - at, "rating 96");
             return long(i);
         },
         "rating 96 out of range 28..95"},
        {"kick",
         [](auto& l) {
             size_t i = find_line(l, "player", find_line(l, "club 5 "));
             // One above the largest kick weight of 350.
             l[i] = "player \"Z.TESTER\" try 10 kick 351";
             return long(i);
         },
         "kick weight 351"},
        {"try",
         [](auto& l) {
             size_t i = find_line(l, "player", find_line(l, "club 6 "));
             l[i] = "player \"Z.TESTER\" try 0 kick 10";
             return long(i);
         },
         "try weight 0"},
        {"form",
         [](auto& l) {
             size_t i = find_line(l, "player", find_line(l, "club 7 "));
             // Eleven characters is within the length limit, so only the form of the name is
             // wrong.
             l[i] = "player \"JOHN TESTER\" try 10 kick 10";
             return long(i);
         },
         "I.SURNAME"},
        {"long_player",
         [](auto& l) {
             size_t i = find_line(l, "player", find_line(l, "club 8 "));
             // This name has 14 characters, one more than allowed, but is otherwise well formed.
             l[i] = "player \"Z.TESTERTESTER\" try 10 kick 10";
             return long(i);
         },
         "3..13 characters"},
        {"twice",
         [](auto& l) {
             size_t i = find_line(l, "player", find_line(l, "club 3 "));
             // The text before the name is 8 characters long, so searching from 8 finds the
             // closing quote. The first player's name is then joined to the second player's own
             // weights, and the second line is the one blamed.
             std::string first = l[i].substr(0, l[i].find('"', 8) + 1);
             std::string second = l[i + 1];
             l[i + 1] = first + second.substr(second.find('"', 8) + 1);
             return long(i + 1);
         },
         "appears twice"},
        {"missing_player",
         [](auto& l) {
             size_t club = find_line(l, "club 10 ");
             l.erase(l.begin() + long(club) + 1);
             // A short squad is noticed when the next club begins, so the message names the line
             // of club 11. It is looked up after the erase, which moved it up by one.
             return long(find_line(l, "club 11 "));
         },
         "club 10 has 17 players"},
        {"extra_player",
         [](auto& l) {
             // The 18 players follow the club line directly, so this is the last of them and the
             // extra one goes right behind it.
             size_t i = find_line(l, "club 21 ") + 18;
             l.insert(l.begin() + long(i) + 1, "player \"Z.EXTRA\" try 10 kick 10");
             return long(i + 1);
         },
         "already has 18 players"},
        {"club_name",
         [](auto& l) {
             size_t i = find_line(l, "club 12 ");
             l[i] = "club 12" + l[i].substr(l[i].find(" ground"));
             // Position 7 is just after "club 12". The inserted name has 15 letters, one too many.
             l[i].insert(7, " \"ABCDEFGHIJKLMNO\"");
             return long(i);
         },
         "longer than 14"},
        {"ground_name",
         [](auto& l) {
             size_t i = find_line(l, "club 13 ");
             size_t at = l[i].find("ground \"") + 8;
             // Replaces the text between the quotes with 18 letters, one above the limit of 17.
             l[i].replace(at, l[i].find('"', at) - at, "ABCDEFGHIJKLMNOPQR");
             return long(i);
         },
         "longer than 17"},
        {"union_support",
         [](auto& l) {
             size_t i = find_line(l, "club 50 ");
             // Any support other than 300 is refused for a club outside 0 to 34, even though 301
             // would suit a league club.
             replace_in(l[i], "support 300 ", "support 301 ");
             return long(i);
         },
         "support 301"},
        {"colour",
         [](auto& l) {
             size_t i = find_line(l, "squad 3 ");
             l[i] = "squad 3 colours 12 1";
             return long(i);
         },
         "first kit colour 12"},
        {"union_county",
         [](auto& l) {
             size_t i = find_line(l, "club 45 ");
             replace_in(l[i], "county 0 ", "county 5 ");
             return long(i);
         },
         "takes no part in a county cup"},
        {"county_count",
         [](auto& l) {
             size_t i = find_line(l, "club 0 ");
             // Moving club 0 to the other cup leaves 17 clubs in one and 15 in the other,
             // whichever it started in. The totals belong to the file as a whole, so no line is
             // named.
             if (l[i].find("county 6 ") != std::string::npos)
                 replace_in(l[i], "county 6 ", "county 5 ");
             else
                 replace_in(l[i], "county 5 ", "county 6 ");
             return -1L;
         },
         "each cup needs exactly 16"},
        {"division_repeat",
         [](auto& l) {
             size_t i = find_line(l, "division 2 ");
             // The first club number of division 1 starts at position 11. It replaces the last
             // club of division 2, which keeps that list at its proper size and within its range,
             // so the repeat is the only error.
             std::string first_of_1 = l[find_line(l, "division 1 ")].substr(11);
             first_of_1 = first_of_1.substr(0, first_of_1.find(' '));
             l[i] = l[i].substr(0, l[i].rfind(' ') + 1) + first_of_1;
             return long(i);
         },
         "already in division 1"},
        {"division_size",
         [](auto& l) {
             size_t i = find_line(l, "division 12 ");
             l[i] = l[i].substr(0, l[i].rfind(' '));
             return long(i);
         },
         "has 12 clubs, needs 13"},
        {"division_range",
         [](auto& l) {
             size_t i = find_line(l, "division 13 ");
             // Club 30 exists but belongs to the other group of divisions, so the range check has
             // to refuse it.
             l[i] = l[i].substr(0, l[i].rfind(' ')) + " 30";
             return long(i);
         },
         "club number 30 out of range 40..78"},
        {"nation_ground",
         [](auto& l) {
             size_t i = find_line(l, "club 80 ");
             replace_in(l[i], "ground \"11111\"", "ground \"BUSH PARK\"");
             return long(i);
         },
         "must have ground \"11111\""},
        {"nation_order",
         [](auto& l) {
             size_t i = find_line(l, "club 81 ");
             replace_in(l[i], "\"JAPAN\"", "\"SAMOA\"");
             return long(i);
         },
         "national side of JAPAN"},
        {"club_order",
         [](auto& l) {
             size_t i = find_line(l, "club 30 ");
             // Clubs must be listed in number order, so a skipped number is caught at the line
             // where it happens.
             replace_in(l[i], "club 30 ", "club 31 ");
             return long(i);
         },
         "expected club 30"},
        {"no_kicker",
         [](auto& l) {
             size_t club = find_line(l, "club 60 ");
             // Replaces all 18 players with weak kickers. The added letter runs from B to S, which
             // keeps the names distinct and avoids the rule against repeated names. The fault
             // belongs to the squad, so the club's line is expected.
             for (size_t i = club + 1; i <= club + 18; ++i)
                 l[i] = "player \"Z.KICKLESS" + std::string(1, char('A' + (i - club))) +
                        "\" try 20 kick 20";
             return long(club);
         },
         "no goal kicker"},
        {"staff_twice",
         [](auto& l) {
             size_t i = find_line(l, "staff 2 coach 3 ");
             std::string other = l[find_line(l, "staff 0 scout 1 ")];
             // Keeps this entry's own position and takes over another's name from its opening
             // quote onwards. The message for a shared name carries no line number.
             l[i] = "staff 2 coach 3 " + other.substr(other.find('"'));
             return -1L;
         },
         "used twice"},
        {"staff_missing",
         [](auto& l) {
             l.erase(l.begin() + long(find_line(l, "staff 3 physio 2 ")));
             return -1L;
         },
         "staff 3, kind 1, level 2 missing"},
        {"unknown",
         [](auto& l) {
             // The new statement becomes the fourth line, at index 3, and the message must
             // therefore say 4.
             l.insert(l.begin() + 3, "stadium \"NOWHERE\"");
             return 3L;
         },
         "unknown statement"},
    };
    for (const auto& k : cases) {
        std::vector<std::string> lines = database_lines();
        long line = k.edit(lines);
        CompileResult r = compile(lines, std::string("bad_") + k.tag);
        EXPECT_NE(r.status, 0) << k.tag;
        EXPECT_FALSE(r.wrote_output) << k.tag << ": a refused file must produce no source";
        // Builds the prefix that compile's file name leads to. Line numbers in messages start at
        // 1, hence the added one: index 3 gives ".txt:4: error: ", while -1 gives ".txt: error: "
        // with no number.
        std::string place = "database_test_bad_" + std::string(k.tag) + ".txt" +
                            (line >= 0 ? ":" + std::to_string(line + 1) : std::string()) +
                            ": error: ";
        // Searches within the messages instead of comparing them whole, since the compiler is
        // given the full path and may print more around this text.
        EXPECT_NE(r.messages.find(place), std::string::npos)
            << k.tag << ": expected '" << place << "' in: " << r.messages;
        EXPECT_NE(r.messages.find(k.message), std::string::npos)
            << k.tag << ": expected '" << k.message << "' in: " << r.messages;
    }
}

}  // namespace
}  // namespace tl
