// The save loader with its state checker: whatever the files hold, a load either installs a set
// that passes the checker or changes nothing, and a set it installs plays a day without fault.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/game_watch.hpp"
#include "app/program.hpp"
#include "model/database.hpp"
#include "model/state_check.hpp"
#include "model/world.hpp"
#include "platform/hosts/headless_host.hpp"
#include "platform/hosts/passive_host.hpp"
#include "platform/save_files.hpp"
#include "platform/screen.hpp"
#include "rules/day_pass.hpp"
#include "screens/main_menu.hpp"
#include "screens/save_game.hpp"

namespace {

std::string disk;

void write_part(const char* name, const uint8_t* data, size_t size) {
    const std::string path = disk + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// Makes a whole fourth file of either layout belong to the first three files, so that its records
// are read and checked rather than passed over.
void tie_fourth_file(uint8_t* fourth, size_t size, const uint8_t* files) {
    const size_t sizes[3] = {tl::kSaveFile1Size, tl::kSaveFile2Size, tl::kSaveFile3Size};
    auto put_u64 = [](uint8_t* p, uint64_t v) {
        for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
    };
    if (size == tl::kSaveFile4Size) {
        std::memcpy(fourth, "TLX2\2\0\0\0", 8);
        for (int k = 0; k < 3; ++k) {
            put_u64(fourth + 16 + 8 * k, tl::save_file_digest(files, sizes[k]));
            files += sizes[k];
        }
    } else if (size == tl::kFirstLayoutFile4Size) {
        std::memcpy(fourth, "TLX1\1\0\0\0", 8);
        put_u64(fourth + 8,
                tl::save_set_hash(files, files + sizes[0], files + sizes[0] + sizes[1]));
    }
}

void remove_disk() {
    std::error_code ignored;
    std::filesystem::remove_all(disk, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In TMPDIR, so that a test run's scratch folder takes it, and removed when the fuzzer ends.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/touchline-save-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    disk = pattern;
    std::atexit(remove_disk);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is the four files one after another; a short input gives short files. A whole
    // fourth file is tied to its set. An input of the first three files alone is an older set.
    const size_t sizes[4] = {tl::kSaveFile1Size, tl::kSaveFile2Size, tl::kSaveFile3Size,
                             tl::kSaveFile4Size};
    const char* names[4] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT", "RUGBY4.DAT"};
    static uint8_t fourth[tl::kSaveFile4Size];
    size_t at = 0;
    for (int k = 0; k < 4; ++k) {
        const size_t n = size - at < sizes[k] ? size - at : sizes[k];
        if (k == 3 && at == sizes[0] + sizes[1] + sizes[2]) {
            std::memcpy(fourth, data + at, n);
            tie_fourth_file(fourth, n, data);
            write_part(names[k], fourth, n);
        } else {
            write_part(names[k], data + at, n);
        }
        at += n;
    }

    tl::reset_program();
    tl::install_builtin_database();
    static tl::World before;
    std::memcpy(&before, &tl::world, sizeof before);

    tl::HeadlessHost host(disk);
    std::string error;
    host.set_script("", &error);
    tl::set_host(&host);
    int loaded = 0;
    try {
        tl::init_display(host);
        loaded = tl::load_game();
    } catch (const tl::HostExit&) {
    }
    if (loaded != 1) {
        if (std::memcmp(&before, &tl::world, sizeof before) != 0)
            __builtin_trap();  // a refused set must change nothing
        tl::set_host(nullptr);
        return 0;
    }
    // A set that loads is played on for a day, as the game would after its start-up, by a manager
    // who lets the game run on: the sanitizers see every rule of the day at work on it, and what
    // it leaves must still be safe to run.
    if (tl::check_state(tl::world, nullptr, 0, tl::CheckLevel::load) != 0) __builtin_trap();
    tl::PassiveHost player(disk.c_str(), tl::season_target);
    player.set_input_limit(20000);
    tl::set_host(&player);
    try {
        tl::complete_start_up();
        tl::advance_day();
    } catch (const tl::HostExit&) {
    }
    if (tl::check_state(tl::world, nullptr, 0, tl::CheckLevel::load, tl::world.state.week == 40) !=
        0)
        __builtin_trap();
    tl::set_host(nullptr);
    return 0;
}
