// The mutable state of the program, read from the symbols of the linked program. What the game
// keeps between calls lives in one state object a layer (the world, the random source, the print
// state, the input state, ...), each put back by one assignment in reset_program(); a mutable
// global anywhere else fails here, in the game's namespace or outside it.
//
// Constants are not state: the linker keeps them in read-only sections (.rodata, and
// .data.rel.ro for tables of pointers), and a table computed once at start-up is named kName.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The layers' state objects.
const std::set<std::string> kStateObjects = {
    // model/
    "tl::world",
    "tl::random_source",
    // platform/
    "tl::input_state",
    "tl::print_state",
    "tl::picture_state",
    "tl::(anonymous namespace)::screen_state",
    // The host the program runs on and the stand-ins for none: set by set_host(), and kept across
    // a reset, since the host is not the program's state.
    "tl::(anonymous namespace)::host_slot",
    // text/
    "tl::(anonymous namespace)::text_state",
    // rules/: the decisions and the match view installed
    "tl::(anonymous namespace)::rules_state",
    // screens/: the screens' decisions and match screen hold nothing between calls
    "tl::(anonymous namespace)::screens_state",
    "tl::(anonymous namespace)::save_screen",
    "tl::(anonymous namespace)::main_menu",
};

// Globals by nature: a signal handler may set nothing but a volatile sig_atomic_t of static
// storage, which the window host's loop reads.
const std::set<std::string> kSignalFlags = {
    "tl::(anonymous namespace)::stop_requested",
};

struct Symbol {
    std::string section;
    std::string name;
};

// The data objects the program defines, with their sections, from its symbol table.
std::vector<Symbol> program_objects() {
    const std::string command = std::string("objdump -t -C ") + TOUCHLINE_PROGRAM;
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<Symbol> objects;
    if (pipe == nullptr) return objects;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        // "address flags section size name": the flags take a fixed seven columns.
        const std::string line(buffer);
        if (line.size() < 26 || line.find('\t') == std::string::npos) continue;
        const std::string flags = line.substr(17, 7);
        if (flags.find('O') == std::string::npos) continue;  // objects only
        std::istringstream rest(line.substr(25));
        Symbol s;
        std::string size;
        rest >> s.section >> size;
        std::getline(rest >> std::ws, s.name);
        // A hidden symbol's name comes after its visibility.
        const std::string hidden = ".hidden ";
        if (s.name.compare(0, hidden.size(), hidden) == 0) s.name.erase(0, hidden.size());
        objects.push_back(s);
    }
    pclose(pipe);
    return objects;
}

bool mutable_section(const std::string& section) {
    return section == ".data" || section == ".bss" || section == ".tdata" || section == ".tbss";
}

bool named_as_constant(const std::string& name) {
    const std::size_t last = name.rfind("::");
    const std::string leaf = last == std::string::npos ? name : name.substr(last + 2);
    return leaf.size() > 1 && leaf[0] == 'k' && leaf[1] >= 'A' && leaf[1] <= 'Z';
}

// What the compiler, the runtime and the standard library put there: names no C++ object of ours
// can have (reserved, or with a character no identifier holds: "completed.0",
// "stderr@GLIBC_2.2.5", "DW.ref.__gxx_personality_v0"), the standard library's own, and the guard
// of a function's static, which goes with the static itself.
bool toolchain_object(const std::string& name) {
    if (name.compare(0, 4, "tl::") == 0) return false;
    return name.find_first_of("@.") != std::string::npos || name.compare(0, 2, "__") == 0 ||
           name.compare(0, 5, "std::") == 0 || name.compare(0, 19, "guard variable for ") == 0;
}

// Whether the object is mutable state that must be a layer's.
bool counted(const std::string& section, const std::string& name) {
    return mutable_section(section) && !named_as_constant(name) && !toolchain_object(name);
}

TEST(Globals, EveryMutableGlobalIsALayersState) {
    const std::vector<Symbol> objects = program_objects();
    ASSERT_FALSE(objects.empty()) << "no symbols read from " << TOUCHLINE_PROGRAM;

    std::set<std::string> seen;
    for (const Symbol& s : objects) {
        seen.insert(s.name);
        if (!counted(s.section, s.name)) continue;
        EXPECT_TRUE(kStateObjects.count(s.name) == 1 || kSignalFlags.count(s.name) == 1)
            << s.name << " (" << s.section
            << ") is a mutable global outside the layers' state: move it into its layer's state "
               "struct and reset it in reset_program()";
    }
    for (const std::string& name : kStateObjects)
        EXPECT_EQ(seen.count(name), 1u) << "state object " << name << " is not in the program";
    for (const std::string& name : kSignalFlags)
        EXPECT_EQ(seen.count(name), 1u) << "signal flag " << name << " is not in the program";
}

TEST(Globals, ConstantsAreToldApartFromState) {
    struct Case {
        const char* section;
        const char* name;
        bool counted;
    };
    // clang-format off
    const Case cases[] = {
        {".bss",         "tl::pointer_x",                                 true},
        {".data",        "tl::(anonymous namespace)::the_host",           true},
        {".bss",         "tl::(anonymous namespace)::kKeys",              false},
        {".data.rel.ro", "tl::texts::entries",                            false},
        {".rodata",      "tl::main_font_sheet",                           false},
        {".data",        "tl::key_flags",                                 true},
        {".bss",         "tl::f()::kind",                                 true},
        {".tbss",        "tl::(anonymous namespace)::scratch",            true},
        // Outside the game's namespace: ours all the same, unless the toolchain's.
        {".bss",         "counter",                                       true},
        {".data",        "(anonymous namespace)::line",                   true},
        {".bss",         "f()::block",                                    true},
        {".bss",         "completed.0",                                   false},
        {".bss",         "stderr@GLIBC_2.2.5",                            false},
        {".data",        "__dso_handle",                                  false},
        {".data",        "DW.ref.__gxx_personality_v0",                   false},
        {".bss",         "std::__ioinit",                                 false},
        {".bss",         "guard variable for tl::no_disk_store()::store", false},
        {".bss",         "tl::f()::x.0",                                  true},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(counted(c.section, c.name), c.counted) << c.name;
}

}  // namespace
