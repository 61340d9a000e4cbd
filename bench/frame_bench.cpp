// The whole frame of the bench scene through the game's own draw (the clear, the scene's
// sprites through the scale matrix, the pillar bars), beside the limit: a plain vectorised
// premultiplied blend of every pixel the frame covers, each sprite's texels straight onto the
// target with no sampling, clipping logic or skipping of any kind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "bench_app.h"
#include "bench_report.h"
#include "bench_scenes.h"
#include "framework/png_image.h"

namespace bench {

using framework::Color;

namespace {

// dst = src + dst * (255 - src.a) / 255 per channel, rounded.
void BlendLimitScalar(Color* dst, const Color* src, int n) {
    for (int i = 0; i < n; ++i) {
        const unsigned inverse = 255u - src[i].A;
        auto mix = [&](std::uint8_t s, std::uint8_t d) {
            unsigned x = d * inverse + 128;
            return static_cast<std::uint8_t>(std::min(255u, s + ((x + (x >> 8)) >> 8)));
        };
        dst[i] = Color(mix(src[i].R, dst[i].R), mix(src[i].G, dst[i].G), mix(src[i].B, dst[i].B),
                       mix(src[i].A, dst[i].A));
    }
}

// The same, eight pixels at a time.
#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i Alpha(__m256i p) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF);
}

__attribute__((target("avx2"))) void BlendLimit(Color* dst, const Color* src, int n) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    const __m256i round = _mm256_set1_epi16(128), div = _mm256_set1_epi16(257);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
        __m256i dl = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, Alpha(sl)));
        __m256i dh = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, Alpha(sh)));
        dl = _mm256_mulhi_epu16(_mm256_add_epi16(dl, round), div);
        dh = _mm256_mulhi_epu16(_mm256_add_epi16(dh, round), div);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_adds_epu8(_mm256_packus_epi16(dl, dh), s));
    }
    BlendLimitScalar(dst + i, src + i, n - i);
}
#else
void BlendLimit(Color* dst, const Color* src, int n) { BlendLimitScalar(dst, src, n); }
#endif

struct Block {
    const std::vector<Color>* texels;
    int width, height, x, y;  // where the block lands on the 1136 x 768 target
};

void Whole(benchmark::State& state) {
    BenchGame& game = *App().game;
    for (auto _ : state) {
        game.DrawFrame();
        benchmark::ClobberMemory();
    }
}

void Limit(benchmark::State& state) {
    constexpr int kTargetWidth = 1136, kOffset = 56, kBarWidth = 56;
    std::vector<std::vector<Color>> premultiplied;
    for (const Image& image : Images()) {
        premultiplied.emplace_back();
        for (Color c : image.straight) premultiplied.back().push_back(framework::Png::Premultiply(c));
    }
    std::vector<Color> bar(static_cast<std::size_t>(kBarWidth) * kHeight, Color(40, 60, 90, 255));
    std::vector<Block> blocks;
    for (const Sprite& s : SceneFrame().sprites) {
        const Image& image = Images()[s.texture];
        int x = static_cast<int>(s.rotation != 0 ? s.x - image.width / 2.0f : s.x);
        int y = static_cast<int>(s.rotation != 0 ? s.y - image.height / 2.0f : s.y);
        // The same number of pixels, kept inside the picture.
        x = std::clamp(x, 0, kWidth - image.width);
        y = std::clamp(y, 0, kHeight - image.height);
        blocks.push_back({&premultiplied[s.texture], image.width, image.height, x + kOffset, y});
    }
    blocks.push_back({&bar, kBarWidth, kHeight, 1, 0});
    blocks.push_back({&bar, kBarWidth, kHeight, 1080, 0});
    std::vector<Color> target(static_cast<std::size_t>(kTargetWidth) * kHeight, Color::Black());
    double pixels = 0;
    for (const Block& b : blocks) pixels += double(b.width) * b.height;
    for (auto _ : state) {
        for (const Block& b : blocks)
            for (int row = 0; row < b.height; ++row)
                BlendLimit(target.data() + static_cast<std::size_t>(b.y + row) * kTargetWidth + b.x,
                           b.texels->data() + static_cast<std::size_t>(row) * b.width, b.width);
        benchmark::ClobberMemory();
    }
    WorkPerRun()["Frame/Limit"].pixels = pixels;
}

}  // namespace

void RegisterFrameBenchmarks() {
    benchmark::RegisterBenchmark("Frame/Whole", Whole)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Frame/Limit", Limit)->Unit(benchmark::kMillisecond);
}

}  // namespace bench
