#include "platform/key_decoder.h"

#include "platform/console.h"
#include "platform/cp437.h"

Typed translate_typed_char(char32_t c) {
  if (c == 0) return {TypedKind::ignore, 0};
  if (c == '\r' || c == '\n') return {TypedKind::key, kKeyEnter};
  if (c == 127 || c == 8) return {TypedKind::key, kKeyBackspace};
  if (c < 128) return {TypedKind::key, static_cast<int>(c)};
  // A capital the code page lacks (Á, Í, Ó, Ú) is taken as its small letter, never dropped.
  const int byte = typed_to_cp437(c);
  if (byte < 128) return {TypedKind::reject, 0};
  return {TypedKind::key, byte};
}

namespace {

constexpr unsigned char kEsc = 0x1B;

// The keys of the numeric keypad in application mode (ESC O and one letter): the menu takes
// digits from it, and its Enter ends a line.
int keypad_key(char final) {
  if (final >= 'p' && final <= 'y') return '0' + (final - 'p');
  switch (final) {
    case 'M':
      return kKeyEnter;
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return 0;
  }
}

}  // namespace

KeyDecoder::KeyDecoder() = default;

void KeyDecoder::feed_time(long now_ms) {
  if (state_ == State::ground || now_ms - last_ms_ < kSequenceWaitMs) return;
  end_pending();
}

void KeyDecoder::end_pending() {
  if (state_ == State::escape) {
    seq_.clear();
    state_ = State::ground;
    emit_key(kKeyEscape);
  } else if (state_ == State::utf8) {
    mb_ = {};
    utf8_len_ = 0;
    state_ = State::ground;
    emit_bell();  // a lead byte whose continuation never came
  } else if (state_ != State::ground) {
    drop_sequence();
  }
}

int KeyDecoder::wait_ms(long now_ms) const {
  if (state_ == State::ground) return -1;
  const long left = last_ms_ + kSequenceWaitMs - now_ms;
  return left < 0 ? 0 : static_cast<int>(left);
}

bool KeyDecoder::take(DecodedKey& out) {
  if (out_.empty()) return false;
  out = out_.front();
  out_.pop_front();
  return true;
}

void KeyDecoder::feed_byte(unsigned char byte, long now_ms) {
  feed_time(now_ms);  // a byte that comes too late belongs to no pending sequence
  last_ms_ = now_ms;
  if (state_ == State::ground) {
    ground_byte(byte);
  } else if (state_ == State::utf8) {
    wchar_t wc = 0;
    const char c = static_cast<char>(byte);
    const std::size_t got = std::mbrtowc(&wc, &c, 1, &mb_);
    if (got == static_cast<std::size_t>(-2)) {
      ++utf8_len_;
      return;
    }
    state_ = State::ground;
    utf8_len_ = 0;
    if (got == static_cast<std::size_t>(-1)) {
      // The character so far is dropped; this byte may well be a key of its own.
      mb_ = {};
      emit_bell();
      ground_byte(byte);
      return;
    }
    if (start_c1(static_cast<unsigned>(wc))) return;  // U+009B and its kind: 8-bit introducers
    const Typed typed = translate_typed_char(static_cast<char32_t>(wc));
    if (typed.kind == TypedKind::key) emit_key(typed.key);
    if (typed.kind == TypedKind::reject) emit_bell();
  } else {
    sequence_byte(byte);
  }
}

void KeyDecoder::feed_mouse_prefix(const char* prefix, long now_ms) {
  for (const char* p = prefix; p && *p; ++p) feed_byte(static_cast<unsigned char>(*p), now_ms);
}

bool KeyDecoder::start_c1(unsigned code) {
  char letter = 0;
  switch (code) {
    case 0x9B:
      letter = '[';
      break;
    case 0x8F:
      letter = 'O';
      break;
    case 0x90:
      letter = 'P';
      break;
    case 0x9D:
      letter = ']';
      break;
    case 0x98:
      letter = 'X';
      break;
    case 0x9E:
      letter = '^';
      break;
    case 0x9F:
      letter = '_';
      break;
    default:
      return false;
  }
  state_ = State::escape;
  seq_.assign(1, static_cast<char>(kEsc));
  sequence_byte(static_cast<unsigned char>(letter));
  return true;
}

void KeyDecoder::feed_key(int key, long now_ms) {
  feed_time(now_ms);
  end_pending();
  if (key > 0 && key < 256) emit_key(key);
}

void KeyDecoder::ground_byte(unsigned char byte) {
  if (byte == kEsc) {
    state_ = State::escape;
    seq_.assign(1, static_cast<char>(kEsc));
    return;
  }
  // A raw C1 introducer is never the start of a UTF-8 character: a terminal in 8-bit mode sent it.
  if (byte >= 0x80 && start_c1(byte)) return;
  if (byte >= 0x80) {
    mb_ = {};
    wchar_t wc = 0;
    const char c = static_cast<char>(byte);
    const std::size_t got = std::mbrtowc(&wc, &c, 1, &mb_);
    if (got == static_cast<std::size_t>(-2)) {
      state_ = State::utf8;
      utf8_len_ = 1;
      return;
    }
    if (got == static_cast<std::size_t>(-1)) {
      mb_ = {};
      emit_bell();
      return;
    }
    const Typed typed = translate_typed_char(static_cast<char32_t>(wc));
    if (typed.kind == TypedKind::key) emit_key(typed.key);
    if (typed.kind == TypedKind::reject) emit_bell();
    return;
  }
  const Typed typed = translate_typed_char(byte);
  if (typed.kind == TypedKind::key) emit_key(typed.key);
}

void KeyDecoder::sequence_byte(unsigned char byte) {
  const bool text = byte >= 0x20 && byte <= 0x7E;
  auto keep = [this, byte] {
    if (seq_.size() < kMaxSequence) seq_.push_back(static_cast<char>(byte));
  };
  switch (state_) {
    case State::escape:
      if (byte == kEsc) {
        emit_key(kKeyEscape);  // Escape pressed twice: the first stands alone
        return;
      }
      if (!text) {
        // Not a sequence: the Escape key, then this input as it is.
        seq_.clear();
        state_ = State::ground;
        emit_key(kKeyEscape);
        ground_byte(byte);
        return;
      }
      keep();
      if (byte == '[') {
        state_ = State::csi;
      } else if (byte == 'O') {
        state_ = State::ss3;
      } else if (byte == 'P' || byte == ']' || byte == 'X' || byte == '^' || byte == '_') {
        state_ = State::string;
      } else if (byte < 0x30) {
        state_ = State::intermediate;
      } else {
        finish_sequence();  // ESC and one character: Alt with a key
      }
      return;
    case State::csi:
    case State::ss3:
      if (state_ == State::csi && byte == '[' && seq_.size() == 2) {
        keep();
        state_ = State::ss3;  // the Linux console's F1 to F5: ESC [ [ and one letter
        return;
      }
      if (state_ == State::csi && byte == 'M' && seq_.size() == 2) {
        // An X10 mouse report: CSI M, then the button and two coordinates as bytes of any value.
        state_ = State::mouse;
        mouse_left_ = 3;
        mouse_utf8_ = false;
        return;
      }
      if (byte >= 0x20 && byte <= 0x3F) {
        keep();
      } else if (byte >= 0x40 && byte <= 0x7E) {
        keep();
        finish_sequence();
      } else {
        drop_sequence();
        ground_byte(byte);
      }
      return;
    case State::intermediate:
      if (!text) {
        drop_sequence();
        ground_byte(byte);
        return;
      }
      keep();
      if (byte >= 0x30) finish_sequence();
      return;
    case State::mouse:
      // Under UTF-8 reporting (mode 1005) a coordinate past 95 is a two-byte character.
      if (mouse_utf8_) {
        mouse_utf8_ = false;
        const bool continuation = byte >= 0x80 && byte <= 0xBF;
        if (mouse_left_ == 0) {
          drop_sequence();
          if (!continuation) ground_byte(byte);
          return;
        }
        if (continuation) return;
      }
      mouse_utf8_ = byte >= 0xC2 && byte <= 0xDF;
      if (--mouse_left_ == 0 && !mouse_utf8_) drop_sequence();
      return;
    case State::string:
      if (byte == 0x07) {
        finish_sequence();
      } else if (byte == kEsc) {
        state_ = State::string_escape;
      } else if (byte < 0x20) {
        drop_sequence();
        ground_byte(byte);
      } else {
        keep();
      }
      return;
    case State::string_escape:
      if (byte == '\\') {
        finish_sequence();
        return;
      }
      // An ESC that does not end the string starts a sequence of its own.
      drop_sequence();
      state_ = State::escape;
      seq_.assign(1, static_cast<char>(kEsc));
      sequence_byte(byte);
      return;
    case State::ground:
    case State::utf8:
      return;
  }
}

void KeyDecoder::finish_sequence() {
  if (seq_.size() == 3 && seq_[1] == 'O') {
    if (const int key = keypad_key(seq_[2])) emit_key(key);
  }
  seq_.clear();
  state_ = State::ground;
}

void KeyDecoder::drop_sequence() {
  seq_.clear();
  state_ = State::ground;
}
