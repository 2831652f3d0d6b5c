// Names for byte offsets in the records, read from the layouts model/records.hpp declares and
// asserts: a difference between two save files is reported as "managers[1].bank_balance" rather
// than as "offset 4423".
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace tl::test {

class FieldMap {
  public:
    struct Member {
        std::string name;
        std::string type;
        std::vector<size_t> dims;  // array dimensions, outermost first; empty for a single value
        size_t offset = 0;
        size_t element_size = 0;
    };
    struct Record {
        std::vector<Member> members;
        size_t size = 0;
    };

    // Reads the record declarations of `header` (the text of model/records.hpp). Problems (a member
    // of unknown type, a layout that disagrees with an asserted offset or size) are collected in
    // `problems()`: the map is trusted only when there are none.
    explicit FieldMap(const std::string& header);

    const std::vector<std::string>& problems() const { return problems_; }
    // The size of a record as the declarations lay it out (0 for an unknown type).
    size_t size_of(const std::string& type) const;
    // "players[2].nationality", "managers[0].bank_balance byte 2", "name[3]"; "?" when the type is
    // unknown or the offset lies beyond the record.
    std::string name_at(const std::string& type, size_t offset) const;
    // The number of offset assertions the map was checked against.
    int asserted_offsets() const { return asserted_; }

  private:
    std::map<std::string, Record> records_;
    std::map<std::string, size_t> constants_;
    std::vector<std::string> problems_;
    int asserted_ = 0;
};

}  // namespace tl::test
