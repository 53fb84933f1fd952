// Texts in fixed-width fields: the comparison every rule uses, and copies and appends that never
// write past their field.
#pragma once

#include <cstddef>
#include <cstdint>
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

// True when `src` points into the field `dst` (a field copied or appended to itself).
template <std::size_t N>
bool inside_field(const char (&dst)[N], const char* src) {
  auto at = reinterpret_cast<std::uintptr_t>(src), from = reinterpret_cast<std::uintptr_t>(dst);
  return at >= from && at < from + N;
}

// Copy `src` into a field of N bytes; text that does not fit is cut at N - 1 characters.
// Plain loops for the usual case: the texts are a few bytes long and these run for every cell of
// every verb; an overlapping source takes the slower memmove path.
template <std::size_t N>
void field_copy(char (&dst)[N], const char* src) {
  if (inside_field(dst, src)) {
    std::size_t len = strnlen(src, N - 1 - static_cast<std::size_t>(src - dst));
    std::memmove(dst, src, len);
    dst[len] = '\0';
    return;
  }
  std::size_t i = 0;
  for (; i < N - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = '\0';
}

// Append `src` to the text in a field of N bytes; what does not fit is cut at N - 1 characters.
template <std::size_t N>
void field_cat(char (&dst)[N], const char* src) {
  std::size_t have = 0;
  while (have < N - 1 && dst[have]) ++have;
  if (inside_field(dst, src)) {
    char snapshot[N];
    std::memcpy(snapshot, dst, N);
    snapshot[N - 1] = '\0';
    src = snapshot + (src - dst);
    for (; have < N - 1 && *src; ++have, ++src) dst[have] = *src;
    dst[have] = '\0';
    return;
  }
  for (; have < N - 1 && *src; ++have, ++src) dst[have] = *src;
  dst[have] = '\0';
}

// Cut the text in a field after `chars` characters (single-byte text).
template <std::size_t N>
void field_cut(char (&dst)[N], std::size_t chars) {
  if (chars < N && strnlen(dst, N) > chars) dst[chars] = '\0';
}
