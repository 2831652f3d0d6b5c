/*
 * Checks replay scripts from text to game input: parsing into commands, the wording of errors,
 * loading from disk, recording a session, and a script played through the headless host. The
 * parser and the loader share one pattern: they return false and fill the error string on failure,
 * and otherwise put the commands in the output vector. Failures while a game or a recording runs
 * take another path: a message on stderr and a HostExit that carries the status. The tests catch
 * that exception, so the end of a run can be checked without ending the test program.
 */
#include "platform/hosts/replay_script.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/hosts/headless_host.hpp"
#include "platform/input.hpp"
#include "tests/support/fixture.hpp"

namespace tl {
namespace {

TEST(ReplayScript, ParsesEveryCommandWithItsLine) {
    const char* text =
        "# a session\n"
        "\n"
        "click 0 199   # bottom left\n"
        "  click 319 0\n"
        "key return\n"
        "key #\n"
        "type ab1,\n"
        "wait 50\n"
        "screenshot shots/one.png\n"
        "key SPACE";  // no newline at the end
    std::vector<ReplayCommand> c;
    std::string error;
    ASSERT_TRUE(parse_replay_script(text, &c, &error)) << error;
    // Two clicks, two keys, four characters from the one type line, a wait, a screenshot and the
    // last key: 2 + 2 + 4 + 1 + 1 + 1 = 11.
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].op, ReplayOp::click);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].x, 0);
    EXPECT_EQ(c[0].y, 199);
    EXPECT_EQ(c[1].x, 319);
    EXPECT_EQ(c[1].line, 4);
    // Return is carriage return, 13, not the newline 10. A key command carries both the character
    // and its scan code.
    EXPECT_EQ(c[2].character, 13);
    EXPECT_EQ(c[2].scan_code, 0x1C);
    EXPECT_EQ(c[3].character, '#');
    std::string typed;
    // A type line is split into one key command per character, all with the line they came from.
    // Entries 4 to 7 must agree with the key table, and the lower-case letters of the script come
    // out as capitals.
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(c[i].op, ReplayOp::key);
        EXPECT_EQ(c[i].line, 7);
        EXPECT_EQ(key_table[c[i].scan_code], c[i].character);
        typed += char(c[i].character);
    }
    EXPECT_EQ(typed, "AB1,");
    EXPECT_EQ(c[8].op, ReplayOp::wait);
    EXPECT_EQ(c[8].ticks, 50);
    EXPECT_EQ(c[9].op, ReplayOp::screenshot);
    EXPECT_EQ(c[9].path, "shots/one.png");
    EXPECT_EQ(c[10].character, 32);
    EXPECT_EQ(c[10].line, 10);
}

// What a script asks of the program itself, and the key that leaves a screen.
TEST(ReplayScript, ParsesTheHelpTheCloseAndEscape) {
    std::vector<ReplayCommand> c;
    std::string error;
    // Key names are taken in either case, unlike command words, where CLICK is refused. F1 and
    // close share one operation, told apart by the quit flag, and F1 is not a key for the game.
    ASSERT_TRUE(parse_replay_script("key F1\nclose # the window\nkey escape\nkey f1\n", &c, &error))
        << error;
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].op, ReplayOp::request);
    EXPECT_FALSE(c[0].quit);
    EXPECT_EQ(c[1].op, ReplayOp::request);
    EXPECT_TRUE(c[1].quit);
    EXPECT_EQ(c[1].line, 2);
    EXPECT_EQ(c[2].op, ReplayOp::key);
    EXPECT_EQ(c[2].character, kEscapeCharacter);
    EXPECT_EQ(c[2].scan_code, kEscapeScanCode);
    EXPECT_EQ(key_table[c[2].scan_code], 0) << "Escape types nothing";
    EXPECT_EQ(c[3].op, ReplayOp::request);
}

TEST(ReplayScript, ReportsErrorsWithTheirLine) {
    // A number is checked for its form before its range: 320 is read and then found outside
    // 0..319, while -1 is already a bad number. Quoted text stops after 24 characters, so the 30
    // digits below appear as 123456789012345678901234 and three dots.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"jump 1 2\n", "replay: line 1: unknown command 'jump'"},
        {"\nclick 320 5\n", "replay: line 2: x 320 is outside 0..319"},
        {"click 5 200\n", "replay: line 1: y 200 is outside 0..199"},
        {"click -1 5\n", "replay: line 1: bad number '-1'"},
        {"click 1x 5\n", "replay: line 1: bad number '1x'"},
        {"click 5\n", "replay: line 1: 'click' needs X and Y"},
        {"click 1 2 3\n", "replay: line 1: unexpected '3' after 'click'"},
        {"wait\n", "replay: line 1: 'wait' needs an argument"},
        {"wait 1234567890\n", "replay: line 1: bad number '1234567890'"},
        {"key ESC\n", "replay: line 1: bad key name 'ESC'"},
        {"key F2\n", "replay: line 1: bad key name 'F2'"},
        {"close now\n", "replay: line 1: unexpected 'now' after 'close'"},
        {"key !\n", "replay: line 1: bad key name '!'"},
        {"key A B\n", "replay: line 1: unexpected 'B' after 'key'"},
        {"type AB~C\n", "replay: line 1: bad key name '~' in 'AB~C'"},
        {"# fine\nclick 1 1\nCLICK 1 1\n", "replay: line 3: unknown command 'CLICK'"},
        // What the file holds is quoted shortened, and bytes outside printable ASCII escaped.
        {"jump\x1b]2;owned\x07 1\n", "replay: line 1: unknown command 'jump\\x1B]2;owned\\x07'"},
        {"key \x01\n", "replay: line 1: bad key name '\\x01'"},
        {"key \xC3\xA9\n", "replay: line 1: bad key name '\\xC3\\xA9'"},
        {"wait 1\x7f\n", "replay: line 1: bad number '1\\x7F'"},
        {"click 5 123456789012345678901234567890\n",
         "replay: line 1: bad number '123456789012345678901234...'"},
        {"type ABCDEFGHIJKLMNOPQRSTUVWXYZ0123~\n",
         "replay: line 1: bad key name '~' in 'ABCDEFGHIJKLMNOPQRSTUVWX...'"},
        {"key A \x1b[2Jxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
         "replay: line 1: unexpected '\\x1B[2Jxxxxxxxxxxxxxxxxxxxx...' after 'key'"},
        // A byte-order mark is taken at the start of the file only.
        {"click 1 1\n\xEF\xBB\xBF"
         "click 1 1\n",
         "replay: line 2: unknown command '\\xEF\\xBB\\xBFclick'"},
    };
    for (const Case& c : cases) {
        // One element is put in beforehand, so a parser that cleared or filled the output before
        // failing would be noticed.
        std::vector<ReplayCommand> out(1);
        std::string error;
        // The case texts hold control bytes, which would otherwise go raw to the terminal in a
        // failure message.
        const std::string shown = printable_text(c.text);
        EXPECT_FALSE(parse_replay_script(c.text, &out, &error)) << shown;
        EXPECT_EQ(error, c.error) << shown;
        EXPECT_EQ(out.size(), 1u) << "output touched on error: " << shown;
    }
}

TEST(ReplayScript, KeyWordsRoundTrip) {
    // Room for a one-character word and its terminator.
    char buffer[2];
    for (int c = 0; c < 256; ++c) {
        const char* word = replay_key_word(static_cast<uint8_t>(c), buffer);
        // Escape types nothing, but a script names it: it leaves a screen.
        bool typable = (c < 128 && c != 0 && scan_code_for(static_cast<char>(c)) != 0) ||
                       c == kEscapeCharacter;
        ASSERT_EQ(word != nullptr, typable) << c;
        if (!word) continue;
        std::vector<ReplayCommand> out;
        std::string error;
        // The word goes back through the parser, so what a recording would name and what a script
        // accepts cannot drift apart.
        ASSERT_TRUE(parse_replay_script(std::string("key ") + word, &out, &error)) << error;
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].character, c);
    }
}

TEST(ReplayScript, ALeadingByteOrderMarkIsSkipped) {
    std::vector<ReplayCommand> c;
    std::string error;
    ASSERT_TRUE(
        parse_replay_script("\xEF\xBB\xBF"
                            "click 1 2\nkey A\n",
                            &c, &error))
        << error;
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].op, ReplayOp::click);
    EXPECT_EQ(c[0].line, 1);
    EXPECT_EQ(c[1].line, 2);
    // The vector still holds the two commands from above, so finding it empty shows that a
    // successful parse replaces the output instead of adding to it.
    ASSERT_TRUE(parse_replay_script("\xEF\xBB\xBF# only a comment", &c, &error)) << error;
    EXPECT_TRUE(c.empty());
}

TEST(ReplayScript, MissingFileIsReported) {
    std::vector<ReplayCommand> out;
    std::string error;
    EXPECT_FALSE(load_replay_script("/nonexistent/script.txt", &out, &error));
    // Only the beginning is compared; the reason after the path is left open.
    EXPECT_EQ(error.rfind("replay: /nonexistent/script.txt: ", 0), 0u) << error;
}

// Only a regular file of at most kMaxReplayScriptBytes is read: /dev/zero once grew the program to
// gigabytes, and a FIFO would block the start for ever.
TEST(ReplayScript, TheReaderTakesOnlyRegularFilesOfAFewMegabytes) {
    namespace fs = std::filesystem;
    // The process number keeps test programs running side by side out of one another's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("touchline-replay-reader-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Comment lines only: a script of exactly the limit is read, one byte more is not.
    std::string at_limit(kMaxReplayScriptBytes, '#');
    // Bytes 99, 199, 299 and so on become newlines, which gives lines of 99 '#' characters. The
    // text is valid at its full size and yields no commands, so only its length decides the
    // result.
    for (size_t i = 99; i < at_limit.size(); i += 100) at_limit[i] = '\n';
    // Each stream is a temporary, closed at the end of its statement, so the data is on file
    // before the loader looks.
    std::ofstream(dir / "at_limit.txt", std::ios::binary) << at_limit;
    std::ofstream(dir / "over_limit.txt", std::ios::binary) << at_limit << "\n";
    std::ofstream(dir / "bom.txt", std::ios::binary) << "\xEF\xBB\xBFkey A\n";

    struct Case {
        std::string path;
        const char* error;  // nullptr: read
    } cases[] = {
        {(dir / "folder").string(), "a folder, not a script"},
        {"/dev/zero", "not a regular file (a device, a pipe or a socket)"},
        {"/dev/null", "not a regular file (a device, a pipe or a socket)"},
        {fifo, "not a regular file (a device, a pipe or a socket)"},
        {(dir / "over_limit.txt").string(), "larger than the 8 MiB a script may have"},
        {(dir / "at_limit.txt").string(), nullptr},
        {(dir / "bom.txt").string(), nullptr},
    };
    for (const Case& c : cases) {
        std::vector<ReplayCommand> out;
        std::string error;
        // Nobody writes to the FIFO, so a loader that simply opened it for reading would hang here
        // rather than fail.
        const bool read = load_replay_script(c.path.c_str(), &out, &error);
        EXPECT_EQ(read, c.error == nullptr) << c.path << ": " << error;
        if (c.error) {
            EXPECT_EQ(error, "replay: " + c.path + ": " + c.error);
        }
    }
    std::vector<ReplayCommand> out;
    std::string error;
    // The loop only showed that this script loads; here the key behind the byte-order mark must
    // have come through.
    ASSERT_TRUE(load_replay_script((dir / "bom.txt").string().c_str(), &out, &error)) << error;
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].character, 'A');
    fs::remove_all(dir);
}

// A recording that the file stops taking ends the program with status 2 and says why, at the first
// line when the file never takes anything (/dev/full), or at the line it refused.
TEST(ReplayScript, ARecordingThatCannotBeWrittenEndsTheProgram) {
    ReplayRecorder full;
    std::string error;
    // On Linux, writes to /dev/full fail with "no space left". The recording's heading is written
    // during open, so the failure shows there, before any input is recorded.
    EXPECT_FALSE(full.open("/dev/full", &error));
    EXPECT_EQ(error, "record: /dev/full: No space left on device");
    EXPECT_FALSE(full.is_open());

    // A pipe whose reader goes away: the first line fits its buffer, a later one does not.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The recorder takes a path, and this one opens the pipe's write end again under a descriptor
    // of the recorder's own.
    const std::string writer = "/proc/self/fd/" + std::to_string(ends[1]);
    ReplayRecorder recorder;
    ASSERT_TRUE(recorder.open(writer.c_str(), &error)) << error;
    recorder.click(10, 20);
    char buffer[64] = {};
    // The read finds both lines at once, so the recorder passes a line on without waiting to be
    // closed. One byte is left as the terminator.
    ASSERT_GT(read(ends[0], buffer, sizeof buffer - 1), 0);
    EXPECT_STREQ(buffer, "# recorded session\nclick 10 20\n");
    // With the only read end closed, the next write fails with EPIPE. Closing ends[1] does not
    // close the recorder's own descriptor.
    close(ends[0]);
    close(ends[1]);
    // By default SIGPIPE would kill the test program at the write; ignored, it leaves an error the
    // recorder can report. The old handler is put back afterwards.
    void (*old)(int) = signal(SIGPIPE, SIG_IGN);
    testing::internal::CaptureStderr();
    // Stays -1 if nothing is thrown, so a missing HostExit fails the comparison with 2.
    int status = -1;
    try {
        recorder.key('A');
    } catch (const HostExit& e) {
        status = e.status;
    }
    signal(SIGPIPE, old);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "record: " + writer + ": Broken pipe\n");
    EXPECT_FALSE(recorder.is_open());
}

// The whole route: a script file, the headless host and the input layer, ending in status 2 when a
// click is due but the game reads a key.
TEST(ReplayScript, KindMismatchExitsWithStatusTwo) {
    namespace fs = std::filesystem;
    fs::path file =
        fs::temp_directory_path() / ("touchline-replay-mismatch.txt" + std::to_string(getpid()));
    std::ofstream(file) << "type OK\nclick 10 10\n";
    std::vector<ReplayCommand> commands;
    std::string error;
    ASSERT_TRUE(load_replay_script(file.string().c_str(), &commands, &error)) << error;

    test::reset_all();
    HeadlessHost host("/tmp");
    host.set_commands(commands);
    test::start(host);
    EXPECT_EQ(read_key(), 'O');
    EXPECT_EQ(read_key(), 'K');
    testing::internal::CaptureStderr();
    int status = -1;
    try {
        // Both keys are used up, so this third read meets the click.
        read_key();
    } catch (const HostExit& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "replay: line 2: the game waits for a key but the script has a click\n");
    // The host is a local variable, so it is taken out of the input layer before it is destroyed.
    set_host(nullptr);
}

}  // namespace
}  // namespace tl
