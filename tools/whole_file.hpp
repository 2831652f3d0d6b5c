// Writing a build tool's output so that it is either complete or absent: a half-written source
// would be compiled, or taken as up to date by the next build.
#pragma once

#include <cstdio>
#include <string>

namespace tl::tools {

// Writes `size` bytes beside `path` and renames them into place only when every byte reached the
// disk. On failure returns false, removes the partial copy and leaves `path` as it was.
inline bool write_whole_file(const std::string& path, const void* data, size_t size) {
    const std::string temporary = path + ".tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

inline bool write_whole_file(const std::string& path, const std::string& text) {
    return write_whole_file(path, text.data(), text.size());
}

}  // namespace tl::tools
