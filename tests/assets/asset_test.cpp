// Contract tests of the committed artwork: what the frame composition relies on, not how the
// art looks. Sizes and format; the dial transparent outside its circle, opaque on its face, with
// its graduations at the calibrated angles; each needle pointing up from the pivot with nothing
// beyond blade, shaft, hub and counterweight; the halo's alpha profile; the overlay's disc; the
// icons opaque. The six instrument images hold the same contract at 2x and 4x (the browser page's
// web/images/), drawn sharp at their size, and reduced to 1x they match the 1x ones.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "app/app.h"

namespace {

struct Png {
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    int interlace = 0;
    std::vector<uint8_t> rgba;  // only when the file is 8-bit RGBA

    const uint8_t* at(int32_t x, int32_t y) const {
        return &rgba[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
    }
    int alpha(int32_t x, int32_t y) const { return at(x, y)[3]; }
};

bool read_png_stream(std::FILE* file, Png& png) {
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (reader == nullptr) return false;
    png_infop info = png_create_info_struct(reader);
    if (info == nullptr || setjmp(png_jmpbuf(reader))) {
        png_destroy_read_struct(&reader, &info, nullptr);
        return false;
    }
    png_init_io(reader, file);
    png_read_info(reader, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_get_IHDR(reader, info, &width, &height, &png.bit_depth, &png.colour_type, &png.interlace,
                 nullptr, nullptr);
    png.width = width;
    png.height = height;
    if (png.bit_depth == 8 && png.colour_type == PNG_COLOR_TYPE_RGBA &&
        png.interlace == PNG_INTERLACE_NONE && width <= 4096 && height <= 4096) {
        png.rgba.resize(static_cast<size_t>(width) * height * 4);
        std::vector<png_bytep> rows(height);
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = &png.rgba[y * width * 4];
        png_read_image(reader, rows.data());
        png_read_end(reader, nullptr);
    }
    png_destroy_read_struct(&reader, &info, nullptr);
    return true;
}

Png load_file(const std::string& path) {
    Png png;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return png;
    png.ok = read_png_stream(file, png);
    std::fclose(file);
    return png;
}

// The instrument's own images and the icons.
Png load(const std::string& name) {
    return load_file(std::string(KORVALIS_ASSETS_DIR) + "/" + name);
}

// The browser page's copy of an image at a scale (1, 2 or 4 pixels per unit).
std::string web_image_path(int32_t scale, const std::string& name) {
    return std::string(KORVALIS_WEB_IMAGES_DIR) + "/" + std::to_string(scale) + "x/" + name;
}

// The image the contract tests judge at a scale: at 1x the instrument's own file (its web copy
// must be the same bytes, checked below), above it the page's file.
Png load_at(int32_t scale, const std::string& name) {
    return scale == 1 ? load(name) : load_file(web_image_path(scale, name));
}

// The scales the art is drawn at. Every position and length in these tests is in units (pixels
// of the 1x image); an image at scale s has s pixels per unit.
constexpr int32_t scales[] = {1, 2, 4};

// The pixel of an image at `scale` that holds the point `unit` (one coordinate).
int32_t pixel_at(double unit, int32_t scale) {
    return static_cast<int32_t>(std::floor(unit * scale));
}

// Where the centre of a pixel column or row lies, in units.
double unit_centre(int32_t pixel, int32_t scale) {
    return (pixel + 0.5) / scale;
}

// Distance of pixel (x, y)'s centre, in an image at `scale`, from a point in pixel-edge
// coordinates; all in units.
double unit_distance(int32_t x, int32_t y, int32_t scale, double cx, double cy) {
    return std::hypot(unit_centre(x, scale) - cx, unit_centre(y, scale) - cy);
}

std::string scale_name(const ::testing::TestParamInfo<int32_t>& info) {
    return std::to_string(info.param) + "x";
}

// ---------------------------------------------------------------------------------------------
// Format
// ---------------------------------------------------------------------------------------------

struct FormatCase {
    const char* file;
    uint32_t size;  // units
};

constexpr FormatCase instrument_images[] = {
    {"dial_face.png", 246},  {"airspeed_needle.png", 246}, {"max_speed_needle.png", 246},
    {"offline_dot.png", 30}, {"offline_halo.png", 30},     {"light_overlay.png", 300},
};

TEST(AssetFormat, EveryImageIsEightBitRgbaNonInterlacedOfItsExactSize) {
    std::vector<FormatCase> cases(std::begin(instrument_images), std::end(instrument_images));
    cases.insert(cases.end(), {{"icon_48.png", 48}, {"icon_32.png", 32}, {"icon_16.png", 16}});
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.file);
        const Png png = load(c.file);
        ASSERT_TRUE(png.ok) << "cannot read " << c.file;
        EXPECT_EQ(png.width, c.size);
        EXPECT_EQ(png.height, c.size);
        EXPECT_EQ(png.bit_depth, 8);
        EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_RGBA);
        EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
        EXPECT_EQ(png.rgba.size(), static_cast<size_t>(c.size) * c.size * 4);
    }
}

TEST(AssetFormat, ThePagesImagesAreEightBitRgbaAtExactlyTheirScaleTimesTheSize) {
    for (int32_t scale : scales) {
        for (const FormatCase& c : instrument_images) {
            SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(scale) + "x");
            const Png png = load_file(web_image_path(scale, c.file));
            ASSERT_TRUE(png.ok) << "cannot read " << web_image_path(scale, c.file);
            const uint32_t size = c.size * static_cast<uint32_t>(scale);
            EXPECT_EQ(png.width, size);
            EXPECT_EQ(png.height, size);
            EXPECT_EQ(png.bit_depth, 8);
            EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_RGBA);
            EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
            EXPECT_EQ(png.rgba.size(), static_cast<size_t>(size) * size * 4);
        }
    }
}

std::vector<char> file_bytes(const std::string& path) {
    std::vector<char> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return bytes;
}

TEST(AssetFormat, ThePagesOneTimesImagesAreTheInstrumentsOwnFiles) {
    // The page at 266 pixels must show exactly the native frame, so it loads the same bytes.
    for (const FormatCase& c : instrument_images) {
        SCOPED_TRACE(c.file);
        const std::vector<char> native =
            file_bytes(std::string(KORVALIS_ASSETS_DIR) + "/" + c.file);
        ASSERT_FALSE(native.empty());
        EXPECT_TRUE(native == file_bytes(web_image_path(1, c.file)))
            << web_image_path(1, c.file) << " differs from assets/" << c.file
            << ": run scripts/make-art";
    }
}

// ---------------------------------------------------------------------------------------------
// Dial face
// ---------------------------------------------------------------------------------------------

constexpr double dial_centre = 123.0;

class DialFace : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        scale = GetParam();
        size = 246 * scale;
        dial = load_at(scale, "dial_face.png");
        ASSERT_EQ(dial.rgba.size(), static_cast<size_t>(size) * size * 4)
            << "dial_face.png missing or not RGBA at " << scale << "x";
    }

    // How white the dial is at a point in units (bilinear between pixel centres): the smallest
    // of its three channels, so that the red and blue lines count as dark.
    double whiteness(double x, double y) const {
        const double fx = x * scale - 0.5;
        const double fy = y * scale - 0.5;
        const int32_t i = static_cast<int32_t>(std::floor(fx));
        const int32_t j = static_cast<int32_t>(std::floor(fy));
        const double tx = fx - i;
        const double ty = fy - j;
        const auto white = [&](int32_t px, int32_t py) {
            const uint8_t* p = dial.at(std::clamp(px, 0, size - 1), std::clamp(py, 0, size - 1));
            return static_cast<double>(std::min({p[0], p[1], p[2]}));
        };
        return (white(i, j) * (1 - tx) + white(i + 1, j) * tx) * (1 - ty) +
               (white(i, j + 1) * (1 - tx) + white(i + 1, j + 1) * tx) * ty;
    }

    // Whiteness at a radius in the direction of a needle turned by `degrees`.
    double whiteness_at(double degrees, double radius) const {
        const double a = degrees * std::numbers::pi / 180.0;
        return whiteness(dial_centre + radius * std::sin(a), dial_centre - radius * std::cos(a));
    }

    int32_t scale = 1;
    int32_t size = 246;
    Png dial;
};

INSTANTIATE_TEST_SUITE_P(AtEveryScale, DialFace, ::testing::ValuesIn(scales), scale_name);

TEST_P(DialFace, IsTransparentOutsideItsCircleAndOpaqueOnItsFace) {
    int transparent_outside = 0;
    int opaque_inside = 0;
    int outside = 0;
    int inside = 0;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double r = unit_distance(x, y, scale, dial_centre, dial_centre);
            if (r > 123.5) {
                ++outside;
                transparent_outside += dial.alpha(x, y) == 0;
            } else if (r < 121.0) {
                ++inside;
                opaque_inside += dial.alpha(x, y) == 255;
            }
        }
    }
    EXPECT_EQ(transparent_outside, outside) << "pixels outside the circle must be transparent";
    EXPECT_EQ(opaque_inside, inside) << "the face must be opaque";
    const int32_t last = size - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
        EXPECT_EQ(dial.alpha(x, y), 0) << "corner " << x << "," << y;
    }
    // Opaque right up to the edge: the circle is about 245 units across.
    EXPECT_EQ(dial.alpha(pixel_at(2.5, scale), pixel_at(123.5, scale)), 255);
    EXPECT_EQ(dial.alpha(pixel_at(123.5, scale), pixel_at(243.5, scale)), 255);
}

TEST_P(DialFace, IsBlackBetweenTheMarks) {
    // Between the KNOTS label and the hub, and between the hub and the maker's mark.
    for (const auto& [x, y] : {std::pair{123, 100}, {100, 123}, {146, 123}, {123, 150}}) {
        const uint8_t* p = dial.at(pixel_at(x + 0.5, scale), pixel_at(y + 0.5, scale));
        EXPECT_LT(std::max({p[0], p[1], p[2]}), 40) << "at " << x << "," << y;
    }
}

TEST_P(DialFace, GraduationsLieAtTheCalibratedAngles) {
    // At this radius every graduation, even the 5 kt ones, is printed, and nothing else is.
    constexpr double radius = 113.5;
    constexpr double window = 1.8;  // degrees either side; the closest marks are over 4 apart
    for (int knots = 40; knots <= 300; knots += 5) {
        SCOPED_TRACE("graduation " + std::to_string(knots) + " kt");
        const double expected = korvalis::needle_angle(static_cast<float>(knots));
        double weight = 0;
        double moment = 0;
        double peak = 0;
        for (double d = -window; d <= window + 1e-9; d += 0.05) {
            const double w = whiteness_at(expected + d, radius);
            weight += w;
            moment += w * d;
            peak = std::max(peak, w);
        }
        EXPECT_GT(peak, 150.0) << "no white mark at " << expected << " degrees";
        ASSERT_GT(weight, 0.0);
        EXPECT_NEAR(moment / weight, 0.0, 0.3) << "mark off its angle of " << expected;
    }
}

TEST_P(DialFace, GraduationEdgesAreSharpAtTheImagesOwnResolution) {
    // Drawn at its size, a mark's side goes from the black face to white within about one pixel
    // of the image, whatever the scale; a 1x dial enlarged would smear it over `scale` pixels.
    // Measured across each mark along the circle at radius 113.5, in the image's pixels.
    constexpr double radius = 113.5;
    const double pixel_degrees = 180.0 / std::numbers::pi / (radius * scale);
    double widest = 0;
    for (int knots = 40; knots <= 300; knots += 20) {
        const double centre = korvalis::needle_angle(static_cast<float>(knots));
        double peak = 0;
        for (double d = -1.5; d <= 1.5; d += pixel_degrees / 20)
            peak = std::max(peak, whiteness_at(centre + d, radius));
        ASSERT_GT(peak, 200.0) << knots << " kt";
        // Either side: from the first point above 80 % of the peak outwards to the last point
        // above 20 %. The face between the marks is below 20 % (checked with the gap below).
        for (double side : {-1.0, 1.0}) {
            double inner = 0;
            while (whiteness_at(centre + side * inner, radius) > 0.8 * peak)
                inner += pixel_degrees / 20;
            double outer = inner;
            while (whiteness_at(centre + side * outer, radius) > 0.2 * peak)
                outer += pixel_degrees / 20;
            widest = std::max(widest, (outer - inner) / pixel_degrees);
        }
    }
    EXPECT_LT(widest, 1.6) << "a mark's edge is spread over " << widest << " pixels";
}

TEST_P(DialFace, ScaleLeavesTheGapAtTheTopEmpty) {
    // The needle rests straight up, between the 300 mark (337 degrees) and the 40 mark (15).
    for (double degrees : {-18.0, -10.0, 0.0, 10.0}) {
        for (double radius = 100.0; radius <= 119.0; radius += 1.0) {
            EXPECT_LT(whiteness_at(degrees, radius), 60.0)
                << "mark in the gap at " << degrees << " degrees, radius " << radius;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Needles
// ---------------------------------------------------------------------------------------------

struct NeedleCase {
    const char* file;
    int32_t tip_row;  // first row (in units) the needle may touch
    bool striped;
};

constexpr NeedleCase needle_cases[] = {
    {"airspeed_needle.png", 5, false},
    {"max_speed_needle.png", 3, true},
};

class Needles : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        scale = GetParam();
        size = 246 * scale;
    }

    // The needle image, or an empty one (and a failure) when it is missing or of the wrong size.
    Png load_needle(const NeedleCase& c) const {
        Png needle = load_at(scale, c.file);
        EXPECT_EQ(needle.rgba.size(), static_cast<size_t>(size) * size * 4)
            << c.file << " missing or not RGBA at " << scale << "x";
        if (needle.rgba.size() != static_cast<size_t>(size) * size * 4) needle.rgba.clear();
        return needle;
    }

    // The pixel holding the centre of the 1x pixel (x, y).
    const uint8_t* at_unit(const Png& png, int32_t x, int32_t y) const {
        return png.at(pixel_at(x + 0.5, scale), pixel_at(y + 0.5, scale));
    }

    int32_t scale = 1;
    int32_t size = 246;
};

INSTANTIATE_TEST_SUITE_P(AtEveryScale, Needles, ::testing::ValuesIn(scales), scale_name);

TEST_P(Needles, AreTransparentAwayFromBladeShaftHubAndCounterweight) {
    for (const NeedleCase& c : needle_cases) {
        SCOPED_TRACE(c.file);
        const Png needle = load_needle(c);
        ASSERT_FALSE(needle.rgba.empty());
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) {
                // hub is 15 across
                const bool beside = std::fabs(unit_centre(x, scale) - dial_centre) > 8.5;
                const bool above = y + 1 <= c.tip_row * scale;
                const bool below = y >= (123 + 47) * scale;  // the counterweight ends 46 below
                if (beside || above || below) {
                    ASSERT_EQ(needle.alpha(x, y), 0) << "visible pixel at " << x << "," << y;
                }
            }
        }
    }
}

TEST_P(Needles, PointStraightUpWithTheirPivotAtTheImageCentre) {
    for (const NeedleCase& c : needle_cases) {
        SCOPED_TRACE(c.file);
        const Png needle = load_needle(c);
        ASSERT_FALSE(needle.rgba.empty());
        // Opaque near the top centre: the blade just below its point.
        for (int32_t y = c.tip_row + 8; y < c.tip_row + 20; ++y) {
            EXPECT_EQ(at_unit(needle, 122, y)[3], 255) << "row " << y;
            EXPECT_EQ(at_unit(needle, 123, y)[3], 255) << "row " << y;
        }
        // Every row is symmetric about the centre line, so the needle turns about the centre.
        double weight = 0;
        double moment = 0;
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x) {
                weight += needle.alpha(x, y);
                moment += needle.alpha(x, y) * (unit_centre(x, scale) - dial_centre);
            }
        }
        ASSERT_GT(weight, 0.0);
        EXPECT_NEAR(moment / weight, 0.0, 0.05) << "needle off the vertical centre line";
        // The hub covers the pivot.
        for (const auto& [x, y] : {std::pair{118, 123}, {127, 123}, {123, 118}, {123, 127}}) {
            EXPECT_EQ(at_unit(needle, x, y)[3], 255) << "hub at " << x << "," << y;
        }
        // The blade reaches down to about 18 pixels above the centre; the shaft below it is black.
        const uint8_t* blade = at_unit(needle, 122, 100);
        EXPECT_EQ(blade[3], 255);
        if (!c.striped) {
            EXPECT_GT(std::min({blade[0], blade[1], blade[2]}), 240) << "white blade";
        }
        const uint8_t* shaft = at_unit(needle, 122, 112);
        EXPECT_EQ(shaft[3], 255);
        EXPECT_LT(std::max({shaft[0], shaft[1], shaft[2]}), 40) << "shaft must be black";
        // The counterweight: opaque and black down to about 46 pixels below the centre.
        for (int32_t y = 123 + 35; y < 123 + 45; ++y) {
            const uint8_t* p = at_unit(needle, 122, y);
            EXPECT_EQ(p[3], 255) << "counterweight at row " << y;
            EXPECT_LT(std::max({p[0], p[1], p[2]}), 40) << "counterweight at row " << y;
        }
    }
}

TEST_P(Needles, EdgesOfTheWhiteBladeAreWhiteWithStraightAlpha) {
    // The instrument loads straight alpha and filters bilinearly: the pixels along the white
    // blade's sides that are not fully covered (half-covered ones at 1x; at 2x and 4x the sides
    // fall on pixel edges) must be white, whatever their alpha, not the grey that premultiplied
    // data or an unbled transparent black would give.
    const Png needle = load_needle(needle_cases[0]);
    ASSERT_FALSE(needle.rgba.empty());
    int edge_pixels = 0;
    int partly_covered = 0;
    for (int32_t y = 20 * scale; y < 100 * scale; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double u = unit_centre(x, scale);
            if (std::fabs(u - 118.5) > 1.0 && std::fabs(u - 127.5) > 1.0) continue;
            const uint8_t* p = needle.at(x, y);
            if (p[3] == 255) continue;
            ++edge_pixels;
            partly_covered += p[3] != 0;
            EXPECT_GT(std::min({p[0], p[1], p[2]}), 240) << "grey edge at " << x << "," << y;
        }
    }
    EXPECT_GT(edge_pixels, 0) << "expected pixels beside the blade";
    if (scale == 1) {
        EXPECT_GT(partly_covered, 0) << "expected anti-aliased edges along the blade";
    }
}

TEST_P(Needles, BladeSidesAreSharpAtTheImagesOwnResolution) {
    // Each row of the blade goes from transparent to opaque within one pixel of the image on
    // either side; an enlarged 1x needle would show `scale` partly covered pixels a side.
    const Png needle = load_needle(needle_cases[0]);
    ASSERT_FALSE(needle.rgba.empty());
    for (int32_t y = 20 * scale; y < 100 * scale; ++y) {
        int partly_covered = 0;
        for (int32_t x = 0; x < size; ++x)
            partly_covered += needle.alpha(x, y) != 0 && needle.alpha(x, y) != 255;
        ASSERT_LE(partly_covered, 2) << "row " << y;
    }
}

TEST_P(Needles, OnlyTheMaxSpeedBladeCarriesSixRedStripes) {
    for (const NeedleCase& c : needle_cases) {
        SCOPED_TRACE(c.file);
        const Png needle = load_needle(c);
        ASSERT_FALSE(needle.rgba.empty());
        // Count red runs down the blade's centre column, from the point to the shaft.
        int red_runs = 0;
        int white_pixels = 0;
        bool in_red = false;
        const int32_t column = pixel_at(122.5, scale);
        for (int32_t y = c.tip_row * scale; y < (123 - 18) * scale; ++y) {
            const uint8_t* p = needle.at(column, y);
            if (p[3] < 200) continue;
            const bool red = p[0] > 150 && p[1] < 90 && p[2] < 90;
            if (red && !in_red) ++red_runs;
            in_red = red;
            white_pixels += p[0] > 240 && p[1] > 240 && p[2] > 240;
        }
        EXPECT_EQ(red_runs, c.striped ? 6 : 0);
        EXPECT_GT(white_pixels, (c.striped ? 20 : 80) * scale);
    }
}

// ---------------------------------------------------------------------------------------------
// Not-connected marker
// ---------------------------------------------------------------------------------------------

constexpr double marker_centre = 15.0;

class Marker : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        scale = GetParam();
        size = 30 * scale;
    }
    int32_t scale = 1;
    int32_t size = 30;
};

INSTANTIATE_TEST_SUITE_P(AtEveryScale, Marker, ::testing::ValuesIn(scales), scale_name);

TEST_P(Marker, OfflineDotIsAnOpaqueRedDotOverPixelsTenToNineteenWithALightHighlight) {
    const Png dot = load_at(scale, "offline_dot.png");
    ASSERT_EQ(dot.rgba.size(), static_cast<size_t>(size) * size * 4);
    bool highlight = false;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double r = unit_distance(x, y, scale, marker_centre, marker_centre);
            const uint8_t* p = dot.at(x, y);
            // Outside the 1x pixels 9 to 20.
            if (x + 1 <= 9 * scale || x >= 21 * scale || y + 1 <= 9 * scale || y >= 21 * scale) {
                EXPECT_EQ(p[3], 0) << "visible pixel at " << x << "," << y;
            }
            if (r < 4.0) {
                EXPECT_EQ(p[3], 255) << "dot not opaque at " << x << "," << y;
            }
            const bool upper_right = unit_centre(x, scale) >= 15.5 && unit_centre(y, scale) < 15.0;
            if (r < 4.0 && upper_right && p[1] > 150 && p[2] > 150) highlight = true;
        }
    }
    // Pure red away from the highlight, in the lower left of the dot.
    const uint8_t* red = dot.at(pixel_at(13.5, scale), pixel_at(16.5, scale));
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    EXPECT_EQ(red[2], 0);
    EXPECT_TRUE(highlight) << "no light-grey highlight at the upper right";
}

TEST_P(Marker, HaloAlphaIsZeroAtTheCentrePeaksNearRadiusFiveAndEndsAtFifteen) {
    const Png halo = load_at(scale, "offline_halo.png");
    ASSERT_EQ(halo.rgba.size(), static_cast<size_t>(size) * size * 4);
    int peak = 0;
    double peak_radius = 0;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double r = unit_distance(x, y, scale, marker_centre, marker_centre);
            const uint8_t* p = halo.at(x, y);
            if (r <= 3.5) {
                EXPECT_EQ(p[3], 0) << "halo over the dot at " << x << "," << y;
            }
            if (r >= 15.0) {
                EXPECT_EQ(p[3], 0) << "halo beyond radius 15 at " << x << "," << y;
            }
            if (p[3] > 0) {
                EXPECT_EQ(p[0], 255);
                EXPECT_EQ(p[1], 0);
                EXPECT_EQ(p[2], 0);
            }
            if (p[3] > peak) {
                peak = p[3];
                peak_radius = r;
            }
        }
    }
    EXPECT_NEAR(peak, 176, 12);
    EXPECT_NEAR(peak_radius, 5.0, 0.8);
    // From the peak outwards the glow only fades (along the row just below the centre).
    const int32_t row = pixel_at(15.5, scale);
    for (int32_t x = 21 * scale; x < 29 * scale; ++x) {
        EXPECT_LE(halo.alpha(x + 1, row), halo.alpha(x, row)) << "at column " << x;
    }
    EXPECT_GT(halo.alpha(pixel_at(25.5, scale), row), 0) << "the fall to zero must be gradual";
}

// ---------------------------------------------------------------------------------------------
// Lighting overlay
// ---------------------------------------------------------------------------------------------

class LightOverlay : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override {
        scale = GetParam();
        size = 300 * scale;
        overlay = load_at(scale, "light_overlay.png");
        ASSERT_EQ(overlay.rgba.size(), static_cast<size_t>(size) * size * 4);
    }
    int32_t scale = 1;
    int32_t size = 300;
    Png overlay;
};

INSTANTIATE_TEST_SUITE_P(AtEveryScale, LightOverlay, ::testing::ValuesIn(scales), scale_name);

TEST_P(LightOverlay, IsAnOpaqueDiscCentredOverTheDialAndTransparentOutside) {
    constexpr double cx = 134.0;
    constexpr double cy = 135.0;
    double weight = 0;
    double mx = 0;
    double my = 0;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const double r = unit_distance(x, y, scale, cx, cy);
            const int a = overlay.alpha(x, y);
            if (r > 124.0) {
                ASSERT_EQ(a, 0) << "visible outside the disc at " << x << "," << y;
            }
            if (r < 121.0) {
                ASSERT_EQ(a, 255) << "disc not opaque at " << x << "," << y;
            }
            weight += a;
            mx += a * unit_centre(x, scale);
            my += a * unit_centre(y, scale);
        }
    }
    EXPECT_NEAR(mx / weight, cx, 0.5);
    EXPECT_NEAR(my / weight, cy, 0.5);
    // Diameter about 245: the coverage equals a disc of that size.
    const double area = weight / 255.0 / (scale * scale);
    EXPECT_NEAR(2 * std::sqrt(area / std::numbers::pi), 245.0, 1.5);
}

TEST_P(LightOverlay, RunsFromBrightOliveAtTheUpperRightToDarkAtTheLowerLeft) {
    struct Stop {
        int32_t x, y;
        int red, green, blue;
        int tolerance;
    };
    const double reach = 118.0 / std::numbers::sqrt2;  // just inside the rim, on the diagonal
    const int32_t ur_x = static_cast<int32_t>(134 + reach);
    const int32_t ur_y = static_cast<int32_t>(135 - reach);
    const int32_t ll_x = static_cast<int32_t>(134 - reach);
    const int32_t ll_y = static_cast<int32_t>(135 + reach);
    const Stop stops[] = {
        {ur_x, ur_y, 174, 170, 11, 10},
        {133, 134, 118, 116, 7, 4},
        {ll_x, ll_y, 61, 60, 3, 10},
    };
    for (const Stop& s : stops) {
        const uint8_t* p = overlay.at(pixel_at(s.x + 0.5, scale), pixel_at(s.y + 0.5, scale));
        EXPECT_NEAR(p[0], s.red, s.tolerance) << "at " << s.x << "," << s.y;
        EXPECT_NEAR(p[1], s.green, s.tolerance) << "at " << s.x << "," << s.y;
        EXPECT_NEAR(p[2], s.blue, s.tolerance) << "at " << s.x << "," << s.y;
    }
}

// ---------------------------------------------------------------------------------------------
// The larger scales against 1x
// ---------------------------------------------------------------------------------------------

// Premultiplied colour of a pixel, 0..255 a channel: what a viewer sees over black, and what a
// reduction may average.
std::array<double, 4> premultiplied(const Png& png, int32_t x, int32_t y) {
    const uint8_t* p = png.at(x, y);
    const double a = p[3] / 255.0;
    return {p[0] * a, p[1] * a, p[2] * a, static_cast<double>(p[3])};
}

struct Difference {
    double mean = 0;          // over every channel of every pixel
    double share_beyond = 0;  // of pixels with a channel more than `far` apart
};

// A larger image reduced to 1x by averaging each scale x scale block, against the 1x image.
Difference reduced_difference(const Png& large, const Png& native, int32_t scale, double far) {
    double sum = 0;
    size_t beyond = 0;
    for (int32_t y = 0; y < static_cast<int32_t>(native.height); ++y) {
        for (int32_t x = 0; x < static_cast<int32_t>(native.width); ++x) {
            std::array<double, 4> block{};
            for (int32_t j = 0; j < scale; ++j) {
                for (int32_t i = 0; i < scale; ++i) {
                    const auto p = premultiplied(large, x * scale + i, y * scale + j);
                    for (int c = 0; c < 4; ++c)
                        block[c] += p[c] / (scale * scale);
                }
            }
            const auto n = premultiplied(native, x, y);
            double worst = 0;
            for (int c = 0; c < 4; ++c) {
                sum += std::fabs(block[c] - n[c]);
                worst = std::max(worst, std::fabs(block[c] - n[c]));
            }
            beyond += worst > far;
        }
    }
    const double pixels = static_cast<double>(native.width) * native.height;
    return {sum / (pixels * 4), static_cast<double>(beyond) / pixels};
}

TEST(LargerScales, ReducedToOneTimesTheyShowTheSameArt) {
    // A check of geometry, not of bytes: shapes, positions and colours agree once the larger
    // image is averaged down; what differs is the anti-aliasing of every edge and the hinting of
    // the text at its size. A shifted mark, a numeral out of place or a wrong colour shows up as
    // a block of pixels far apart. (Today the dial, the worst, differs by 1.2 on average, 1 % of
    // its pixels beyond 64; moved by half a unit or turned by half a degree, 4.7 and 4.4 %.)
    for (int32_t scale : {2, 4}) {
        for (const FormatCase& c : instrument_images) {
            SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(scale) + "x");
            const Png native = load(c.file);
            const Png large = load_at(scale, c.file);
            ASSERT_EQ(native.rgba.size(), static_cast<size_t>(c.size) * c.size * 4);
            ASSERT_EQ(large.rgba.size(), native.rgba.size() * scale * scale);
            const Difference d = reduced_difference(large, native, scale, 64.0);
            EXPECT_LT(d.mean, 2.5) << "mean difference per channel";
            EXPECT_LT(d.share_beyond, 0.025) << "share of pixels more than 64 apart";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Icon
// ---------------------------------------------------------------------------------------------

TEST(Icon, EverySizeIsAnOpaqueDialWithAWhiteNeedleUpAndARedDotAtTheUpperLeft) {
    for (int32_t size : {48, 32, 16}) {
        SCOPED_TRACE("icon " + std::to_string(size));
        const Png icon = load("icon_" + std::to_string(size) + ".png");
        ASSERT_EQ(icon.rgba.size(), static_cast<size_t>(size) * size * 4);
        for (int32_t y = 0; y < size; ++y) {
            for (int32_t x = 0; x < size; ++x)
                ASSERT_EQ(icon.alpha(x, y), 255);
        }
        const uint8_t* corner = icon.at(0, 0);
        EXPECT_EQ(corner[0], 14);
        EXPECT_EQ(corner[1], 14);
        EXPECT_EQ(corner[2], 14);
        // The needle: white in both centre columns, from near the top to the centre.
        for (int32_t y = size / 4; y < size / 2; ++y) {
            for (int32_t x : {size / 2 - 1, size / 2}) {
                const uint8_t* p = icon.at(x, y);
                EXPECT_GT(std::min({p[0], p[1], p[2]}), 230) << "needle at " << x << "," << y;
            }
        }
        bool red_dot = false;
        for (int32_t y = 0; y < size / 2; ++y) {
            for (int32_t x = 0; x < size / 2; ++x) {
                const uint8_t* p = icon.at(x, y);
                red_dot |= p[0] > 230 && p[1] < 40 && p[2] < 40;
            }
        }
        EXPECT_TRUE(red_dot);
    }
}

}  // namespace
