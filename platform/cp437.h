// Code page 437, the single-byte text of every screen, data file and printout, and its mapping
// to Unicode for the terminal and for UTF-8 sources and output.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Code-page-437 bytes in source are written in octal, which, unlike a hex escape, never runs into
// the letter that follows ("r\241a" is ría). The Spanish letters outside ASCII:
//   \240 á   \202 é   \241 í   \242 ó   \243 ú   \201 ü   \244 ñ   \220 É   \232 Ü   \245 Ñ
namespace cp {
inline constexpr char a_acute = '\240';
inline constexpr char e_acute = '\202';
inline constexpr char i_acute = '\241';
inline constexpr char o_acute = '\242';
inline constexpr char u_acute = '\243';
inline constexpr char u_diaeresis = '\201';
inline constexpr char n_tilde = '\244';
inline constexpr char N_tilde = '\245';
inline constexpr char E_acute = '\220';
inline constexpr char U_diaeresis = '\232';
}  // namespace cp

char32_t cp437_to_unicode(unsigned char byte);

// The UTF-8 bytes of a code-page-437 byte (unused bytes zero) and their count, for writers that
// convert a lot of text: one lookup and one fixed-size copy per byte.
struct Utf8Bytes {
  char bytes[3];
  unsigned char len;
};
// ASCII, control bytes included, as itself; 128 to 255 as their characters.
extern const std::array<Utf8Bytes, 256> kCp437Utf8;
// The same, but bytes 1 to 31 as the glyphs the screen shows for them.
extern const std::array<Utf8Bytes, 256> kCp437Utf8Glyphs;
// The code-page-437 byte of a Unicode character, or -1 when it has none. ASCII (0..127) is itself;
// other characters map only to 128..255, so the glyphs of the control bytes (such as U+2665 for
// byte 3) have none.
int unicode_to_cp437(char32_t c);
std::string cp437_to_utf8(std::string_view text);
// Appends `c` (below U+10000, as every character of the code page) to `out` in UTF-8.
void append_code_point(std::string& out, char32_t c);
// Converts UTF-8 to code page 437. False (with the byte offset of the fault in *bad_at) on
// malformed UTF-8 or a character that has no code-page-437 byte.
bool utf8_to_cp437(std::string_view text, std::string& out, std::size_t* bad_at = nullptr);
// What a learner types: as unicode_to_cp437, but a capital accented letter that the code page
// lacks (Á Í Ó Ú and the like) becomes its small letter instead of nothing, so no letter is lost.
int typed_to_cp437(char32_t c);
// UTF-8 typed text (a command-line word) to code page 437 by typed_to_cp437.
bool typed_utf8_to_cp437(std::string_view text, std::string& out, std::size_t* bad_at = nullptr);
