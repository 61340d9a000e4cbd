// Throughput of the software sprite batch on a 1024 x 768 target, against SDL2's own software
// renderer drawing the same sprites, with the ratio of the two printed at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics_device.h"
#include "framework/png_image.h"
#include "framework/sprite_batch.h"
#include "framework/texture2d.h"

using framework::Color;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Sprite {
    int texture;  // index into the texture set
    float x, y;   // top-left corner for unrotated sprites, centre for rotated ones
    float rotation = 0;
    float scale = 1;
    Color tint = Color::White();
};

struct Scenario {
    std::vector<Sprite> sprites;
    double pixels = 0;  // pixels covered by one run of the scenario
};

// Straight-alpha source images, premultiplied for our renderer and kept straight for the peer.
struct Image {
    int width, height;
    std::vector<Color> straight;
};

Image MakeImage(int w, int h, bool opaque, unsigned seed) {
    Image image{w, h, {}};
    image.straight.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            double r = std::sqrt(dx * dx + dy * dy) * 2;  // 0 at the centre, 1 at the edge midpoints
            int alpha = opaque ? 255 : static_cast<int>(std::max(0.0, std::min(1.0, 1.3 - r)) * 255);
            image.straight[static_cast<std::size_t>(y) * w + x] =
                Color(static_cast<int>((x * 7 + seed) & 255), static_cast<int>((y * 5 + seed * 3) & 255),
                      static_cast<int>((x + y + seed) & 255), alpha);
        }
    return image;
}

std::vector<Image>& Images() {
    static std::vector<Image> images = [] {
        std::vector<Image> list;
        list.push_back(MakeImage(kWidth, kHeight, true, 1));  // 0: background
        list.push_back(MakeImage(128, 128, true, 2));         // 1: opaque sprite
        list.push_back(MakeImage(128, 128, false, 3));        // 2: alpha sprite
        for (int size = 64, i = 0; size <= 256; size += 32, ++i)
            list.push_back(MakeImage(size, size, false, 10 + i));  // 3..: scene sprites
        return list;
    }();
    return images;
}

// A grid of unrotated sprites laid over the target.
Scenario Grid(int texture, Color tint) {
    Scenario s;
    const Image& image = Images()[texture];
    for (int i = 0; i < 48; ++i) {
        Sprite sprite{texture, float((i % 8) * 112 + 16), float((i / 8) * 112 + 40)};
        sprite.tint = tint;
        s.sprites.push_back(sprite);
        s.pixels += double(image.width) * image.height;
    }
    return s;
}

Scenario RotatedScaled() {
    Scenario s;
    const Image& image = Images()[2];
    for (int i = 0; i < 24; ++i) {
        Sprite sprite{2, float((i % 6) * 160 + 100), float((i / 6) * 170 + 120), 0.3f + 0.2f * i, 1.5f};
        s.sprites.push_back(sprite);
        s.pixels += double(image.width) * image.height * 1.5 * 1.5;
    }
    return s;
}

Scenario SceneFrame() {
    Scenario s;
    s.sprites.push_back({0, 0, 0});
    s.pixels = double(kWidth) * kHeight;
    unsigned state = 12345;
    auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    const int sceneTextures = static_cast<int>(Images().size()) - 3;
    for (int i = 0; i < 60; ++i) {
        int texture = 3 + static_cast<int>(next(static_cast<unsigned>(sceneTextures)));
        const Image& image = Images()[texture];
        Sprite sprite{texture, float(next(kWidth - image.width)), float(next(kHeight - image.height))};
        if (i % 3 == 0) sprite.tint = Color(230, 180, 120, 255);
        if (i % 10 == 0) {
            sprite.rotation = 0.4f + 0.1f * i;
            sprite.x += image.width / 2.0f;
            sprite.y += image.height / 2.0f;
        }
        s.sprites.push_back(sprite);
        s.pixels += double(image.width) * image.height;
    }
    return s;
}

std::map<std::string, double>& PixelsPerRun() {
    static std::map<std::string, double> pixels;
    return pixels;
}

// ---- our renderer

struct Ours {
    framework::GraphicsDevice device{kHeight, kWidth};
    framework::SpriteBatch batch{&device};
    std::vector<std::unique_ptr<framework::Texture2D>> textures;
    Ours() {
        for (const Image& image : Images()) {
            auto texture = std::make_unique<framework::Texture2D>(&device, image.width, image.height);
            std::vector<Color> premultiplied;
            for (Color c : image.straight) premultiplied.push_back(framework::Png::Premultiply(c));
            texture->SetData(premultiplied);
            textures.push_back(std::move(texture));
        }
        device.Clear(Color::Black());
    }
    void Run(const Scenario& scenario) {
        batch.Begin();
        for (const Sprite& s : scenario.sprites) {
            const framework::Texture2D& t = *textures[s.texture];
            framework::Vector2 origin = s.rotation != 0 ? framework::Vector2(t.Width() / 2.0f, t.Height() / 2.0f)
                                                        : framework::Vector2();
            batch.Draw(t, framework::Vector2(s.x, s.y), std::nullopt, s.tint, s.rotation, origin, s.scale,
                       framework::SpriteEffects::None, 0);
        }
        batch.End();
    }
};

// ---- SDL2's software renderer as the peer

struct Peer {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    Peer() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "peer renderer unavailable: %s\n", SDL_GetError());
            return;
        }
        for (Image& image : Images()) {
            SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(image.straight.data(), image.width, image.height,
                                                                     32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
            SDL_FreeSurface(pixels);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            textures.push_back(texture);
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    ~Peer() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void Run(const Scenario& scenario) {
        for (const Sprite& s : scenario.sprites) {
            SDL_Texture* t = textures[s.texture];
            const Image& image = Images()[s.texture];
            SDL_SetTextureColorMod(t, s.tint.R, s.tint.G, s.tint.B);
            SDL_SetTextureAlphaMod(t, s.tint.A);
            float w = image.width * s.scale, h = image.height * s.scale;
            SDL_FRect dst{s.x, s.y, w, h};
            if (s.rotation != 0) dst = {s.x - w / 2, s.y - h / 2, w, h};
            SDL_RenderCopyExF(renderer, t, nullptr, &dst, s.rotation * 57.29577951308232, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
    }
};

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
    PixelsPerRun()[name] = scenario.pixels;
}

// Prints, after the usual table, our throughput over the peer's for each scenario.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds_[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
    void PrintRatios() const {
        std::printf("\n%-16s %14s %14s %8s %12s\n", "scenario", "ours Mpx/s", "peer Mpx/s", "ratio", "ours ms/run");
        for (const auto& [name, seconds] : seconds_) {
            if (name.rfind("Ours/", 0) != 0) continue;
            std::string scenario = name.substr(5);
            auto peer = seconds_.find("Peer/" + scenario);
            double pixels = PixelsPerRun()[name];
            double ours = pixels / seconds / 1e6;
            double theirs = peer == seconds_.end() ? 0 : pixels / peer->second / 1e6;
            std::printf("%-16s %14.1f %14.1f %8.2f %12.3f\n", scenario.c_str(), ours, theirs,
                        theirs > 0 ? ours / theirs : 0.0, seconds * 1e3);
        }
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    SDL_Init(0);
    struct Named {
        const char* name;
        Scenario (*make)();
    };
    const Named scenarios[] = {
        {"UnscaledOpaque", [] { return Grid(1, Color::White()); }},
        {"UnscaledAlpha", [] { return Grid(2, Color::White()); }},
        {"Tinted", [] { return Grid(2, Color(200, 160, 120, 255)); }},
        {"RotatedScaled", RotatedScaled},
        {"SceneFrame", SceneFrame},
    };
    for (const Named& s : scenarios) {
        std::string ours = std::string("Ours/") + s.name, peer = std::string("Peer/") + s.name;
        benchmark::RegisterBenchmark(ours.c_str(), Measure<Ours>, s.make, ours)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(peer.c_str(), Measure<Peer>, s.make, peer)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
