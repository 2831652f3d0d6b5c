/*
 * Lays out the structs found in a header's text as packed records and turns byte offsets within
 * them into field names. The constructor reads the text once, line by line, gathering constants,
 * records and asserted sizes and offsets, and compares the layout with the assertions at the end.
 * After that, name_at walks the finished records and descends into nested ones. Constants and
 * nested records must be declared above their first use, because a member's size is settled as
 * soon as its line is read.
 */
#include "tests/support/field_map.hpp"

#include <cctype>
#include <regex>
#include <sstream>

namespace tl::test {
namespace {

const std::map<std::string, size_t> kBuiltInSizes = {
    {"char", 1},    {"uint8_t", 1},  {"int8_t", 1},  {"uint16_t", 2},
    {"int16_t", 2}, {"uint32_t", 4}, {"int32_t", 4},
};

// The struct and member patterns must match a whole line, so a trailing comment left in place
// would hide the declaration from them.
std::string strip_comment(const std::string& line) {
    const size_t at = line.find("//");
    return at == std::string::npos ? line : line.substr(0, at);
}

}  // namespace

FieldMap::FieldMap(const std::string& header) {
    static const std::regex constant(R"(constexpr\s+\w+\s+(k\w+)\s*=\s*(\d+)\s*;)");
    static const std::regex open(R"(^\s*struct\s+(\w+)\s*\{\s*$)");
    // One type, one name and optional dimensions up to the semicolon; a line with an initialiser
    // or two names does not match and adds nothing to the layout.
    static const std::regex member(R"(^\s*(\w+)\s+(\w+)((?:\[\s*\w+\s*\])*)\s*;\s*$)");
    static const std::regex dim(R"(\[\s*(\w+)\s*\])");
    static const std::regex size_assert(R"(static_assert\(sizeof\((\w+)\)\s*==\s*(\d+)\))");
    static const std::regex at_assert(R"(TL_AT\((\w+),\s*(\w+),\s*(\d+)\))");

    std::istringstream in(header);
    std::string raw;
    std::string current;
    std::vector<std::pair<std::string, size_t>> size_asserts;
    struct At {
        std::string type, field;
        size_t offset;
    };
    std::vector<At> at_asserts;
    while (std::getline(in, raw)) {
        const std::string line = strip_comment(raw);
        std::smatch m;
        if (std::regex_search(line, m, constant)) {
            constants_[m[1]] = std::stoul(m[2]);
        } else if (std::regex_search(line, m, size_assert)) {
            size_asserts.emplace_back(m[1], std::stoul(m[2]));
        } else if (std::regex_search(line, m, at_assert)) {
            at_asserts.push_back({m[1], m[2], std::stoul(m[3])});
        } else if (current.empty() && std::regex_match(line, m, open)) {
            current = m[1];
            records_[current] = Record{};
        } else if (!current.empty() && line.find("};") != std::string::npos) {
            current.clear();
        } else if (!current.empty() && std::regex_match(line, m, member)) {
            Record& r = records_[current];
            Member mem;
            mem.type = m[1];
            mem.name = m[2];
            const std::string dims = m[3];
            for (auto it = std::sregex_iterator(dims.begin(), dims.end(), dim);
                 it != std::sregex_iterator(); ++it) {
                const std::string d = (*it)[1];
                if (std::isdigit(static_cast<unsigned char>(d[0]))) {
                    mem.dims.push_back(std::stoul(d));
                } else if (constants_.count(d)) {
                    mem.dims.push_back(constants_[d]);
                } else {
                    problems_.push_back(current + "." + mem.name + ": unknown dimension " + d);
                    // Counting the dimension as 1 keeps the member in the layout, so the reading
                    // can go on after the problem is noted.
                    mem.dims.push_back(1);
                }
            }
            if (kBuiltInSizes.count(mem.type)) {
                mem.element_size = kBuiltInSizes.at(mem.type);
            } else if (records_.count(mem.type) && mem.type != current) {
                // The record being read is excluded above because its own size is still growing.
                mem.element_size = records_[mem.type].size;
            } else {
                // The element size stays 0, so the member takes no bytes; name_at passes over its
                // empty range before it would divide by that size.
                problems_.push_back(current + "." + mem.name + ": unknown type " + mem.type);
            }
            // Members follow each other without padding: a uint8_t at 0 puts an int32_t after it
            // at 1, not at 4.
            mem.offset = r.size;
            size_t count = 1;
            for (size_t d : mem.dims) count *= d;
            r.size += count * mem.element_size;
            r.members.push_back(mem);
        }
    }
    for (const auto& [type, size] : size_asserts) {
        // A type that was never declared has size 0 here, so an assertion about it is reported
        // too.
        if (size_of(type) != size)
            problems_.push_back(type + ": laid out as " + std::to_string(size_of(type)) +
                                " bytes, asserted " + std::to_string(size));
    }
    for (const At& a : at_asserts) {
        ++asserted_;
        const auto r = records_.find(a.type);
        bool found = false;
        if (r != records_.end()) {
            for (const Member& mem : r->second.members) {
                if (mem.name != a.field) continue;
                // Set before the offsets are compared, so that a misplaced field is reported once
                // and not also as undeclared.
                found = true;
                if (mem.offset != a.offset)
                    problems_.push_back(a.type + "." + a.field + ": laid out at " +
                                        std::to_string(mem.offset) + ", asserted " +
                                        std::to_string(a.offset));
            }
        }
        if (!found) problems_.push_back(a.type + "." + a.field + ": asserted but not declared");
    }
}

size_t FieldMap::size_of(const std::string& type) const {
    const auto r = records_.find(type);
    return r == records_.end() ? 0 : r->second.size;
}

std::string FieldMap::name_at(const std::string& type, size_t offset) const {
    const auto r = records_.find(type);
    if (r == records_.end() || offset >= r->second.size) return "?";
    for (const Member& mem : r->second.members) {
        size_t count = 1;
        for (size_t d : mem.dims) count *= d;
        const size_t end = mem.offset + count * mem.element_size;
        if (offset < mem.offset || offset >= end) continue;
        std::string name = mem.name;
        size_t element = (offset - mem.offset) / mem.element_size;
        const size_t within = (offset - mem.offset) % mem.element_size;
        // The flat element number as indices, outermost first.
        std::vector<size_t> index(mem.dims.size());
        // Peels off the innermost index first: with dimensions 3 and 4, element 7 gives 7 % 4 = 3,
        // then 1 % 3 = 1, hence [1][3].
        for (size_t k = mem.dims.size(); k-- > 0;) {
            index[k] = element % mem.dims[k];
            element /= mem.dims[k];
        }
        for (size_t i : index) name += "[" + std::to_string(i) + "]";
        if (records_.count(mem.type)) return name + "." + name_at(mem.type, within);
        // The first byte of a wider value goes by the plain field name; only the later ones get a
        // byte number.
        if (within > 0) name += " byte " + std::to_string(within);
        return name;
    }
    return "?";
}

}  // namespace tl::test
