// The pairing tables: the shipped files keep their schedule's rules, the game holds exactly what
// the files say, and the build refuses a broken table at the line that breaks it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/records.hpp"
#include "model/schedules.hpp"
#include "tools/schedule_rules.hpp"

namespace {

namespace fs = std::filesystem;
using tl::tools::check_schedule;
using tl::tools::ScheduleCheck;
using tl::tools::ScheduleRules;

// The build must define both macros as string literals. Shipped files are read from the source
// tree and schedulec is run from the binary tree, so the tests do not depend on the working
// directory.
const std::string kSource = TOUCHLINE_SOURCE_DIR;
const std::string kBinary = TOUCHLINE_BINARY_DIR;

// A file that can't be opened gives an empty string, not an error, so a wrong path shows up later
// as a failed check on the text.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ScheduleRules rules_named(const std::string& name) {
    for (const ScheduleRules& r : tl::tools::schedule_rules())
        if (name == r.kind.name) return r;
    // The failure is recorded without stopping the test; the first rules are returned only so that
    // the caller has something to go on with.
    ADD_FAILURE() << "no rules for " << name;
    return tl::tools::schedule_rules()[0];
}

std::string shipped(const std::string& name) {
    return read_all(kSource + "/data/schedules/" + name + ".txt");
}

// getline drops the newline and makes no extra line for one at the end of the text. Element i is
// therefore line i + 1 of the file, which the line checks below rely on.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    std::string line;
    while (std::getline(s, line)) lines.push_back(line);
    return lines;
}

// Puts a newline after each line, the last included, so lines_of(join(lines)) gives the same lines
// back.
std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Index in `lines` of the k-th round line (0-based), skipping comments and blanks.
size_t round_line(const std::vector<std::string>& lines, int k) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t first = lines[i].find_first_not_of(" \t\r");
        if (first == std::string::npos || lines[i][first] == '#') continue;
        // k counts down over the round lines seen so far: with k = 1 the first one only lowers it
        // to 0 and the second is returned.
        if (k-- == 0) return i;
    }
    ADD_FAILURE() << "no round " << k;
    return 0;
}

// Splits on any run of whitespace. A blank line gives no tokens, so callers may take element 0
// only from a line known to hold a pair.
std::vector<std::string> tokens_of(const std::string& line) {
    std::vector<std::string> t;
    std::stringstream s(line);
    std::string w;
    while (s >> w) t.push_back(w);
    return t;
}

std::string untokens(const std::vector<std::string>& t) {
    std::string s;
    for (const std::string& w : t) s += (s.empty() ? "" : " ") + w;
    return s;
}

TEST(Schedules, ShippedFilesKeepTheirRules) {
    for (const ScheduleRules& rules : tl::tools::schedule_rules()) {
        const ScheduleCheck c = check_schedule(rules, shipped(rules.kind.name));
        EXPECT_TRUE(c.ok) << rules.kind.name << ".txt:" << c.line << ": " << c.message;
    }
}

// Every side of a round robin plays as often at home as away (union: 6 and 6), nobody plays
// three home or three away matches running, and a return match comes at least four rounds after
// the first meeting.
TEST(Schedules, ShippedFilesSpreadHomeAndAway) {
    for (const ScheduleRules& rules : tl::tools::schedule_rules()) {
        const ScheduleCheck c = check_schedule(rules, shipped(rules.kind.name));
        ASSERT_TRUE(c.ok) << rules.kind.name;
        // The group schedule is not a home and away round robin, so the balance rules below do not
        // apply to it.
        if (rules.meeting == tl::tools::Meeting::world_cup_groups) continue;
        for (int side = 1; side <= rules.kind.sides; ++side) {
            // One letter for each match of this side, in playing order, such as "HHAHA". A round
            // in which the side does not play adds no letter, so the runs below are counted over
            // matches, not rounds.
            std::string venues;
            for (const tl::tools::Round& r : c.rounds)
                for (const tl::tools::Pair& p : r.pairs) {
                    if (p.home == side) venues += 'H';
                    if (p.away == side) venues += 'A';
                }
            const auto homes = std::count(venues.begin(), venues.end(), 'H');
            // Doubling the home count avoids a division that would round: 12 matches pass only
            // with 6 at home, and an odd number of matches can't pass.
            EXPECT_EQ(2 * homes, static_cast<long>(venues.size()))
                << rules.kind.name << " " << side;
            EXPECT_EQ(venues.find("HHH"), std::string::npos)
                << rules.kind.name << " " << side << " " << venues;
            EXPECT_EQ(venues.find("AAA"), std::string::npos)
                << rules.kind.name << " " << side << " " << venues;
        }
        // The key is ordered, home side first, so the two meetings of a pair have an entry each.
        std::map<std::pair<int, int>, int> round_of;
        for (size_t r = 0; r < c.rounds.size(); ++r)
            for (const tl::tools::Pair& p : c.rounds[r].pairs)
                round_of[{p.home, p.away}] = static_cast<int>(r);
        for (const auto& [pair, r] : round_of) {
            const auto back = round_of.find({pair.second, pair.first});
            // Skips a pair that has no return match, and looks at the others once only, from the
            // entry whose home side has the lower number.
            if (back == round_of.end() || pair.first > pair.second) continue;
            // The distance is taken without its sign because either meeting may come first. Rounds
            // 3 and 7 pass; rounds 3 and 6 do not.
            EXPECT_GE(std::abs(back->second - r), 4)
                << rules.kind.name << " " << pair.first << "-" << pair.second;
        }
    }
}

TEST(Schedules, GameHoldsWhatTheFilesSay) {
    // Several codes may share one file: 11, 12 and 13 must all give the rounds of union.txt.
    const struct {
        int code;
        const char* file;
    } cases[] = {{1, "league1"},
                 {2, "league2"},
                 {11, "union"},
                 {12, "union"},
                 {13, "union"},
                 {9, "union_international"},
                 {10, "league_international"},
                 {16, "world_cup_groups"},
                 {19, "world_cup_groups"}};
    for (const auto& c : cases) {
        const ScheduleRules rules = rules_named(c.file);
        const ScheduleCheck check = check_schedule(rules, shipped(c.file));
        ASSERT_TRUE(check.ok);
        // Asserted before the loop, so that a table of the wrong length stops the test here and
        // not at a missing round.
        ASSERT_EQ(tl::scheduled_round_count(c.code), static_cast<int>(check.rounds.size()))
            << c.code;
        for (size_t r = 0; r < check.rounds.size(); ++r) {
            // The expected bytes are worked out from the text file by the tools' own encoder, then
            // compared one by one with the table built into the game.
            const std::vector<int> want = tl::tools::round_bytes(rules.kind, check.rounds[r]);
            const uint8_t* got = tl::scheduled_round(c.code, static_cast<int>(r));
            ASSERT_NE(got, nullptr);
            for (size_t b = 0; b < want.size(); ++b)
                ASSERT_EQ(got[b], want[b]) << c.code << " round " << r << " byte " << b;
        }
        // The valid rounds are 0 to count - 1; one past the end and -1 must both give a null
        // pointer.
        EXPECT_EQ(tl::scheduled_round(c.code, static_cast<int>(check.rounds.size())), nullptr);
        EXPECT_EQ(tl::scheduled_round(c.code, -1), nullptr);
    }
    // Codes without a pairing table must say so in both ways: no first round and a count of 0.
    for (int code : {0, 3, 4, 5, 6, 7, 8, 14, 15, 20}) {
        EXPECT_EQ(tl::scheduled_round(code, 0), nullptr) << code;
        EXPECT_EQ(tl::scheduled_round_count(code), 0) << code;
    }
}

// A mutation of a shipped file and the line (1-based, in the mutated text) and message it must be
// refused with.
struct Broken {
    // Becomes part of the test's name, so it must be unique and hold only characters that Google
    // Test accepts there.
    const char* name;
    const char* file;
    // Counted from 0 as in round_line, while the messages count from 1: index 3 is "round 4".
    int round;  // the round line that is changed
    std::string (*change)(const std::string& line);
    int expected_round;  // the round line named in the refusal
    // Looked for anywhere in the refusal, so a part of the wording is enough.
    const char* message;
};

// Needs a line with at least two pairs, as it rewrites the second one.
std::string first_side_twice(const std::string& line) {
    std::vector<std::string> t = tokens_of(line);
    // "a-b c-d" becomes "a-b a-d".
    const std::string a = t[0].substr(0, t[0].find('-'));
    t[1] = a + t[1].substr(t[1].find('-'));
    return untokens(t);
}
std::string drop_last_pair(const std::string& line) {
    std::vector<std::string> t = tokens_of(line);
    t.pop_back();
    return untokens(t);
}
// Changes only the number before the dash: "3-7" becomes "99-7". The text is still a well-formed
// pair, so it is the range check that has to refuse it.
std::string out_of_range(const std::string& line) {
    std::vector<std::string> t = tokens_of(line);
    t[0] = "99" + t[0].substr(t[0].find('-'));
    return untokens(t);
}
// Copies the home side over the away side, so "3-7" becomes "3-3".
std::string self_match(const std::string& line) {
    std::vector<std::string> t = tokens_of(line);
    const std::string a = t[0].substr(0, t[0].find('-'));
    t[0] = a + "-" + a;
    return untokens(t);
}
// Adds a token without a dash and leaves the real pairs before it as they were.
std::string not_a_pair(const std::string& line) {
    return line + " 7";
}
// Turns the first match round, so "3-7" becomes "7-3". The same two sides still play in that round
// and only the venue changes.
std::string swap_venue_of_first(const std::string& line) {
    std::vector<std::string> t = tokens_of(line);
    const size_t dash = t[0].find('-');
    t[0] = t[0].substr(dash + 1) + "-" + t[0].substr(0, dash);
    return untokens(t);
}

// Carries the Broken parameter for the TEST_P below. The plain TESTs further down share the name
// but do not use this class.
class RefusedSchedule : public ::testing::TestWithParam<Broken> {};

TEST_P(RefusedSchedule, NamesTheLine) {
    const Broken& b = GetParam();
    std::vector<std::string> lines = lines_of(shipped(b.file));
    const size_t changed = round_line(lines, b.round);
    lines[changed] = b.change(lines[changed]);
    const ScheduleCheck c = check_schedule(rules_named(b.file), join(lines));
    EXPECT_FALSE(c.ok);
    // The line is looked up again in the changed text; adding 1 turns the index into a line number
    // as the checker counts them.
    EXPECT_EQ(c.line, static_cast<int>(round_line(lines, b.expected_round)) + 1) << c.message;
    EXPECT_NE(c.message.find(b.message), std::string::npos) << c.message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedSchedule,
    ::testing::Values(
        Broken{"TwiceInRound", "league1", 3, first_side_twice, 3, "plays twice in round 4"},
        Broken{"TooFewPairs", "league2", 0, drop_last_pair, 0,
               "round 1 has 9 pairs; it must have 10"},
        Broken{"OutOfRange", "union", 5, out_of_range, 5, "positions run from 1 to 13"},
        Broken{"SelfMatch", "league_international", 2, self_match, 2, "meets itself"},
        Broken{"NotAPair", "world_cup_groups", 1, not_a_pair, 1, "'7' is not a pair"},
        // Turning a union match round meets the pair only once still; the groups' fixed venues
        // catch it on the first two days.
        Broken{"GroupVenue", "world_cup_groups", 0, swap_venue_of_first, 0, "must bring 1-2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A match turned round in a double round robin repeats the return match: refused where the second
// of the two stands, whichever comes later in the season.
TEST(RefusedSchedule, RepeatedMeetingNamesItsSecondLine) {
    for (const char* file : {"league1", "league2", "union_international"}) {
        std::vector<std::string> lines = lines_of(shipped(file));
        const size_t changed = round_line(lines, 1);
        const std::string first = tokens_of(lines[changed])[0];
        const size_t dash = first.find('-');
        const std::string turned = first.substr(dash + 1) + "-" + first.substr(0, dash);
        // The return match of `first` is `turned`; find where it is already played.
        size_t other = 0;
        // An empty line yields no tokens, so lines[i][0] is read only where there is a first
        // character. The '#' test keeps a pair quoted in a comment from being taken for a match.
        for (size_t i = 0; i < lines.size(); ++i)
            for (const std::string& t : tokens_of(lines[i]))
                if (t == turned && lines[i][0] != '#') other = i;
        // Index 0 doubles as "not found", so the return match has to stand below the first line of
        // the file.
        ASSERT_NE(other, 0u) << file;
        lines[changed] = swap_venue_of_first(lines[changed]);
        const ScheduleCheck c = check_schedule(rules_named(file), join(lines));
        EXPECT_FALSE(c.ok) << file;
        EXPECT_EQ(c.line, static_cast<int>(std::max(changed, other)) + 1)
            << file << ": " << c.message;
        EXPECT_NE(c.message.find(turned + " is played twice"), std::string::npos) << c.message;
    }
}

// Division 2: replacing one match with a meeting of two clubs who otherwise never meet leaves that
// match, and the return of the one replaced, without a return match.
TEST(RefusedSchedule, DivisionTwoMatchWithoutReturn) {
    std::vector<std::string> lines = lines_of(shipped("league2"));
    // The unchanged file must pass first. Its rounds then supply the meetings from which a club
    // that the home side never plays is picked.
    const ScheduleCheck good = check_schedule(rules_named("league2"), join(lines));
    ASSERT_TRUE(good.ok);
    std::set<std::pair<int, int>> met;
    for (const auto& r : good.rounds)
        for (const auto& p : r.pairs) met.insert({p.home, p.away});
    // Round 9 holds one match; move its away side to a club that its home side never meets.
    const size_t index = round_line(lines, 8);
    const std::string pair = tokens_of(lines[index])[0];
    const int home = std::stoi(pair.substr(0, pair.find('-')));
    // The return of the match about to be replaced: if the line holds "5-9", this is "9-5", which
    // is left without a partner.
    const std::string orphan = pair.substr(pair.find('-') + 1) + "-" + std::to_string(home);
    size_t orphan_line = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        for (const std::string& t : tokens_of(lines[i]))
            if (t == orphan && lines[i][0] != '#') orphan_line = i;
    ASSERT_NE(orphan_line, 0u);
    int stranger = 0;
    // Looking at home matches alone is enough, because in a schedule that passed the check a
    // meeting away from home has its return at home.
    for (int c = 1; c <= 21 && stranger == 0; ++c)
        if (c != home && met.count({home, c}) == 0) stranger = c;
    ASSERT_NE(stranger, 0);
    // Replaces the whole line, which is possible because the round holds a single match. The
    // number of pairs stays right, so only the missing return is left to refuse.
    lines[index] = std::to_string(home) + "-" + std::to_string(stranger);
    const ScheduleCheck c = check_schedule(rules_named("league2"), join(lines));
    EXPECT_FALSE(c.ok);
    // The rounds are read in playing order: the earlier of the new match and the one whose return
    // match was taken away is named.
    EXPECT_EQ(c.line, static_cast<int>(std::min(index, orphan_line)) + 1) << c.message;
    EXPECT_NE(c.message.find("has no return match"), std::string::npos) << c.message;
}

TEST(RefusedSchedule, WrongNumberOfRounds) {
    std::vector<std::string> lines = lines_of(shipped("union"));
    std::vector<std::string> more = lines;
    // The extra round is a copy of the first one, so its pairs are valid in themselves. The
    // refusal must be about the count and must name the appended last line.
    more.push_back(more[round_line(more, 0)]);
    ScheduleCheck c = check_schedule(rules_named("union"), join(more));
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.line, static_cast<int>(more.size()));
    EXPECT_NE(c.message.find("more than the 14 rounds"), std::string::npos) << c.message;

    std::vector<std::string> fewer = lines;
    // Relies on the last line of the file being a round: removing it takes 14 rounds down to 13.
    fewer.pop_back();
    c = check_schedule(rules_named("union"), join(fewer));
    EXPECT_FALSE(c.ok);
    EXPECT_NE(c.message.find("has 13 rounds; the schedule needs 14"), std::string::npos)
        << c.message;
}

TEST(Schedules, CommentsAndBlankLinesCountAsLinesButNotRounds) {
    std::vector<std::string> lines = lines_of(shipped("league1"));
    const ScheduleCheck before = check_schedule(rules_named("league1"), join(lines));
    ASSERT_TRUE(before.ok);
    // Three lines go in just before the round at index 4: an empty one, an indented comment and a
    // lone tab. The round at index 3 keeps its line number and the one at index 4 moves down by 3.
    lines.insert(lines.begin() + static_cast<long>(round_line(lines, 4)),
                 {"", "  # catch-up", "\t"});
    const ScheduleCheck after = check_schedule(rules_named("league1"), join(lines));
    ASSERT_TRUE(after.ok) << after.message;
    ASSERT_EQ(after.rounds.size(), before.rounds.size());
    EXPECT_EQ(after.rounds[3].line, before.rounds[3].line);
    EXPECT_EQ(after.rounds[4].line, before.rounds[4].line + 3);
}

// The compiler itself, as the build runs it.
class ScheduleCompiler : public ::testing::Test {
  protected:
    // Works on copies of the shipped files, so tests can damage them freely. Removing the
    // directory first clears what an earlier run with the same process id may have left. The
    // inputs are listed in the order of schedule_rules().
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("touchline-schedulec-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const ScheduleRules& r : tl::tools::schedule_rules()) {
            const std::string name = std::string(r.kind.name) + ".txt";
            fs::copy_file(kSource + "/data/schedules/" + name, dir_ / name);
            inputs_.push_back((dir_ / name).string());
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs schedulec; returns its exit status and what it printed on stderr.
    int run(const fs::path& out, std::string* errors) {
        const fs::path err = dir_ / "stderr.txt";
        // The output path comes first, then the inputs in their order in inputs_; stderr goes to a
        // file so that it can be read back once the command has ended.
        std::string command = kBinary + "/schedulec " + out.string();
        for (const std::string& in : inputs_) command += " " + in;
        command += " 2> " + err.string();
        const int status = std::system(command.c_str());
        *errors = read_all(err);
        // The raw status from std::system is not the exit code and has to be unpacked. Anything
        // but a normal exit gives -1, which matches neither the 0 nor the 1 that the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    // Tests change this list to leave out a schedule or add one before calling run.
    std::vector<std::string> inputs_;
};

TEST_F(ScheduleCompiler, RefusesABrokenFileNamingFileAndLineAndKeepsTheOldOutput) {
    const fs::path out = dir_ / "schedules.cpp";
    // The temporary stream is closed at the end of the statement, so the text is on file before
    // the compiler starts.
    std::ofstream(out) << "// earlier output\n";
    std::vector<std::string> lines = lines_of(read_all(dir_ / "league1.txt"));
    const size_t changed = round_line(lines, 6);
    lines[changed] = first_side_twice(lines[changed]);
    std::ofstream(dir_ / "league1.txt") << join(lines);
    std::string errors;
    EXPECT_EQ(run(out, &errors), 1);
    const std::string where =
        (dir_ / "league1.txt").string() + ":" + std::to_string(changed + 1) + ": error:";
    EXPECT_NE(errors.find(where), std::string::npos) << errors;
    EXPECT_EQ(read_all(out), "// earlier output\n");
}

TEST_F(ScheduleCompiler, WritesEverySchedule) {
    const fs::path out = dir_ / "schedules.cpp";
    std::string errors;
    ASSERT_EQ(run(out, &errors), 0) << errors;
    const std::string text = read_all(out);
    // Looks for the start of each array's definition only; the contents are compared in
    // GameHoldsWhatTheFilesSay.
    for (const ScheduleRules& r : tl::tools::schedule_rules())
        EXPECT_NE(text.find(std::string("const uint8_t ") + r.kind.array + "["), std::string::npos)
            << r.kind.array;
}

// A disk that fills up part way through the output: the earlier output stands and no partial copy
// is left beside it.
TEST_F(ScheduleCompiler, AFailedWriteLeavesTheEarlierOutput) {
    const fs::path out = dir_ / "schedules.cpp";
    std::ofstream(out) << "// earlier output\n";
    // The file size limit is set in a child process, so it does not touch the test program's own
    // writes.
    const pid_t pid = fork();
    if (pid == 0) {
        // By default this signal ends a process that writes past its limit. Ignored, it lets the
        // write fail with an error that the compiler can handle, and the setting survives execv.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are both 2048 bytes. The test depends on the generated output being
        // larger than that; a smaller one would be written in full.
        rlimit limit{2048, 2048};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> args{kBinary + "/schedulec", out.string()};
        for (const std::string& in : inputs_) args.push_back(in);
        std::vector<char*> argv;
        // argv holds pointers into args, so args must stay alive and unchanged until execv; the
        // list has to end with a null pointer.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit leaves without running the test program's exit
        // handlers in the child, and 127 can't be mistaken for the expected 1.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal fails here, before its exit code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(read_all(out), "// earlier output\n");
    EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
}

TEST_F(ScheduleCompiler, RefusesAMissingOrUnknownSchedule) {
    const fs::path out = dir_ / "schedules.cpp";
    std::string errors;
    // Drops the last input, which must be union_international for the message below to fit; the
    // order of schedule_rules() decides that.
    inputs_.pop_back();
    EXPECT_EQ(run(out, &errors), 1);
    EXPECT_NE(errors.find("union_international schedule is missing"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(out));
    // The copy holds a valid union schedule, so only its file name gives a reason to refuse it.
    fs::copy_file(dir_ / "union.txt", dir_ / "rugby.txt");
    inputs_.push_back((dir_ / "rugby.txt").string());
    // union_international is still left out of the inputs here, yet the unknown name is what must
    // be reported.
    EXPECT_EQ(run(out, &errors), 1);
    EXPECT_NE(errors.find("no schedule is called rugby"), std::string::npos) << errors;
}

}  // namespace
