/*
 * Builds and parses the fourth save file and computes the digests that tie it to the other three.
 * Numbers are stored low byte first through the helpers below, so the layout doesn't depend on the
 * machine's byte order. Parsing only hands the stored digests out; matching them against the three
 * files is left to the caller.
 */
#include "platform/save_files.hpp"

#include <cstring>

namespace tl {
namespace {

void put_u32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put_u64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get_u32(const uint8_t* p) {
    uint32_t v = 0;
    // Starts at the highest byte, so the bytes 02 01 00 00 give 0x0102 = 258.
    for (int i = 3; i >= 0; --i) v = v << 8 | p[i];
    return v;
}
uint64_t get_u64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

constexpr char kCommitMagic[4] = {'T', 'L', 'X', '2'};
constexpr uint32_t kCommitVersion = 2;
constexpr char kFirstLayoutMagic[4] = {'T', 'L', 'X', '1'};
constexpr uint32_t kFirstLayoutVersion = 1;
constexpr int kRequiredFiles = 3;

// The size is compared first, so a short or empty file is never read past its end.
bool is_commit_record(const uint8_t* file, size_t size) {
    return size == kSaveFile4Size && std::memcmp(file, kCommitMagic, 4) == 0 &&
           get_u32(file + 4) == kCommitVersion;
}

}  // namespace

uint64_t save_file_digest(const void* data, size_t size, uint64_t from) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint64_t h = from;
    // The product wraps modulo 2^64, and a size of 0 returns `from` unchanged.
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

void make_commit_record(uint8_t* out, uint64_t generation, const void* const files[3],
                        const void* records) {
    std::memcpy(out, kCommitMagic, 4);
    put_u32(out + 4, kCommitVersion);
    put_u64(out + 8, generation);
    // The digests land at bytes 16, 24 and 32 and end at 40, where the records begin.
    for (int k = 0; k < kRequiredFiles; ++k)
        put_u64(out + 16 + 8 * k, save_file_digest(files[k], kSaveFileSizes[k]));
    std::memcpy(out + kSaveRecordsOffset, records, kSaveRecordsSize);
}

uint64_t commit_generation(const uint8_t* file, size_t size) {
    return is_commit_record(file, size) ? get_u64(file + 8) : 0;
}

// When neither layout matches, nothing is written, so `found` must arrive freshly reset. Only a
// commit record fills `digests`.
FourthFile read_fourth_file(const uint8_t* file, size_t size, uint8_t* records, SaveSetFound* found,
                            uint64_t digests[3]) {
    if (is_commit_record(file, size)) {
        found->fourth = FourthFile::committed;
        found->generation = get_u64(file + 8);
        for (int k = 0; k < kRequiredFiles; ++k) digests[k] = get_u64(file + 16 + 8 * k);
        std::memcpy(records, file + kSaveRecordsOffset, kSaveRecordsSize);
    } else if (size == kFirstLayoutFile4Size && std::memcmp(file, kFirstLayoutMagic, 4) == 0 &&
               get_u32(file + 4) == kFirstLayoutVersion) {
        found->fourth = FourthFile::first_layout;
        found->mark = get_u64(file + 8);
        std::memcpy(records, file + kFirstLayoutRecordsOffset, kSaveRecordsSize);
    }
    return found->fourth;
}

}  // namespace tl
