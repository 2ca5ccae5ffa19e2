// The baseline of the instrument's whole-process cost: the same dial drawn the plainest way, as
// someone new to SDL2 would write it. A 266 x 266 window, SDL's accelerated renderer with the
// retrace wait, the six images as textures with linear scaling; per frame a clear, the dial, and
// each needle turned about its centre with SDL_RenderCopyEx, first as its shadow and then
// itself; two frames per pass of the loop and a 10 ms sleep, with both needles moving every pass.
// No link, no worker threads. scripts/bench measures its CPU time and peak memory beside the
// instrument's.
//
// The images are the instrument's own, decoded from the program's embedded PNG data at start-up
// (SDL2 alone reads no PNG).
//
// usage: plain_instrument [SECONDS]   (40 by default)
#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

#include "display/display.h"
#include "display/embedded_assets.h"

namespace {

SDL_Texture* texture_from_png(SDL_Renderer* renderer, std::span<const uint8_t> png) {
    const std::optional<korvalis::DecodedImage> image = korvalis::decode_png(png);
    if (!image) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (texture == nullptr) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image->bgra.data(), image->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void draw_needle(SDL_Renderer* renderer, SDL_Texture* needle, double angle, int shadow_offset,
                 SDL_BlendMode shadow) {
    const SDL_Rect shadow_place{10 + shadow_offset, 10 + shadow_offset, 246, 246};
    SDL_SetTextureBlendMode(needle, shadow);
    SDL_SetTextureAlphaMod(needle, 100);
    SDL_RenderCopyEx(renderer, needle, nullptr, &shadow_place, angle, nullptr, SDL_FLIP_NONE);
    const SDL_Rect place{10, 10, 246, 246};
    SDL_SetTextureBlendMode(needle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(needle, 255);
    SDL_RenderCopyEx(renderer, needle, nullptr, &place, angle, nullptr, SDL_FLIP_NONE);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 40;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "plain_instrument: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("plain instrument", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 266, 266, 0);
    SDL_Renderer* renderer =
        window != nullptr
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "plain_instrument: %s\n", SDL_GetError());
        return 1;
    }
    namespace assets = korvalis::assets;
    SDL_Texture* dial = texture_from_png(renderer, assets::dial_face);
    SDL_Texture* airspeed = texture_from_png(renderer, assets::airspeed_needle);
    SDL_Texture* max_speed = texture_from_png(renderer, assets::max_speed_needle);
    const std::array<SDL_Texture*, 3> unused{texture_from_png(renderer, assets::offline_dot),
                                             texture_from_png(renderer, assets::offline_halo),
                                             texture_from_png(renderer, assets::light_overlay)};
    if (dial == nullptr || airspeed == nullptr || max_speed == nullptr) {
        std::fprintf(stderr, "plain_instrument: no textures: %s\n", SDL_GetError());
        return 1;
    }
    const SDL_BlendMode shadow = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

    const Uint64 start = SDL_GetTicks64();
    const Uint64 end = start + static_cast<Uint64>(seconds) * 1000;
    long presents = 0;
    bool running = true;
    while (running && SDL_GetTicks64() < end) {
        // Both needles move every pass, the way they do while the simulator flies its sweep.
        const double t = static_cast<double>(SDL_GetTicks64() - start) / 1000.0;
        const double airspeed_angle = 150.0 * (1.0 - std::cos(t * 0.157));
        const double max_speed_angle = 250.0 + 20.0 * std::sin(t * 0.5);
        for (int frame = 0; frame < 2; ++frame) {
            SDL_SetRenderDrawColor(renderer, 15, 15, 15, 255);
            SDL_RenderClear(renderer);
            const SDL_Rect dial_place{10, 10, 246, 246};
            SDL_RenderCopy(renderer, dial, nullptr, &dial_place);
            draw_needle(renderer, max_speed, max_speed_angle, 3, shadow);
            draw_needle(renderer, airspeed, airspeed_angle, 6, shadow);
            SDL_RenderPresent(renderer);
            ++presents;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) running = false;
        }
        SDL_Delay(10);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf(
        "plain_instrument: %.1f presents per second, render driver %s\n",
        static_cast<double>(presents) * 1000.0 / static_cast<double>(SDL_GetTicks64() - start),
        info.name != nullptr ? info.name : "unknown");
    for (SDL_Texture* texture : unused) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
    }
    SDL_DestroyTexture(dial);
    SDL_DestroyTexture(airspeed);
    SDL_DestroyTexture(max_speed);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
