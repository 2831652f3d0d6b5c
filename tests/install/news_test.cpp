// newsc makes NEWS.md into the package's Debian changelog and the software-centre releases: the two
// must tell the same story in their own formats, and a NEWS.md that breaks the rules must stop the
// build with the file and line, leaving the earlier output as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/hosts/process.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(TOUCHLINE_BINARY_DIR) + "/tools/newsc";
const std::string kMaintainer = "Pat Packer <pat@example.org>";

// Runs newsc as a separate process on files in a directory of the test's own. The process id and
// the test name in the path keep tests that run side by side from sharing NEWS.md, in.xml or out.
class News : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("touchline-news-" + std::to_string(getpid()) + "-" + info->name());
        // A killed run leaves its directory behind, and process ids come round again, so an old
        // out could otherwise pass for this test's output.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces any file of that name. Binary mode hands the tool exactly these bytes, and the
    // temporary stream closes at the end of its statement, so the text is on disk before the path
    // is returned.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // Each call rewrites NEWS.md but leaves out as it is, so a test that runs the tool again still
    // has the earlier output in place unless the tool replaces it.
    test::Run changelog(const std::string& news, const std::string& maintainer = kMaintainer) {
        return test::run_program(
            {kTool, "changelog", write("NEWS.md", news), "touchline", maintainer, out()});
    }
    // Writes its result to the same path as changelog, so output() shows whichever command wrote
    // there last.
    test::Run metainfo(const std::string& news, const std::string& templ) {
        return test::run_program(
            {kTool, "metainfo", write("NEWS.md", news), write("in.xml", templ), out()});
    }
    std::string out() const { return (dir_ / "out").string(); }
    std::string output() const { return test::read_text(out()); }

    fs::path dir_;
};

// One text serves both formats: it has an introduction to drop, a paragraph before and one after
// the items, an item and a paragraph that each go on over a second source line, and characters
// that XML must escape but a changelog must not.
const char* const kTwoReleases =
    "# News\n"
    "\n"
    "This introduction is left out; so is `code` here.\n"
    "\n"
    "## 0.2.0 (2027-03-01)\n"
    "\n"
    "Cups & <tables> get \"fixed\".\n"
    "\n"
    "- The first item, long enough to be filled over two lines of the changelog, which wraps at\n"
    "  eighty columns.\n"
    "- A second item.\n"
    "\n"
    "A paragraph after the items, going on\n"
    "on a second line.\n"
    "\n"
    "## 0.1.0 (2026-12-24)\n"
    "\n"
    "- Only an item.\n";

// Paragraphs and items alike become bullets here, in source order. The first item shows the
// filling: its first line ends at column 77, and the next word, "which", would take it to 83, past
// the eighty columns.
TEST_F(News, TheChangelogHasEveryReleaseNewestFirstInDebiansFormat) {
    const test::Run r = changelog(kTwoReleases);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(output(),
              "touchline (0.2.0) unstable; urgency=medium\n"
              "\n"
              "  * Cups & <tables> get \"fixed\".\n"
              "  * The first item, long enough to be filled over two lines of the changelog,\n"
              "    which wraps at eighty columns.\n"
              "  * A second item.\n"
              "  * A paragraph after the items, going on on a second line.\n"
              "\n"
              " -- Pat Packer <pat@example.org>  Mon, 01 Mar 2027 00:00:00 +0000\n"
              "\n"
              "touchline (0.1.0) unstable; urgency=medium\n"
              "\n"
              "  * Only an item.\n"
              "\n"
              " -- Pat Packer <pat@example.org>  Thu, 24 Dec 2026 00:00:00 +0000\n");
}

// The mark stands two spaces in, so <releases> does too and each level below adds two more. The
// list closes before the closing paragraph opens, and the template's other lines come through
// unchanged.
TEST_F(News, TheReleasesTakeThePlaceOfTheMarkIndentedAsItAndEscaped) {
    const test::Run r = metainfo(kTwoReleases,
                                 "<component>\n"
                                 "  <name>x</name>\n"
                                 "  <!-- releases from NEWS.md -->\n"
                                 "</component>\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(output(),
              "<component>\n"
              "  <name>x</name>\n"
              "  <releases>\n"
              "    <release version=\"0.2.0\" date=\"2027-03-01\">\n"
              "      <description>\n"
              "        <p>Cups &amp; &lt;tables&gt; get &quot;fixed&quot;.</p>\n"
              "        <ul>\n"
              "          <li>The first item, long enough to be filled over two lines of the "
              "changelog, which wraps at eighty columns.</li>\n"
              "          <li>A second item.</li>\n"
              "        </ul>\n"
              "        <p>A paragraph after the items, going on on a second line.</p>\n"
              "      </description>\n"
              "    </release>\n"
              "    <release version=\"0.1.0\" date=\"2026-12-24\">\n"
              "      <description>\n"
              "        <ul>\n"
              "          <li>Only an item.</li>\n"
              "        </ul>\n"
              "      </description>\n"
              "    </release>\n"
              "  </releases>\n"
              "</component>\n");
}

// The dates include the leap day of 2000, a century year that has one, the last day of a year, the
// day after a leap February, and a January date.
TEST_F(News, EachDateGetsItsDayOfTheWeek) {
    struct Case {
        const char* date;
        const char* written;
    } cases[] = {
        {"2026-12-24", "Thu, 24 Dec 2026"}, {"2000-02-29", "Tue, 29 Feb 2000"},
        {"1999-12-31", "Fri, 31 Dec 1999"}, {"2024-03-01", "Fri, 01 Mar 2024"},
        {"2027-01-03", "Sun, 03 Jan 2027"}, {"2030-06-15", "Sat, 15 Jun 2030"},
    };
    for (const Case& c : cases) {
        const test::Run r = changelog(std::string("## 1.0 (") + c.date + ")\n\n- x\n");
        ASSERT_EQ(r.status, 0) << c.date << ": " << r.err;
        // The search text runs from the weekday to the end of the line, so a wrong day name, a
        // wrong time or anything after the zone fails.
        EXPECT_NE(output().find(std::string(c.written) + " 00:00:00 +0000\n"), std::string::npos)
            << c.date << " gave " << output();
    }
}

TEST_F(News, ABrokenFileStopsTheBuildAtItsLineAndLeavesTheOutput) {
    struct Case {
        const char* news;
        const char* message;  // the start of the error, after the file name
    } cases[] = {
        {"# News\n\nNo version at all.\n", ":3: error: no version heading"},
        {"## 0.1.0 2026-12-24\n\n- x\n", ":1: error: a version heading is"},
        {"## v1 (2026-12-24)\n\n- x\n", ":1: error: 'v1' is no version"},
        {"## 0.1.0 (2026-02-30)\n\n- x\n", ":1: error: '2026-02-30' is no date"},
        {"## 0.1.0 (24.12.2026)\n\n- x\n", ":1: error: '24.12.2026' is no date"},
        {"## 0.2.0 (2027-01-01)\n\n- x\n\n## 0.2.0 (2026-01-01)\n\n- y\n",
         ":5: error: 0.2.0 comes twice"},
        {"## 0.1.0 (2026-01-01)\n\n- x\n\n## 0.2.0 (2027-01-01)\n\n- y\n",
         ":5: error: 0.2.0 is dated after 0.1.0"},
        {"## 0.2.0 (2027-01-01)\n\n## 0.1.0 (2026-01-01)\n\n- y\n",
         ":3: error: 0.2.0 says nothing"},
        {"## 0.1.0 (2026-01-01)\n\n", ":2: error: 0.1.0 says nothing"},
        {"## 0.1.0 (2026-01-01)\n\n### Fixes\n", ":3: error: only version headings"},
        {"## 0.1.0 (2026-01-01)\n\n- an item\ngoing on unindented\n",
         ":4: error: an item goes on in lines indented by two spaces"},
        {"## 0.1.0 (2026-01-01)\n\n  indented first\n", ":3: error: an indented line"},
        {"## 0.1.0 (2026-01-01)\n\n- a tab\there\n", ":3: error: a tab or carriage return"},
    };
    for (const Case& c : cases) {
        // Put back for each case, at the path the tool is told to write, so a case that damages it
        // cannot affect the next.
        const std::string earlier = "an earlier complete output\n";
        write("out", earlier);
        const test::Run r = changelog(c.news);
        EXPECT_EQ(r.status, 1) << c.news;
        // Position 0 means the error opens with the full path and line, with nothing printed ahead
        // of it.
        EXPECT_EQ(r.err.find(dir_.string() + "/NEWS.md" + c.message), 0u) << r.err;
        EXPECT_EQ(output(), earlier) << c.news;
    }
}

// In turn the values lack an address, a name, a domain, an address free of spaces, and the angle
// brackets.
TEST_F(News, TheChangelogNeedsAMaintainerWithAnAddress) {
    for (const char* m :
         {"Touchline developers", "<a@b.org>", "A <nobody>", "A <a b@c.org>", "A a@b.org"}) {
        const test::Run r = changelog("## 1.0 (2026-01-01)\n\n- x\n", m);
        EXPECT_EQ(r.status, 1) << m;
        EXPECT_NE(r.err.find("is not \"Name <address@domain>\""), std::string::npos) << r.err;
        // The directory starts without out, so even an empty file here would show that the output
        // was opened before the maintainer was checked.
        EXPECT_FALSE(fs::exists(out())) << m;
    }
}

TEST_F(News, TheTemplateNeedsExactlyOneMark) {
    const std::string news = "## 1.0 (2026-01-01)\n\n- x\n";
    const test::Run none = metainfo(news, "<component>\n</component>\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("in.xml: error: no line <!-- releases from NEWS.md -->"),
              std::string::npos)
        << none.err;
    const test::Run two = metainfo(
        news, "<c>\n<!-- releases from NEWS.md -->\n  <!-- releases from NEWS.md -->\n</c>\n");
    EXPECT_EQ(two.status, 1);
    EXPECT_NE(two.err.find("in.xml:3: error: a second line"), std::string::npos) << two.err;
    // One check covers both runs, since neither may create the file.
    EXPECT_FALSE(fs::exists(out()));
}

// The project's own NEWS.md is what the package and the software-centre data are made of.
TEST_F(News, TheProjectsNewsIsWellFormed) {
    // Calls the tool directly because changelog() would put its own text in place of the project's
    // file.
    const test::Run r =
        test::run_program({kTool, "changelog", std::string(TOUCHLINE_SOURCE_DIR) + "/NEWS.md",
                           "touchline", kMaintainer, out()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(output().rfind("touchline (", 0), 0u);
}

}  // namespace
}  // namespace tl
