// The replay-script parser takes whatever a user hands it, and says what it refuses in a short,
// printable line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/replay_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<tl::ReplayCommand> commands;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (tl::parse_replay_script(text, &commands, &error)) {
        for (const tl::ReplayCommand& c : commands) {
            if (c.op == tl::ReplayOp::click && (c.x < 0 || c.x > 319 || c.y < 0 || c.y > 199))
                __builtin_trap();
        }
    } else {
        if (error.rfind("replay: ", 0) != 0) __builtin_trap();
        // The message quotes the file's words shortened and escaped: it stays short and printable
        // whatever the file holds.
        if (error.size() > 160) __builtin_trap();
        for (char c : error)
            if (c < 0x20 || c > 0x7E) __builtin_trap();
    }
    return 0;
}
