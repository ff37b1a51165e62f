/*
 * These tests fix the format that saved values are written in: a Base64-like text with its own
 * character order. They encode byte strings and decode them again, check the padding and the
 * alphabet, and then feed the decoder damaged text. Saved games depend on both directions
 * agreeing, so a change to either one should show up here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/foundation/Common.h"

namespace {

std::string encode(const std::string& bytes) {
    return velaSaveData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(Encoding, RoundTripsEveryByteValueAtEveryPaddingLength) {
    // Lengths 0 to 4 cover an empty input and every remainder of three, with and without a full
    // group before the padded one.
    for (std::size_t length = 0; length <= 4; ++length) {
        for (int value = 0; value < 256; ++value) {
            std::string bytes;
            for (std::size_t i = 0; i < length; ++i) {
                // Each position sees all 256 values across the loop.
                bytes += static_cast<char>((value + 97 * i) & 0xff);
            }
            const std::string text = encode(bytes);
            // Each started group of three bytes costs four characters: 4 bytes give (4 + 2) / 3 *
            // 4 = 8, and 0 bytes give 0.
            ASSERT_EQ(text.size(), (length + 2) / 3 * 4) << "length " << length;
            ASSERT_EQ(velaParseData(text), bytes) << "length " << length << " value " << value;
        }
    }
    std::string all;
    for (int value = 0; value < 256; ++value) {
        all += static_cast<char>(value);
    }
    EXPECT_EQ(velaParseData(encode(all)), all);
}

TEST(Encoding, PadsLikeBase64OverItsOwnAlphabet) {
    const std::string one = encode("5");
    EXPECT_EQ(one.substr(2), "==");
    const std::string two = encode("50");
    EXPECT_EQ(two.substr(3), "=");
    // The first '=' at index 3 shows that two bytes take exactly one padding character.
    EXPECT_EQ(two.find('='), 3u);
    EXPECT_EQ(encode(""), "");

    // Every 6-bit value maps to its own character of the standard 64, in a game-own order.
    const std::string standard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // A set drops duplicates, so it reaches 64 only if no two values share a character.
    std::set<char> seen;
    for (int b = 0; b < 64; ++b) {
        // Three bytes carrying the value b in their last six bits.
        const unsigned char triple[3] = {0, 0, static_cast<unsigned char>(b)};
        // The fourth character carries the low six bits of the third byte, which here are exactly
        // b.
        const std::string text = velaSaveData(triple, 3);
        ASSERT_NE(standard.find(text[3]), std::string::npos);
        seen.insert(text[3]);
    }
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_NE(encode("Man"), "TWFu") << "not the standard Base64 order";
}

TEST(Encoding, DecodingStopsAtPaddingAndForeignCharacters) {
    const std::string gold = encode("500");  // Four characters, no padding.
    const std::string one = encode("7");     // Two characters and "==".
    struct Case {
        std::string text;
        std::string bytes;
    };
    // The decoder keeps what it has read when it meets padding or a character outside the
    // alphabet, and ignores the rest, even a valid group. Three characters carry 18 bits: two
    // whole bytes, "50", and two spare bits that are dropped.
    const std::vector<Case> cases = {
        {gold + "=" + gold, "500"},
        {gold + " " + gold, "500"},
        {gold + "\n" + gold, "500"},
        {gold + "\xc3\xa9" + gold, "500"},
        {gold + "-" + gold, "500"},
        {one, "7"},
        {one.substr(0, 2) + "#" + gold, "7"},
        {gold.substr(0, 1), ""},  // A single left-over character gives nothing.
        {gold.substr(0, 3), "50"},
        {"=" + gold, ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(velaParseData(c.text), c.bytes) << "text \"" << c.text << "\"";
    }
}

}  // namespace
