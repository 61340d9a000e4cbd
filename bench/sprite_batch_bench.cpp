// Throughput of the software sprite batch on a 1024 x 768 target, against SDL2's own software
// renderer drawing the same sprites into a target of RGBA32 pixels (our byte order) and of
// ARGB8888 pixels (its preferred format).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_report.h"
#include "bench_scenes.h"
#include "framework/graphics_device.h"
#include "framework/png_image.h"
#include "framework/sprite_batch.h"
#include "framework/texture2d.h"

namespace bench {

using framework::Color;

namespace {

// Our side of the comparison. The device is declared first because the batch and the textures take
// its address, and members are destroyed in reverse order.
struct Ours {
    framework::GraphicsDevice device{kHeight, kWidth};
    framework::SpriteBatch batch{&device};
    std::vector<std::unique_ptr<framework::Texture2D>> textures;
    Ours() {
        for (const Image& image : Images()) {
            auto texture = std::make_unique<framework::Texture2D>(&device, image.width, image.height);
            // Our textures take premultiplied colours, while the peer gets the straight ones and
            // blends with them as such.
            std::vector<Color> premultiplied;
            for (Color c : image.straight) premultiplied.push_back(framework::Png::Premultiply(c));
            texture->SetData(premultiplied);
            textures.push_back(std::move(texture));
        }
        // Cleared once here and not in Run, so the clear is not timed and later runs draw over the
        // earlier result. The peer does the same.
        device.Clear(Color::Black());
    }
    void Run(const Scenario& scenario) {
        batch.Begin();
        for (const Sprite& s : scenario.sprites) {
            const framework::Texture2D& t = *textures[s.texture];
            // The origin is in unscaled texels: 64 for a 128 texel sprite, even at scale 1.5.
            framework::Vector2 origin = s.rotation != 0 ? framework::Vector2(t.Width() / 2.0f, t.Height() / 2.0f)
                                                        : framework::Vector2();
            batch.Draw(t, framework::Vector2(s.x, s.y), std::nullopt, s.tint, s.rotation, origin, s.scale,
                       framework::SpriteEffects::None, 0);
        }
        batch.End();
    }
};

// SDL's software renderer drawing into a surface of the given pixel format. Each format is a type
// of its own, so Measure keeps a separate instance for each.
template <Uint32 Format>
struct Peer {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    Peer() {
        // SDL reads this hint when a texture is created, so it has to be set before the loop
        // below.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, Format);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "peer renderer unavailable: %s\n", SDL_GetError());
            return;
        }
        for (const Image& image : Images()) {
            // The surface borrows the picture's memory instead of copying it, with a row length of
            // 4 bytes per pixel, 512 for a 128 texel picture. SDL takes a non-const pointer, hence
            // the cast.
            SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(image.straight.data()),
                                                                     image.width, image.height, 32, image.width * 4,
                                                                     SDL_PIXELFORMAT_RGBA32);
            // The texture holds its own copy of the pixels, so the surface can be freed right
            // away.
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
            SDL_FreeSurface(pixels);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            textures.push_back(texture);
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    // Destroying a renderer also frees its textures, so they go first. The surface goes last
    // because the renderer draws into it.
    ~Peer() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void Run(const Scenario& scenario) {
        for (const Sprite& s : scenario.sprites) {
            SDL_Texture* t = textures[s.texture];
            const Image& image = Images()[s.texture];
            // Colour and alpha factors stay on the texture between draws. Setting them for each
            // sprite keeps a tint from leaking to the next sprite with the same texture.
            SDL_SetTextureColorMod(t, s.tint.R, s.tint.G, s.tint.B);
            SDL_SetTextureAlphaMod(t, s.tint.A);
            float w = image.width * s.scale, h = image.height * s.scale;
            SDL_FRect dst{s.x, s.y, w, h};
            // Here the half size includes the scale: 128 texels at 1.5 are 192 pixels, so the
            // corner lies 96 from the centre.
            if (s.rotation != 0) dst = {s.x - w / 2, s.y - h / 2, w, h};
            // SDL wants degrees, so 0.4 radians become about 22.9. A null centre turns the sprite
            // about the middle of dst.
            SDL_RenderCopyExF(renderer, t, nullptr, &dst, s.rotation * 57.29577951308232, nullptr, SDL_FLIP_NONE);
        }
        // SDL may queue draw calls; flushing puts the actual drawing inside the timed loop.
        SDL_RenderFlush(renderer);
    }
};

// Times one scenario on one renderer. The static renderer is built once per renderer type, outside
// the timed loop, and shared by all its scenarios. The layout is built before the loop too.
template <class Renderer>
void Measure(benchmark::State& state, Scenario (*make)(), std::string name) {
    static Renderer renderer;
    Scenario scenario = make();
    for (auto _ : state) {
        renderer.Run(scenario);
        benchmark::ClobberMemory();
    }
    state.counters["pixels_per_second"] =
        benchmark::Counter(scenario.pixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Google Benchmark may call this function several times while it settles the iteration count;
    // each call stores the same value.
    WorkPerRun()[name].pixels = scenario.pixels;
}

}  // namespace

void RegisterSpriteBatchBenchmarks() {
    struct Named {
        const char* name;
        Scenario (*make)();
    };
    // The first three layouts use the same grid, so they differ only in the picture's alpha and
    // the tint. Lambdas without captures convert to the plain function pointer.
    static const Named scenarios[] = {
        {"UnscaledOpaque", [] { return Grid(1, Color::White()); }},
        {"UnscaledAlpha", [] { return Grid(2, Color::White()); }},
        {"Tinted", [] { return Grid(2, Color(200, 160, 120, 255)); }},
        {"RotatedScaled", RotatedScaled},
        {"SceneFrame", SceneFrame},
    };
    for (const Named& s : scenarios) {
        // The summary finds its rows by these exact prefixes, so a change here needs the same
        // change in SummaryReporter.
        const std::string ours = std::string("Ours/") + s.name;
        const std::string rgba = std::string("PeerRGBA32/") + s.name;
        const std::string argb = std::string("PeerARGB8888/") + s.name;
        benchmark::RegisterBenchmark(ours.c_str(), Measure<Ours>, s.make, ours)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(rgba.c_str(), Measure<Peer<SDL_PIXELFORMAT_RGBA32>>, s.make, rgba)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(argb.c_str(), Measure<Peer<SDL_PIXELFORMAT_ARGB8888>>, s.make, argb)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
