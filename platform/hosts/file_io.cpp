/*
 * Loops over the raw write and read calls until the transfer is complete, since either may move
 * fewer bytes than asked, or be interrupted by a signal before moving any.
 */
#include "platform/hosts/file_io.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tl {

bool write_all(int fd, const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

const char* read_up_to(int fd, size_t limit, size_t expected, std::string& text) {
    // One byte at least, since doubling an empty buffer would not grow it. With limit 100 and
    // expected 60 the sizes run 60, 101; a 101st byte then ends the loop.
    text.resize(std::clamp<size_t>(expected, 1, limit + 1));
    size_t got = 0;
    const char* problem = nullptr;
    for (;;) {
        if (got == text.size()) {
            if (text.size() > limit) break;
            text.resize(std::min(text.size() * 2, limit + 1));
        }
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    text.resize(got);
    return problem;
}

}  // namespace tl
