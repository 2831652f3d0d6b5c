// Our PP20 packer: an optimal parse (exact bit costs, dynamic programming over the input) fed by
// hash chains, written into the PP20 bit layout.
//
// The decoder fills its output from the last byte down and copies a match from above the write
// position. Seen on the reversed input that is ordinary LZ77: byte i is copied from byte i - d,
// with d = offset + 1. So the packer reverses the data, parses it forwards, and writes the bits in
// the order the decoder reads them (from the end of the body backwards).
#include "tools/pp20_codec.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "tools/whole_file.hpp"

namespace tl::pp20 {

namespace {

constexpr size_t kMaxLength = 0xFFFFFF;
constexpr size_t kMaxMatch = 1024;  // longer runs cost one extra match header per KiB
constexpr int kChainDepth = 128;
constexpr int kHashBits = 15;
constexpr size_t kShortWindow = 128;  // long matches this close use the 7-bit offset
constexpr uint32_t kInfinity = std::numeric_limits<uint32_t>::max() / 2;
// Lengths of a long match that the parse weighs individually; beyond it only the longest.
constexpr size_t kExactLengths = 40;

uint32_t hash3(const uint8_t* p) {
    const uint32_t v = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
}

// Literal runs are counted in 2-bit steps of 0..3 (3 = more follows), so their cost depends on the
// run length modulo 3. Parse state 0 = last token a match; 1..3 = inside a literal run whose length
// is 1, 2 or 0 modulo 3.
constexpr int kStates = 4;
int literal_next_state(int s) {
    return s == 0 || s == 3 ? 1 : s + 1;
}
uint32_t literal_cost(int s) {
    return s == 0 || s == 3 ? 10 : 8;
}

struct Step {
    uint32_t length = 0;  // 0 = unreached, 1 with distance 0 = a literal
    uint32_t distance = 0;
    uint8_t from_state = 0;
};

struct Token {
    uint32_t length;
    uint32_t distance;  // 0: literal
};

class Packer {
  public:
    Packer(const std::vector<uint8_t>& r, Widths widths) : r_(r), w_(widths) {
        for (int k = 0; k < 4; ++k) max_distance_[k] = size_t{1} << w_.bits[k];
    }

    std::vector<Token> parse() {
        const size_t n = r_.size();
        cost_.assign((n + 1) * kStates, kInfinity);
        steps_.assign((n + 1) * kStates, Step{});
        cost_[0] = 0;
        std::vector<int32_t> head(size_t{1} << kHashBits, -1);
        std::vector<int32_t> prev(n, -1);
        std::vector<int32_t> last_pair(65536, -1);

        for (size_t i = 0; i < n; ++i) {
            int best_state = 0;
            for (int s = 0; s < kStates; ++s) {
                const uint32_t c = cost_[i * kStates + s];
                if (c >= kInfinity) continue;
                relax(i + 1, literal_next_state(s), c + literal_cost(s), 1, 0, s);
                if (c < cost_[i * kStates + best_state]) best_state = s;
            }
            const uint32_t base = cost_[i * kStates + best_state];

            if (i + 1 < n) {
                const uint32_t pair = uint32_t{r_[i]} << 8 | r_[i + 1];
                const int32_t j = last_pair[pair];
                if (j >= 0 && i - j <= max_distance_[0]) {
                    relax(i + 2, 0, base + match_cost(2, i - j), 2, i - j, best_state);
                }
                last_pair[pair] = static_cast<int32_t>(i);
            }
            if (i + 2 < n) {
                const uint32_t h = hash3(&r_[i]);
                find_matches(i, head[h], prev, base, best_state);
                prev[i] = head[h];
                head[h] = static_cast<int32_t>(i);
            }
        }

        int end_state = 0;
        uint32_t end_cost = cost_[n * kStates];
        for (int s = 1; s < kStates; ++s) {
            // A run that ends the data costs its own flag bit, which a match normally carries.
            const uint32_t c = cost_[n * kStates + s] + 1;
            if (c < end_cost) end_cost = c, end_state = s;
        }
        std::vector<Token> tokens;
        size_t i = n;
        int s = end_state;
        while (i > 0) {
            const Step& step = steps_[i * kStates + s];
            tokens.push_back({step.length, step.distance});
            i -= step.length;
            s = step.from_state;
        }
        std::reverse(tokens.begin(), tokens.end());
        return tokens;
    }

    uint32_t match_cost(size_t length, size_t distance) const {
        if (length < 5) return 3 + w_.bits[length - 2];
        const uint32_t offset_bits = distance <= kShortWindow ? 7 : w_.bits[3];
        return 4 + offset_bits + 3 * static_cast<uint32_t>((length - 5) / 7 + 1);
    }

    bool match_allowed(size_t length, size_t distance) const {
        return distance <= max_distance_[std::min<size_t>(length, 5) - 2];
    }

  private:
    void relax(size_t to, int state, uint32_t cost, size_t length, size_t distance, int from) {
        uint32_t& slot = cost_[to * kStates + state];
        if (cost >= slot) return;
        slot = cost;
        steps_[to * kStates + state] = {static_cast<uint32_t>(length),
                                        static_cast<uint32_t>(distance),
                                        static_cast<uint8_t>(from)};
    }

    void find_matches(size_t i, int32_t candidate, const std::vector<int32_t>& prev, uint32_t base,
                      int from) {
        const size_t n = r_.size();
        const size_t limit = std::min(kMaxMatch, n - i);
        size_t best = 2;
        for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
            const size_t j = static_cast<size_t>(candidate);
            const size_t distance = i - j;
            if (distance > max_distance_[3]) break;
            candidate = prev[j];
            if (r_[j + best] != r_[i + best]) continue;
            size_t length = 0;
            while (length < limit && r_[j + length] == r_[i + length]) ++length;
            if (length <= best) continue;
            // This candidate is the nearest one giving any length in (best, length].
            for (size_t l = best + 1; l <= length; ++l) {
                if (l > kExactLengths && l != length) continue;
                if (match_allowed(l, distance)) {
                    relax(i + l, 0, base + match_cost(l, distance), l, distance, from);
                }
            }
            best = length;
            if (best == limit) break;
        }
    }

    const std::vector<uint8_t>& r_;
    Widths w_;
    size_t max_distance_[4];
    std::vector<uint32_t> cost_;
    std::vector<Step> steps_;
};

class BitWriter {
  public:
    void put(uint32_t value, unsigned count) {
        for (unsigned k = count; k-- > 0;) bits_.push_back(static_cast<uint8_t>(value >> k & 1));
    }
    const std::vector<uint8_t>& bits() const { return bits_; }

  private:
    std::vector<uint8_t> bits_;
};

void put_literal_count(BitWriter& out, size_t count) {
    size_t rest = count - 1;
    while (rest >= 3) out.put(3, 2), rest -= 3;
    out.put(static_cast<uint32_t>(rest), 2);
}

void put_match(BitWriter& out, const Token& t, const Widths& w) {
    const uint32_t offset = t.distance - 1;
    if (t.length < 5) {
        out.put(static_cast<uint32_t>(t.length - 2), 2);
        out.put(offset, w.bits[t.length - 2]);
        return;
    }
    out.put(3, 2);
    const bool wide = t.distance > kShortWindow;
    out.put(wide ? 1 : 0, 1);
    out.put(offset, wide ? w.bits[3] : 7);
    size_t rest = t.length - 5;
    while (rest >= 7) out.put(7, 3), rest -= 7;
    out.put(static_cast<uint32_t>(rest), 3);
}

}  // namespace

bool pack(const uint8_t* data, size_t size, std::vector<uint8_t>* out, Widths widths) {
    out->clear();
    if (data == nullptr || size == 0 || size > kMaxLength) return false;
    for (uint8_t w : widths.bits) {
        if (w < 1 || w > 16) return false;
    }
    const std::vector<uint8_t> reversed(std::make_reverse_iterator(data + size),
                                        std::make_reverse_iterator(data));
    Packer packer(reversed, widths);
    const std::vector<Token> tokens = packer.parse();

    BitWriter bits;
    size_t pos = 0;
    for (size_t t = 0; t < tokens.size();) {
        size_t run = 0;
        while (t + run < tokens.size() && tokens[t + run].distance == 0) ++run;
        if (run > 0) {
            bits.put(0, 1);
            put_literal_count(bits, run);
            for (size_t k = 0; k < run; ++k) bits.put(reversed[pos + k], 8);
            pos += run;
            t += run;
        } else {
            bits.put(1, 1);
        }
        if (t < tokens.size()) {
            put_match(bits, tokens[t], widths);
            pos += tokens[t].length;
            ++t;
        }
    }

    const size_t total = bits.bits().size();
    const size_t body = (total + 31) / 32 * 4;
    const size_t skip = body * 8 - total;
    out->assign(8 + body + 4, 0);
    (*out)[0] = 'P', (*out)[1] = 'P', (*out)[2] = '2', (*out)[3] = '0';
    for (int k = 0; k < 4; ++k) (*out)[4 + k] = widths.bits[k];
    // Read order: from the last body byte down, least significant bit first, after `skip` pad bits.
    uint8_t* body_end = out->data() + 8 + body;
    for (size_t j = 0; j < total; ++j) {
        const size_t at = j + skip;
        if (bits.bits()[j])
            body_end[-1 - static_cast<ptrdiff_t>(at / 8)] |= uint8_t(1u << (at % 8));
    }
    (*out)[8 + body] = static_cast<uint8_t>(size >> 16);
    (*out)[8 + body + 1] = static_cast<uint8_t>(size >> 8);
    (*out)[8 + body + 2] = static_cast<uint8_t>(size);
    (*out)[8 + body + 3] = static_cast<uint8_t>(skip);
    return true;
}

UnpackStatus unpack(const std::vector<uint8_t>& packed, std::vector<uint8_t>* out) {
    out->clear();
    if (packed.size() < 12) return UnpackStatus::too_short;
    const uint8_t* trailer = packed.data() + packed.size() - 4;
    const size_t claimed = size_t{trailer[0]} << 16 | size_t{trailer[1]} << 8 | trailer[2];
    // The densest code is a long match: 3 bits give 7 bytes. A claim beyond that is damage, and
    // is refused before anything is allocated for it.
    const size_t body_bits = (packed.size() - 12) * 8;
    if (claimed == 0 || claimed > body_bits * 7 / 3 + 64) return UnpackStatus::bad_length;
    out->resize(claimed);
    size_t size = 0;
    const UnpackStatus status =
        pp20_unpack(packed.data(), packed.size(), out->data(), claimed, &size);
    if (status != UnpackStatus::ok) out->clear();
    return status;
}

const char* status_text(UnpackStatus status) {
    switch (status) {
        case UnpackStatus::ok:
            return "ok";
        case UnpackStatus::too_short:
            return "too short to be packed data";
        case UnpackStatus::bad_length:
            return "unpacked length damaged or impossible";
        case UnpackStatus::out_of_data:
            return "packed data ends too early";
        case UnpackStatus::bad_offset:
            return "a match points outside the data";
    }
    return "unknown";
}

bool read_file(const std::string& path, std::vector<uint8_t>* bytes) {
    bytes->clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    return tl::tools::write_whole_file(path, bytes.data(), bytes.size());
}

}  // namespace tl::pp20
