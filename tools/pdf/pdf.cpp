/*
 * Builds a PDF in memory by drawing through cairo and laying out text with pango. Cairo sends its
 * output through a callback into one string, which finish() hands over once the surface is closed.
 * Text drawing and measuring share a single pango layout that is refilled on every call, so
 * nothing carries over between them. Drawing has to come before finish(), which releases the cairo
 * and pango objects.
 */
#include "tools/pdf/pdf.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <utility>

namespace {

constexpr const char* kFont = "DejaVu Sans";
// A fixed date: a sheet made twice from the same seed is the same file.
constexpr const char* kDate = "2026-01-01T00:00:00Z";

// `closure` is the string given when the surface was made; cairo may deliver the file in many
// pieces, so each is appended.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Clamps to 0..1, then scales to pango's 16-bit range, dropping the fraction: 0.5 gives 32767.
guint16 channel(double v) {
  return static_cast<guint16>(v <= 0 ? 0 : v >= 1 ? 65535 : v * 65535);
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// fontconfig, pango and glib keep their caches for the life of the process and never free them:
// not leaks of ours, so the leak checker of a sanitizer build is told to let them be.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\n"
         "leak:libharfbuzz.so\nleak:libcairo.so\n";
}
#endif

struct PdfDocument::Impl {
  // Cairo keeps a pointer to this string, so it must stay in place until the surface is finished.
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoLayout* layout = nullptr;
  bool finished = false;

  // The layout holding the runs at `size` points.
  PangoLayout* set(const std::vector<TextRun>& runs, double size) {
    std::string text;
    PangoAttrList* attrs = pango_attr_list_new();
    for (const TextRun& r : runs) {
      // Pango counts attribute ranges in UTF-8 bytes, not letters: after a first run "año" the
      // next one starts at 4.
      const auto start = static_cast<guint>(text.size());
      text += r.text;
      const auto end = static_cast<guint>(text.size());
      PangoAttribute* fg =
          pango_attr_foreground_new(channel(r.color.r), channel(r.color.g), channel(r.color.b));
      fg->start_index = start;
      fg->end_index = end;
      // The list takes ownership of the attribute, so it is not freed here.
      pango_attr_list_insert(attrs, fg);
      if (r.bold) {
        PangoAttribute* w = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
        w->start_index = start;
        w->end_index = end;
        pango_attr_list_insert(attrs, w);
      }
    }
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFont);
    // An absolute size is in device units, here points, and so skips any scaling by font
    // resolution; 12 becomes 12288 pango units.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    return layout;
  }

  void finish() {
    // Reached from both PdfDocument::finish and the destructor; the flag makes the second call do
    // nothing.
    if (finished) return;
    finished = true;
    if (layout) g_object_unref(layout);
    layout = nullptr;
    if (cr) cairo_destroy(cr);
    cr = nullptr;
    if (surface) {
      // Finishing the surface writes out the rest of the file through append_bytes, so `bytes` is
      // complete only after this.
      cairo_surface_finish(surface);
      cairo_surface_destroy(surface);
    }
    surface = nullptr;
  }
};

PdfDocument::PdfDocument(double width, double height, const std::string& title)
    : impl_(std::make_unique<Impl>()), width_(width), height_(height) {
  impl_->surface = cairo_pdf_surface_create_for_stream(append_bytes, &impl_->bytes, width, height);
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_CREATOR, "dalvi");
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_CREATE_DATE, kDate);
  cairo_pdf_surface_set_metadata(impl_->surface, CAIRO_PDF_METADATA_MOD_DATE, kDate);
  impl_->cr = cairo_create(impl_->surface);
  impl_->layout = pango_cairo_create_layout(impl_->cr);
}

PdfDocument::~PdfDocument() {
  impl_->finish();
}

void PdfDocument::next_page() {
  cairo_show_page(impl_->cr);
}

double PdfDocument::text(double x, double y, const std::vector<TextRun>& runs, double size) {
  PangoLayout* l = impl_->set(runs, size);
  cairo_move_to(impl_->cr, x, y);
  pango_cairo_show_layout(impl_->cr, l);
  int w = 0, h = 0;
  pango_layout_get_size(l, &w, &h);
  return static_cast<double>(w) / PANGO_SCALE;
}

double PdfDocument::measure(const std::vector<TextRun>& runs, double size) {
  int w = 0, h = 0;
  pango_layout_get_size(impl_->set(runs, size), &w, &h);
  return static_cast<double>(w) / PANGO_SCALE;
}

void PdfDocument::line(double x1, double y1, double x2, double y2, double thickness, Rgb color) {
  cairo_t* cr = impl_->cr;
  cairo_save(cr);
  cairo_set_source_rgb(cr, color.r, color.g, color.b);
  cairo_set_line_width(cr, thickness);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

bool PdfDocument::finish(std::string& bytes, std::string& error) {
  // Read before the context is destroyed below; it holds the first error met while drawing.
  const cairo_status_t drawn = cairo_status(impl_->cr);
  impl_->finish();
  if (drawn != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(drawn);
    return false;
  }
  bytes = std::move(impl_->bytes);
  return true;
}
