// The key decoder on arbitrary terminal input and timing. The input is pairs of bytes: the first
// says how long after the previous byte the second one comes (low seven bits, in 4 ms steps) and,
// with its high bit, that curses recognised a key instead (the second byte picks which: a key, or
// the mouse prefix of a terminal description, whose report then goes on in the bytes).
// Checked: every key is a byte 1..255; the decoder never asks to wait longer than its sequence
// wait and never holds more than a bounded sequence; after any input, once the wait has run out,
// the next key arrives as itself (no later key is ever lost); plain ASCII comes out unchanged.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/key_decoder.h"

namespace {

[[noreturn]] void property_failed(const char* what, long a = 0) {
  std::fprintf(stderr, "FUZZ PROPERTY FAILED: %s (%ld)\n", what, a);
  std::abort();
}

const int kRecognised[] = {0, kKeyEnter, kKeyBackspace, '5'};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) property_failed("no C.UTF-8 locale");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder d;
  std::string keys, ascii;
  bool plain = true;  // only bytes 1..126 other than ESC, no recognised keys
  auto drain = [&] {
    DecodedKey k{};
    while (d.take(k)) {
      if (k.kind == DecodedKey::Kind::key) {
        if (k.key < 1 || k.key > 255) property_failed("a key outside 1..255", k.key);
        keys += static_cast<char>(k.key);
      }
    }
  };
  long now = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const long gap = (data[i] & 0x7F) * 4L;
    const int wait = d.wait_ms(now);
    if (wait < -1 || wait > KeyDecoder::kSequenceWaitMs) property_failed("odd wait", wait);
    // The backend wakes up when the wait runs out before the next byte.
    if (wait >= 0 && wait <= gap) d.feed_time(now + wait);
    now += gap;
    if (data[i] & 0x80) {
      const int pick = data[i + 1] % 6;
      if (pick < 4) {
        d.feed_key(kRecognised[pick], now);
      } else {
        d.feed_mouse_prefix(pick == 4 ? "\x1b[M" : "\x1b[<", now);
      }
      plain = false;
    } else {
      const std::uint8_t b = data[i + 1];
      d.feed_byte(b, now);
      if (b == 0 || b == 0x1B || b >= 0x7F) plain = false;
      const int key = b == '\r' || b == '\n' ? kKeyEnter : b == 8 ? kKeyBackspace : b;
      ascii += static_cast<char>(key);
    }
    if (d.pending() > KeyDecoder::kMaxSequence + 4)
      property_failed("an unbounded sequence", static_cast<long>(d.pending()));
    drain();
  }
  const int wait = d.wait_ms(now);
  if (wait >= 0) d.feed_time(now + wait);
  now += wait > 0 ? wait : 0;
  if (d.wait_ms(now) != -1) property_failed("still waiting after the wait ran out");
  drain();
  if (plain && keys != ascii) property_failed("plain ASCII changed");
  // After any of that, a key typed later is itself.
  const std::size_t before = keys.size();
  d.feed_byte('q', now + 1);
  drain();
  if (keys.size() != before + 1 || keys.back() != 'q') property_failed("a later key was lost");
  return 0;
}
