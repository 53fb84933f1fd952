// Texts in fixed-width fields: the comparison every rule uses, and copies and appends that never
// write past their field. The texts are code page 437, their accented letters written as octal
// escapes ("r\241a"; the legend is in platform/cp437.h).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cp437.h"

// Compare: case-insensitive for the 26 ASCII letters only, other bytes by unsigned value.
// Negative, zero or positive, like strcmp.
int compare(const char* a, const char* b);
int compare(std::string_view a, std::string_view b);

// The text of a fixed-width field (a record member, a form): up to its NUL, never past its width.
template <std::size_t N>
std::string_view field_view(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}

// The same as a string of code page 437, and in UTF-8: the one way a field becomes a string.
template <std::size_t N>
std::string field_text(const char (&field)[N]) {
  return std::string(field_view(field));
}
template <std::size_t N>
std::string field_utf8(const char (&field)[N]) {
  return cp437_to_utf8(field_view(field));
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

// Bit masks of the sixteen bytes at `p`, bit i for byte i: the NULs, the bytes above 0x7F (the
// accented letters of code page 437), and the bytes outside printable ASCII (below 0x20, the NUL
// among them, or above 0x7F). With SSE2, which every x86-64 has, a compare and a gather each.
namespace byte_masks {
#if defined(__SSE2__)
inline __m128i load16(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline std::uint32_t nul16(const char* p) {
  return static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(load16(p), _mm_setzero_si128())));
}
inline std::uint32_t high16(const char* p) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(load16(p)));
}
inline std::uint32_t unprintable16(const char* p) {
  // Taken as signed, the bytes above 0x7F are negative: below 0x20 as well.
  return static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_cmplt_epi8(load16(p), _mm_set1_epi8(0x20))));
}
#else
// Eight bytes at a time: each test leaves bit 7 of every byte that passes it, exactly (no byte
// carries into the next), and a multiply gathers those eight bits into one byte.
static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
inline constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL, kHigh = 0x8080808080808080ULL;
inline std::uint32_t gather(std::uint64_t bit7s) {
  return static_cast<std::uint32_t>(((bit7s >> 7) * 0x0102040810204080ULL) >> 56);
}
template <typename Test>
std::uint32_t mask16(const char* p, Test test) {
  std::uint64_t w[2];
  std::memcpy(w, p, 16);
  return gather(test(w[0])) | gather(test(w[1])) << 8;
}
inline std::uint32_t nul16(const char* p) {
  return mask16(p, [](std::uint64_t w) { return ~(((w & kLow7) + kLow7) | w) & kHigh; });
}
inline std::uint32_t high16(const char* p) {
  return mask16(p, [](std::uint64_t w) { return w & kHigh; });
}
inline std::uint32_t unprintable16(const char* p) {
  // A byte below 0x80 reaches 0x80 when 0x60 is added to it exactly when it is 0x20 or more.
  return mask16(
      p, [](std::uint64_t w) { return ~(((w & kLow7) + 0x6060606060606060ULL) & ~w) & kHigh; });
}
#endif

}  // namespace byte_masks

// Length of the text in a field of N bytes: at most N - 1, even without a NUL. Sixteen bytes at a
// time for a wide field (a form of 35 bytes is one block, seldom two); eight at a time for a
// narrow one (the lowest NUL of a word is found exactly; borrows only mark bytes above it). Never
// reads past the field.
template <std::size_t N>
std::size_t field_length(const char (&field)[N]) {
  if constexpr (N > 17) {
    constexpr std::size_t kText = N - 1;
    // Most texts end in the first block.
    if (const std::uint32_t zero = byte_masks::nul16(field))
      return static_cast<std::size_t>(std::countr_zero(zero));
    for (std::size_t at = 16; at < kText; at += 16) {
      const std::size_t from = at + 16 <= kText ? at : kText - 16;
      if (const std::uint32_t zero = byte_masks::nul16(field + from) >> (at - from))
        return at + static_cast<std::size_t>(std::countr_zero(zero));
    }
    return kText;
  } else {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
    std::size_t len = 0;
    for (; len + 8 <= N - 1; len += 8) {
      std::uint64_t w;
      std::memcpy(&w, field + len, 8);
      if (const std::uint64_t zero = (w - kOnes) & ~w & kHighs)
        return len + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
    }
    while (len < N - 1 && field[len]) ++len;
    return len;
  }
}

// Append the first `count` bytes of `src`, an array of M bytes (a field or a literal) with no NUL
// among them, to a field of N bytes whose text is `have` bytes long; what does not fit is cut at
// N - 1 characters. Returns the new length, so that a caller who appends several pieces measures
// neither the field nor a piece twice. `src` must not lie inside `dst`. A piece of fewer than 16
// bytes of an array of 16 or more is copied as its first 16 bytes when they fit behind the text,
// else the whole array when it fits: one move of fixed size (the fewest stores), cut by the NUL
// at `count`; the bytes after that NUL are never read as text.
template <std::size_t N, std::size_t M>
std::size_t field_append(char (&dst)[N], std::size_t have, const char (&src)[M],
                         std::size_t count) {
  if (have > N - 1) have = N - 1;
  if (count > M) count = M;
  constexpr std::size_t kChunk = 16;
  if (M >= kChunk && count < kChunk && have + kChunk <= N) {
    // A short piece of a wide field (an ending, a participle): one move of its first 16 bytes.
    std::memcpy(dst + have, src, kChunk);
  } else if (have + M <= N && count < M) {
    std::memcpy(dst + have, src, M);
  } else {
    if (count > N - 1 - have) count = N - 1 - have;
    for (std::size_t i = 0; i < count; ++i) dst[have + i] = src[i];
  }
  dst[have + count] = '\0';
  return have + count;
}
