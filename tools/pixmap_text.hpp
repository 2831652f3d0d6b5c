// Reading the text pixmaps under data/: the small pieces every pixmap compiler needs.
#pragma once

#include <string>

namespace tl::tools {

// The line without the blanks and carriage return an editor may leave at its end.
inline std::string rstrip(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// A pixel's colour number 0..15 written as one hex digit ('0'..'9', 'a'..'f'), or -1.
inline int colour_of(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace tl::tools
