/*
 * Compares two sets of save files byte by byte and names each differing byte by its record field.
 * A file number from 0 to 3 picks the name, the expected size and the layout that turns an offset
 * into a club or state field. The field names come from a map built from the text of the records
 * header, so they follow the structs as they are declared.
 */
#include "tests/support/save_sets.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "model/records.hpp"
#include "tests/support/field_map.hpp"

namespace tl::test {

const char* const kSaveFileNames[kSaveFileCount] = {"RUGBY1.DAT", "RUGBY2.DAT", "RUGBY3.DAT",
                                                    "RUGBY4.DAT"};

namespace {

namespace fs = std::filesystem;

// The clubs of the fourth file, after its header, in this order.
const uint8_t kFourthFileClubs[] = {35, 36, 37, 38, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89};

// A file that cannot be opened gives an empty string, which the size check in compare_save_sets
// then reports.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const FieldMap& records_map() {
    // Built once, on first use. The source tree must still be in place when the tests run.
    static const FieldMap map(read_file(fs::path(TOUCHLINE_SOURCE_DIR) / "model/records.hpp"));
    return map;
}

std::string club_byte(int club, size_t within) {
    return "club " + std::to_string(club) + " " + records_map().name_at("ClubRecord", within);
}

}  // namespace

std::string save_field_at(int file, size_t offset) {
    const size_t club = sizeof(ClubRecord);
    switch (file) {
        case 0:
            return club_byte(static_cast<int>(offset / club), offset % club);
        case 1:
            // The second file starts at club 39, so an offset of two records and 5 bytes is byte 5
            // of club 41.
            return club_byte(39 + static_cast<int>(offset / club), offset % club);
        case 2:
            return "state." + records_map().name_at("GameState", offset);
        default:
            if (offset < kSaveRecordsOffset) return "header byte " + std::to_string(offset);
            offset -= kSaveRecordsOffset;
            // The table holds single bytes, so its sizeof is the number of clubs. Record 4 after
            // the header is club 78, not 39.
            if (offset / club >= sizeof kFourthFileClubs) return "beyond the file";
            return club_byte(kFourthFileClubs[offset / club], offset % club);
    }
}

std::string compare_save_sets(const fs::path& saved, const fs::path& reference, int limit) {
    const size_t sizes[kSaveFileCount] = {kSaveFile1Size, kSaveFile2Size, kSaveFile3Size,
                                          kSaveFile4Size};
    std::string report;
    for (int k = 0; k < kSaveFileCount; ++k) {
        const std::string a = read_file(saved / kSaveFileNames[k]);
        const std::string b = read_file(reference / kSaveFileNames[k]);
        // Both sizes must match before the bytes are compared, since the loop below indexes `b` by
        // the length of `a`. The other files are still compared.
        if (a.size() != sizes[k] || b.size() != sizes[k]) {
            report += std::string(kSaveFileNames[k]) + ": " + std::to_string(a.size()) +
                      " bytes saved, " + std::to_string(b.size()) + " in the reference, " +
                      std::to_string(sizes[k]) + " expected\n";
            continue;
        }
        int count = 0;
        std::string lines;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            // Counting goes on past the limit: with 30 differing bytes and a limit of 24, the
            // report says 30 and lists the first 24.
            if (++count <= limit) {
                char line[200];
                std::snprintf(line, sizeof line, "  offset %zu (%s): %d, reference %d\n", i,
                              save_field_at(k, i).c_str(), static_cast<uint8_t>(a[i]),
                              static_cast<uint8_t>(b[i]));
                lines += line;
            }
        }
        if (count > 0)
            report += std::string(kSaveFileNames[k]) + " differs in " + std::to_string(count) +
                      " bytes:\n" + lines;
    }
    return report;
}

bool updating_references() {
    // Only its presence matters: a value of 0 also turns updating on.
    return std::getenv("TOUCHLINE_UPDATE_REFERENCES") != nullptr;
}

// Throws when a saved file is missing, and the references copied before it stay overwritten.
void write_references(const fs::path& saved, const fs::path& reference) {
    fs::create_directories(reference);
    for (const char* f : kSaveFileNames)
        fs::copy_file(saved / f, reference / f, fs::copy_options::overwrite_existing);
}

}  // namespace tl::test
