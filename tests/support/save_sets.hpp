// The saved files as test references: every byte named by its field, and a whole set compared
// with a stored one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/save_files.hpp"

namespace tl::test {

extern const char* const kSaveFileNames[kSaveFileCount];

// The field a byte of save file `file` (0..3) belongs to: "club 3 players[2].absence",
// "state.managers[1].bank_balance +1", "header +9".
std::string save_field_at(int file, size_t offset);

// Compares the set saved in `saved` with the reference set in `reference` (both folders of the four
// files). Returns "" when they are the same, else the differences, each naming file, offset and
// field (at most `limit` lines a file). A missing or short file counts as a difference.
std::string compare_save_sets(const std::filesystem::path& saved,
                              const std::filesystem::path& reference, int limit = 24);

// True when TOUCHLINE_UPDATE_REFERENCES is set: the test then writes its references instead of
// comparing with them.
bool updating_references();

// Copies the four files of `saved` over the reference set in `reference`.
void write_references(const std::filesystem::path& saved, const std::filesystem::path& reference);

}  // namespace tl::test
