// The byte level of the save files, without the game: a set goes to disk whole or not at all, and
// comes back only when every file has its size.
#include "platform/save_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/hosts/headless_host.hpp"
#include "tests/support/save_faults.hpp"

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

namespace tl {
namespace {

// Names in the disk folder that are not plain files: a link must not take a save out of the
// folder, and a FIFO must not hold a load.
TEST_F(SaveSet, ALinkUnderATemporaryNameIsNotFollowed) {
    const fs::path outside = dir_.string() + "-outside";
    for (const char* name : {"RUGBY1.TMP", "RUGBY3.TMP", "RUGBY4.TMP", "RUGBY2.OLD"}) {
        fs::remove_all(dir_);
        ASSERT_TRUE(write()) << name;  // an old set, so that the save keeps a copy of it
        std::ofstream(outside) << "keep";
        fs::create_symlink(outside, dir_ / name);
        for (Bytes& b : images_) std::reverse(b.begin(), b.end());
        EXPECT_TRUE(write()) << name;
        EXPECT_TRUE(read_bytes(outside) == (Bytes{'k', 'e', 'e', 'p'})) << name;
        for (int k = 0; k < kSaveFileCount; ++k) {
            EXPECT_FALSE(fs::is_symlink(dir_ / kNames[k])) << name << " " << kNames[k];
            EXPECT_TRUE(read_bytes(dir_ / kNames[k]) == images_[k]) << name << " " << kNames[k];
        }
        fs::remove(outside);
    }
}

// Runs `read` on a thread of its own; true when it ended within two seconds. A read that hangs on
// a FIFO is let go by opening the FIFO's other end.
bool ends_in_time(const fs::path& fifo, const std::function<void()>& read) {
    std::atomic<bool> done{false};
    std::thread reader([&] {
        read();
        done = true;
    });
    for (int i = 0; i < 200 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool ended = done;
    while (!done) {
        const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    return ended;
}

TEST_F(SaveSet, AFifoUnderASaveNameIsRefusedAtOnce) {
    for (int file = 0; file < kSaveFileCount; ++file) {
        fs::remove_all(dir_);
        ASSERT_TRUE(write());
        fs::remove(dir_ / kNames[file]);
        ASSERT_EQ(mkfifo((dir_ / kNames[file]).c_str(), 0644), 0);
        SaveSetRead answer = SaveSetRead::ok;
        bool fourth = true;
        std::vector<Bytes> back;
        EXPECT_TRUE(ends_in_time(dir_ / kNames[file], [&] { answer = read(&back, &fourth); }))
            << kNames[file];
        // A set without its fourth file still reads; the first three must be files.
        EXPECT_EQ(answer, file == 3 ? SaveSetRead::ok : SaveSetRead::damaged) << kNames[file];
        EXPECT_FALSE(fourth) << kNames[file];
        if (file == 0) {
            bool present = false;
            EXPECT_TRUE(ends_in_time(dir_ / kNames[0], [&] { present = save_set_present(); }));
            EXPECT_TRUE(present);
        }
    }
}

// Temporaries that a save cut short left behind go at the next load or save, also when that save
// cannot be made.
TEST_F(SaveSet, LeftoverTemporariesGoAtTheNextLoadOrSave) {
    const char* const temporaries[] = {"RUGBY1.TMP", "RUGBY2.TMP", "RUGBY3.TMP", "RUGBY4.TMP"};
    auto leave_temporaries = [&] {
        for (const char* t : temporaries) std::ofstream(dir_ / t) << "left by a crash";
    };
    const std::vector<std::string> the_set = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT",
                                              "RUGBY4.DAT"};
    ASSERT_TRUE(write());
    leave_temporaries();
    std::vector<Bytes> back;
    bool fourth = false;
    EXPECT_EQ(read(&back, &fourth), SaveSetRead::ok);
    EXPECT_EQ(names(), the_set);

    leave_temporaries();
    EXPECT_TRUE(write());
    EXPECT_EQ(names(), the_set);

    // The first temporary's name is taken by a folder: the save cannot begin, the rest still go.
    leave_temporaries();
    fs::remove(dir_ / "RUGBY1.TMP");
    fs::create_directory(dir_ / "RUGBY1.TMP");
    std::ofstream(dir_ / "RUGBY1.TMP" / "keep") << "x";
    EXPECT_FALSE(write());
    std::vector<std::string> expected = the_set;
    expected.insert(expected.begin() + 1, "RUGBY1.TMP");
    EXPECT_EQ(names(), expected);
}

// Every rename from the second on is refused (as across two file systems): the first new file is
// in place when the second fails, and putting the old first file back fails too. That old file is
// then only in its kept copy, which must stay.
TEST_F(SaveSet, AnOldFileThatCouldNotBePutBackKeepsItsCopy) {
    ASSERT_TRUE(write());
    const std::vector<Bytes> old = {images_[0], images_[1], images_[2], images_[3]};
    for (Bytes& b : images_) std::fill(b.begin(), b.end(), 0x5A);
    {
        test::SaveFaults faults;
        faults.fail(test::SaveCall::rename, 2, EXDEV);
        EXPECT_FALSE(write());
        EXPECT_GE(faults.count(test::SaveCall::rename), 3);  // the put-back was tried
    }
    EXPECT_TRUE(read_bytes(dir_ / "RUGBY1.OLD") == old[0]);
    for (int k = 1; k < kSaveFileCount; ++k)
        EXPECT_TRUE(read_bytes(dir_ / kNames[k]) == old[k]) << kNames[k];
}

}  // namespace
}  // namespace tl
