// Turns what a terminal sends into the console's keys: UTF-8 text into code-page-437 bytes, and
// escape sequences (cursor keys, function keys, keys with Shift, Ctrl or Alt, known to the
// terminal description or not) into nothing, except the keypad keys the screens use. It knows no
// terminal: the backend feeds it bytes, the keys curses already recognised, and the time, so a
// test can drive it with byte strings and a clock of its own.
//
// The rule:
// - an invalid UTF-8 byte (a stray continuation byte, a lead byte not followed by its
//   continuations, an overlong form, a surrogate, a code point past U+10FFFF, 0xF5 to 0xFF) is
//   dropped with the bell; the byte that showed it invalid starts afresh, so no later key is lost;
//   a character without a code-page-437 byte rings the bell too;
// - ESC followed within kSequenceWaitMs by a byte from 0x20 to 0x7E starts an escape sequence,
//   which is consumed whole (CSI: parameters and intermediates up to a final byte, ESC [ [ and
//   a letter on the Linux console; SS3: up to its final byte; ESC with intermediates: up to a final
//   byte; OSC, DCS, APC, PM and SOS: up to ST or BEL) and ignored, unless it is a keypad key the
//   screens use (SS3 M is Enter, SS3 p to y the digits, SS3 j to o and X the signs). A sequence
//   that stops for kSequenceWaitMs, or is broken by a control byte, is dropped without a sound and
//   the control byte is read afresh;
// - ESC with nothing after it for kSequenceWaitMs is the Escape key; ESC followed by a control
//   byte, a byte from 0x80 on, or a key curses recognised is the Escape key, then that input;
// - a mouse report is a sequence too, consumed whole: X10 (CSI M and three bytes, each one byte
//   or a two-byte UTF-8 character), SGR (CSI < ... M or m) and URXVT (CSI digits ; ... M);
// - an 8-bit C1 introducer (CSI 0x9B, SS3 0x8F, DCS 0x90, OSC 0x9D, SOS 0x98, PM 0x9E, APC 0x9F),
//   as a raw byte or as its UTF-8 character (U+009B ...), starts its sequence as ESC and the
//   7-bit letter would.
#pragma once

#include <cstddef>
#include <cwchar>
#include <deque>
#include <string>

// What one character typed at the terminal gives the console.
enum class TypedKind {
  key,     // deliver `key`
  ignore,  // drop without a sound
  reject,  // a character with no code-page-437 byte: ring the bell and drop it
};
struct Typed {
  TypedKind kind;
  int key;
};
// Enter (CR or LF) gives 13, Backspace (DEL or BS) gives 8, other ASCII is itself (ESCAPE 27,
// control keys their codes), NUL is ignored; characters from U+0080 on give their code-page-437
// byte of 128..255 or are rejected. The glyphs of bytes 1 to 31 and 127 (such as U+2665) are
// rejected too, so typing never produces a control byte.
Typed translate_typed_char(char32_t c);

// One thing the decoder gives: a key (a code-page-437 byte, 1..255), or the bell.
struct DecodedKey {
  enum class Kind { key, bell };
  Kind kind;
  int key;  // for Kind::key
  bool operator==(const DecodedKey&) const = default;
};

class KeyDecoder {
 public:
  // How long the bytes of one sequence (an escape sequence, or one UTF-8 character) may lag
  // behind each other; also how long ESC alone waits before it counts as the Escape key.
  static constexpr int kSequenceWaitMs = 250;
  // The longest escape sequence kept whole; a longer one is still consumed to its end.
  static constexpr std::size_t kMaxSequence = 64;

  // Needs a UTF-8 character type (LC_CTYPE) for mbrtowc.
  KeyDecoder();

  // A byte from the terminal, at time `now_ms` (any monotonic clock in milliseconds).
  void feed_byte(unsigned char byte, long now_ms);
  // The bytes curses took as the terminal description's mouse key (kmous): the report goes on
  // after them, so they start its sequence here.
  void feed_mouse_prefix(const char* prefix, long now_ms);
  // A key that curses recognised from the terminal description: a console key (kKeyEnter,
  // kKeyBackspace, a digit of the keypad) or 0 for a key without a character (cursor, function).
  void feed_key(int key, long now_ms);
  // Nothing more arrived up to `now_ms`: a sequence that has waited long enough ends.
  void feed_time(long now_ms);
  // How long the backend may wait for the next byte before it calls feed_time: -1 for as long as
  // it likes (nothing is pending), otherwise 0..kSequenceWaitMs.
  int wait_ms(long now_ms) const;

  // The next decoded key or bell, in order; false when there is none yet.
  bool take(DecodedKey& out);
  // Bytes of an unfinished sequence held now (never more than kMaxSequence + 4).
  std::size_t pending() const { return seq_.size() + utf8_len_; }

 private:
  enum class State { ground, utf8, escape, csi, ss3, intermediate, string, string_escape, mouse };
  void ground_byte(unsigned char byte);
  // Starts the sequence of an 8-bit introducer (0x80..0x9F); false for another control.
  bool start_c1(unsigned code);
  void sequence_byte(unsigned char byte);
  void finish_sequence();
  void drop_sequence();
  // Ends whatever is pending: an Escape alone becomes the key, a cut UTF-8 character the bell,
  // a sequence is dropped.
  void end_pending();
  void emit_key(int key) { out_.push_back({DecodedKey::Kind::key, key}); }
  void emit_bell() { out_.push_back({DecodedKey::Kind::bell, 0}); }

  State state_ = State::ground;
  std::mbstate_t mb_{};
  std::size_t utf8_len_ = 0;  // bytes of the UTF-8 character so far
  std::string seq_;           // the escape sequence so far, ESC first (at most kMaxSequence)
  long last_ms_ = 0;          // when the last byte of the pending sequence arrived
  int mouse_left_ = 0;        // coordinates of an X10 mouse report still to come
  bool mouse_utf8_ = false;   // the last coordinate byte began a two-byte character
  std::deque<DecodedKey> out_;
};
