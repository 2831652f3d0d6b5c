// newsc: makes the release notes of NEWS.md into the Debian changelog of the package and into the
// <releases> of the software-centre data, so that the two never tell different stories.
//
//   newsc changelog NEWS.md PACKAGE "NAME <ADDRESS>" OUTPUT
//   newsc metainfo NEWS.md TEMPLATE OUTPUT
//
// NEWS.md holds one section a version, newest first: the heading "## VERSION (YYYY-MM-DD)", then
// paragraphs and "- " items separated by blank lines (an item goes on in lines indented by two
// spaces, a paragraph in any further lines). What stands above the first heading introduces the
// file and is left out. In the metainfo template the line "<!-- releases from NEWS.md -->" stands
// where the <releases> element goes, indented as the element should be.
//
// A file that breaks these rules stops the build with a message naming the file and line; the
// output is then left as it was.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/whole_file.hpp"

namespace {

struct Block {
    bool item = false;  // a "- " item; otherwise a paragraph
    std::string text;   // its lines joined by single spaces
};

struct Release {
    std::string version;
    std::string date;  // YYYY-MM-DD
    std::chrono::year_month_day day;
    std::vector<Block> blocks;
};

struct Failure {
    int line = 0;
    std::string message;
};

bool read_file(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    *text = s.str();
    return !in.bad();
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A version as Debian takes it for a package of its own: a digit first, then digits, letters and
// the separators . + ~.
bool valid_version(const std::string& v) {
    if (v.empty() || v[0] < '0' || v[0] > '9') return false;
    for (char c : v) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum && c != '.' && c != '+' && c != '~') return false;
    }
    return true;
}

bool parse_date(const std::string& s, std::chrono::year_month_day* day) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    const int y = std::stoi(s.substr(0, 4));
    const unsigned m = static_cast<unsigned>(std::stoi(s.substr(5, 2)));
    const unsigned d = static_cast<unsigned>(std::stoi(s.substr(8, 2)));
    *day = std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m},
                                       std::chrono::day{d}};
    return day->ok();
}

bool parse_news(const std::string& text, std::vector<Release>* releases, Failure* failure) {
    const std::vector<std::string> lines = split_lines(text);
    auto fail = [&](size_t index, const std::string& message) {
        failure->line = static_cast<int>(index) + 1;
        failure->message = message;
        return false;
    };
    Block* open = nullptr;  // the block the next line may continue
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.find('\t') != std::string::npos || line.find('\r') != std::string::npos)
            return fail(n, "a tab or carriage return; indent with spaces");
        if (line.rfind("## ", 0) == 0) {
            const size_t open_paren = line.find(" (", 3);
            if (open_paren == std::string::npos || line.back() != ')')
                return fail(n, "a version heading is \"## VERSION (YYYY-MM-DD)\"");
            Release r;
            r.version = line.substr(3, open_paren - 3);
            r.date = line.substr(open_paren + 2, line.size() - open_paren - 3);
            if (!valid_version(r.version)) return fail(n, "'" + r.version + "' is no version");
            if (!parse_date(r.date, &r.day))
                return fail(n, "'" + r.date + "' is no date of the form YYYY-MM-DD");
            for (const Release& earlier : *releases) {
                if (earlier.version == r.version) return fail(n, r.version + " comes twice");
                if (earlier.day < r.day)
                    return fail(n, r.version + " is dated after " + earlier.version +
                                       ", which stands above it: newest first");
            }
            if (!releases->empty() && releases->back().blocks.empty())
                return fail(n, releases->back().version + " says nothing");
            releases->push_back(r);
            open = nullptr;
            continue;
        }
        if (releases->empty()) continue;  // the introduction
        Release& current = releases->back();
        if (trimmed(line).empty()) {
            open = nullptr;
        } else if (line[0] == '#') {
            return fail(n, "only version headings (\"## \") may stand below the first one");
        } else if (line.rfind("- ", 0) == 0) {
            current.blocks.push_back({true, trimmed(line.substr(2))});
            open = &current.blocks.back();
        } else if (open && open->item) {
            if (line.rfind("  ", 0) != 0)
                return fail(n, "an item goes on in lines indented by two spaces");
            open->text += " " + trimmed(line);
        } else if (open) {
            open->text += " " + trimmed(line);
        } else if (line[0] == ' ') {
            return fail(n, "an indented line that continues nothing");
        } else {
            current.blocks.push_back({false, trimmed(line)});
            open = &current.blocks.back();
        }
    }
    if (releases->empty()) return fail(lines.size() ? lines.size() - 1 : 0, "no version heading");
    if (releases->back().blocks.empty())
        return fail(lines.size() - 1, releases->back().version + " says nothing");
    return true;
}

// Words filled into lines of at most `width` columns; the first line starts with `first`, the
// others with `rest`. A word longer than a line stands alone on its line.
std::string fill(const std::string& text, const std::string& first, const std::string& rest,
                 size_t width) {
    std::string out, line = first;
    bool line_has_word = false;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (line_has_word && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = rest;
            line_has_word = false;
        }
        line += (line_has_word ? " " : "") + word;
        line_has_word = true;
    }
    return out + line + "\n";
}

// The date of a changelog entry as RFC 5322 writes it, at midnight UTC.
std::string changelog_date(const std::chrono::year_month_day& day) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::chrono::weekday weekday{std::chrono::sys_days{day}};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d 00:00:00 +0000", kDays[weekday.c_encoding()],
                  static_cast<unsigned>(day.day()), kMonths[static_cast<unsigned>(day.month()) - 1],
                  static_cast<int>(day.year()));
    return text;
}

// "Name <address@domain>", as Debian wants the maintainer of a change.
bool valid_maintainer(const std::string& m) {
    const size_t lt = m.find(" <");
    if (lt == 0 || lt == std::string::npos || m.back() != '>') return false;
    const std::string address = m.substr(lt + 2, m.size() - lt - 3);
    const size_t at = address.find('@');
    return at != std::string::npos && at > 0 && address.find('.', at) != std::string::npos &&
           address.find_first_of(" <>") == std::string::npos;
}

std::string changelog(const std::vector<Release>& releases, const std::string& package,
                      const std::string& maintainer) {
    std::string out;
    for (const Release& r : releases) {
        if (!out.empty()) out += "\n";
        out += package + " (" + r.version + ") unstable; urgency=medium\n\n";
        for (const Block& b : r.blocks) out += fill(b.text, "  * ", "    ", 80);
        out += "\n -- " + maintainer + "  " + changelog_date(r.day) + "\n";
    }
    return out;
}

std::string xml_text(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string releases_element(const std::vector<Release>& releases, const std::string& indent) {
    std::string out = indent + "<releases>\n";
    for (const Release& r : releases) {
        out += indent + "  <release version=\"" + r.version + "\" date=\"" + r.date + "\">\n";
        out += indent + "    <description>\n";
        bool in_list = false;
        for (const Block& b : r.blocks) {
            if (b.item != in_list) {
                out += indent + (in_list ? "      </ul>\n" : "      <ul>\n");
                in_list = b.item;
            }
            out += indent + (b.item ? "        <li>" : "      <p>") + xml_text(b.text) +
                   (b.item ? "</li>\n" : "</p>\n");
        }
        if (in_list) out += indent + "      </ul>\n";
        out += indent + "    </description>\n";
        out += indent + "  </release>\n";
    }
    return out + indent + "</releases>\n";
}

constexpr const char* kReleasesMark = "<!-- releases from NEWS.md -->";

bool metainfo(const std::string& template_text, const std::vector<Release>& releases,
              std::string* out, Failure* failure) {
    const std::vector<std::string> lines = split_lines(template_text);
    int found = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        if (trimmed(lines[n]) != kReleasesMark) {
            *out += lines[n] + "\n";
            continue;
        }
        if (++found > 1) {
            failure->line = static_cast<int>(n) + 1;
            failure->message = std::string("a second line ") + kReleasesMark;
            return false;
        }
        *out += releases_element(releases, lines[n].substr(0, lines[n].find('<')));
    }
    if (found == 0) failure->message = std::string("no line ") + kReleasesMark;
    return found == 1;
}

int report(const std::string& path, const Failure& f) {
    if (f.line > 0)
        std::fprintf(stderr, "%s:%d: error: %s\n", path.c_str(), f.line, f.message.c_str());
    else
        std::fprintf(stderr, "%s: error: %s\n", path.c_str(), f.message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "changelog" && argc == 6) || (mode == "metainfo" && argc == 5))) {
        std::fprintf(stderr,
                     "usage: newsc changelog NEWS.md PACKAGE \"NAME <ADDRESS>\" OUTPUT\n"
                     "       newsc metainfo NEWS.md TEMPLATE OUTPUT\n");
        return 2;
    }
    const std::string news_path = argv[2];
    std::string news;
    if (!read_file(news_path, &news)) return report(news_path, {0, "cannot read the file"});
    std::vector<Release> releases;
    Failure failure;
    if (!parse_news(news, &releases, &failure)) return report(news_path, failure);

    std::string out;
    const std::string out_path = argc == 6 ? argv[5] : argv[4];
    if (mode == "changelog") {
        const std::string maintainer = argv[4];
        if (!valid_maintainer(maintainer))
            return report(news_path, {0, "the maintainer '" + maintainer +
                                             "' is not \"Name <address@domain>\""});
        out = changelog(releases, argv[3], maintainer);
    } else {
        const std::string template_path = argv[3];
        std::string template_text;
        if (!read_file(template_path, &template_text))
            return report(template_path, {0, "cannot read the file"});
        if (!metainfo(template_text, releases, &out, &failure))
            return report(template_path, failure);
    }
    if (!tl::tools::write_whole_file(out_path, out))
        return report(out_path, {0, "cannot write the output"});
    return 0;
}
