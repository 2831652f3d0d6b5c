// The save files at the level of bytes. The first three files are the game's historical set; the
// fourth holds the records those leave out and is the set's commit record: it names the set's
// generation and a digest of each of the other three, and a store puts it in place last, so a set
// is whole only when its three files match it. An older set (a fourth file of the first layout,
// or none) is read as it always was. How a store keeps the files is its own (platform/store.hpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/store.hpp"

namespace tl {

constexpr int kSaveFileCount = 4;
constexpr size_t kSaveFile1Size = 28035;
constexpr size_t kSaveFile2Size = 31239;
constexpr size_t kSaveFile3Size = 8704;
// The records the first three files leave out, as the fourth file holds them after its header.
constexpr size_t kSaveRecordsSize = 12816;

// The fourth file: "TLX2", u32 version 2, u64 generation, the u64 digests of the first three
// files (64-bit FNV-1a of each file exactly as written), then the records.
constexpr size_t kSaveRecordsOffset = 40;
constexpr size_t kSaveFile4Size = kSaveRecordsOffset + kSaveRecordsSize;
// The fourth file of the first layout: "TLX1", u32 version 1, the u64 mark the game computes from
// the set (screens/save_game.hpp), then the records.
constexpr size_t kFirstLayoutRecordsOffset = 16;
constexpr size_t kFirstLayoutFile4Size = kFirstLayoutRecordsOffset + kSaveRecordsSize;

// The size of each file of a set, the fourth as a new set has it.
constexpr size_t kSaveFileSizes[kSaveFileCount] = {kSaveFile1Size, kSaveFile2Size, kSaveFile3Size,
                                                   kSaveFile4Size};

// 64-bit FNV-1a, the digest the fourth file keeps of each of the other three. Handing one call's
// digest to the next as `from` digests the pieces as one run of bytes.
constexpr uint64_t kDigestStart = 14695981039346656037ull;
uint64_t save_file_digest(const void* data, size_t size, uint64_t from = kDigestStart);

// The fourth file of a new set of `generation` (kSaveFile4Size bytes into `out`): its commit
// record over files[k] (kSaveFile1Size .. kSaveFile3Size bytes), then `records`.
void make_commit_record(uint8_t* out, uint64_t generation, const void* const files[3],
                        const void* records);

// The generation of a fourth file of `size` bytes, 0 when it is no commit record.
uint64_t commit_generation(const uint8_t* file, size_t size);

// Reads a fourth file of `size` bytes: sets found->fourth (and its generation or mark), copies its
// records to `records` unless it is neither layout, and gives a commit record's digests of the
// three files in `digests`.
FourthFile read_fourth_file(const uint8_t* file, size_t size, uint8_t* records, SaveSetFound* found,
                            uint64_t digests[3]);

}  // namespace tl
