// Code page 437 against Unicode and UTF-8.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

TEST(Cp437, EveryByteFromAsciiUpRoundTripsThroughUnicode) {
  for (int b = 32; b < 256; ++b) {
    if (b == 127) continue;  // shown as a glyph, typed as DEL
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<unsigned char>(b))), b) << b;
  }
  EXPECT_EQ(cp437_to_unicode(0xC9), U'\u2554');  // frame corner
  EXPECT_EQ(cp437_to_unicode(0xDB), U'\u2588');  // full block
  EXPECT_EQ(cp437_to_unicode(0xA4), U'\u00F1');
}

TEST(Cp437, GlyphsOfControlBytesAndForeignCharactersHaveNoByte) {
  // The glyphs of bytes 3, 26 and 127 stand for control bytes and are not mapped back.
  EXPECT_EQ(cp437_to_unicode(3), U'\u2665');
  for (char32_t c : {U'\u2665', U'\u2192', U'\u2302', U'\u20AC', U'\u00C1', U'\u0100'})
    EXPECT_EQ(unicode_to_cp437(c), -1) << static_cast<unsigned>(c);
}

TEST(Cp437, Utf8RoundTripOfAllPrintableBytes) {
  std::string all;
  for (int b = 32; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = cp437_to_utf8(all);
  EXPECT_NE(utf8.find("\xC3\xB1"), std::string::npos);      // ñ
  EXPECT_NE(utf8.find("\xE2\x95\x94"), std::string::npos);  // ╔
  std::string back;
  ASSERT_TRUE(utf8_to_cp437(utf8, back));
  EXPECT_EQ(back, all);
}

TEST(Cp437, Utf8FaultsGiveTheirOffset) {
  const struct {
    std::string text;
    std::size_t at;
  } faults[] = {
      {"ab\xE2\x82\xAC", 2},    // euro sign: no byte
      {"a\xE2\x99\xA5", 1},     // heart glyph
      {"abc\xC3", 3},           // cut short
      {"a\xC3(", 1},            // bad continuation
      {"\xFF", 0},              // never valid
      {"xy\xC0\xA0", 2},        // overlong space
      {"\xE0\x80\xA1", 0},      // overlong
      {"\xED\xA0\x80", 0},      // surrogate
      {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
  };
  for (const auto& f : faults) {
    std::string out;
    std::size_t at = 99;
    EXPECT_FALSE(utf8_to_cp437(f.text, out, &at)) << f.text;
    EXPECT_EQ(at, f.at) << f.text;
  }
}

TEST(Cp437, TypedCapitalsWithoutAByteBecomeSmallLetters) {
  std::string out;
  EXPECT_FALSE(utf8_to_cp437("REÍRSE", out));  // stored text: no byte, no guess
  ASSERT_TRUE(typed_utf8_to_cp437("REÍRSE ÁÓÚ ÉÑÜ", out));
  EXPECT_EQ(out, "RE\xA1RSE \xA0\xA2\xA3 \x90\xA5\x9A");  // É Ñ Ü have capitals of their own
  std::size_t at = 99;
  EXPECT_FALSE(typed_utf8_to_cp437("a×b", out, &at));  // among the Latin-1 capitals, no letter
  EXPECT_EQ(at, 1u);
  EXPECT_FALSE(typed_utf8_to_cp437("€", out));
}
