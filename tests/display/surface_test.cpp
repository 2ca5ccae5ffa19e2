// The sprite surface on the real renderer (Mesa's software OpenGL under Xvfb), compared pixel by
// pixel with the reference compositor: clearing, exact unrotated copies, draw alpha, rotation,
// sampling quality, the blend pairs and their persistence, clipping, the back buffer surviving a
// present, a device reset, and absent sprites.
#include <gtest/gtest.h>

#include <SDL.h>

#include "display/display.h"
#include "tests/display/display_testing.h"

namespace korvalis::testing {
namespace {

// Not square, so that a swapped x and y shows.
constexpr int32_t surface_width = 120;
constexpr int32_t surface_height = 100;
// Unequal channels, so a swapped red and blue shows in every comparison against it.
constexpr Rgb grey{90, 120, 150};

// 8-bit rounding in the device's blending and its fixed-point bilinear weights.
constexpr int blend_tolerance = 2;
// The bilinear tolerance is wider than the blend tolerance because the device's fixed-point filter
// weights add their own rounding on top of the blend's.
constexpr int bilinear_tolerance = 3;

// Each test opens its own surface and closes it afterwards. The blend pair and sampling quality
// are set again in SetUp because tests change both, and the blend pair carries over from one batch
// and frame to the next.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(open_test_surface(surface_width, surface_height, &why)) << why;
        // The normal pair and nearest sampling are the state that most reference draws below
        // assume.
        set_blend_factors(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
        set_sprite_quality(0);
    }
    void TearDown() override { close_test_surface(); }

    // EXPECT_NE records a failure but does not stop the test. A null image then goes on to
    // make_rotatable_sprite, which gives null for null (see AbsentSpritesAndImagesAreNoOps), and
    // drawing a null sprite does nothing.
    static RotatableSprite* sprite_of(const DecodedImage& image) {
        SpriteImage* sprite_image = make_sprite_image(image);
        EXPECT_NE(sprite_image, nullptr);
        return make_rotatable_sprite(sprite_image);
    }

    // Clears to `background`, draws in one batch through `draws`, presents and reads back.
    template <typename Draws>
    static DecodedImage frame_of(Rgb background, Draws draws) {
        clear_surface(static_cast<uint8_t>(background.red), static_cast<uint8_t>(background.green),
                      static_cast<uint8_t>(background.blue));
        // Every draw must happen between begin and end. A test can call set_sprite_quality or
        // begin_sprite_batch inside the lambda to check what happens mid-batch.
        begin_sprite_batch();
        draws();
        end_sprite_batch();
        // The frame is read only after a present, so every comparison also covers the back buffer
        // as it stands after presenting.
        present_surface();
        return read_frame(surface_width, surface_height);
    }

    // A reference compositor the same size as the surface, cleared to the same colour, so a test
    // only needs to add its own draws before comparing.
    static Reference reference(Rgb background) {
        Reference r(surface_width, surface_height);
        r.clear(background);
        return r;
    }
};

// Tolerance 0: a clear must hit both channel extremes and a mid value exactly, with no blending
// involved.
TEST_F(SurfaceTest, ClearFillsEveryPixelExactly) {
    for (const Rgb colour : {Rgb{15, 15, 15}, Rgb{255, 0, 128}, Rgb{0, 0, 0}}) {
        const DecodedImage frame = frame_of(colour, [] {});
        ASSERT_EQ(frame.width, surface_width);
        expect_frames_match(reference(colour).frame(), frame, 0, "clear");
    }
}

// With no rotation, nearest and bilinear sampling must both copy the texels exactly (tolerance 0).
// The cases cover both qualities at one position, bilinear at a second and nearest at the origin.
TEST_F(SurfaceTest, UnrotatedOpaqueSpriteReproducesItsTexelsExactly) {
    const DecodedImage image = pattern_image(37, 23, 255);
    RotatableSprite* sprite = sprite_of(image);
    struct Case {
        int32_t quality;
        int32_t x;
        int32_t y;
    };
    for (const Case c : {Case{0, 5, 7}, Case{1, 5, 7}, Case{1, 60, 70}, Case{0, 0, 0}}) {
        set_sprite_quality(c.quality);
        const DecodedImage frame = frame_of(grey, [&] { draw_sprite(sprite, c.x, c.y, 255); });
        Reference expected = reference(grey);
        expected.draw(image, c.x, c.y, 0.0f, 255, Blend::Normal, c.quality == 1);
        expect_frames_match(expected.frame(), frame, 0,
                            "unrotated-q" + std::to_string(c.quality) + "-" + std::to_string(c.x));
        // This check does not use the reference: texel (0, 0) must land on the draw position
        // itself, so the sprite is not shifted by half a pixel.
        EXPECT_EQ(pixel(frame, c.x, c.y), pixel(image, 0, 0)) << "texel (0, 0) at the position";
    }
}

TEST_F(SurfaceTest, DrawAlphaScalesTheTexelsAlpha) {
    const DecodedImage image = pattern_image(40, 30, 255);
    const DecodedImage half_transparent = pattern_image(40, 30, 128);
    RotatableSprite* opaque = sprite_of(image);
    RotatableSprite* translucent = sprite_of(half_transparent);

    // A draw alpha of 0 must leave the background exactly as cleared.
    const DecodedImage untouched = frame_of(grey, [&] { draw_sprite(opaque, 10, 10, 0); });
    expect_frames_match(reference(grey).frame(), untouched, 0, "alpha-0");

    struct Case {
        RotatableSprite* sprite;
        const DecodedImage* image;
        uint8_t alpha;
    };
    // The cases are opaque texels at draw alpha 100; texels of alpha 128 at 100, where the
    // effective alpha is about 128 * 100 / 255, roughly 50; and the same texels at 255, where only
    // the texel alpha counts.
    for (const Case c : {Case{opaque, &image, 100}, Case{translucent, &half_transparent, 100},
                         Case{translucent, &half_transparent, 255}}) {
        const DecodedImage frame = frame_of(grey, [&] { draw_sprite(c.sprite, 10, 10, c.alpha); });
        Reference expected = reference(grey);
        expected.draw(*c.image, 10, 10, 0.0f, c.alpha, Blend::Normal, false);
        expect_frames_match(expected.frame(), frame, blend_tolerance,
                            "alpha-" + std::to_string(c.alpha));
    }
    // Spot check against the formula itself: c * a + d * (1 - a) with a = 100 / 255.
    const DecodedImage frame = frame_of(grey, [&] { draw_sprite(opaque, 10, 10, 100); });
    // Texel (3, 4) drawn from (10, 10) lands on (13, 14). With a of about 0.392, red is texel.red
    // * 0.392 + 90 * 0.608, so a black texel gives about 54.7.
    const double a = 100.0 / 255.0;
    const Rgb texel = pixel(image, 3, 4);
    const Rgb got = pixel(frame, 13, 14);
    EXPECT_NEAR(got.red, texel.red * a + grey.red * (1 - a), 1.0);
    EXPECT_NEAR(got.green, texel.green * a + grey.green * (1 - a), 1.0);
    EXPECT_NEAR(got.blue, texel.blue * a + grey.blue * (1 - a), 1.0);
}

TEST_F(SurfaceTest, PositiveAnglesTurnClockwiseAboutTheCentre) {
    // The arrow is 64 wide, so its centre is at (20 + 32, 10 + 32) = (52, 42). The head is 27
    // pixels from the centre.
    const DecodedImage arrow = arrow_image(64);
    RotatableSprite* sprite = sprite_of(arrow);
    constexpr int32_t x = 20;
    constexpr int32_t y = 10;
    const int32_t centre_x = x + 32;
    const int32_t centre_y = y + 32;
    struct Case {
        float degrees;
        int32_t tip_dx;  // where the arrow's red head must be, from the centre
        int32_t tip_dy;
    };
    // A clockwise turn by t moves the head from (0, -27) to (27 sin t, -27 cos t). At 30 degrees
    // that is (13.5, -23.4), checked at (14, -23). The point opposite the head must be plain
    // background.
    for (const Case c : {Case{0.0f, 0, -27}, Case{90.0f, 27, 0}, Case{-90.0f, -27, 0},
                         Case{180.0f, 0, 27}, Case{30.0f, 14, -23}}) {
        rotate_sprite_to(sprite, c.degrees);
        const DecodedImage frame = frame_of(grey, [&] { draw_sprite(sprite, x, y, 255); });
        Reference expected = reference(grey);
        expected.draw(arrow, x, y, c.degrees, 255, Blend::Normal, false);
        expect_frames_match(expected.frame(), frame, 0,
                            "rotation-" + std::to_string(static_cast<int>(c.degrees)));
        // Independent of the reference: the head lies where a clockwise turn puts it.
        const Rgb head = pixel(frame, centre_x + c.tip_dx, centre_y + c.tip_dy);
        EXPECT_EQ(head, (Rgb{255, 0, 0})) << "at " << c.degrees << " degrees";
        const Rgb opposite = pixel(frame, centre_x - c.tip_dx, centre_y - c.tip_dy);
        EXPECT_EQ(opposite, grey) << "at " << c.degrees << " degrees";
    }
}

// rotate_sprite_to sets an angle rather than adding to one. Turning to 30 twice gives the same
// frame, and 360 matches 0, compared with a tolerance of 1 instead of 0.
TEST_F(SurfaceTest, RotationIsAbsolute) {
    RotatableSprite* sprite = sprite_of(arrow_image(48));
    set_sprite_quality(1);
    rotate_sprite_to(sprite, 30.0f);
    const DecodedImage once = frame_of(grey, [&] { draw_sprite(sprite, 30, 20, 255); });
    rotate_sprite_to(sprite, 30.0f);
    const DecodedImage twice = frame_of(grey, [&] { draw_sprite(sprite, 30, 20, 255); });
    expect_frames_match(once, twice, 0, "rotate-30-twice");
    rotate_sprite_to(sprite, 360.0f);
    const DecodedImage full_turn = frame_of(grey, [&] { draw_sprite(sprite, 30, 20, 255); });
    rotate_sprite_to(sprite, 0.0f);
    const DecodedImage none = frame_of(grey, [&] { draw_sprite(sprite, 30, 20, 255); });
    expect_frames_match(none, full_turn, 1, "rotate-360");
}

TEST_F(SurfaceTest, BilinearSamplingOfARotatedSpriteFollowsTheReference) {
    // A smooth pattern inside a transparent border, so that the quad's own edge plays no part.
    DecodedImage image = pattern_image(50, 50, 255);
    // Texels with x or y below 3 or above 46 get alpha 0, which leaves an opaque 44 x 44 middle.
    // Index (y * 50 + x) * 4 + 3 is the alpha byte of the BGRA texel.
    for (int32_t y = 0; y < 50; ++y) {
        for (int32_t x = 0; x < 50; ++x) {
            if (x < 3 || y < 3 || x > 46 || y > 46) image.bgra[(y * 50 + x) * 4 + 3] = 0;
        }
    }
    RotatableSprite* sprite = sprite_of(image);
    for (const float degrees : {17.0f, 45.0f, -123.5f}) {
        rotate_sprite_to(sprite, degrees);
        for (const int32_t quality : {0, 1}) {
            set_sprite_quality(quality);
            const DecodedImage frame = frame_of(grey, [&] { draw_sprite(sprite, 35, 25, 255); });
            Reference expected = reference(grey);
            expected.draw(image, 35, 25, degrees, 255, Blend::Normal, quality == 1);
            // Nearest sampling picks a neighbouring texel where a pixel centre falls on a texel
            // boundary within the device's precision; compare it loosely, bilinear tightly.
            if (quality == 1) {
                expect_frames_match(expected.frame(), frame, bilinear_tolerance,
                                    "bilinear-" + std::to_string(static_cast<int>(degrees)));
            } else {
                // Nearest sampling passes if fewer than 20 pixels differ by more than 8 in any
                // channel; first_over names the first one that does.
                const FrameDifference d = compare_frames(expected.frame(), frame, 8);
                EXPECT_LT(d.pixels_over, 20) << "nearest at " << degrees << ": " << d.first_over;
            }
        }
    }
}

TEST_F(SurfaceTest, TurnedSpriteWithTransparentBordersFollowsTheReferenceUnderEveryPair) {
    // A small opaque patch far from the centre of a large transparent image: the draw may cover
    // only the patch and a margin where the pair keeps the destination under transparent texels,
    // but must turn it about the whole image's centre and let the bilinear filter see the patch's
    // edges; under the lighting pair the transparent part still squares the destination.
    DecodedImage image = pattern_image(64, 64, 0);
    for (int32_t y = 6; y < 16; ++y) {
        for (int32_t x = 44; x < 50; ++x)
            image.bgra[(y * 64 + x) * 4 + 3] = static_cast<uint8_t>(255 - (x + y));
    }
    // A fully transparent image the same size, turned and drawn like the patch, so only the pair's
    // effect on the destination is left.
    const DecodedImage transparent = pattern_image(64, 64, 0);
    struct Pair {
        const char* name;
        BlendFactor source;
        BlendFactor destination;
        Blend blend;
        uint8_t alpha;
    };
    // Each entry gives the device factors, the matching Blend for the reference and a draw alpha.
    // The alphas differ from 255 for shadow and lighting, so the draw alpha's part in them is
    // tested.
    const Pair pairs[] = {
        {"normal", BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, Blend::Normal, 255},
        {"shadow", BlendFactor::Zero, BlendFactor::InvSrcAlpha, Blend::Shadow, 100},
        {"lighting", BlendFactor::SrcAlpha, BlendFactor::DestColor, Blend::Lighting, 200},
    };
    RotatableSprite* patch = sprite_of(image);
    RotatableSprite* nothing = sprite_of(transparent);
    set_sprite_quality(1);
    for (const Pair& pair : pairs) {
        // Set before the loop's batches; the pair persists across them (see
        // BlendPairIsSurfaceStateAcrossBatchesAndFrames).
        set_blend_factors(pair.source, pair.destination);
        for (const float degrees : {0.0f, 33.0f, 90.0f, -140.5f}) {
            const std::string name =
                std::string(pair.name) + "-" + std::to_string(static_cast<int>(degrees));
            rotate_sprite_to(patch, degrees);
            const DecodedImage frame =
                frame_of(grey, [&] { draw_sprite(patch, 28, 18, pair.alpha); });
            Reference expected = reference(grey);
            expected.draw(image, 28, 18, degrees, pair.alpha, pair.blend, true);
            expect_frames_match(expected.frame(), frame, bilinear_tolerance, name);

            rotate_sprite_to(nothing, degrees);
            const DecodedImage empty =
                frame_of(grey, [&] { draw_sprite(nothing, 28, 18, pair.alpha); });
            Reference squared = reference(grey);
            squared.draw(transparent, 28, 18, degrees, pair.alpha, pair.blend, true);
            expect_frames_match(squared.frame(), empty, blend_tolerance, "transparent-" + name);
        }
    }
    // Restores the normal pair. SetUp would set it again anyway, but this keeps the state normal
    // for any code run after this test.
    set_blend_factors(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
}

TEST_F(SurfaceTest, QualityOtherThanZeroOrOneLeavesSamplingUnchanged) {
    DecodedImage image = pattern_image(40, 40, 255);
    RotatableSprite* sprite = sprite_of(image);
    rotate_sprite_to(sprite, 33.0f);
    auto frame_with_quality = [&](int32_t quality) {
        set_sprite_quality(quality);
        return frame_of(grey, [&] { draw_sprite(sprite, 40, 30, 255); });
    };
    const DecodedImage nearest = frame_with_quality(0);
    const DecodedImage bilinear = frame_with_quality(1);
    // At 33 degrees the two qualities must differ in more than 100 pixels; otherwise the exact
    // matches below could not tell nearest from bilinear.
    EXPECT_GT(compare_frames(nearest, bilinear, 0).pixels_over, 100) << "qualities must differ";
    // Recorded between frames: the next batch keeps the default nearest sampling.
    expect_frames_match(nearest, frame_with_quality(7), 0, "quality-7");

    // Inside a batch that chose bilinear, an unknown value keeps bilinear.
    set_sprite_quality(1);
    // Quality 1 is set before the batch and 7 inside it; the draw must still be bilinear.
    const DecodedImage kept = frame_of(grey, [&] {
        set_sprite_quality(7);
        draw_sprite(sprite, 40, 30, 255);
    });
    expect_frames_match(bilinear, kept, 0, "quality-7-in-batch");
    // And 0 inside a batch takes effect at once.
    set_sprite_quality(1);
    // Quality 1 before the batch, 0 inside it: the draw must use nearest straight away.
    const DecodedImage switched = frame_of(grey, [&] {
        set_sprite_quality(0);
        draw_sprite(sprite, 40, 30, 255);
    });
    expect_frames_match(nearest, switched, 0, "quality-0-in-batch");
}

TEST_F(SurfaceTest, ShadowPairDarkensUnderTheSilhouetteOnly) {
    // Zero, inverse source alpha: d * (1 - a_img * alpha); the sprite's colour plays no part.
    DecodedImage image = solid_image(30, 20, Rgb{255, 0, 255}, 255);
    // Row 10 of the sprite is fully transparent; drawn from y = 40 it is surface row 50, which is
    // checked below.
    for (int32_t x = 0; x < 30; ++x)
        image.bgra[(10 * 30 + x) * 4 + 3] = 0;  // a clear row
    RotatableSprite* sprite = sprite_of(image);
    set_blend_factors(BlendFactor::Zero, BlendFactor::InvSrcAlpha);
    const Rgb light{200, 200, 200};
    const DecodedImage frame = frame_of(light, [&] { draw_sprite(sprite, 40, 40, 100); });
    Reference expected = reference(light);
    expected.draw(image, 40, 40, 0.0f, 100, Blend::Shadow, false);
    expect_frames_match(expected.frame(), frame, blend_tolerance, "shadow");
    // 1 - 100 / 255 = 155 / 255 of 200 is 121.57. Integer division gives 121, so the tolerance of
    // 1 allows a device result of 122.
    const int kept = 200 * 155 / 255;  // 121.6
    EXPECT_NEAR(pixel(frame, 45, 45).red, kept, 1) << "155/255 of the brightness is kept";
    EXPECT_NEAR(pixel(frame, 45, 45).green, kept, 1);
    // (45, 50) is on the clear row. (39, 45) is one column left of the sprite's first column, 40.
    EXPECT_EQ(pixel(frame, 45, 50), light) << "a transparent texel changes nothing";
    EXPECT_EQ(pixel(frame, 39, 45), light) << "outside the sprite nothing changes";
}

TEST_F(SurfaceTest, LightingPairAddsTheGlowToTheSquaredDestination) {
    // Source alpha, destination colour: c * a + d * d, limited to 1.
    DecodedImage image = solid_image(60, 40, Rgb{174, 170, 11}, 255);
    // Columns 30..59 are transparent; drawn from x = 10 they cover surface x 40..69, so (50, 15)
    // falls in them.
    for (int32_t x = 30; x < 60; ++x) {
        for (int32_t y = 0; y < 40; ++y)
            image.bgra[(y * 60 + x) * 4 + 3] = 0;  // right half clear
    }
    RotatableSprite* sprite = sprite_of(image);
    set_blend_factors(BlendFactor::SrcAlpha, BlendFactor::DestColor);
    for (const Rgb background : {Rgb{15, 15, 15}, Rgb{128, 200, 255}}) {
        const DecodedImage frame = frame_of(background, [&] { draw_sprite(sprite, 10, 10, 200); });
        Reference expected = reference(background);
        expected.draw(image, 10, 10, 0.0f, 200, Blend::Lighting, false);
        expect_frames_match(expected.frame(), frame, blend_tolerance, "lighting");
        const double a = 200.0 / 255.0;
        // For background 15: d = 0.0588, d * d = 0.0035 and 174 / 255 * 0.784 = 0.535, so red is
        // about 137.4. For 128: d * d = 0.252 and the sum 0.787 gives 200.7; neither reaches the
        // limit of 1.
        const double d = background.red / 255.0;
        EXPECT_NEAR(pixel(frame, 15, 15).red, std::min(1.0, 174 / 255.0 * a + d * d) * 255, 1.0);
        EXPECT_NEAR(pixel(frame, 50, 15).red, d * d * 255, 1.0) << "transparent: only squaring";
    }
}

// The shadow pair is set once, outside any batch, and must still hold for two later frames until
// another pair is set.
TEST_F(SurfaceTest, BlendPairIsSurfaceStateAcrossBatchesAndFrames) {
    RotatableSprite* sprite = sprite_of(solid_image(20, 20, Rgb{255, 255, 255}, 255));
    const Rgb light{200, 200, 200};
    set_blend_factors(BlendFactor::Zero, BlendFactor::InvSrcAlpha);  // set outside any batch
    const DecodedImage frame = frame_of(light, [&] { draw_sprite(sprite, 5, 5, 100); });
    EXPECT_NEAR(pixel(frame, 10, 10).red, 200 * 155 / 255, 1) << "still the shadow pair";
    const DecodedImage next = frame_of(light, [&] { draw_sprite(sprite, 5, 5, 100); });
    EXPECT_NEAR(pixel(next, 10, 10).red, 200 * 155 / 255, 1) << "and in the next frame";
    set_blend_factors(BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha);
    const DecodedImage normal = frame_of(light, [&] { draw_sprite(sprite, 5, 5, 100); });
    // The normal pair with a white texel at alpha 100: 255 * 100 / 255 + 200 * 155 / 255 = 100 +
    // 121.6 = 221.6.
    EXPECT_NEAR(pixel(normal, 10, 10).red, 255 * 100 / 255.0 + 200 * 155 / 255.0, 1);
}

TEST_F(SurfaceTest, SecondBeginBeforePresentChangesNothing) {
    const DecodedImage image = pattern_image(30, 30, 200);
    RotatableSprite* sprite = sprite_of(image);
    const DecodedImage single = frame_of(grey, [&] { draw_sprite(sprite, 20, 20, 255); });
    // frame_of has already begun the batch. The second begin inside it must not clear, restart or
    // drop anything, so the frame equals the single draw exactly.
    const DecodedImage doubled = frame_of(grey, [&] {
        begin_sprite_batch();
        draw_sprite(sprite, 20, 20, 255);
    });
    expect_frames_match(single, doubled, 0, "begin-twice");
}

// The 150 x 130 sprite is larger than the 120 x 100 surface. The surface's bottom-right pixel must
// show texel (119, 99), which it does only if the sprite is cut off at the edge rather than shrunk
// to fit.
TEST_F(SurfaceTest, LargerSpriteIsClippedAtTheSurfaceEdgeNotScaled) {
    const DecodedImage big = pattern_image(150, 130, 255);
    RotatableSprite* sprite = sprite_of(big);
    for (const int32_t quality : {0, 1}) {
        set_sprite_quality(quality);
        const DecodedImage frame = frame_of(grey, [&] { draw_sprite(sprite, 0, 0, 255); });
        Reference expected = reference(grey);
        expected.draw(big, 0, 0, 0.0f, 255, Blend::Normal, quality == 1);
        expect_frames_match(expected.frame(), frame, 0, "clipped");
        EXPECT_EQ(pixel(frame, surface_width - 1, surface_height - 1),
                  pixel(big, surface_width - 1, surface_height - 1));
    }
}

TEST_F(SurfaceTest, BackBufferSurvivesAPresent) {
    RotatableSprite* sprite = sprite_of(pattern_image(40, 40, 255));
    const DecodedImage first = frame_of(grey, [&] { draw_sprite(sprite, 10, 10, 255); });
    // Two more presents after the one frame_of made, with no drawing between them; the frame read
    // afterwards must still equal the first.
    ASSERT_TRUE(present_surface());
    ASSERT_TRUE(present_surface());
    expect_frames_match(first, read_frame(surface_width, surface_height), 0, "after-presents");
}

// The frame before is taken with a 20-degree turn and bilinear sampling, so after each reset the
// rebuilt textures must reproduce both the pixels and the sampling state exactly.
TEST_F(SurfaceTest, DeviceResetRebuildsTexturesFromTheKeptPixels) {
    const DecodedImage image = pattern_image(40, 30, 255);
    RotatableSprite* sprite = sprite_of(image);
    rotate_sprite_to(sprite, 20.0f);
    set_sprite_quality(1);
    const DecodedImage before = frame_of(grey, [&] { draw_sprite(sprite, 30, 30, 255); });
    for (const uint32_t notice : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        SDL_Event event{};
        event.type = notice;
        // SDL_PushEvent returns 1 when the event was queued; poll_window_event then takes it off
        // the queue and must handle it as a reset, not report it as a window event.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        EXPECT_EQ(poll_window_event(), WindowEvent::None) << "a reset is no window event";
        const DecodedImage after = frame_of(grey, [&] { draw_sprite(sprite, 30, 30, 255); });
        expect_frames_match(before, after, 0, "after-reset");
        EXPECT_TRUE(present_surface()) << "presenting stays on";
    }
}

// A null sprite can be turned and drawn, before and after a real draw at the same place, and the
// frame must equal the one with the real draw alone.
TEST_F(SurfaceTest, AbsentSpritesAndImagesAreNoOps) {
    const DecodedImage image = pattern_image(30, 30, 255);
    RotatableSprite* sprite = sprite_of(image);
    EXPECT_EQ(make_rotatable_sprite(nullptr), nullptr);
    const std::vector<uint8_t> not_png{'n', 'o', 't', ' ', 'p', 'n', 'g', '!', 0, 1, 2, 3};
    // Bytes without the PNG signature give no image, and so no sprite.
    SpriteImage* broken = load_sprite_image(not_png);
    EXPECT_EQ(broken, nullptr);
    RotatableSprite* absent = make_rotatable_sprite(broken);
    EXPECT_EQ(absent, nullptr);
    rotate_sprite_to(absent, 45.0f);
    const DecodedImage with_absent = frame_of(grey, [&] {
        draw_sprite(absent, 0, 0, 255);
        draw_sprite(sprite, 10, 10, 255);
        draw_sprite(absent, 10, 10, 255);
    });
    const DecodedImage without = frame_of(grey, [&] { draw_sprite(sprite, 10, 10, 255); });
    expect_frames_match(without, with_absent, 0, "absent");
}

TEST_F(SurfaceTest, ImagesNeedExactlyTheirPixels) {
    DecodedImage short_of_pixels = pattern_image(10, 10, 255);
    short_of_pixels.bgra.pop_back();
    // An image must carry exactly width * height * 4 bytes: one byte short and an empty image are
    // both refused.
    EXPECT_EQ(make_sprite_image(short_of_pixels), nullptr);
    EXPECT_EQ(make_sprite_image(DecodedImage{}), nullptr);
    std::vector<uint8_t> wrong_size(static_cast<size_t>(surface_width) * surface_height * 4 - 4);
    // read_back_buffer refuses a buffer one pixel (4 bytes) smaller than the surface.
    EXPECT_FALSE(read_back_buffer(wrong_size));
}

}  // namespace
}  // namespace korvalis::testing
