#include "platform/picture.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/hosts/headless_host.hpp"
#include "platform/screen.hpp"
#include "tests/support/fixture.hpp"
#include "tools/pp20_codec.hpp"

namespace tl {
namespace {

const std::string kVectors = std::string(TOUCHLINE_SOURCE_DIR) + "/tests/data/pp20/";

// Reads a test vector into `var`, ending the test at once when the file is missing.
#define READ_VECTOR(var, name)                            \
    std::vector<uint8_t> var;                             \
    ASSERT_TRUE(pp20::read_file(kVectors + (name), &var)) \
        << "missing test file " << kVectors << (name)

UnpackStatus decode(const std::vector<uint8_t>& packed, std::vector<uint8_t>* out,
                    size_t capacity) {
    out->assign(capacity, 0);
    size_t size = 0;
    const UnpackStatus status =
        pp20_unpack(packed.data(), packed.size(), out->data(), capacity, &size);
    out->resize(status == UnpackStatus::ok ? size : 0);
    return status;
}

// ---- the reference vectors ------------------------------------------------------------------
// One packed by another program, two by the independent greedy packer of
// tests/data/pp20/make_vectors.py (see PROVENANCE.md there).

class ReferenceVector : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceVector, DecodesToTheReferenceExactly) {
    READ_VECTOR(packed, std::string(GetParam()) + ".pp");
    READ_VECTOR(raw, std::string(GetParam()) + ".raw");
    std::vector<uint8_t> out;
    // A capacity larger than needed: the trailer decides the length, not the buffer.
    ASSERT_EQ(decode(packed, &out, raw.size() + 100), UnpackStatus::ok);
    EXPECT_TRUE(out == raw);
    // One byte short of the claim is refused before anything is written.
    std::vector<uint8_t> small;
    EXPECT_EQ(decode(packed, &small, raw.size() - 1), UnpackStatus::bad_length);
}

TEST_P(ReferenceVector, OurPackerRepacksItsContentsLosslessly) {
    READ_VECTOR(raw, std::string(GetParam()) + ".raw");
    READ_VECTOR(theirs, std::string(GetParam()) + ".pp");
    std::vector<uint8_t> ours;
    ASSERT_TRUE(pp20::pack(raw.data(), raw.size(), &ours));
    EXPECT_EQ(std::memcmp(ours.data(), "PP20\x09\x0a\x0c\x0d", 8), 0);
    EXPECT_EQ((ours.size() - 12) % 4, 0u);
    // A real LZ coder, not a literal store: at least as tight as the packer that made each vector.
    EXPECT_LE(ours.size(), theirs.size());
    std::vector<uint8_t> back;
    ASSERT_EQ(decode(ours, &back, raw.size()), UnpackStatus::ok);
    EXPECT_TRUE(back == raw);
}

INSTANTIATE_TEST_SUITE_P(Pp20, ReferenceVector,
                         ::testing::Values("ancient_test_C1", "own_module", "own_pi"));

TEST(Pp20Damage, TheFuzzedVectorIsRefusedWithoutAllocatingItsClaim) {
    READ_VECTOR(bad, "own_bad_trailer.bad");
    ASSERT_EQ(bad.size(), 128u);
    std::vector<uint8_t> out;
    EXPECT_EQ(decode(bad, &out, kPictureSize), UnpackStatus::bad_length);
    EXPECT_EQ(decode(bad, &out, 1000), UnpackStatus::bad_length);
    // The tool side sizes its buffer from the trailer only after a plausibility check.
    EXPECT_EQ(pp20::unpack(bad, &out), UnpackStatus::bad_length);
    EXPECT_TRUE(out.empty());
}

TEST(Pp20Damage, TruncatedAndCorruptedInputsAreRefused) {
    READ_VECTOR(good, "own_module.pp");
    const size_t raw_size = 49798;
    std::vector<uint8_t> out;
    EXPECT_EQ(decode({}, &out, raw_size), UnpackStatus::too_short);
    EXPECT_EQ(decode(std::vector<uint8_t>(good.begin(), good.begin() + 11), &out, raw_size),
              UnpackStatus::too_short);

    // A file cut short loses its trailer: what stands there now is no believable length.
    for (size_t cut : {12u, 100u, 2000u, 5000u, 5314u}) {
        std::vector<uint8_t> t(good.begin(), good.begin() + cut);
        EXPECT_NE(decode(t, &out, raw_size), UnpackStatus::ok) << "cut at " << cut;
    }
    // Body bytes missing at its start: the stream runs dry before the output is full.
    for (size_t lost : {4u, 64u, 1000u}) {
        std::vector<uint8_t> t(good);
        t.erase(t.begin() + 8, t.begin() + 8 + lost);
        EXPECT_EQ(decode(t, &out, raw_size), UnpackStatus::out_of_data) << lost << " lost";
    }
    // A length claiming more than the stream holds.
    std::vector<uint8_t> longer(good);
    longer[longer.size() - 2] += 1;
    EXPECT_NE(decode(longer, &out, raw_size + 256), UnpackStatus::ok);
    // Flipped skip count: the bits are read out of step.
    for (uint8_t skip : {uint8_t{0}, uint8_t{15}, uint8_t{17}, uint8_t{31}, uint8_t{255}}) {
        std::vector<uint8_t> t(good);
        t.back() = skip;
        EXPECT_NE(decode(t, &out, raw_size), UnpackStatus::ok) << "skip " << int{skip};
    }
    // Offsets wider than any output can be: refused, not shifted out of range.
    std::vector<uint8_t> wide(good);
    for (int k = 4; k < 8; ++k) wide[k] = 200;
    EXPECT_EQ(decode(wide, &out, raw_size), UnpackStatus::bad_offset);
}

TEST(Pp20Damage, AMatchBeforeAnythingIsWrittenIsABadOffset) {
    // One literal run would be needed first; a stream that opens with a match points nowhere.
    std::vector<uint8_t> packed;
    const uint8_t data[4] = {1, 2, 1, 2};
    ASSERT_TRUE(pp20::pack(data, sizeof data, &packed));
    // Flag bit 1 (match) as the first bit read: the lowest bit of the last body byte after the
    // skip.
    const size_t skip = packed.back();
    std::vector<uint8_t> t(packed);
    uint8_t* body_end = t.data() + t.size() - 4;
    body_end[-1 - static_cast<long>(skip / 8)] |= uint8_t(1u << (skip % 8));
    std::vector<uint8_t> out;
    EXPECT_EQ(decode(t, &out, 4), UnpackStatus::bad_offset);
}

// ---- our packer -----------------------------------------------------------------------------

std::vector<uint8_t> round_trip(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> packed;
    EXPECT_TRUE(pp20::pack(data.data(), data.size(), &packed));
    std::vector<uint8_t> out;
    EXPECT_EQ(decode(packed, &out, data.size()), UnpackStatus::ok);
    return out;
}

TEST(Pp20Packer, RoundTripsRandomAndStructuredData) {
    uint32_t x = 12345;
    auto next = [&x] { return x = x * 1103515245u + 12345u, static_cast<uint8_t>(x >> 16); };
    std::vector<std::vector<uint8_t>> cases;
    for (size_t n : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 31u, 64u, 1000u, 20000u}) {
        std::vector<uint8_t> r(n);
        for (auto& b : r) b = next();
        cases.push_back(r);
    }
    cases.push_back(std::vector<uint8_t>(40000, 0));  // one long run
    std::vector<uint8_t> small_alphabet(30000);
    for (auto& b : small_alphabet) b = next() & 3;  // short matches everywhere
    cases.push_back(small_alphabet);
    std::vector<uint8_t> far(20000);  // repeats just inside and
    for (size_t i = 0; i < far.size(); ++i)
        far[i] = i < 8200 ? next() : far[i - 8192];  // at the window
    cases.push_back(far);
    std::vector<uint8_t> picture(kPictureSize, 0);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = (i / 40) % 7 == 0 ? 0xFF : (i % 40 == 3);
    cases.push_back(picture);
    for (const auto& data : cases) EXPECT_TRUE(round_trip(data) == data) << data.size() << " bytes";
}

TEST(Pp20Packer, CompressesRedundantDataAndRefusesImpossibleSizes) {
    std::vector<uint8_t> packed;
    const std::vector<uint8_t> zeros(32032, 0);
    ASSERT_TRUE(pp20::pack(zeros.data(), zeros.size(), &packed));
    EXPECT_LT(packed.size(), 2000u);
    EXPECT_FALSE(pp20::pack(zeros.data(), 0, &packed));
    EXPECT_TRUE(packed.empty());
}

// ---- the built-in pictures ------------------------------------------------------------------

TEST(BuiltInPictures, EachUnpacksToAWholePictureWithItsPalette) {
    const char* names[kPictureSlots] = {"stload", "stmainpi", "stscarf", "stbase"};
    static uint8_t out[kPictureSize];
    for (int i = 0; i < kPictureSlots; ++i) {
        const PictureSlot& slot = picture_slots[i];
        EXPECT_STREQ(slot.name, names[i]);
        EXPECT_EQ(slot.register_table, i);
        size_t size = 0;
        ASSERT_EQ(pp20_unpack(slot.data, slot.size, out, sizeof out, &size), UnpackStatus::ok);
        EXPECT_EQ(size, kPictureSize);
        current_palette().fill(0xFFFF);
        ASSERT_EQ(unpack_picture(slot.data, slot.size, out), UnpackStatus::ok);
        for (int n = 0; n < 16; ++n) {
            EXPECT_EQ(current_palette()[n], out[32000 + 2 * n] << 8 | out[32001 + 2 * n]);
            EXPECT_LE(current_palette()[n], 0x0FFF);
        }
    }
}

TEST(BuiltInPictures, BaseAndMenuPalettesAreTheListedOnes) {
    const Palette base = {0x000, 0xEDC, 0xB00, 0xEA0, 0x00F, 0x0A0, 0x888, 0x000,
                          0x3F1, 0xA0F, 0x950, 0xFCA, 0xD80, 0x900, 0x666, 0x7AF};
    Palette menu = base;
    menu[4] = 0x00E, menu[7] = 0xF0C, menu[8] = 0x3F0, menu[9] = 0xA0E, menu[15] = 0x7AE;
    static uint8_t out[kPictureSize];
    ASSERT_EQ(unpack_picture(picture_slots[3].data, picture_slots[3].size, out), UnpackStatus::ok);
    EXPECT_EQ(current_palette(), base);
    ASSERT_EQ(unpack_picture(picture_slots[1].data, picture_slots[1].size, out), UnpackStatus::ok);
    EXPECT_EQ(current_palette(), menu);
}

TEST(BuiltInPictures, UnpackPictureRefusesAnythingButAPicture) {
    READ_VECTOR(other, "own_pi.pp");
    static uint8_t out[kPictureSize];
    current_palette().fill(0x0123);
    EXPECT_EQ(unpack_picture(other.data(), other.size(), out), UnpackStatus::bad_length);
    EXPECT_EQ(current_palette()[5], 0x0123);
}

// ---- load_picture ---------------------------------------------------------------------------

class LoadPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("touchline_pictures_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        host_ = std::make_unique<HeadlessHost>(folder_.string());
        host_->set_exit_on_script_end(false);
        test::reset_all();
        test::start(*host_);
        reset_pictures();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(pp20::write_file((folder_ / (name + ".cr")).string(), bytes));
    }

    std::filesystem::path folder_;
    std::unique_ptr<HeadlessHost> host_;
};

TEST_F(LoadPicture, EachBuiltInPictureIsDecodedOnce) {
    EXPECT_EQ(std::string(loaded_picture_name), "             ");
    load_picture("stbase");
    load_picture("stbase");
    EXPECT_EQ(picture_decode_count(), 1u);
    EXPECT_STREQ(loaded_picture_name, "stbase");
    EXPECT_EQ(selected_register_table(), 3);
    const std::vector<uint8_t> base(picture_buffer().screen.bytes,
                                    picture_buffer().screen.bytes + 32000);
    const Palette base_palette = current_palette();

    load_picture("stload");
    EXPECT_EQ(selected_register_table(), 0);
    EXPECT_EQ(picture_decode_count(), 2u);
    // Back to a picture decoded before: the kept copy, screen and palette, without decoding.
    load_picture("stbase");
    EXPECT_EQ(picture_decode_count(), 2u);
    EXPECT_EQ(std::memcmp(picture_buffer().screen.bytes, base.data(), 32000), 0);
    EXPECT_EQ(current_palette(), base_palette);

    reset_pictures();
    load_picture("stbase");
    EXPECT_EQ(picture_decode_count(), 1u);
}

TEST_F(LoadPicture, ForgettingTheNameBringsTheClubColoursBack) {
    load_picture("stscarf");
    const Palette own = current_palette();
    set_club_colours(0x0111, 0x0222, 0x0333, 0x0444);
    load_picture("stscarf");  // still loaded: the club colours stay
    EXPECT_EQ(current_palette()[8], 0x0111);
    forget_loaded_picture();
    EXPECT_STREQ(loaded_picture_name, "");
    load_picture("stscarf");
    EXPECT_EQ(picture_decode_count(), 1u);  // the kept copy
    for (int n = 8; n <= 11; ++n) EXPECT_EQ(current_palette()[n], own[n]) << n;
}

// Every picture is built in: another name is never looked for on the disk, not even when a picture
// file of that name lies in the disk folder. It gives a black picture with the base palette at
// once (print and pointer still show on it) and leaves no name loaded, so the next load of a real
// picture decodes it.
TEST_F(LoadPicture, ANameNotBuiltInGivesABlackPictureAtOnce) {
    // A whole picture file, made by our packer from the menu picture.
    static uint8_t menu[kPictureSize];
    ASSERT_EQ(pp20_unpack(picture_slots[1].data, picture_slots[1].size, menu, sizeof menu, nullptr),
              UnpackStatus::ok);
    std::vector<uint8_t> packed;
    ASSERT_TRUE(pp20::pack(menu, sizeof menu, &packed));
    write("extra", packed);
    write("stbase", packed);  // nor is a built-in name read from the disk

    const uint64_t ticks = host_->ticks();
    for (const char* name :
         {"extra", "absent", "../escape", "a/b", "..", "a\\b", "fourteen_chars", "STBASE", ""}) {
        load_picture("stscarf");
        const unsigned decodes = picture_decode_count();
        std::memset(&picture_buffer(), 0x5A, kPictureSize);
        load_picture(name);
        EXPECT_STREQ(loaded_picture_name, "") << name;
        const uint8_t* bytes = picture_buffer().screen.bytes;
        EXPECT_EQ(std::count(bytes, bytes + 32000, 0), 32000) << name;
        EXPECT_EQ(current_palette()[1], 0x0EDC) << name;
        EXPECT_EQ(current_palette()[8], 0x03F1) << name;
        EXPECT_EQ(picture_decode_count(), decodes) << name;
    }
    EXPECT_EQ(host_->ticks(), ticks);  // nothing was waited for

    load_picture("stbase");
    EXPECT_STREQ(loaded_picture_name, "stbase");
    EXPECT_EQ(picture_buffer().screen.bytes[8000 + 40 * 181], 0xFF);  // the status bar's grey
}

}  // namespace
}  // namespace tl
