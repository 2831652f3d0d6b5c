// The save files in a folder, without the game: a set goes to disk whole or not at all, and comes
// back only when every file has its size.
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

#include "platform/hosts/posix_store.hpp"
#include "tests/support/save_faults.hpp"

namespace tl {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* const kNames[kSaveFileCount] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"};
const char* const kOldNames[kSaveFileCount] = {"RUGBY1.OLD", "RUGBY2.OLD", "RUGBY3.OLD",
                                               "RUGBY4.OLD"};
// The three files, then the records the fourth file holds after its header.
const size_t kSizes[kSaveFileCount] = {kSaveFile1Size, kSaveFile2Size, kSaveFile3Size,
                                       kSaveRecordsSize};

Bytes read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

uint64_t u64_at(const Bytes& b, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b.at(at + static_cast<size_t>(i));
    return v;
}

// The four images of a set: files 1 to 3 and the records of the fourth.
using Set = std::vector<Bytes>;

class SaveSet : public ::testing::Test {
  protected:
    SaveSet()
        : dir_(fs::temp_directory_path() / ("touchline-save-set-" + std::to_string(getpid()))),
          store_(dir_.string()) {}
    void SetUp() override {
        fs::remove_all(dir_);
        images_ = pattern(0);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Every file a pattern of its own, so a file written to the wrong name or a byte at the wrong
    // offset shows; each `seed` another set.
    static Set pattern(int seed) {
        Set set(kSaveFileCount);
        for (int k = 0; k < kSaveFileCount; ++k) {
            set[k].resize(kSizes[k]);
            for (size_t i = 0; i < kSizes[k]; ++i)
                set[k][i] = static_cast<uint8_t>(i * 7 + static_cast<size_t>(k) * 31 + i / 251 +
                                                 static_cast<size_t>(seed) * 101);
        }
        return set;
    }
    bool write() {
        const void* const files[3] = {images_[0].data(), images_[1].data(), images_[2].data()};
        store_.begin_set();  // a save that cannot begin is refused by the write
        return store_.write_set(files, images_[3].data());
    }
    SaveSetRead read(Set* out, SaveSetFound* found) {
        out->assign(kSaveFileCount, Bytes());
        uint8_t* targets[kSaveFileCount];
        for (int k = 0; k < kSaveFileCount; ++k) {
            (*out)[k].assign(kSizes[k], 0xEE);
            targets[k] = (*out)[k].data();
        }
        return store_.read_set(targets, targets[3], found);
    }
    // The set under `names` as the disk holds it: the three files and the fourth file's records.
    Set on_disk(const char* const names[kSaveFileCount]) {
        Set set;
        for (int k = 0; k < 3; ++k) set.push_back(read_bytes(dir_ / names[k]));
        const Bytes fourth = read_bytes(dir_ / names[3]);
        set.push_back(fourth.size() == kSaveFile4Size
                          ? Bytes(fourth.begin() + kSaveRecordsOffset, fourth.end())
                          : fourth);
        return set;
    }
    std::vector<std::string> names() {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(dir_)) n.push_back(e.path().filename());
        std::sort(n.begin(), n.end());
        return n;
    }

    fs::path dir_;
    PosixStore store_;
    Set images_;
};

const std::vector<std::string> kJustTheSet = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT",
                                              "RUGBY4.DAT"};
const std::vector<std::string> kSetAndKeptSet = {"RUGBY1.DAT", "RUGBY1.OLD", "RUGBY2.DAT",
                                                 "RUGBY2.OLD", "RUGBY3.DAT", "RUGBY3.OLD",
                                                 "RUGBY4.DAT", "RUGBY4.OLD"};

TEST_F(SaveSet, WrittenSetReadsBackByteForByteAndLeavesOnlyItsFiles) {
    EXPECT_FALSE(store_.set_present());
    ASSERT_TRUE(write());
    EXPECT_TRUE(store_.set_present());
    EXPECT_EQ(names(), kJustTheSet);
    EXPECT_EQ(fs::file_size(dir_ / kNames[3]), kSaveFile4Size);
    EXPECT_TRUE(on_disk(kNames) == images_);
    Set back;
    SaveSetFound found;
    EXPECT_EQ(read(&back, &found), SaveSetRead::ok);
    EXPECT_EQ(found.fourth, FourthFile::committed);
    EXPECT_FALSE(found.previous);
    EXPECT_TRUE(back == images_);
}

// The fourth file's header: the layout's name and version, the generation one more than the set
// it replaced, and the digest of each of the other three files as written.
TEST_F(SaveSet, TheFourthFileNamesItsGenerationAndTheDigestsOfTheOthers) {
    for (uint64_t generation = 1; generation <= 3; ++generation) {
        images_ = pattern(static_cast<int>(generation));
        ASSERT_TRUE(write());
        const Bytes fourth = read_bytes(dir_ / kNames[3]);
        ASSERT_EQ(fourth.size(), kSaveFile4Size);
        EXPECT_EQ(std::string(fourth.begin(), fourth.begin() + 8), std::string("TLX2\2\0\0\0", 8));
        EXPECT_EQ(u64_at(fourth, 8), generation);
        for (int k = 0; k < 3; ++k) {
            const Bytes file = read_bytes(dir_ / kNames[k]);
            EXPECT_EQ(u64_at(fourth, 16 + 8 * static_cast<size_t>(k)),
                      save_file_digest(file.data(), file.size()))
                << k;
        }
        Set back;
        SaveSetFound found;
        ASSERT_EQ(read(&back, &found), SaveSetRead::ok);
        EXPECT_EQ(found.generation, generation);
    }
    // 64-bit FNV-1a, as the first layout's mark.
    EXPECT_EQ(save_file_digest("", 0), 0xcbf29ce484222325ull);
    EXPECT_EQ(save_file_digest("a", 1), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(save_file_digest("foobar", 6), 0x85944171f73967e8ull);
}

// After a good save the set it replaced stands beside it as RUGBY*.OLD, until the next one.
TEST_F(SaveSet, TheReplacedSetIsKeptUntilTheNextSave) {
    ASSERT_TRUE(write());
    const Set first = images_;
    images_ = pattern(1);
    ASSERT_TRUE(write());
    EXPECT_EQ(names(), kSetAndKeptSet);
    EXPECT_TRUE(on_disk(kNames) == images_);
    EXPECT_TRUE(on_disk(kOldNames) == first);
    const Set second = images_;
    images_ = pattern(2);
    ASSERT_TRUE(write());
    EXPECT_TRUE(on_disk(kNames) == images_);
    EXPECT_TRUE(on_disk(kOldNames) == second);
}

// A set whose files do not match its fourth file is not taken: the kept set is, when it matches
// its own; else the set is damaged.
TEST_F(SaveSet, ASetThatDoesNotMatchItsRecordGivesWayToTheKeptSet) {
    ASSERT_TRUE(write());
    const Set first = images_;
    images_ = pattern(1);
    ASSERT_TRUE(write());
    const Set second = images_;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;  // to the set, then to the kept set
        SaveSetRead alone;  // the answer when the kept set is damaged the same way
    };
    const Case cases[] = {
        {"a byte of the first file",
         [](const fs::path& f) {
             Bytes b = read_bytes(f / "1");
             b[100] ^= 1;
             write_bytes(f / "1", b);
         },
         SaveSetRead::damaged},
        {"the third file of another set",
         [](const fs::path& f) {
             Bytes b = read_bytes(f / "3");
             b[0] ^= 0x40;
             write_bytes(f / "3", b);
         },
         SaveSetRead::damaged},
        {"a digest of the fourth file",
         [](const fs::path& f) {
             Bytes b = read_bytes(f / "4");
             b[16 + 8 + 3] ^= 0x10;
             write_bytes(f / "4", b);
         },
         SaveSetRead::damaged},
        {"the second file cut short",
         [](const fs::path& f) { fs::resize_file(f / "2", kSaveFile2Size - 1); },
         SaveSetRead::damaged},
        {"the second file gone", [](const fs::path& f) { fs::remove(f / "2"); },
         SaveSetRead::missing},
    };
    // The damage is done through names 1..4 linked to the set's files.
    auto apply = [this](const Case& c, const char* const names[kSaveFileCount]) {
        const fs::path view = dir_ / "view";
        fs::create_directory(view);
        for (int k = 0; k < kSaveFileCount; ++k)
            fs::rename(dir_ / names[k], view / std::to_string(k + 1));
        c.damage(view);
        for (int k = 0; k < kSaveFileCount; ++k)
            if (fs::exists(view / std::to_string(k + 1)))
                fs::rename(view / std::to_string(k + 1), dir_ / names[k]);
        fs::remove_all(view);
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        images_ = first;
        ASSERT_TRUE(write());
        images_ = second;
        ASSERT_TRUE(write());
        apply(c, kNames);
        Set back;
        SaveSetFound found;
        EXPECT_EQ(read(&back, &found), SaveSetRead::ok) << c.what;
        EXPECT_TRUE(found.previous) << c.what;
        EXPECT_EQ(found.fourth, FourthFile::committed) << c.what;
        EXPECT_EQ(found.generation, 1u) << c.what;
        EXPECT_TRUE(back == first) << c.what;
        apply(c, kOldNames);
        EXPECT_EQ(read(&back, &found), c.alone) << c.what;
        EXPECT_FALSE(found.previous) << c.what;
    }
}

TEST_F(SaveSet, ReadTellsAMissingOrWrongSizedFileApart) {
    struct Case {
        const char* what;
        int file;
        long size_change;  // bytes added (positive) or cut; 0 with remove or as_folder
        bool remove, as_folder;
        SaveSetRead answer;
        FourthFile fourth;
    };
    const Case cases[] = {
        {"no first file", 0, 0, true, false, SaveSetRead::no_disk, FourthFile::none},
        {"no second file", 1, 0, true, false, SaveSetRead::missing, FourthFile::none},
        {"no third file", 2, 0, true, false, SaveSetRead::missing, FourthFile::none},
        {"first file a byte short", 0, -1, false, false, SaveSetRead::damaged, FourthFile::none},
        {"second file a byte long", 1, +1, false, false, SaveSetRead::damaged, FourthFile::none},
        {"third file a folder", 2, 0, false, true, SaveSetRead::damaged, FourthFile::none},
        {"no fourth file", 3, 0, true, false, SaveSetRead::ok, FourthFile::none},
        {"fourth file short", 3, -16, false, false, SaveSetRead::ok, FourthFile::none},
        {"fourth file a folder", 3, 0, false, true, SaveSetRead::ok, FourthFile::none},
    };
    const size_t sizes[kSaveFileCount] = {kSaveFile1Size, kSaveFile2Size, kSaveFile3Size,
                                          kSaveFile4Size};
    for (const Case& c : cases) {
        fs::remove_all(dir_);
        ASSERT_TRUE(write()) << c.what;
        const fs::path file = dir_ / kNames[c.file];
        if (c.remove || c.as_folder) fs::remove(file);
        if (c.as_folder) fs::create_directory(file);
        if (c.size_change != 0)
            fs::resize_file(
                file, static_cast<uintmax_t>(static_cast<long>(sizes[c.file]) + c.size_change));
        Set back;
        SaveSetFound found;
        found.fourth = FourthFile::committed;
        EXPECT_EQ(read(&back, &found), c.answer) << c.what;
        EXPECT_EQ(found.fourth, c.fourth) << c.what;
        if (c.answer == SaveSetRead::ok) {
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(back[k] == images_[k]) << c.what << " " << k;
        }
    }
}

// A fourth file of the first layout is read as it always was: its records, and its mark for the
// game to check; the three files are not held to anything.
TEST_F(SaveSet, AFourthFileOfTheFirstLayoutIsReadAsBefore) {
    ASSERT_TRUE(write());
    Bytes first_layout = {'T', 'L', 'X', '1', 1, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1};
    first_layout.insert(first_layout.end(), images_[3].begin(), images_[3].end());
    ASSERT_EQ(first_layout.size(), kFirstLayoutFile4Size);
    write_bytes(dir_ / kNames[3], first_layout);
    Bytes changed = images_[1];
    changed[5] ^= 0xFF;
    write_bytes(dir_ / kNames[1], changed);
    Set back;
    SaveSetFound found;
    ASSERT_EQ(read(&back, &found), SaveSetRead::ok);
    EXPECT_EQ(found.fourth, FourthFile::first_layout);
    EXPECT_FALSE(found.previous);
    EXPECT_EQ(found.mark, 0x0102030405060708ull);
    EXPECT_TRUE(back[1] == changed);
    EXPECT_TRUE(back[3] == images_[3]);
    // Of another version, or cut short, it is no fourth file at all.
    first_layout[4] = 2;
    write_bytes(dir_ / kNames[3], first_layout);
    ASSERT_EQ(read(&back, &found), SaveSetRead::ok);
    EXPECT_EQ(found.fourth, FourthFile::none);
}

TEST_F(SaveSet, AFailedWriteKeepsTheOldSetAndLeavesNoTemporary) {
    ASSERT_TRUE(write());
    const Set old = images_;
    images_ = pattern(1);
    // The third file's place is taken by a folder that cannot be renamed over: the first two new
    // files have replaced theirs by then and must be put back.
    fs::remove(dir_ / kNames[2]);
    fs::create_directory(dir_ / kNames[2]);
    std::ofstream(dir_ / kNames[2] / "keep") << "x";
    EXPECT_FALSE(write());
    EXPECT_TRUE(read_bytes(dir_ / kNames[0]) == old[0]);
    EXPECT_TRUE(read_bytes(dir_ / kNames[1]) == old[1]);
    const Bytes fourth = read_bytes(dir_ / kNames[3]);
    ASSERT_EQ(fourth.size(), kSaveFile4Size);
    EXPECT_TRUE(Bytes(fourth.begin() + kSaveRecordsOffset, fourth.end()) == old[3]);
    // The set on the disk was kept before the renames, but for the file that was not one.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"RUGBY1.DAT", "RUGBY1.OLD", "RUGBY2.DAT", "RUGBY2.OLD",
                                        "RUGBY3.DAT", "RUGBY4.DAT", "RUGBY4.OLD"}));
    // A write that no save began (or that follows one already written) is refused without
    // touching the disk.
    const void* const files[3] = {images_[0].data(), images_[1].data(), images_[2].data()};
    EXPECT_FALSE(store_.write_set(files, images_[3].data()));
    EXPECT_TRUE(read_bytes(dir_ / kNames[0]) == old[0]);
    fs::remove_all(dir_ / kNames[2]);
    ASSERT_TRUE(write());
    EXPECT_FALSE(store_.write_set(files, images_[3].data()));
    EXPECT_TRUE(on_disk(kNames) == images_);
}

// A save killed at any call it makes leaves a whole set to load: the one it replaced, read from the
// disk or from the kept set, or the new one, never a mix of the two.
TEST_F(SaveSet, ASaveCutShortAtAnyCallLeavesAWholeSet) {
    const Set older = pattern(7), old = pattern(8), fresh = pattern(9);
    auto two_sets = [&] {
        fs::remove_all(dir_);
        images_ = older;
        ASSERT_TRUE(write());
        images_ = old;
        ASSERT_TRUE(write());
        images_ = fresh;
    };
    // How often a whole save makes each call.
    int calls[test::kSaveCallKinds];
    two_sets();
    {
        test::SaveFaults faults(store_);
        ASSERT_TRUE(write());
        for (int k = 0; k < test::kSaveCallKinds; ++k)
            calls[k] = faults.count(static_cast<test::SaveCall>(k));
    }
    ASSERT_EQ(calls[static_cast<int>(test::SaveCall::rename)], kSaveFileCount);
    int points = 0, kept_taken = 0;
    for (int k = 0; k < test::kSaveCallKinds; ++k) {
        for (int n = 1; n <= calls[k]; ++n) {
            const std::string what = "call kind " + std::to_string(k) + " #" + std::to_string(n);
            two_sets();
            {
                test::SaveFaults faults(store_);
                faults.crash_at(static_cast<test::SaveCall>(k), n);
                EXPECT_THROW(write(), test::SimulatedCrash) << what;
            }
            ++points;
            Set back;
            SaveSetFound found;
            ASSERT_EQ(read(&back, &found), SaveSetRead::ok) << what;
            EXPECT_TRUE(back == old || back == fresh) << what;
            EXPECT_EQ(found.generation, back == fresh ? 3u : 2u) << what;
            kept_taken += found.previous;
            // The next save stands whole, whatever the crash left.
            images_ = pattern(10);
            ASSERT_TRUE(write()) << what;
            ASSERT_EQ(read(&back, &found), SaveSetRead::ok) << what;
            EXPECT_TRUE(back == images_) << what;
            EXPECT_FALSE(found.previous) << what;
        }
    }
    // The crashes between the renames left a mix on the disk, which the kept set stood in for.
    EXPECT_EQ(kept_taken, kSaveFileCount - 1);
    std::printf("[ figures  ] %d crash points, the kept set taken after %d\n", points, kept_taken);
}

// Names in the disk folder that are not plain files: a link must not take a save out of the
// folder, and a FIFO must not hold a load.
TEST_F(SaveSet, ALinkUnderATemporaryNameIsNotFollowed) {
    const fs::path outside = dir_.string() + "-outside";
    for (const char* name : {"RUGBY1.TMP", "RUGBY3.TMP", "RUGBY4.TMP", "RUGBY2.OLD"}) {
        fs::remove_all(dir_);
        ASSERT_TRUE(write()) << name;  // an old set, so that the save keeps a copy of it
        std::ofstream(outside) << "keep";
        fs::create_symlink(outside, dir_ / name);
        images_ = pattern(1);
        EXPECT_TRUE(write()) << name;
        EXPECT_TRUE(read_bytes(outside) == (Bytes{'k', 'e', 'e', 'p'})) << name;
        for (int k = 0; k < kSaveFileCount; ++k)
            EXPECT_FALSE(fs::is_symlink(dir_ / kNames[k])) << name << " " << kNames[k];
        EXPECT_TRUE(on_disk(kNames) == images_) << name;
        images_ = pattern(0);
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
        SaveSetFound found;
        Set back;
        EXPECT_TRUE(ends_in_time(dir_ / kNames[file], [&] { answer = read(&back, &found); }))
            << kNames[file];
        // A set without its fourth file still reads; the first three must be files.
        EXPECT_EQ(answer, file == 3 ? SaveSetRead::ok : SaveSetRead::damaged) << kNames[file];
        EXPECT_NE(found.fourth, FourthFile::committed) << kNames[file];
        if (file == 0) {
            bool present = false;
            EXPECT_TRUE(ends_in_time(dir_ / kNames[0], [&] { present = store_.set_present(); }));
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
    const std::vector<std::string>& the_set = kJustTheSet;
    ASSERT_TRUE(write());
    leave_temporaries();
    Set back;
    SaveSetFound found;
    EXPECT_EQ(read(&back, &found), SaveSetRead::ok);
    EXPECT_EQ(names(), the_set);

    leave_temporaries();
    EXPECT_TRUE(write());
    EXPECT_EQ(names(), kSetAndKeptSet);

    // The first temporary's name is taken by a folder: the save cannot begin, the rest still go.
    leave_temporaries();
    fs::remove(dir_ / "RUGBY1.TMP");
    fs::create_directory(dir_ / "RUGBY1.TMP");
    std::ofstream(dir_ / "RUGBY1.TMP" / "keep") << "x";
    EXPECT_FALSE(write());
    std::vector<std::string> expected = kSetAndKeptSet;
    expected.insert(expected.begin() + 2, "RUGBY1.TMP");
    EXPECT_EQ(names(), expected);
}

// Every rename from the second on is refused (as across two file systems): the first new file is
// in place when the second fails, and putting the old first file back fails too. That old file is
// then only in its kept copy, which must stay.
TEST_F(SaveSet, AnOldFileThatCouldNotBePutBackKeepsItsCopy) {
    ASSERT_TRUE(write());
    const Set old = images_;
    images_ = pattern(1);
    {
        test::SaveFaults faults(store_);
        faults.fail(test::SaveCall::rename, 2, EXDEV);
        EXPECT_FALSE(write());
        EXPECT_GE(faults.count(test::SaveCall::rename), 3);  // the put-back was tried
    }
    EXPECT_TRUE(read_bytes(dir_ / "RUGBY1.OLD") == old[0]);
    for (int k = 1; k < 3; ++k) EXPECT_TRUE(read_bytes(dir_ / kNames[k]) == old[k]) << kNames[k];
    EXPECT_TRUE(on_disk(kNames)[3] == old[3]);
    // And the set loads whole: the first file on the disk is the new one, so the kept set is read.
    Set back;
    SaveSetFound found;
    EXPECT_EQ(read(&back, &found), SaveSetRead::ok);
    EXPECT_TRUE(back == old);
}

}  // namespace
}  // namespace tl
