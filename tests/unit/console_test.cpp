// The console core on the in-memory screen, and the key and colour translation of the terminal.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/console_ncurses.h"
#include "tests/support/memory_console.h"

TEST(Console, TextReachingTheRightEdgeGoesOnAtTheNextRow) {
  MemoryConsole mc;
  con_goto(78, 1);
  con_puts("ABCDE");
  EXPECT_EQ(con_text(78, 1, 3), "ABC");
  EXPECT_EQ(mc.row_text(2), "DE");
  EXPECT_EQ(con_col(), 3);
  EXPECT_EQ(con_row(), 2);
}

TEST(Console, NothingIsWrittenBelowTheLastRowAndNothingScrolls) {
  MemoryConsole mc;
  con_puts("top");
  con_goto(79, 25);
  con_puts("XYZW");
  con_putch(10);
  con_puts("more");
  EXPECT_EQ(con_text(79, 25, 2), "XY");
  EXPECT_EQ(mc.row_text(24), "");
  EXPECT_EQ(mc.row_text(1), "top");
  // The cursor can be placed again after running off the end.
  con_goto(1, 25);
  con_puts("ok");
  EXPECT_EQ(con_text(1, 25, 2), "ok");
}

TEST(Console, ControlBytesMoveTheCursorOrRingAndAreNotWritten) {
  MemoryConsole mc;
  con_goto(5, 3);
  con_puts("ab\ncd\rX\a");
  EXPECT_EQ(mc.row_text(3), "    ab");
  EXPECT_EQ(mc.row_text(4), "X     cd");
  EXPECT_EQ(mc.bells, 1);
}

TEST(Console, ColoursAreKeptPerCellAndABrightBackgroundLosesItsHighBit) {
  MemoryConsole mc;
  con_textcolor(15);
  con_background(9);
  EXPECT_EQ(con_background_now(), 1);
  con_putch('A');
  EXPECT_EQ(con_cell(1, 1), (Cell{'A', 15, 1}));
  con_background(12);
  con_clear();
  EXPECT_EQ(con_cell(80, 25), (Cell{' ', 15, 4}));
  EXPECT_EQ(con_col(), 1);
  EXPECT_EQ(con_row(), 1);
}

TEST(Console, CellsOutsideTheScreenReadAsBlank) {
  MemoryConsole mc;
  EXPECT_EQ(con_cell(0, 1).ch, ' ');
  EXPECT_EQ(con_cell(81, 25).ch, ' ');
  EXPECT_EQ(con_cell(1, 26).ch, ' ');
  EXPECT_EQ(con_text(79, 30, 5), "  ");
}

TEST(Console, PrintfIsBoundedToOneScreenLine) {
  MemoryConsole mc;
  con_printf("%s", std::string(100, 'x').c_str());
  EXPECT_EQ(mc.row_text(1), std::string(80, 'x'));
  EXPECT_EQ(mc.row_text(2), "");
}

TEST(Console, GetsEchoesHonoursBackspaceAndDropsEnter) {
  MemoryConsole mc;
  con_goto(3, 2);
  mc.type("abc\b\bd\r");
  char buf[25];
  con_gets(buf, sizeof buf);
  EXPECT_STREQ(buf, "ad");
  EXPECT_EQ(mc.row_text(2), "  ad");
  EXPECT_EQ(con_col(), 5);
  EXPECT_EQ(mc.bells, 0);
}

TEST(Console, GetsRingsForEveryKeyBeyondTheLimitOrWithoutACharacter) {
  MemoryConsole mc;
  mc.type("abcd");
  mc.type_key(kKeyEscape);
  mc.type("e\b\bx\r");
  char buf[4];
  con_gets(buf, sizeof buf);
  EXPECT_STREQ(buf, "ax");
  EXPECT_EQ(mc.bells, 3);  // d, ESCAPE, e
  EXPECT_EQ(mc.row_text(1), "ax");
}

TEST(Console, GetsBackspaceReachesBackOverTheRowBreak) {
  MemoryConsole mc;
  con_goto(79, 1);
  mc.type("abc\b\b\r");
  char buf[10];
  con_gets(buf, sizeof buf);
  EXPECT_STREQ(buf, "a");
  EXPECT_EQ(mc.row_text(1), std::string(78, ' ') + "a");
  EXPECT_EQ(mc.row_text(2), "");
  EXPECT_EQ(con_col(), 80);
  EXPECT_EQ(con_row(), 1);
}

TEST(Console, GetcheEchoesCharactersButNotEnterOrEscape) {
  MemoryConsole mc;
  mc.type("\xA4");
  mc.type_key(kKeyEnter);
  mc.type_key(kKeyEscape);
  EXPECT_EQ(con_getche(), 0xA4);
  EXPECT_EQ(con_getche(), kKeyEnter);
  EXPECT_EQ(con_getche(), kKeyEscape);
  EXPECT_EQ(mc.row_text(1), "\xA4");
  EXPECT_EQ(con_col(), 2);
  EXPECT_THROW(con_getch(), KeysExhausted);
}

TEST(Console, ExitAndReplacementGoThroughTheBackend) {
  MemoryConsole mc;
  con_replace_program("auxil.exe", {"auxil.exe", "two"});
  ASSERT_EQ(mc.started.size(), 1u);
  EXPECT_EQ(mc.started[0].second, (std::vector<std::string>{"auxil.exe", "two"}));
  try {
    con_exit(8);
    FAIL() << "con_exit returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 8);
  }
}

TEST(TerminalKeys, TypedCharactersBecomeCodePage437Keys) {
  // The last four: capitals the code page lacks are taken as their small letters.
  const std::pair<char32_t, int> keys[] = {
      {U'a', 'a'},          {U'Z', 'Z'},        {U'\r', kKeyEnter}, {U'\n', kKeyEnter},
      {127, kKeyBackspace}, {8, kKeyBackspace}, {27, kKeyEscape},   {U'\u00E1', 0xA0},
      {U'\u00E9', 0x82},    {U'\u00ED', 0xA1},  {U'\u00F3', 0xA2},  {U'\u00FA', 0xA3},
      {U'\u00FC', 0x81},    {U'\u00F1', 0xA4},  {U'\u00D1', 0xA5},  {U'\u00BF', 0xA8},
      {U'\u00A1', 0xAD},    {U'\u00C9', 0x90},  {U'\u00DC', 0x9A},  {U'\u00C1', 0xA0},
      {U'\u00CD', 0xA1},    {U'\u00D3', 0xA2},  {U'\u00DA', 0xA3},
  };
  for (const auto& [typed, key] : keys) {
    const Typed t = translate_typed_char(typed);
    EXPECT_EQ(t.kind, TypedKind::key) << static_cast<unsigned>(typed);
    EXPECT_EQ(t.key, key) << static_cast<unsigned>(typed);
  }
}

TEST(TerminalKeys, CharactersWithoutAByteAndControlGlyphsAreRejected) {
  // Euro sign, arrow and heart glyphs (the last two stand for bytes 26 and 3), house (127),
  // the multiplication sign (among the Latin-1 capitals, but no letter), a CJK letter.
  for (char32_t c : {U'\u20AC', U'\u2192', U'\u2665', U'\u2302', U'\u00D7', U'\u4E2D'})
    EXPECT_EQ(translate_typed_char(c).kind, TypedKind::reject) << static_cast<unsigned>(c);
  EXPECT_EQ(translate_typed_char(0).kind, TypedKind::ignore);
}

TEST(TerminalColours, TextModeColoursMapToTheCursesOrder) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(curses_colour(c), expected[c]) << c;
}

// For each terminal profile: every pair stays below the terminal's limit, pair 0 is only light
// grey on black, and no two combinations that look different share a pair and attributes.
TEST(TerminalColours, EveryCombinationGetsItsOwnPairWithinTheLimit) {
  struct Profile {
    int colours, pairs;
    bool bold_for_bright;
  };
  const Profile profiles[] = {
      {8, 64, true},       // TERM=screen (tmux default)
      {8, 256, true},      // eight colours, many pairs
      {16, 128, false},    // sixteen colours, pair 0 needed
      {16, 256, false},    // xterm-16color
      {256, 65536, false}  // 256-colour terminals
  };
  for (const Profile& p : profiles) {
    std::set<std::tuple<int, bool>> seen;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        const ColourChoice c = choose_colour(fg, bg, p.colours, p.pairs);
        SCOPED_TRACE(testing::Message()
                     << p.colours << "/" << p.pairs << " fg " << fg << " bg " << bg);
        EXPECT_GE(c.pair, 0);
        EXPECT_LT(c.pair, p.pairs);
        EXPECT_FALSE(c.reverse);
        EXPECT_EQ(c.bold, p.bold_for_bright && fg >= 8);
        if (c.pair == 0) {
          EXPECT_EQ(fg & (p.bold_for_bright ? 7 : 15), 7);
          EXPECT_EQ(bg, 0);
        } else {
          const int shown_fg = p.bold_for_bright ? (fg & 7) : fg;
          EXPECT_EQ(c.fg, curses_colour(shown_fg));
          EXPECT_EQ(c.bg, curses_colour(bg));
        }
        EXPECT_TRUE(seen.insert({c.pair, c.bold}).second);
      }
    }
  }
}

TEST(TerminalColours, TooFewColoursFallBackToReverseVideo) {
  for (const auto& [colours, pairs] : {std::pair{0, 0}, std::pair{8, 8}}) {
    EXPECT_EQ(choose_colour(7, 0, colours, pairs).pair, 0);
    EXPECT_TRUE(choose_colour(0, 7, colours, pairs).reverse);
    EXPECT_FALSE(choose_colour(15, 0, colours, pairs).reverse);
    EXPECT_TRUE(choose_colour(15, 0, colours, pairs).bold);
  }
}
