// The build tools must never leave a half-written output behind: a build that trips over one would
// compile a truncated source or, worse, take it as up to date. Each tool runs here with a file size
// limit below its output, so its write fails part way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kSource = TOUCHLINE_SOURCE_DIR;
const std::string kBinary = TOUCHLINE_BINARY_DIR;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs argv with writes limited to `limit` bytes a file; returns the exit status (-1: no exit).
int run_limited(const std::vector<std::string>& argv, rlim_t limit) {
    pid_t pid = fork();
    if (pid == 0) {
        // Ignored, a write past the limit fails with EFBIG instead of killing the tool.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ToolOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("touchline-tool-output-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A complete output from an earlier build, which a failed run must leave as it was.
    fs::path earlier_output(const char* name) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << "// an earlier complete output\n";
        return p;
    }

    void expect_untouched_after_failure(const std::vector<std::string>& argv, const fs::path& out) {
        ASSERT_TRUE(fs::exists(argv[0])) << argv[0];
        EXPECT_NE(run_limited(argv, 4096), 0) << argv[0] << " reported success";
        const std::string now = read_all(out);
        EXPECT_TRUE(now == "// an earlier complete output\n")
            << argv[0] << " replaced the output with " << now.size() << " bytes";
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_TRUE(entry.path() == out || entry.path().filename() == "input.bin")
                << "left behind: " << entry.path();
    }

    fs::path dir_;
};

TEST_F(ToolOutput, TextCompilerLeavesNoHalfOutput) {
    fs::path out = earlier_output("text_entries.cpp");
    std::vector<std::string> argv{kBinary + "/textc", out.string()};
    for (const char* language : {"en", "fr", "de", "it", "es"})
        argv.push_back(kSource + "/data/text/" + language + ".txt");
    expect_untouched_after_failure(argv, out);
}

TEST_F(ToolOutput, IconCompilerLeavesNoHalfOutput) {
    fs::path out = earlier_output("icon_banks.cpp");
    expect_untouched_after_failure({kBinary + "/tools/iconc", out.string(), "icon_bank_1", "35",
                                    "32", "20", kSource + "/data/icons/bank1.txt", "icon_bank_2",
                                    "2", "32", "32", kSource + "/data/icons/bank2.txt"},
                                   out);
}

TEST_F(ToolOutput, PictureCompilerLeavesNoHalfOutput) {
    fs::path out = earlier_output("picture_slots.cpp");
    std::vector<std::string> argv{kBinary + "/picturec", out.string()};
    const char* names[] = {"stload", "stmainpi", "stscarf", "stbase"};
    for (int i = 0; i < 4; ++i) {
        argv.push_back(names[i]);
        argv.push_back(std::to_string(i));
        argv.push_back(kSource + "/data/pictures/" + names[i] + ".pix");
    }
    expect_untouched_after_failure(argv, out);
}

TEST_F(ToolOutput, PackerLeavesNoHalfOutput) {
    // Noise packs to about its own size, well past the limit.
    fs::path in = dir_ / "input.bin";
    {
        std::ofstream f(in, std::ios::binary);
        uint32_t x = 12345;
        for (int i = 0; i < 20000; ++i) {
            x = x * 1103515245u + 12345u;
            f.put(static_cast<char>(x >> 24));
        }
    }
    fs::path out = earlier_output("packed.pp");
    expect_untouched_after_failure({kBinary + "/pp20", "pack", in.string(), out.string()}, out);
}

}  // namespace
