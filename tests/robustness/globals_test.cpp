// The mutable state of the program, read from the symbols of the linked program. What the game
// keeps between calls lives in one state object a layer (the world, the random source, the print
// state, ...), each put back by one assignment in reset_program(); a new global anywhere else in
// the game's namespace fails here. The globals that have not yet moved into a layer's state are
// named below, so that none is added unseen; take one off the list when it moves.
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
    "tl::world",
    "tl::random_source",
    "tl::print_state",
    "tl::(anonymous namespace)::save_screen",
    "tl::(anonymous namespace)::main_menu",
    "tl::(anonymous namespace)::screen_state",
};

// Globals still outside a layer's state.
const std::set<std::string> kNotYetMoved = {
    // platform/input
    "tl::tick_flag",
    "tl::held_ticks",
    "tl::key_flags",
    "tl::last_key",
    "tl::pointer_buttons",
    "tl::pointer_x",
    "tl::pointer_y",
    "tl::(anonymous namespace)::input_layer",
    "tl::(anonymous namespace)::targets_",
    "tl::(anonymous namespace)::mouse_buttons_",
    "tl::(anonymous namespace)::mouse_present_",
    "tl::(anonymous namespace)::mouse_x_",
    "tl::(anonymous namespace)::mouse_y_",
    "tl::(anonymous namespace)::pointer_handling_",
    "tl::(anonymous namespace)::press_recorded_",
    // platform/picture
    "tl::loaded_picture_name",
    "tl::(anonymous namespace)::decode_count",
    "tl::(anonymous namespace)::decoded_pictures",
    "tl::(anonymous namespace)::picture_decoded",
    "tl::(anonymous namespace)::register_table",
    // platform/screen: the host it presents through
    "tl::(anonymous namespace)::the_host",
    "tl::(anonymous namespace)::no_host",
    // text/
    "tl::(anonymous namespace)::table",
    "tl::(anonymous namespace)::language_chosen",
    // screens/fitting_text: the line being fitted
    "tl::(anonymous namespace)::line",
    // screens/: the match screen and the screens' decisions objects
    "tl::(anonymous namespace)::the_screen",
    "tl::(anonymous namespace)::the_screens",
    // rules/: the installed decisions and match view
    "tl::(anonymous namespace)::installed",
    "tl::(anonymous namespace)::view",
    // the hosts and their stores
    "tl::(anonymous namespace)::calls",
    "tl::(anonymous namespace)::read_buffer",
    "tl::(anonymous namespace)::fourth_image",
    "tl::no_disk_store()::store",
    "tl::(anonymous namespace)::stop_requested",
    "tl::MonkeyHost::write_script()::block",
    "tl::(anonymous namespace)::Folder::keep_copy(char const*, char const*)::chunk",
    "tl::write_png(char const*, unsigned char const*, unsigned short const*)::rgb",
    "tl::write_png(char const*, unsigned char const*, unsigned short const*)::rows",
};

// Globals still to move that an optimised build folds away (the text table's first-use flag): they
// may be missing, and are allowed where they appear.
const std::set<std::string> kNotYetMovedUnoptimised = {
    "tl::(anonymous namespace)::the_table()::ready",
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

TEST(Globals, EveryMutableGlobalIsALayersStateOrListed) {
    const std::vector<Symbol> objects = program_objects();
    ASSERT_FALSE(objects.empty()) << "no symbols read from " << TOUCHLINE_PROGRAM;

    std::set<std::string> seen;
    for (const Symbol& s : objects) {
        if (s.name.compare(0, 4, "tl::") != 0) continue;
        seen.insert(s.name);
        if (!mutable_section(s.section) || named_as_constant(s.name)) continue;
        EXPECT_TRUE(kStateObjects.count(s.name) == 1 || kNotYetMoved.count(s.name) == 1 ||
                    kNotYetMovedUnoptimised.count(s.name) == 1)
            << s.name << " (" << s.section
            << ") is a mutable global outside the layers' state: move it into its layer's state "
               "struct and reset it in reset_program()";
    }
    for (const std::string& name : kStateObjects)
        EXPECT_EQ(seen.count(name), 1u) << "state object " << name << " is not in the program";
    for (const std::string& name : kNotYetMoved)
        EXPECT_EQ(seen.count(name), 1u)
            << name << " is no longer in the program: take it off the list";
}

TEST(Globals, ConstantsAreToldApartFromState) {
    struct Case {
        const char* section;
        const char* name;
        bool counted;
    };
    // clang-format off
    const Case cases[] = {
        {".bss",         "tl::pointer_x",                             true},
        {".data",        "tl::(anonymous namespace)::the_host",       true},
        {".bss",         "tl::(anonymous namespace)::kKeys",          false},
        {".data.rel.ro", "tl::texts::entries",                        false},
        {".rodata",      "tl::main_font_sheet",                       false},
        {".data",        "tl::key_flags",                             true},
        {".bss",         "tl::f()::kind",                             true},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(mutable_section(c.section) && !named_as_constant(c.name), c.counted) << c.name;
}

}  // namespace
