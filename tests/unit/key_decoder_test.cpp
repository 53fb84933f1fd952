// The key decoder on byte strings and a clock of its own: invalid UTF-8 costs only itself, every
// escape sequence is swallowed whole however it is split in time, and ESCAPE alone still arrives.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "platform/console.h"

namespace {

constexpr int kWait = KeyDecoder::kSequenceWaitMs;

// Bytes that reach the decoder at one moment.
struct Burst {
  long at_ms;
  std::string bytes;
};

struct Decoded {
  std::string keys;  // the keys, one byte each
  int bells = 0;
};

// Feeds the bursts as the backend would (the clock runs out between them), then lets the wait
// after the last one run out.
Decoded decode(const std::vector<Burst>& bursts) {
  KeyDecoder d;
  Decoded out;
  auto drain = [&] {
    DecodedKey k{};
    while (d.take(k)) {
      if (k.kind == DecodedKey::Kind::bell) {
        ++out.bells;
      } else {
        out.keys += static_cast<char>(k.key);
      }
    }
  };
  long now = 0;
  for (const Burst& b : bursts) {
    // The backend wakes up when the wait runs out before the next byte comes.
    const int wait = d.wait_ms(now);
    if (wait >= 0 && now + wait <= b.at_ms) d.feed_time(now + wait);
    now = b.at_ms;
    for (char c : b.bytes) d.feed_byte(static_cast<unsigned char>(c), now);
    drain();
    EXPECT_LE(d.pending(), KeyDecoder::kMaxSequence + 4);
  }
  const int wait = d.wait_ms(now);
  if (wait >= 0) d.feed_time(now + wait);
  EXPECT_EQ(d.wait_ms(now + wait), -1) << "still waiting after the wait ran out";
  drain();
  return out;
}

// The bytes one at a time, each 50 ms inside the wait after the one before (a slow link), and
// `then` after the last.
std::vector<Burst> byte_by_byte(const std::string& bytes, const std::string& then) {
  std::vector<Burst> slow;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    slow.push_back({static_cast<long>(i) * (kWait - 50), bytes.substr(i, 1)});
  slow.push_back({static_cast<long>(bytes.size()) * (kWait - 50), then});
  return slow;
}

class KeyDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  }
  void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

 private:
  std::string saved_;
};

struct Case {
  const char* name;
  std::string bytes;
};

}  // namespace

TEST_F(KeyDecoderTest, TextBecomesCodePage437Keys) {
  EXPECT_EQ(decode({{0, "hablar\r"}}).keys, "hablar\r");
  EXPECT_EQ(decode({{0, "a\x7f\n"}}).keys, "a\b\r");
  EXPECT_EQ(decode({{0, "re\xc3\xadr \xc3\xb1 \xc2\xbf"}}).keys, "re\xa1r \xa4 \xa8");
  // A character split over two reads is still one key.
  EXPECT_EQ(decode({{0, "\xc3"}, {100, "\xb1"}}).keys, "\xa4");
  const Decoded none = decode({{0, "\xe2\x82\xac\xe2\x99\xa5"}});  // euro sign; heart (byte 3)
  EXPECT_EQ(none.keys, "");
  EXPECT_EQ(none.bells, 2);
}

// Every invalid shape rings the bell and drops only itself: the next keys, the digit of a menu
// choice and Enter included, all arrive.
TEST_F(KeyDecoderTest, InvalidUtf8CostsNoLaterKey) {
  const Case cases[] = {
      {"Latin-1 n with tilde", "\xf1"},
      {"0xFF", "\xff"},
      {"0xFE", "\xfe"},
      {"lone lead 0xC3", "\xc3"},
      {"lone continuation 0x80", "\x80"},
      {"continuation 0xBF", "\xbf"},
      {"overlong two bytes", "\xc0\x80"},
      {"overlong slash", "\xc1\xaf"},
      {"overlong three bytes", "\xe0\x80\xaf"},
      {"overlong four bytes", "\xf0\x80\x80\xaf"},
      {"surrogate", "\xed\xa0\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80"},
      {"lead 0xF5", "\xf5\x80\x80\x80"},
      {"five-byte form", "\xf8\x88\x80\x80\x80"},
      {"six-byte form", "\xfc\x84\x80\x80\x80\x80"},
      {"three-byte lead cut short", "\xe2\x82"},
      {"four-byte lead cut short", "\xf0\x9f\x98"},
      {"lead then a lead", "\xc3\xc3"},
      {"C1 control byte (not an introducer)", "\x85"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = decode({{0, c.bytes + "3hablar\r"}});
    EXPECT_EQ(d.keys, "3hablar\r");
    EXPECT_GE(d.bells, 1);
    // The same at the end of the input, with nothing after it: the bell, once the wait is over.
    const Decoded alone = decode({{0, c.bytes}});
    EXPECT_EQ(alone.keys, "");
    EXPECT_GE(alone.bells, 1);
    // And the next key a while later arrives too.
    EXPECT_EQ(decode({{0, c.bytes}, {2000, "5"}}).keys, "5");
  }
}

// Sequences the terminal description may not list: keys with modifiers, keys of other terminals,
// the terminal's own replies. None of them types a character, rings the bell or eats the next key.
TEST_F(KeyDecoderTest, UnknownEscapeSequencesAreSwallowedWhole) {
  const Case cases[] = {
      {"Up", "\x1b[A"},
      {"Ctrl-Up", "\x1b[1;5A"},
      {"Ctrl-Left", "\x1b[1;5D"},
      {"Shift-Up", "\x1b[1;2A"},
      {"Ctrl-Alt-Shift-Right", "\x1b[1;8C"},
      {"F5", "\x1b[15~"},
      {"Ctrl-F5", "\x1b[15;5~"},
      {"Home (tmux)", "\x1b[1~"},
      {"Home (xterm)", "\x1b[H"},
      {"Home (SS3)", "\x1bOH"},
      {"Shift-F1 (SS3 with modifier)", "\x1bO2P"},
      {"F1 (SS3)", "\x1bOP"},
      {"linux console F1", "\x1b[[A"},
      {"paste start", "\x1b[200~"},
      {"device attributes reply", "\x1b[?64;1;2;6;22c"},
      {"cursor position reply", "\x1b[12;40R"},
      {"SGR mouse", "\x1b[<0;10;5M"},
      {"CSI with intermediate", "\x1b[1 q"},
      {"Alt-x", "\x1bx"},
      {"Alt-1",
       "\x1b"
       "1"},
      {"ESC with intermediate", "\x1b(B"},
      {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07"},
      {"OSC ended by ST", "\x1b]0;title\x1b\\"},
      {"DCS", "\x1bP1$r0m\x1b\\"},
      {"APC", "\x1b_Gi=1;OK\x1b\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = decode({{0, c.bytes + "5x\r"}});
    EXPECT_EQ(d.keys, "5x\r");
    EXPECT_EQ(d.bells, 0);
    // Each byte of the sequence a little late (a slow link): still swallowed.
    EXPECT_EQ(decode(byte_by_byte(c.bytes, "2")).keys, "2");
  }
  // A sequence longer than any key: consumed to its end all the same.
  KeyDecoder d;
  const std::string huge = "\x1b[" + std::string(5000, '1') + ";5A7";
  for (char ch : huge) d.feed_byte(static_cast<unsigned char>(ch), 0);
  EXPECT_LE(d.pending(), KeyDecoder::kMaxSequence + 4);
  DecodedKey k{};
  ASSERT_TRUE(d.take(k));
  EXPECT_EQ(k, (DecodedKey{DecodedKey::Kind::key, '7'}));
  EXPECT_FALSE(d.take(k));
}

// Mouse reports left on by an earlier program: a click or a wheel turn types nothing, in any of
// the three encodings, and with the 8-bit introducer (raw, or as its UTF-8 character).
TEST_F(KeyDecoderTest, MouseReportsAreNeverKeys) {
  const Case cases[] = {
      {"X10 press at column 22 (the byte '6')", "\x1b[M 6*"},
      {"X10 release", "\x1b[M#2%"},
      {"X10 wheel", "\x1b[Ma!!"},
      {"X10 at the far corner", "\x1b[M \xff\xff"},
      {"X10 with UTF-8 coordinates", "\x1b[M \xc3\xa0\xc2\x80"},
      {"SGR press", "\x1b[<0;20;13M"},
      {"SGR release", "\x1b[<0;20;13m"},
      {"URXVT", "\x1b[32;20;13M"},
      {"8-bit CSI", "\x9b[1;5A"},
      {"8-bit CSI, X10 report", "\x9bM 6*"},
      {"U+009B, SGR report", "\xc2\x9b<0;20;13M"},
      {"U+009B, function key",
       "\xc2\x9b"
       "15~"},
      {"8-bit OSC",
       "\x9d"
       "0;title\x07"},
      {"8-bit SS3", "\x8fP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = decode({{0, c.bytes + "3hablar\r"}});
    EXPECT_EQ(d.keys, "3hablar\r");
    EXPECT_EQ(d.bells, 0);
    // Each byte late, but within the wait: still one report.
    EXPECT_EQ(decode(byte_by_byte(c.bytes, "2")).keys, "2");
  }
  // A report cut short is dropped once the wait runs out; the next key arrives as itself.
  EXPECT_EQ(decode({{0, "\x1b[M "}, {1000, "6"}}).keys, "6");
  // Curses took the description's prefix (kmous) and hands over the rest as bytes.
  for (const char* prefix : {"\x1b[M", "\x1b[<"}) {
    KeyDecoder k;
    k.feed_mouse_prefix(prefix, 0);
    const std::string rest = prefix[2] == 'M' ? " 6*4" : "0;22;13M4";
    for (char ch : rest) k.feed_byte(static_cast<unsigned char>(ch), 1);
    DecodedKey key{};
    std::string keys;
    while (k.take(key)) keys += static_cast<char>(key.key);
    EXPECT_EQ(keys, "4") << prefix + 1;
  }
}

TEST_F(KeyDecoderTest, SequencesSplitInTime) {
  // F5 whose tail comes 100 ms after the ESC, and Ctrl-Up in three parts.
  EXPECT_EQ(decode({{0, "\x1b"}, {100, "[15~"}, {150, "4"}}).keys, "4");
  EXPECT_EQ(decode({{0, "\x1b"}, {200, "[1;"}, {400, "5A"}}).keys, "");
  // Parts right at the edge of the wait still belong together.
  EXPECT_EQ(decode({{0, "\x1b"}, {kWait - 1, "[1;5D"}}).keys, "");
  // A sequence that stops halfway is dropped without a sound; what comes later is read afresh.
  const Decoded cut = decode({{0, "\x1b[1;"}, {1000, "3"}});
  EXPECT_EQ(cut.keys, "3");
  EXPECT_EQ(cut.bells, 0);
  // A control byte breaks a sequence and is itself read: Enter is never lost.
  EXPECT_EQ(decode({{0, "\x1b[1;5\r"}}).keys, "\r");
  EXPECT_EQ(decode({{0, "\x1b]0;title\rab"}}).keys, "\rab");
}

TEST_F(KeyDecoderTest, EscapeAloneArrivesAfterTheWait) {
  KeyDecoder d;
  EXPECT_EQ(d.wait_ms(0), -1);
  d.feed_byte(0x1b, 1000);
  DecodedKey k{};
  EXPECT_FALSE(d.take(k));
  EXPECT_EQ(d.wait_ms(1000), kWait);
  EXPECT_EQ(d.wait_ms(1100), kWait - 100);
  d.feed_time(1000 + kWait - 1);
  EXPECT_FALSE(d.take(k));
  d.feed_time(1000 + kWait);
  ASSERT_TRUE(d.take(k));
  EXPECT_EQ(k, (DecodedKey{DecodedKey::Kind::key, kKeyEscape}));
  EXPECT_EQ(d.wait_ms(1000 + kWait), -1);

  // ESCAPE, then a key after the wait: both.
  EXPECT_EQ(decode({{0, "\x1b"}, {kWait + 50, "[1"}}).keys, "\x1b[1");
  // ESCAPE twice, ESCAPE then Enter or a letter with an accent, ESCAPE then a key curses knew.
  EXPECT_EQ(decode({{0, "\x1b\x1b"}}).keys, "\x1b\x1b");
  EXPECT_EQ(decode({{0, "\x1b\r"}}).keys, "\x1b\r");
  EXPECT_EQ(decode({{0, "\x1b\xc3\xb1"}}).keys, "\x1b\xa4");
  KeyDecoder e;
  e.feed_byte(0x1b, 0);
  e.feed_key(0, 10);
  e.feed_key(kKeyEnter, 20);
  std::string keys;
  while (e.take(k)) keys += static_cast<char>(k.key);
  EXPECT_EQ(keys, "\x1b\r");
}

TEST_F(KeyDecoderTest, KeypadKeysInApplicationMode) {
  EXPECT_EQ(decode({{0, "\x1bOq\x1bOu\x1bOp\x1bOM"}}).keys, "150\r");
  EXPECT_EQ(decode({{0, "\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn"}}).keys, "+-*/.");
  // The same keys with a modifier are not the keypad keys the screens use.
  EXPECT_EQ(decode({{0, "\x1bO5q\x1bO2M"}}).keys, "");
}
