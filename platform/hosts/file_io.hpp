// Whole reads and writes on an open file descriptor, for the hosts' own small files (the replay
// script, the settings file, the monkey's findings). The store has its own, through its fault seam.
#pragma once

#include <cstddef>
#include <string>

namespace tl {

// Writes all `size` bytes, again after an interruption. False with errno set when the file takes
// no more (ENOSPC for a write that wrote nothing).
bool write_all(int fd, const void* data, size_t size);

// Reads the rest of the file into `text`, room first made for `expected` bytes and grown as the
// bytes come, up to `limit` + 1 so that a file larger than the limit shows it by its size. Null, or
// the reason a read failed.
const char* read_up_to(int fd, size_t limit, size_t expected, std::string& text);

}  // namespace tl
