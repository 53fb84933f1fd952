#include "dalvimo/verbs/record.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dalvimo/verbs/text.h"

namespace {

// The lowest `n` bits (n < 64).
constexpr std::uint64_t low_bits(std::size_t n) {
  return (std::uint64_t{1} << n) - 1;
}

// Bits `from` to `from + width` of a mask of the 256 bytes (width < 64).
std::uint64_t bits_of(const std::uint64_t (&mask)[4], std::size_t from, std::size_t width) {
  const std::size_t word = from / 64, shift = from % 64;
  std::uint64_t bits = mask[word] >> shift;
  if (shift != 0 && word + 1 < 4) bits |= mask[word + 1] << (64 - shift);
  return bits & low_bits(width);
}

}  // namespace

void copy_record(RECORD& dst, const unsigned char* raw) {
  // The record is moved whole, then each member is cut at its NUL, or at its width less one when
  // it has none, and NUL-filled after it. The NULs of the 256 bytes are found sixteen at a time
  // (in the source: the bytes just moved), so a member costs a few operations on a mask, and the
  // fill is written only where a byte after the text is not NUL already (the verb files are
  // NUL-filled, so seldom).
  static_assert(sizeof(RECORD) == 256);
  char* out = reinterpret_cast<char*>(&dst);
  const char* in = reinterpret_cast<const char*>(raw);
  std::uint64_t nul[4] = {};
  for (std::size_t at = 0; at < sizeof dst; at += 16)
    nul[at / 64] |= static_cast<std::uint64_t>(byte_masks::nul16(in + at)) << (at % 64);
  if (out != in) std::memcpy(out, in, sizeof dst);
  for (const RecordMember& m : kMembers) {
    const std::uint64_t zero = bits_of(nul, m.offset, m.width);
    const std::size_t len = zero ? static_cast<std::size_t>(std::countr_zero(zero)) : m.width - 1;
    // A byte from the end of the text to the end of the member that is not NUL.
    if ((~zero & low_bits(m.width)) >> len) std::memset(out + m.offset + len, 0, m.width - len);
  }
}
