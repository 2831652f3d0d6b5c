// Compiles the per-language text files into one C++ source holding the flat entry array.
//
// usage: textc OUTPUT.cpp en.txt fr.txt de.txt it.txt es.txt
//        textc --port OUTPUT.cpp en.txt fr.txt de.txt it.txt es.txt
//        textc --ids OUTPUT.hpp ids.txt en.txt port/en.txt
//
// Each input line is blank, a comment starting with '#', or `ID: "TEXT"`. Ids run 0..299, each
// exactly once and in order. Inside the quotes the only escapes are \" \\ and \xDC / \xD1 (the two
// accented capitals the font leaves blank); every other byte must be printable ASCII.
//
// With --port the files are the program's own texts (data/text/port/): their ids start at
// kPortTextFirst and run on in order, as many in every language as in the first file, and the
// source checks at compile time that the ids header counts that many.
//
// With --ids the file is data/text/ids.txt: lines `ID NAME`, blank, or comments starting with '#'.
// Every id of the two English files (the fixed texts and the program's own) must be named exactly
// once, each name a C++ identifier used once; the output is the header holding `enum class Txt`.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "whole_file.hpp"

namespace {

constexpr int kTextCount = 300;
constexpr int kPortTextFirst = 500;  // as text/port_texts.hpp
constexpr int kLanguages = 5;

struct ParseError {
    std::string message;
};

bool printable(unsigned char c) {
    return c >= 0x20 && c <= 0x7e;
}

// Decodes the quoted body starting after the opening quote; returns the index after the closing
// one.
size_t parse_quoted(const std::string& line, size_t i, std::string& out) {
    while (i < line.size()) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == '"') return i + 1;
        if (!printable(c)) throw ParseError{"byte outside printable ASCII (write it as an escape)"};
        if (c != '\\') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (i + 1 >= line.size()) throw ParseError{"escape at end of line"};
        char e = line[i + 1];
        if (e == '"' || e == '\\') {
            out += e;
            i += 2;
            continue;
        }
        if (e == 'x' && i + 3 < line.size()) {
            std::string hex = line.substr(i + 2, 2);
            for (char& h : hex) h = static_cast<char>(std::toupper(static_cast<unsigned char>(h)));
            if (hex == "DC")
                out += static_cast<char>(0xDC);
            else if (hex == "D1")
                out += static_cast<char>(0xD1);
            else
                throw ParseError{"only \\xDC and \\xD1 may be escaped"};
            i += 4;
            continue;
        }
        throw ParseError{"bad escape"};
    }
    throw ParseError{"missing closing quote"};
}

// The start of a line of a text or names file: drops a trailing CR, skips the indent and reads
// the id of up to four digits, leaving `i` after it. False for a blank or comment line. With no
// digits `i` is left at the line's end, so the caller's separator check refuses the line.
bool leading_id(std::string& line, size_t& i, long& id) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size() || line[i] == '#') return false;
    const size_t digits = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9' && i - digits < 4)
        id = id * 10 + (line[i++] - '0');
    if (i == digits) i = line.size();
    return true;
}

// The texts of one file, ids `first` on. `count` is the number of ids the file must hold, or -1
// for as many as it gives (at least one).
std::vector<std::string> parse_file(const char* path, int first, int count) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ParseError{"cannot open"};
    std::vector<std::string> texts;
    std::string line;
    int line_number = 0;
    try {
        while (std::getline(in, line)) {
            ++line_number;
            size_t i = 0;
            long id = 0;
            if (!leading_id(line, i, id)) continue;
            if (i >= line.size() || line[i] != ':') throw ParseError{"expected ID:"};
            const long expected = first + static_cast<long>(texts.size());
            if (id != expected) {
                throw ParseError{id < expected
                                     ? "duplicate or out-of-order id " + std::to_string(id)
                                     : "missing id " + std::to_string(expected)};
            }
            if (count >= 0 && id >= first + count)
                throw ParseError{"id beyond " + std::to_string(first + count - 1)};
            ++i;
            while (i < line.size() && line[i] == ' ') ++i;
            if (i >= line.size() || line[i] != '"') throw ParseError{"expected opening quote"};
            std::string text;
            i = parse_quoted(line, i + 1, text);
            while (i < line.size() && line[i] == ' ') ++i;
            if (i != line.size()) throw ParseError{"text after closing quote"};
            texts.push_back(text);
        }
    } catch (const ParseError& e) {
        throw ParseError{"line " + std::to_string(line_number) + ": " + e.message};
    }
    const int last = count >= 0 ? first + count - 1 : first;
    if (static_cast<int>(texts.size()) < last - first + 1)
        throw ParseError{"ends after id " +
                         std::to_string(first + static_cast<long>(texts.size()) - 1) +
                         ", expected ids " + std::to_string(first) + ".." + std::to_string(last) +
                         (count >= 0 ? "" : " at least")};
    return texts;
}

// A C string literal; the two high bytes become octal escapes so no following hex digit can join.
std::string literal(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x80) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

bool identifier(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// The names of data/text/ids.txt by id; `fixed` and `port` are the English texts, whose ids must
// each be named once.
std::map<int, std::string> parse_ids(const char* path, const std::vector<std::string>& fixed,
                                     const std::vector<std::string>& port) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ParseError{"cannot open"};
    const auto known = [&](long id) {
        return (id >= 0 && id < static_cast<long>(fixed.size())) ||
               (id >= kPortTextFirst && id < kPortTextFirst + static_cast<long>(port.size()));
    };
    std::map<int, std::string> names;
    std::set<std::string> used;
    std::string line;
    int line_number = 0;
    try {
        while (std::getline(in, line)) {
            ++line_number;
            size_t i = 0;
            long id = 0;
            if (!leading_id(line, i, id)) continue;
            if (i >= line.size() || line[i] != ' ') throw ParseError{"expected ID NAME"};
            while (i < line.size() && line[i] == ' ') ++i;
            size_t end = line.size();
            while (end > i && line[end - 1] == ' ') --end;
            const std::string name = line.substr(i, end - i);
            if (!identifier(name)) throw ParseError{"\"" + name + "\" is not an identifier"};
            if (!known(id)) throw ParseError{"id " + std::to_string(id) + " names no text"};
            if (names.count(static_cast<int>(id)) != 0)
                throw ParseError{"id " + std::to_string(id) + " named twice"};
            if (!used.insert(name).second) throw ParseError{"name " + name + " used twice"};
            names[static_cast<int>(id)] = name;
        }
    } catch (const ParseError& e) {
        throw ParseError{"line " + std::to_string(line_number) + ": " + e.message};
    }
    for (size_t k = 0; k < fixed.size(); ++k)
        if (names.count(static_cast<int>(k)) == 0)
            throw ParseError{"id " + std::to_string(k) + " has no name"};
    for (size_t k = 0; k < port.size(); ++k)
        if (names.count(kPortTextFirst + static_cast<int>(k)) == 0)
            throw ParseError{"id " + std::to_string(kPortTextFirst + k) + " has no name"};
    return names;
}

// The ids header: every text by name, its English words beside it.
int write_ids(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: textc --ids OUTPUT.hpp ids.txt en.txt port/en.txt\n");
        return 2;
    }
    const char* output = argv[2];
    std::vector<std::string> fixed, port;
    std::map<int, std::string> names;
    const char* path = argv[4];
    try {
        fixed = parse_file(path, 0, kTextCount);
        path = argv[5];
        port = parse_file(path, kPortTextFirst, -1);
        path = argv[3];
        names = parse_ids(path, fixed, port);
    } catch (const ParseError& e) {
        std::fprintf(stderr, "%s: %s\n", path, e.message.c_str());
        return 1;
    }
    std::ostringstream out;
    out << "// Generated by tools/textc from data/text/ids.txt; edit that file instead.\n"
           "#pragma once\n\n"
           "namespace tl {\n\n"
           "// Every text by name: the fixed ones from 0, the program's own from "
        << kPortTextFirst << ".\nenum class Txt : int {\n";
    for (const auto& [id, name] : names) {
        const std::string& words = id < kPortTextFirst
                                       ? fixed[static_cast<size_t>(id)]
                                       : port[static_cast<size_t>(id - kPortTextFirst)];
        // The comment shows the English words; the two high bytes stay out of it.
        std::string shown;
        for (char c : words) shown += static_cast<unsigned char>(c) >= 0x80 ? '?' : c;
        out << "    " << name << " = " << id << ",  // \"" << shown << "\"\n";
    }
    out << "};\n\n"
           "// How many of the program's own texts data/text/port holds.\n"
           "constexpr int kPortTextCount = "
        << port.size() << ";\n\n}  // namespace tl\n";
    if (!tl::tools::write_whole_file(output, out.str())) {
        std::fprintf(stderr, "%s: cannot write\n", output);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--ids") return write_ids(argc, argv);
    const bool port = argc > 1 && std::string(argv[1]) == "--port";
    const int skip = port ? 1 : 0;
    if (argc != 2 + skip + kLanguages) {
        std::fprintf(stderr,
                     "usage: textc [--port] OUTPUT.cpp en.txt fr.txt de.txt it.txt es.txt\n"
                     "       textc --ids OUTPUT.hpp ids.txt en.txt port/en.txt\n");
        return 2;
    }
    const char* output = argv[1 + skip];
    const int first = port ? kPortTextFirst : 0;
    int count = port ? -1 : kTextCount;
    std::vector<std::string> blocks[kLanguages];
    for (int language = 0; language < kLanguages; ++language) {
        const char* path = argv[2 + skip + language];
        try {
            blocks[language] = parse_file(path, first, count);
        } catch (const ParseError& e) {
            std::fprintf(stderr, "%s: %s\n", path, e.message.c_str());
            return 1;
        }
        // Every language holds exactly the ids of the first.
        count = static_cast<int>(blocks[language].size());
    }
    const std::string array = port ? "port_entries" : "entries";
    const std::string size = std::to_string(kLanguages * count);
    std::ostringstream out;
    out << "// Generated by tools/textc from data/text/" << (port ? "port/" : "")
        << "*.txt; edit those files instead.\n";
    if (port)
        out << "#include \"text/port_texts.hpp\"\n"
               "static_assert(tl::kPortTextCount == "
            << count << ", \"data/text/ids.txt must name the " << count
            << " texts of data/text/port\");\n";
    out << "namespace tl::texts {\n"
           "extern const char* const "
        << array << "[" << size << "];\nconst char* const " << array << "[" << size << "] = {\n";
    for (int language = 0; language < kLanguages; ++language) {
        out << "    // " << argv[2 + skip + language] << "\n";
        for (int i = 0; i < count; ++i)
            out << "    /* " << first + i << " */ " << literal(blocks[language][i]) << ",\n";
    }
    out << "};\n}  // namespace tl::texts\n";

    if (!tl::tools::write_whole_file(output, out.str())) {
        std::fprintf(stderr, "%s: cannot write\n", output);
        return 1;
    }
    return 0;
}
