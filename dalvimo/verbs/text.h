// Texts in fixed-width fields: the comparison every rule uses, and copies and appends that never
// write past their field.
#pragma once

#include <cstddef>
#include <cstring>

// Compare: case-insensitive for the 26 ASCII letters only, other bytes by unsigned value.
// Negative, zero or positive, like strcmp.
int compare(const char* a, const char* b);

// True when `text` equals one of the words (by compare).
template <typename... Words>
bool is_one_of(const char* text, Words... words) {
  return ((compare(text, words) == 0) || ...);
}

// Length of the text in a field of `width` bytes, stopping at the width if it has no NUL.
inline std::size_t field_len(const char* field, std::size_t width) {
  return strnlen(field, width);
}

// Copy `src` into a field of N bytes; text that does not fit is cut at N - 1 characters.
template <std::size_t N>
void field_copy(char (&dst)[N], const char* src) {
  std::size_t len = strnlen(src, N - 1);
  std::memmove(dst, src, len);
  dst[len] = '\0';
}

// Append `src` to the text in a field of N bytes; what does not fit is cut at N - 1 characters.
template <std::size_t N>
void field_cat(char (&dst)[N], const char* src) {
  std::size_t have = strnlen(dst, N - 1);
  std::size_t room = N - 1 - have;
  std::size_t len = strnlen(src, room);
  std::memmove(dst + have, src, len);
  dst[have + len] = '\0';
}

// Cut the text in a field after `chars` characters (single-byte text).
template <std::size_t N>
void field_cut(char (&dst)[N], std::size_t chars) {
  if (chars < N && strnlen(dst, N) > chars) dst[chars] = '\0';
}
