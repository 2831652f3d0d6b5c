// Compiles the per-language text files into one C++ source holding the flat entry array.
//
// usage: textc OUTPUT.cpp en.txt fr.txt de.txt it.txt es.txt
//        textc --port OUTPUT.cpp en.txt fr.txt de.txt it.txt es.txt
//
// Each input line is blank, a comment starting with '#', or `ID: "TEXT"`. Ids run 0..299, each
// exactly once and in order. Inside the quotes the only escapes are \" \\ and \xDC / \xD1 (the two
// accented capitals the font leaves blank); every other byte must be printable ASCII.
//
// With --port the files are the program's own texts (data/text/port/): their ids start at
// kPortTextFirst and run on in order, as many in every language as in the first file, and the
// source checks at compile time that text/port_texts.hpp names that many.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t i = 0;
            while (i < line.size() && line[i] == ' ') ++i;
            if (i == line.size() || line[i] == '#') continue;
            size_t digits = i;
            long id = 0;
            while (i < line.size() && line[i] >= '0' && line[i] <= '9' && i - digits < 4)
                id = id * 10 + (line[i++] - '0');
            if (i == digits || i >= line.size() || line[i] != ':') throw ParseError{"expected ID:"};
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

}  // namespace

int main(int argc, char** argv) {
    const bool port = argc > 1 && std::string(argv[1]) == "--port";
    const int skip = port ? 1 : 0;
    if (argc != 2 + skip + kLanguages) {
        std::fprintf(stderr,
                     "usage: textc [--port] OUTPUT.cpp en.txt fr.txt de.txt it.txt es.txt\n");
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
            << count << ", \"text/port_texts.hpp must name the " << count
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
