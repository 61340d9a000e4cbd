#include "framework/sprite_batch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "framework/graphics_device.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define IPELMAR_HAVE_AVX2_KERNEL 1
#endif

namespace framework {

const BlendState BlendState::AlphaBlend{};
const SamplerState SamplerState::LinearClamp{};
const SamplerState SamplerState::AnisotropicClamp{};
const DepthStencilState DepthStencilState::None{};
const RasterizerState RasterizerState::CullNone{false};
const RasterizerState RasterizerState::CullCounterClockwise{true};

// One recorded draw: the affine map from source texels (relative to the source rectangle's
// corner, before flips) to target pixels, and what to sample.
struct SpriteBatch::Item {
    const Texture2D* texture;
    Rectangle source;
    Color tint;
    SpriteEffects effects;
    double a, b, c, d;  // target = (a*u + b*v + tx, c*u + d*v + ty)
    double tx, ty;
};

namespace {

// round(x / 255) for x <= 255 * 255, exact.
inline unsigned Div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint8_t AddSaturated(unsigned a, unsigned b) {
    unsigned s = a + b;
    return static_cast<std::uint8_t>(s > 255 ? 255 : s);
}

// dst = tint * src + dst * (1 - tint.a * src.a), the premultiplied source-over rule, per byte
// channel with exact rounding. Channels of additive colours (alpha below colour) saturate.
void BlendRowScalar(Color* dst, const Color* src, int n, Color tint, bool tinted) {
    for (int i = 0; i < n; ++i) {
        Color s = src[i];
        if (tinted) {
            s = Color(static_cast<int>(Div255(s.R * unsigned{tint.R})), static_cast<int>(Div255(s.G * unsigned{tint.G})),
                      static_cast<int>(Div255(s.B * unsigned{tint.B})), static_cast<int>(Div255(s.A * unsigned{tint.A})));
        }
        unsigned inverse = 255u - s.A;
        Color& o = dst[i];
        o.R = AddSaturated(s.R, Div255(o.R * inverse));
        o.G = AddSaturated(s.G, Div255(o.G * inverse));
        o.B = AddSaturated(s.B, Div255(o.B * inverse));
        o.A = AddSaturated(s.A, Div255(o.A * inverse));
    }
}

#if defined(__SSE2__)
// round(x / 255) per 16-bit lane: ((x + 128) * 257) >> 16 equals the scalar Div255.
inline __m128i Div255x8(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

inline __m128i AlphaOf(__m128i pixels16) {
    pixels16 = _mm_shufflelo_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(pixels16, _MM_SHUFFLE(3, 3, 3, 3));
}

template <bool Tinted>
void BlendRowSse2(Color* dst, const Color* src, int n, Color tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i tint16 = _mm_setr_epi16(tint.R, tint.G, tint.B, tint.A, tint.R, tint.G, tint.B, tint.A);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i sl = _mm_unpacklo_epi8(s, zero);
        __m128i sh = _mm_unpackhi_epi8(s, zero);
        if constexpr (Tinted) {
            sl = Div255x8(_mm_mullo_epi16(sl, tint16));
            sh = Div255x8(_mm_mullo_epi16(sh, tint16));
            s = _mm_packus_epi16(sl, sh);
        }
        __m128i dl = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, AlphaOf(sl))));
        __m128i dh = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, AlphaOf(sh))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(_mm_packus_epi16(dl, dh), s));
    }
    BlendRowScalar(dst + i, src + i, n - i, tint, Tinted);
}
#endif

#if defined(IPELMAR_HAVE_AVX2_KERNEL)
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) inline __m256i AlphaOf16(__m256i p) {
    p = _mm256_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm256_shufflehi_epi16(p, _MM_SHUFFLE(3, 3, 3, 3));
}

// The same arithmetic as BlendRowSse2, eight pixels at a time; chosen at run time.
template <bool Tinted>
__attribute__((target("avx2"))) void BlendRowAvx2(Color* dst, const Color* src, int n, Color tint) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i tint16 = _mm256_setr_epi16(tint.R, tint.G, tint.B, tint.A, tint.R, tint.G, tint.B, tint.A, tint.R,
                                             tint.G, tint.B, tint.A, tint.R, tint.G, tint.B, tint.A);
    auto blend8 = [&](Color* out, const Color* in) __attribute__((target("avx2"))) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
        __m256i sl = _mm256_unpacklo_epi8(s, zero);
        __m256i sh = _mm256_unpackhi_epi8(s, zero);
        if constexpr (Tinted) {
            sl = Div255x16(_mm256_mullo_epi16(sl, tint16));
            sh = Div255x16(_mm256_mullo_epi16(sh, tint16));
            s = _mm256_packus_epi16(sl, sh);
        }
        // Eight opaque pixels cover their destination: blending would give s itself, so the
        // destination is not read (most of an opaque background or a sprite's inside).
        if (_mm256_testc_si256(s, alphaMask)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), s);
            return;
        }
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
        __m256i dl = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, AlphaOf16(sl))));
        __m256i dh = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, AlphaOf16(sh))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_adds_epu8(_mm256_packus_epi16(dl, dh), s));
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) blend8(dst + i, src + i);
    if (i < n) {  // the last few pixels go through the same code in a block, the rest masked off
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        alignas(32) Color in[8], out[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(in), _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes));
        _mm256_store_si256(reinterpret_cast<__m256i*>(out), _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes));
        blend8(out, in);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes, _mm256_load_si256(reinterpret_cast<const __m256i*>(out)));
    }
}

bool UseAvx2() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}
#endif

void BlendRow(Color* dst, const Color* src, int n, Color tint) {
    bool tinted = !(tint == Color::White());
#if defined(IPELMAR_HAVE_AVX2_KERNEL)
    if (UseAvx2()) {
        if (tinted)
            BlendRowAvx2<true>(dst, src, n, tint);
        else
            BlendRowAvx2<false>(dst, src, n, tint);
        return;
    }
#endif
#if defined(__SSE2__)
    static_assert(sizeof(Color) == 4);
    if (tinted)
        BlendRowSse2<true>(dst, src, n, tint);
    else
        BlendRowSse2<false>(dst, src, n, tint);
#else
    BlendRowScalar(dst, src, n, tint, tinted);
#endif
}

constexpr double kCoordinateLimit = 1 << 30;

long ClampToLong(double v) {
    if (!(v > -kCoordinateLimit)) return static_cast<long>(-kCoordinateLimit);
    if (!(v < kCoordinateLimit)) return static_cast<long>(kCoordinateLimit);
    return static_cast<long>(v);
}

// Narrows [first, last] to the pixels x whose centre (x + 0.5) gives 0 <= k * centre + m < limit:
// a quad covers a pixel when the pixel's centre lies inside it, left and top edges included.
void Narrow(double k, double m, double limit, long& first, long& last) {
    if (k == 0) {
        if (!(m >= 0 && m < limit)) last = first - 1;
        return;
    }
    long lo, hi;
    if (k > 0) {
        lo = ClampToLong(std::ceil(-m / k - 0.5));                // centre >= -m/k
        hi = ClampToLong(std::ceil((limit - m) / k - 0.5)) - 1;   // centre < (limit-m)/k
    } else {
        lo = ClampToLong(std::floor((limit - m) / k - 0.5)) + 1;  // centre > (limit-m)/k
        hi = ClampToLong(std::floor(-m / k - 0.5));               // centre <= -m/k
    }
    first = std::max(first, lo);
    last = std::min(last, hi);
}

// 16.16 fixed point, with values far outside any texture clamped so nothing overflows.
std::int64_t ToFixed(double v) {
    constexpr double limit = 70368744177664.0;  // 2^46
    v *= 65536.0;
    if (!(v > -limit)) return static_cast<std::int64_t>(-limit);
    if (!(v < limit)) return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(std::floor(v));
}

inline int ClampIndex(std::int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
}

// Bilinear weights are 8-bit fractions (0..256); rows are mixed first, then columns, each with
// rounding, so the vector sampler below and this scalar one agree bit for bit.
inline unsigned Mix(unsigned a, unsigned b, unsigned w) { return (a * (256 - w) + b * w + 128) >> 8; }

inline Color Lerp2(Color c00, Color c10, Color c01, Color c11, unsigned wx, unsigned wy) {
    auto channel = [&](unsigned a, unsigned b, unsigned c, unsigned d) {
        return static_cast<int>(Mix(Mix(a, c, wy), Mix(b, d, wy), wx));
    };
    return Color(channel(c00.R, c10.R, c01.R, c11.R), channel(c00.G, c10.G, c01.G, c11.G),
                 channel(c00.B, c10.B, c01.B, c11.B), channel(c00.A, c10.A, c01.A, c11.A));
}

// Samples n pixels along a span, any source size: texel indices are clamped one by one.
void SampleRowScalar(Color* out, int n, std::int64_t fu, std::int64_t fv, std::int64_t du, std::int64_t dv,
                     const Color* texels, int texWidth, int cx0, int cx1, int cy0, int cy1) {
    for (int i = 0; i < n; ++i, fu += du, fv += dv) {
        const std::int64_t xi = fu >> 16, yi = fv >> 16;
        const unsigned wx = static_cast<unsigned>((fu >> 8) & 0xFF), wy = static_cast<unsigned>((fv >> 8) & 0xFF);
        const int x0 = ClampIndex(xi, cx0, cx1), x1 = ClampIndex(xi + 1, cx0, cx1);
        const int y0 = ClampIndex(yi, cy0, cy1), y1 = ClampIndex(yi + 1, cy0, cy1);
        const Color* r0 = texels + static_cast<std::size_t>(y0) * texWidth;
        const Color* r1 = texels + static_cast<std::size_t>(y1) * texWidth;
        out[i] = Lerp2(r0[x0], r0[x1], r1[x0], r1[x1], wx, wy);
    }
}

#if defined(__SSE2__)
// The same samples for a source at least two texels each way and coordinates that fit 32 bits:
// a 2 x 2 block is always readable, and an edge is reached through a weight of 0 or 256.
void SampleRowSse2(Color* out, int n, std::int32_t fu, std::int32_t fv, std::int32_t du, std::int32_t dv,
                   const Color* texels, int texWidth, int cx0, int cx1, int cy0, int cy1) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    for (int i = 0; i < n; ++i, fu += du, fv += dv) {
        int xi = fu >> 16, yi = fv >> 16;
        int wx = (fu >> 8) & 0xFF, wy = (fv >> 8) & 0xFF;
        wx = xi < cx0 ? 0 : wx;
        xi = xi < cx0 ? cx0 : xi;
        wx = xi >= cx1 ? 256 : wx;
        xi = xi >= cx1 ? cx1 - 1 : xi;
        wy = yi < cy0 ? 0 : wy;
        yi = yi < cy0 ? cy0 : yi;
        wy = yi >= cy1 ? 256 : wy;
        yi = yi >= cy1 ? cy1 - 1 : yi;
        const Color* p0 = texels + static_cast<std::size_t>(yi) * texWidth + xi;
        __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)), zero);
        __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + texWidth)), zero);
        __m128i v = _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - wy))),
                                  _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(wy))));
        v = _mm_srli_epi16(_mm_add_epi16(v, half), 8);
        const short l = static_cast<short>(256 - wx), r = static_cast<short>(wx);
        __m128i h = _mm_mullo_epi16(v, _mm_setr_epi16(l, l, l, l, r, r, r, r));
        h = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), half), 8);
        const int packed = _mm_cvtsi128_si32(_mm_packus_epi16(h, h));
        std::memcpy(static_cast<void*>(out + i), &packed, sizeof packed);
    }
}
#endif

#if defined(IPELMAR_HAVE_AVX2_KERNEL)
// A pixel's left and right texel side by side, for pixels at the offsets a, b, c and d.
__attribute__((target("avx2"))) inline __m256i TexelPairs(const Color* row, std::uint32_t a, std::uint32_t b,
                                                          std::uint32_t c, std::uint32_t d) {
    const __m128i first = _mm_castpd_si128(_mm_loadh_pd(
        _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + a))), reinterpret_cast<const double*>(row + b)));
    const __m128i second = _mm_castpd_si128(_mm_loadh_pd(
        _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + c))), reinterpret_cast<const double*>(row + d)));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
}

// (a * (256 - w) + b * w + 128) >> 8 in each 16-bit lane, given w64 = 64 * w: that is
// a + floor((b - a) * w / 256 + 1/2), and the rounded high product of 2 * (b - a) and 64 * w,
// ((b - a) * w * 128 + 2^14) >> 15, is exactly the second term.
__attribute__((target("avx2"))) inline __m256i Mix16(__m256i a, __m256i b, __m256i w64) {
    const __m256i difference = _mm256_sub_epi16(b, a);
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_add_epi16(difference, difference), w64));
}

// The same with w128 = 128 * w for w below 256: ((b - a) * w * 128 + 2^14) >> 15 directly.
__attribute__((target("avx2"))) inline __m256i Mix16Inside(__m256i a, __m256i b, __m256i w128) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w128));
}

// SampleRowSse2 eight pixels at a time: indices, weights and clamps in vector lanes, each
// pixel's two texel pairs fetched with two 64-bit loads, and the red-blue and green-alpha bytes
// mixed as the two 16-bit halves of each 32-bit pixel. The 16-bit sums wrap, but every true
// value fits, so the results are the same bit for bit. Clamped, lanes past the end of a span
// still get indices inside the texture, so a last group of fewer than eight can be worked out whole.
class Avx2Sampler {
public:
    __attribute__((target("avx2"))) Avx2Sampler(std::int32_t fu, std::int32_t fv, std::int32_t du, std::int32_t dv,
                                                const Color* texels, int texWidth, int cx0, int cx1, int cy0, int cy1)
        : texels_(texels),
          lowerTexels_(texels + texWidth),
          lo_(_mm256_set1_epi32(cx0)),
          hi_(_mm256_set1_epi32(cx1 - 1)),
          top_(_mm256_set1_epi32(cy0)),
          bottom_(_mm256_set1_epi32(cy1 - 1)),
          stride_(_mm256_set1_epi32(texWidth)),
          du8_(_mm256_set1_epi32(du * 8)),
          dv8_(_mm256_set1_epi32(dv * 8)) {
        const __m256i step = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        u_ = _mm256_add_epi32(_mm256_set1_epi32(fu), _mm256_mullo_epi32(step, _mm256_set1_epi32(du)));
        v_ = _mm256_add_epi32(_mm256_set1_epi32(fv), _mm256_mullo_epi32(step, _mm256_set1_epi32(dv)));
    }

    // The next eight samples along the span. Unclamped, every sample must lie inside the clamp
    // area (no index is clamped): each weight is then below 256, so 128 * w fits a 16-bit lane
    // and the mix needs no doubling, with the same results.
    template <bool Clamped>
    __attribute__((target("avx2"))) __m256i Next() {
        __m256i xi = _mm256_srai_epi32(u_, 16), yi = _mm256_srai_epi32(v_, 16);
        __m256i wx, wy;
        if constexpr (Clamped) {
            const __m256i byteMask = _mm256_set1_epi32(0xFF), whole = _mm256_set1_epi32(256);
            const __m256i weightScale = _mm256_set1_epi32(0x00400040);
            wx = _mm256_and_si256(_mm256_srli_epi32(u_, 8), byteMask);
            wy = _mm256_and_si256(_mm256_srli_epi32(v_, 8), byteMask);
            // Before the first texel the weight is 0, past the last one 256, as in SampleRowSse2.
            wx = _mm256_andnot_si256(_mm256_cmpgt_epi32(lo_, xi), wx);
            xi = _mm256_max_epi32(xi, lo_);
            wx = _mm256_blendv_epi8(wx, whole, _mm256_cmpgt_epi32(xi, hi_));
            xi = _mm256_min_epi32(xi, hi_);
            wy = _mm256_andnot_si256(_mm256_cmpgt_epi32(top_, yi), wy);
            yi = _mm256_max_epi32(yi, top_);
            wy = _mm256_blendv_epi8(wy, whole, _mm256_cmpgt_epi32(yi, bottom_));
            yi = _mm256_min_epi32(yi, bottom_);
            // 64 * w in both halves
            wx = _mm256_mullo_epi32(wx, weightScale);
            wy = _mm256_mullo_epi32(wy, weightScale);
        } else {
            // The fraction's high byte into both halves, times 128.
            const __m256i fraction = _mm256_setr_epi8(1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1, 1, -1, 1,
                                                      -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13, -1);
            wx = _mm256_slli_epi16(_mm256_shuffle_epi8(u_, fraction), 7);
            wy = _mm256_slli_epi16(_mm256_shuffle_epi8(v_, fraction), 7);
        }
        u_ = _mm256_add_epi32(u_, du8_);
        v_ = _mm256_add_epi32(v_, dv8_);
        // Texel offsets, clamped or inside, so never negative; taken out two at a time.
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(yi, stride_), xi);
        const __m128i atLow = _mm256_castsi256_si128(at), atHigh = _mm256_extracti128_si256(at, 1);
        const std::uint64_t at01 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(atLow));
        const std::uint64_t at23 = static_cast<std::uint64_t>(_mm_extract_epi64(atLow, 1));
        const std::uint64_t at45 = static_cast<std::uint64_t>(_mm_cvtsi128_si64(atHigh));
        const std::uint64_t at67 = static_cast<std::uint64_t>(_mm_extract_epi64(atHigh, 1));
        const auto first = [](std::uint64_t pair) { return static_cast<std::uint32_t>(pair); };
        const auto second = [](std::uint64_t pair) { return static_cast<std::uint32_t>(pair >> 32); };

        // Even pixels in one register and odd ones in another, then regrouped into left and
        // right texels in pixel order.
        const __m256i upperEven = TexelPairs(texels_, first(at01), first(at23), first(at45), first(at67));
        const __m256i upperOdd = TexelPairs(texels_, second(at01), second(at23), second(at45), second(at67));
        const __m256i lowerEven = TexelPairs(lowerTexels_, first(at01), first(at23), first(at45), first(at67));
        const __m256i lowerOdd = TexelPairs(lowerTexels_, second(at01), second(at23), second(at45), second(at67));
        const __m256i tl = _mm256_blend_epi32(upperEven, _mm256_slli_epi64(upperOdd, 32), 0xAA);
        const __m256i tr = _mm256_blend_epi32(_mm256_srli_epi64(upperEven, 32), upperOdd, 0xAA);
        const __m256i bl = _mm256_blend_epi32(lowerEven, _mm256_slli_epi64(lowerOdd, 32), 0xAA);
        const __m256i br = _mm256_blend_epi32(_mm256_srli_epi64(lowerEven, 32), lowerOdd, 0xAA);

        // Rows first, then columns, as the scalar sampler does.
        const __m256i evenBytes = _mm256_set1_epi32(0x00FF00FF);
        constexpr auto mix = Clamped ? Mix16 : Mix16Inside;
        const __m256i leftRB = mix(_mm256_and_si256(tl, evenBytes), _mm256_and_si256(bl, evenBytes), wy);
        const __m256i rightRB = mix(_mm256_and_si256(tr, evenBytes), _mm256_and_si256(br, evenBytes), wy);
        const __m256i leftGA = mix(_mm256_srli_epi16(tl, 8), _mm256_srli_epi16(bl, 8), wy);
        const __m256i rightGA = mix(_mm256_srli_epi16(tr, 8), _mm256_srli_epi16(br, 8), wy);
        return _mm256_or_si256(mix(leftRB, rightRB, wx), _mm256_slli_epi16(mix(leftGA, rightGA, wx), 8));
    }

private:
    const Color* texels_;
    const Color* lowerTexels_;
    __m256i lo_, hi_, top_, bottom_, stride_, du8_, dv8_;
    __m256i u_, v_;
};

// The next count samples of a span into out.
template <bool Clamped>
__attribute__((target("avx2"))) void SampleAvx2(Color* out, int count, Avx2Sampler sampler) {
    int i = 0;
    for (; i + 8 <= count; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), sampler.Next<Clamped>());
    if (i < count) {
        Color rest[8];
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rest), sampler.Next<Clamped>());
        std::copy_n(rest, count - i, out + i);
    }
}

inline std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {  // rounds down; b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Narrows [first, last] to the samples i whose f + i * d (16.16) has its whole part in [lo, hi].
void KeepInside(std::int64_t f, std::int64_t d, std::int64_t lo, std::int64_t hi, std::int64_t& first,
                std::int64_t& last) {
    const std::int64_t low = lo * 65536, high = (hi + 1) * 65536 - 1;
    if (d == 0) {
        if (!(f >= low && f <= high)) last = first - 1;
    } else if (d > 0) {
        first = std::max(first, -FloorDivide(f - low, d));
        last = std::min(last, FloorDivide(high - f, d));
    } else {
        first = std::max(first, -FloorDivide(high - f, -d));
        last = std::min(last, FloorDivide(f - low, -d));
    }
}

// A span through the AVX2 sampler: the samples that need no clamping (most of a turned or
// scaled sprite's inside) in whole blocks of eight without the clamps, the rest with them.
__attribute__((target("avx2"))) void SampleRowAvx2(Color* out, int n, std::int32_t fu, std::int32_t fv,
                                                     std::int32_t du, std::int32_t dv, const Color* texels,
                                                     int texWidth, int cx0, int cx1, int cy0, int cy1) {
    std::int64_t first = 0, last = n - 1;
    KeepInside(fu, du, cx0, cx1 - 1, first, last);
    KeepInside(fv, dv, cy0, cy1 - 1, first, last);
    const int head = first <= last ? static_cast<int>(first) : n;
    const int middle = first <= last ? static_cast<int>((last - first + 1) / 8 * 8) : 0;
    const auto at = [&](int i) {
        return Avx2Sampler(fu + i * du, fv + i * dv, du, dv, texels, texWidth, cx0, cx1, cy0, cy1);
    };
    SampleAvx2<true>(out, head, at(0));
    if (middle > 0) SampleAvx2<false>(out + head, middle, at(head));
    if (head + middle < n) SampleAvx2<true>(out + head + middle, n - head - middle, at(head + middle));
}
#endif

bool Finite(double v) { return std::isfinite(v); }

}  // namespace

SpriteBatch::SpriteBatch(GraphicsDevice* device) : device_(device) {
    if (!device) throw std::invalid_argument("SpriteBatch: no graphics device");
}

SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::Begin() {
    Begin(SpriteSortMode::Deferred, BlendState::AlphaBlend, SamplerState::LinearClamp, DepthStencilState::None,
          RasterizerState::CullCounterClockwise, nullptr, Matrix::Identity());
}

void SpriteBatch::Begin(SpriteSortMode /*sort*/, const BlendState& /*blend*/, const SamplerState& /*sampler*/,
                        const DepthStencilState& /*depth*/, const RasterizerState& raster, const Effect* /*effect*/,
                        const Matrix& transform) {
    if (begun_) throw std::runtime_error("SpriteBatch.Begin: called again before End");
    begun_ = true;
    cullCounterClockwise_ = raster.CullsCounterClockwise;
    transform_ = transform;
    items_.clear();
}

void SpriteBatch::Draw(const Texture2D& texture, Rectangle destination, Color color) {
    Draw(texture, destination, std::nullopt, color, 0.0f, Vector2{}, SpriteEffects::None, 0.0f);
}

void SpriteBatch::Draw(const Texture2D& texture, Vector2 position, Color color) {
    Record(texture, position, std::nullopt, color, 0.0f, Vector2{}, 1.0, 1.0, SpriteEffects::None);
}

void SpriteBatch::Draw(const Texture2D& texture, Rectangle destination, std::optional<Rectangle> source, Color color,
                       float rotation, Vector2 origin, SpriteEffects effects, float /*layerDepth*/) {
    Rectangle src = source.value_or(texture.Bounds());
    // The quad spans the destination, so the source is scaled by destination over source size;
    // an empty source draws nothing (Record drops it).
    double sx = src.Width != 0 ? static_cast<double>(destination.Width) / src.Width : 0.0;
    double sy = src.Height != 0 ? static_cast<double>(destination.Height) / src.Height : 0.0;
    Record(texture, Vector2(static_cast<float>(destination.X), static_cast<float>(destination.Y)), src, color,
           rotation, origin, sx, sy, effects);
}

void SpriteBatch::Draw(const Texture2D& texture, Vector2 position, std::optional<Rectangle> source, Color color,
                       float rotation, Vector2 origin, float scale, SpriteEffects effects, float /*layerDepth*/) {
    Record(texture, position, source, color, rotation, origin, scale, scale, effects);
}

void SpriteBatch::Draw(const Texture2D& texture, Vector2 position, std::optional<Rectangle> source, Color color,
                       float rotation, Vector2 origin, Vector2 scale, SpriteEffects effects, float /*layerDepth*/) {
    Record(texture, position, source, color, rotation, origin, scale.X, scale.Y, effects);
}

void SpriteBatch::Record(const Texture2D& texture, Vector2 position, std::optional<Rectangle> source, Color color,
                         float rotation, Vector2 origin, double scaleX, double scaleY, SpriteEffects effects) {
    if (!begun_) throw std::runtime_error("SpriteBatch.Draw: called outside Begin .. End");
    Rectangle src = source.value_or(texture.Bounds());
    if (src.Width <= 0 || src.Height <= 0) return;
    if (!Rectangle::Intersect(src, texture.Bounds()).Width) return;  // nothing to sample

    // local texel (u, v) -> scale about the origin -> rotate -> place at position -> transform.
    double cosR = std::cos(static_cast<double>(rotation)), sinR = std::sin(static_cast<double>(rotation));
    if (rotation == 0.0f) cosR = 1.0, sinR = 0.0;
    double r00 = cosR * scaleX, r01 = -sinR * scaleY, r10 = sinR * scaleX, r11 = cosR * scaleY;
    double px = position.X - (r00 * origin.X + r01 * origin.Y);
    double py = position.Y - (r10 * origin.X + r11 * origin.Y);
    const Matrix& m = transform_;
    Item item{};
    item.texture = &texture;
    item.source = src;
    item.tint = color;
    item.effects = effects;
    item.a = m.M11 * r00 + m.M21 * r10;
    item.b = m.M11 * r01 + m.M21 * r11;
    item.c = m.M12 * r00 + m.M22 * r10;
    item.d = m.M12 * r01 + m.M22 * r11;
    item.tx = m.M11 * px + m.M21 * py + m.M41;
    item.ty = m.M12 * px + m.M22 * py + m.M42;
    double det = item.a * item.d - item.b * item.c;
    if (!(Finite(item.a) && Finite(item.b) && Finite(item.c) && Finite(item.d) && Finite(item.tx) &&
          Finite(item.ty) && Finite(det)) ||
        det == 0)
        return;
    if (cullCounterClockwise_ && det < 0) return;
    items_.push_back(item);
}

void SpriteBatch::End() {
    if (!begun_) throw std::runtime_error("SpriteBatch.End: called without Begin");
    begun_ = false;
    if (items_.empty()) return;  // the target is not touched, so a fill of it still holds
    Texture2D& target = device_->CurrentTarget();
    const int width = target.Width(), height = target.Height();
    Color* pixels = target.Pixels();

    for (const Item& item : items_) {
        const Texture2D& texture = *item.texture;
        const Color* texels = texture.Pixels();
        const int texWidth = texture.Width();
        const Rectangle src = item.source;
        const bool flipH = (item.effects & SpriteEffects::FlipHorizontally) != 0;
        const bool flipV = (item.effects & SpriteEffects::FlipVertically) != 0;

        // Unrotated, unscaled and on whole pixels: texels are copied, only blended.
        if (item.a == 1 && item.b == 0 && item.c == 0 && item.d == 1 && item.tx == std::floor(item.tx) &&
            item.ty == std::floor(item.ty) && std::abs(item.tx) < kCoordinateLimit &&
            std::abs(item.ty) < kCoordinateLimit && texture.Bounds().Contains(src)) {
            const long left = static_cast<long>(item.tx), top = static_cast<long>(item.ty);
            const long x0 = std::max(left, 0L), x1 = std::min(left + src.Width, static_cast<long>(width));
            const long y0 = std::max(top, 0L), y1 = std::min(top + src.Height, static_cast<long>(height));
            if (x0 >= x1 || y0 >= y1) continue;
            const int n = static_cast<int>(x1 - x0);
            row_.resize(static_cast<std::size_t>(n));
            for (long y = y0; y < y1; ++y) {
                long v = y - top;
                long texY = src.Y + (flipV ? src.Height - 1 - v : v);
                long u0 = x0 - left;
                const Color* texRow = texels + static_cast<std::size_t>(texY) * texWidth;
                const Color* from;
                if (flipH) {
                    const Color* last = texRow + src.X + src.Width - 1 - u0;
                    for (int i = 0; i < n; ++i) row_[i] = *(last - i);
                    from = row_.data();
                } else {
                    from = texRow + src.X + u0;
                }
                BlendRow(pixels + static_cast<std::size_t>(y) * width + x0, from, n, item.tint);
            }
            continue;
        }

        // General affine draw: each covered pixel's centre is mapped back into the source and
        // sampled bilinearly, clamped to the part of the source rectangle inside the texture.
        const double det = item.a * item.d - item.b * item.c;
        const double ia = item.d / det, ib = -item.b / det, ic = -item.c / det, id = item.a / det;
        // local u = ia*(X - tx) + ib*(Y - ty), v = ic*(X - tx) + id*(Y - ty)
        const Rectangle clampArea = Rectangle::Intersect(src, texture.Bounds());
        const int cx0 = clampArea.X, cx1 = clampArea.Right() - 1;
        const int cy0 = clampArea.Y, cy1 = clampArea.Bottom() - 1;
        // Texture coordinate = offset + sign * local coordinate.
        const double su = flipH ? -1.0 : 1.0, ou = flipH ? src.X + src.Width : src.X;
        const double sv = flipV ? -1.0 : 1.0, ov = flipV ? src.Y + src.Height : src.Y;

        double minX = item.tx, maxX = item.tx, minY = item.ty, maxY = item.ty;
        for (auto [u, v] : {std::pair{double(src.Width), 0.0}, std::pair{0.0, double(src.Height)},
                            std::pair{double(src.Width), double(src.Height)}}) {
            double x = item.a * u + item.b * v + item.tx, y = item.c * u + item.d * v + item.ty;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        const long rowFirst = std::max(ClampToLong(std::floor(minY)), 0L);
        const long rowLast = std::min(ClampToLong(std::ceil(maxY)), static_cast<long>(height) - 1);
        const long colFirst = std::max(ClampToLong(std::floor(minX)), 0L);
        const long colLast = std::min(ClampToLong(std::ceil(maxX)), static_cast<long>(width) - 1);
        if (rowFirst > rowLast || colFirst > colLast) continue;
        row_.resize(static_cast<std::size_t>(colLast - colFirst + 1));

        for (long y = rowFirst; y <= rowLast; ++y) {
            const double cy = y + 0.5 - item.ty;
            // local u and v at pixel centre X: k * X + m
            const double mu = ib * cy - ia * item.tx, mv = id * cy - ic * item.tx;
            long first = colFirst, last = colLast;
            Narrow(ia, mu, src.Width, first, last);
            Narrow(ic, mv, src.Height, first, last);
            if (first > last) continue;
            const double centre = first + 0.5;
            // Sample positions are texel-centred: texel i's centre is at i + 0.5.
            std::int64_t fu = ToFixed(ou + su * (ia * centre + mu) - 0.5);
            std::int64_t fv = ToFixed(ov + sv * (ic * centre + mv) - 0.5);
            const std::int64_t du = ToFixed(su * ia), dv = ToFixed(sv * ic);
            const int n = static_cast<int>(last - first + 1);
#if defined(__SSE2__)
            constexpr std::int64_t safe = std::int64_t{1} << 30;
            const std::int64_t endU = fu + du * (n - 1), endV = fv + dv * (n - 1);
            const bool vectorSafe = cx1 > cx0 && cy1 > cy0 &&
                                    std::max({std::abs(fu), std::abs(fv), std::abs(endU), std::abs(endV),
                                              std::abs(du) * 16, std::abs(dv) * 16}) < safe;
#if defined(IPELMAR_HAVE_AVX2_KERNEL)
            if (vectorSafe && UseAvx2())
                SampleRowAvx2(row_.data(), n, static_cast<std::int32_t>(fu), static_cast<std::int32_t>(fv),
                                static_cast<std::int32_t>(du), static_cast<std::int32_t>(dv), texels, texWidth, cx0,
                                cx1, cy0, cy1);
            else
#endif
            if (vectorSafe)
                SampleRowSse2(row_.data(), n, static_cast<std::int32_t>(fu), static_cast<std::int32_t>(fv),
                              static_cast<std::int32_t>(du), static_cast<std::int32_t>(dv), texels, texWidth, cx0,
                              cx1, cy0, cy1);
            else
#endif
                SampleRowScalar(row_.data(), n, fu, fv, du, dv, texels, texWidth, cx0, cx1, cy0, cy1);
            BlendRow(pixels + static_cast<std::size_t>(y) * width + first, row_.data(), n, item.tint);
        }
    }
    items_.clear();
}

}  // namespace framework
