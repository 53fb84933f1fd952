#include "dalvimo/screens/box.h"

#include <cstring>

#include "platform/console.h"

namespace {

constexpr unsigned char kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr unsigned char kHorizontal = 205, kVertical = 186, kTeeLeft = 204, kTeeRight = 185;
constexpr unsigned char kBlock = 219;

// Each row is built in one 80-character line buffer and written in one piece.
struct Line {
  char text[kScreenCols + 1] = {};
  int len = 0;
  void add(unsigned char ch, int count = 1) {
    for (int i = 0; i < count && len < kScreenCols; ++i) text[len++] = static_cast<char>(ch);
    text[len] = '\0';
  }
};

void write_at(int col, int row, const Line& line) {
  con_goto(col, row);
  con_puts(line.text);
}

}  // namespace

void box(std::int16_t r, std::int16_t c, std::int16_t rl, std::int16_t cl, std::int16_t texco,
         std::int32_t bkgd2) {
  const int w = cl - c - 2;  // inner width
  if (w < 0) return;
  con_goto(c, r);
  con_textcolor(texco);
  con_background(static_cast<int>(bkgd2));

  Line top;
  top.add(kTopLeft);
  top.add(kHorizontal, w);
  top.add(kTopRight);
  write_at(c, r, top);

  Line side;
  side.add(kVertical);
  side.add(' ', w);
  side.add(kVertical);
  side.add(kBlock, 2);
  for (int row = r + 1; row <= rl; ++row) write_at(c, row, side);

  Line divider;
  divider.add(kTeeLeft);
  divider.add(kHorizontal, w);
  divider.add(kTeeRight);
  divider.add(kBlock, 2);
  write_at(c, r + 2, divider);

  Line bottom;
  bottom.add(kBottomLeft);
  bottom.add(kHorizontal, w);
  bottom.add(kBottomRight);
  bottom.add(kBlock, 2);
  write_at(c, rl + 1, bottom);

  Line shadow;
  shadow.add(kBlock, w + 2);
  write_at(c + 2, rl + 2, shadow);
}
