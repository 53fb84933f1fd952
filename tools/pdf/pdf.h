// A small PDF writer over cairo and pango: pages of text runs in colour and lines, in one font
// (DejaVu Sans, which has every Spanish letter), embedded by cairo as a subset so the text can be
// selected and searched. The only code that knows cairo or pango; the sheet programs draw
// through it. Points throughout (1/72 inch), the origin at the top left of the page.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct Rgb {
  double r = 0, g = 0, b = 0;
};

struct TextRun {
  std::string text;  // UTF-8
  Rgb color{};
  bool bold = false;
};

class PdfDocument {
 public:
  // A document of pages `width` x `height` points; `title` goes into its metadata. The dates
  // in the metadata are fixed, so the same content gives the same bytes.
  PdfDocument(double width, double height, const std::string& title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  double width() const { return width_; }
  double height() const { return height_; }

  // Ends the page drawn so far and starts the next one (the first page needs no call).
  void next_page();
  // Draws the runs in a row, their top left at (x, y), `size` points high; returns their width.
  double text(double x, double y, const std::vector<TextRun>& runs, double size);
  // The width the runs would take.
  double measure(const std::vector<TextRun>& runs, double size);
  void line(double x1, double y1, double x2, double y2, double thickness, Rgb color);

  // Ends the last page and hands over the whole file's bytes. False with the reason in `error`.
  bool finish(std::string& bytes, std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  double width_, height_;
};

inline constexpr double kA4Width = 595.28, kA4Height = 841.89;
inline constexpr double kLetterWidth = 612, kLetterHeight = 792;
