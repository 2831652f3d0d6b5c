// The byte level of the save files, without the game: a set goes to disk whole or not at all, and
// comes back only when every file has its size.
#include "platform/save_files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/hosts/headless_host.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* const kNames[kSaveFileCount] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"};
const size_t kSizes[kSaveFileCount] = {kSaveFile1Size, kSaveFile2Size, kSaveFile3Size,
                                       kSaveFile4Size};

Bytes read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveSet : public ::testing::Test {
  protected:
    SaveSet()
        : dir_(fs::temp_directory_path() / ("touchline-save-set-" + std::to_string(getpid()))),
          host_(dir_.string()) {}
    void SetUp() override {
        fs::remove_all(dir_);
        set_host(&host_);
        // Every file a pattern of its own, so a file written to the wrong name or a byte at the
        // wrong offset shows.
        for (int k = 0; k < kSaveFileCount; ++k) {
            images_[k].resize(kSizes[k]);
            for (size_t i = 0; i < kSizes[k]; ++i)
                images_[k][i] = static_cast<uint8_t>(i * 7 + static_cast<size_t>(k) * 31 + i / 251);
        }
    }
    void TearDown() override {
        set_host(nullptr);
        fs::remove_all(dir_);
    }
    bool write() {
        const void* const data[kSaveFileCount] = {images_[0].data(), images_[1].data(),
                                                  images_[2].data(), images_[3].data()};
        return write_save_set(begin_save_set(), data);
    }
    SaveSetRead read(std::vector<Bytes>* out, bool* fourth) {
        out->assign(kSaveFileCount, Bytes());
        uint8_t* targets[kSaveFileCount];
        for (int k = 0; k < kSaveFileCount; ++k) {
            (*out)[k].assign(kSizes[k], 0xEE);
            targets[k] = (*out)[k].data();
        }
        return read_save_set(targets, fourth);
    }
    std::vector<std::string> names() {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir_)) n.push_back(e.path().filename());
        std::sort(n.begin(), n.end());
        return n;
    }

    fs::path dir_;
    HeadlessHost host_;
    Bytes images_[kSaveFileCount];
};

TEST_F(SaveSet, WrittenSetReadsBackByteForByteAndLeavesOnlyItsFiles) {
    EXPECT_FALSE(save_set_present());
    ASSERT_TRUE(write());
    EXPECT_TRUE(save_set_present());
    EXPECT_EQ(names(),
              (std::vector<std::string>{"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"}));
    for (int k = 0; k < kSaveFileCount; ++k)
        EXPECT_TRUE(read_bytes(dir_ / kNames[k]) == images_[k]) << kNames[k];
    std::vector<Bytes> back;
    bool fourth = false;
    EXPECT_EQ(read(&back, &fourth), SaveSetRead::ok);
    EXPECT_TRUE(fourth);
    for (int k = 0; k < kSaveFileCount; ++k) EXPECT_TRUE(back[k] == images_[k]) << kNames[k];
}

TEST_F(SaveSet, ReadTellsAMissingOrWrongSizedFileApart) {
    struct Case {
        const char* what;
        int file;
        long size_change;  // bytes added (positive) or cut; 0 with remove or as_folder
        bool remove, as_folder;
        SaveSetRead answer;
        bool fourth;
    };
    const Case cases[] = {
        {"no first file", 0, 0, true, false, SaveSetRead::no_disk, false},
        {"no second file", 1, 0, true, false, SaveSetRead::missing, false},
        {"no third file", 2, 0, true, false, SaveSetRead::missing, false},
        {"first file a byte short", 0, -1, false, false, SaveSetRead::damaged, false},
        {"second file a byte long", 1, +1, false, false, SaveSetRead::damaged, false},
        {"third file a folder", 2, 0, false, true, SaveSetRead::damaged, false},
        {"no fourth file", 3, 0, true, false, SaveSetRead::ok, false},
        {"fourth file short", 3, -16, false, false, SaveSetRead::ok, false},
        {"fourth file a folder", 3, 0, false, true, SaveSetRead::ok, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        ASSERT_TRUE(write()) << c.what;
        const fs::path file = dir_ / kNames[c.file];
        if (c.remove || c.as_folder) fs::remove(file);
        if (c.as_folder) fs::create_directory(file);
        if (c.size_change != 0)
            fs::resize_file(
                file, static_cast<uintmax_t>(static_cast<long>(kSizes[c.file]) + c.size_change));
        std::vector<Bytes> back;
        bool fourth = true;
        EXPECT_EQ(read(&back, &fourth), c.answer) << c.what;
        EXPECT_EQ(fourth, c.fourth) << c.what;
        if (c.answer == SaveSetRead::ok) {
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(back[k] == images_[k]) << c.what << " " << k;
        }
    }
}

TEST_F(SaveSet, AFailedWriteKeepsTheOldSetAndLeavesNoTemporary) {
    ASSERT_TRUE(write());
    const std::vector<Bytes> old = {images_[0], images_[1], images_[2], images_[3]};
    for (Bytes& b : images_) std::fill(b.begin(), b.end(), 0x5A);
    // The third file's place is taken by a folder that cannot be renamed over: the first two new
    // files have replaced theirs by then and must be put back.
    fs::remove(dir_ / kNames[2]);
    fs::create_directory(dir_ / kNames[2]);
    std::ofstream(dir_ / kNames[2] / "keep") << "x";
    EXPECT_FALSE(write());
    EXPECT_TRUE(read_bytes(dir_ / kNames[0]) == old[0]);
    EXPECT_TRUE(read_bytes(dir_ / kNames[1]) == old[1]);
    EXPECT_TRUE(read_bytes(dir_ / kNames[3]) == old[3]);
    EXPECT_EQ(names(),
              (std::vector<std::string>{"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"}));
    // A handle that never came is refused without touching the disk.
    const void* const data[kSaveFileCount] = {images_[0].data(), images_[1].data(),
                                              images_[2].data(), images_[3].data()};
    EXPECT_FALSE(write_save_set(-1, data));
    EXPECT_TRUE(read_bytes(dir_ / kNames[0]) == old[0]);
}

}  // namespace
}  // namespace tl
