// Canvas, pixel conversion and text helpers over cairo (see canvas.h).
#include "tools/artgen/canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace korvalis {

// The surface gets width*scale by height*scale pixels, and cairo_scale makes later drawing work in
// units. At scale 2, a 246-unit canvas becomes 492 pixels, and a point at 123 units lands on pixel
// 246. Creation failures are not checked here; ok() reports them.
Canvas::Canvas(int32_t width, int32_t height, int32_t scale) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
    cr = cairo_create(surface);
    if (scale != 1) cairo_scale(cr, scale, scale);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Both the surface and the context must report success, so a failure in either one makes the
// canvas count as failed.
bool Canvas::ok() const {
    return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

// The size read back is the surface's pixel size, which is already multiplied by the scale, so the
// image has one entry per real pixel.
RgbaImage canvas_to_image(Canvas& canvas) {
    if (!canvas.ok()) return {};
    // Flushing makes sure all pending drawing is in the data before it is read.
    cairo_surface_flush(canvas.surface);
    const int32_t width = cairo_image_surface_get_width(canvas.surface);
    const int32_t height = cairo_image_surface_get_height(canvas.surface);
    // Rows can be longer than width*4 bytes, so each row is found through the stride.
    const int32_t stride = cairo_image_surface_get_stride(canvas.surface);
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface);
    if (data == nullptr) return {};

    RgbaImage image = make_image(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // ARGB32 is one native-endian 32-bit word per pixel, colour premultiplied by alpha.
            uint32_t word = 0;
            std::memcpy(&word, data + static_cast<size_t>(y) * stride + x * 4, 4);
            // Alpha sits in the top byte of the word, then red, green and blue in that order.
            const uint32_t a = word >> 24;
            const uint32_t premultiplied[3] = {(word >> 16) & 0xff, (word >> 8) & 0xff,
                                               word & 0xff};
            uint8_t* out = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Colour is un-premultiplied with rounding: a premultiplied 64 at alpha 128 gives
            // (64*255+64)/128 = 128. Fully transparent pixels come out black, and the min keeps
            // any channel larger than its alpha at 255.
            for (int c = 0; c < 3; ++c) {
                out[c] = a == 0 ? 0
                                : static_cast<uint8_t>(std::min<uint32_t>(
                                      255, (premultiplied[c] * 255 + a / 2) / a));
            }
            out[3] = static_cast<uint8_t>(a);
        }
    }
    return image;
}

// Only the colour of pixels with alpha 0 is rewritten; alpha is never touched.
void bleed_edge_colours(RgbaImage& image) {
    const int32_t w = image.width;
    const int32_t h = image.height;
    // known: the pixel's colour is settled (visible, or filled in an earlier ring).
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    // Every pixel with nonzero alpha, including partly transparent edge pixels, keeps its own
    // colour and serves as a source.
    for (size_t i = 0; i < known.size(); ++i)
        known[i] = image.pixels[i * 4 + 3] != 0;

    // The unknown pixels beside a pixel of `from` (each once), in the order the image is stored.
    std::vector<uint8_t> queued(known.size());
    const auto neighbours_of = [&](const std::vector<size_t>& from) {
        std::vector<size_t> next;
        for (size_t index : from) {
            const int32_t x = static_cast<int32_t>(index % w);
            const int32_t y = static_cast<int32_t>(index / w);
            for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny) {
                for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                    const size_t n = static_cast<size_t>(ny) * w + nx;
                    if (known[n] || queued[n]) continue;
                    queued[n] = 1;
                    next.push_back(n);
                }
            }
        }
        // Sorting fixes the ring to storage order, so the traversal order is the same on every
        // run.
        std::sort(next.begin(), next.end());
        return next;
    };

    // Grow the known area one ring at a time; each new pixel takes the alpha-weighted mean colour
    // of its known neighbours (plain mean for neighbours filled in earlier rings). Only the
    // pixels beside the last ring can join the next one, so each pass looks at the ring alone and
    // the large images of the higher scales take no longer per pixel than the small ones.
    std::vector<size_t> visible;
    for (size_t i = 0; i < known.size(); ++i) {
        if (known[i]) visible.push_back(i);
    }
    // If no pixel is visible, or every pixel is, this ring is empty and the image is left as it
    // was.
    std::vector<size_t> ring = neighbours_of(visible);
    while (!ring.empty()) {
        // All colours of a ring are computed before any is written, so pixels in the same ring
        // never read each other and each ring depends only on earlier ones.
        std::vector<std::array<uint8_t, 3>> colours;
        colours.reserve(ring.size());
        for (size_t index : ring) {
            const int32_t x = static_cast<int32_t>(index % w);
            const int32_t y = static_cast<int32_t>(index / w);
            double sum[3] = {0, 0, 0};
            double weight = 0;
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t nx = x + dx;
                    const int32_t ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const size_t n = static_cast<size_t>(ny) * w + nx;
                    if (!known[n]) continue;
                    const uint8_t* p = &image.pixels[n * 4];
                    // A visible neighbour weighs 1 plus alpha/255 (from just over 1 up to 2), and
                    // a filled one weighs 1. For example, an opaque white neighbour and a filled
                    // black one give lround(255*2/3) = 170. A ring pixel was queued beside a known
                    // pixel, so weight is never zero.
                    const double wgt = p[3] == 0 ? 1.0 : p[3] / 255.0 + 1.0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * wgt;
                    weight += wgt;
                }
            }
            std::array<uint8_t, 3> colour{};
            for (int c = 0; c < 3; ++c) {
                colour[c] = static_cast<uint8_t>(std::lround(sum[c] / weight));
            }
            colours.push_back(colour);
        }
        for (size_t i = 0; i < ring.size(); ++i) {
            for (int c = 0; c < 3; ++c)
                image.pixels[ring[i] * 4 + c] = colours[i][c];
            known[ring[i]] = 1;
        }
        // The next ring comes only from pixels that were just marked known. The loop ends once
        // every transparent pixel 8-connected to a visible one has been filled.
        ring = neighbours_of(ring);
    }
}

// ---------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------

cairo_font_face_t* dejavu_sans(FontWeight weight) {
    // The faces live as long as the generator runs; cairo keeps references to them.
    struct Faces {
        FT_Library library = nullptr;
        cairo_font_face_t* book = nullptr;
        cairo_font_face_t* bold = nullptr;
    };
    // The static initialiser runs only on the first call. If FreeType or a file fails to load, the
    // face stays null for the whole run, which draw_dial_face checks before drawing.
    static const Faces faces = [] {
        Faces loaded;
        if (FT_Init_FreeType(&loaded.library) != 0) return loaded;
        const auto load = [&](const char* path) -> cairo_font_face_t* {
            FT_Face face = nullptr;
            if (FT_New_Face(loaded.library, path, 0, &face) != 0) return nullptr;
            cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, 0);
            if (cairo_font_face_status(cairo_face) != CAIRO_STATUS_SUCCESS) return nullptr;
            return cairo_face;
        };
        loaded.book = load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        loaded.bold = load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return loaded;
    }();
    // Any weight other than Bold gets the book face.
    return weight == FontWeight::Bold ? faces.bold : faces.book;
}

void use_label_font(cairo_t* cr, FontWeight weight, double pixel_size, double width_scale) {
    cairo_set_font_face(cr, dejavu_sans(weight));
    cairo_matrix_t matrix;
    // Only x is multiplied by width_scale. For the numerals, 14 pixels at 0.84 gives glyphs 11.76
    // units wide per em and 14 tall.
    cairo_matrix_init_scale(&matrix, pixel_size * width_scale, pixel_size);
    cairo_set_font_matrix(cr, &matrix);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // With metric hinting off, advances are left unrounded, so letters spaced with tracking keep
    // their spacing.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

namespace {

struct InkBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// Each byte is measured as its own glyph, and the pen advances by x_advance plus tracking. This
// matches how show_text_centred places them, so the box fits the ink it draws.
InkBox ink_box(cairo_t* cr, std::string_view text, double tracking) {
    // The box starts inverted so that the first inked glyph sets all four sides.
    InkBox box{1e9, 1e9, -1e9, -1e9};
    double pen = 0;
    for (char ch : text) {
        const char glyph[2] = {ch, '\0'};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, glyph, &extents);
        // Glyphs with no ink, such as a space, still move the pen but do not widen the box.
        if (extents.width > 0) {
            box.left = std::min(box.left, pen + extents.x_bearing);
            box.right = std::max(box.right, pen + extents.x_bearing + extents.width);
            box.top = std::min(box.top, extents.y_bearing);
            box.bottom = std::max(box.bottom, extents.y_bearing + extents.height);
        }
        pen += extents.x_advance + tracking;
    }
    // Text with no ink gives a zero box, so measure_text returns 0 by 0 and centring puts the
    // origin at (x, y).
    if (box.left > box.right) return {};
    return box;
}

}  // namespace

TextBox measure_text(cairo_t* cr, std::string_view text, double tracking) {
    const InkBox box = ink_box(cr, text, tracking);
    return {box.right - box.left, box.bottom - box.top};
}

void show_text_centred(cairo_t* cr, std::string_view text, double x, double y, double tracking) {
    const InkBox box = ink_box(cr, text, tracking);
    // The origin lands on whole pixels, so the hinted horizontal strokes stay sharp.
    double pen = std::round(x - (box.left + box.right) / 2);
    // Box top is negative because ink rises above the baseline. A box from -10 to 0 centred at y =
    // 50 puts the baseline at 55.
    const double baseline = std::round(y - (box.top + box.bottom) / 2);
    for (char ch : text) {
        const char glyph[2] = {ch, '\0'};
        cairo_move_to(cr, pen, baseline);
        cairo_show_text(cr, glyph);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, glyph, &extents);
        pen += extents.x_advance + tracking;
    }
}

}  // namespace korvalis
