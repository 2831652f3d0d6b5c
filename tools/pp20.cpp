// pp20 pack IN OUT / pp20 unpack IN OUT: our packer and the game's decoder on files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/pp20_codec.hpp"

namespace {

// Runs one whole file through the packer or the decoder in memory, exiting with 2 for wrong
// arguments and 1 for a file or data failure.
int usage() {
    std::fprintf(stderr, "usage: pp20 pack IN OUT\n       pp20 unpack IN OUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string mode = argv[1];
    if (mode != "pack" && mode != "unpack") return usage();
    std::vector<uint8_t> in;
    // An empty file reads successfully; it is pack or unpack that then refuses it.
    if (!tl::pp20::read_file(argv[2], &in)) {
        std::fprintf(stderr, "pp20: cannot read %s\n", argv[2]);
        return 1;
    }
    std::vector<uint8_t> out;
    if (mode == "pack") {
        // No widths are passed, so the defaults from Widths apply.
        if (!tl::pp20::pack(in.data(), in.size(), &out)) {
            std::fprintf(stderr, "pp20: %s: cannot pack %zu bytes (1 to 16777215 allowed)\n",
                         argv[2], in.size());
            return 1;
        }
    } else {
        const tl::UnpackStatus status = tl::pp20::unpack(in, &out);
        if (status != tl::UnpackStatus::ok) {
            std::fprintf(stderr, "pp20: %s: damaged packed data: %s\n", argv[2],
                         tl::pp20::status_text(status));
            return 1;
        }
    }
    // OUT is written only after the conversion succeeded, so refused input leaves an earlier OUT
    // as it was.
    if (!tl::pp20::write_file(argv[3], out)) {
        std::fprintf(stderr, "pp20: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
