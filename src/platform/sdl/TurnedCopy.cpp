#include "platform/sdl/TurnedCopy.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SurfaceFill.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMORA_GATHER 1
#endif

namespace velmora {

namespace {

// src over dst, as SDL blends: each channel src a + dst (1 - a), and the alpha a + dst (1 - a),
// rounded, so an opaque screen stays exactly opaque.
Uint32 blendOver(Uint32 src, Uint32 dst) {
    const Uint32 a = src >> 24;
    if (a == 0xff) return src;
    const Uint32 keep = 0xff - a;
    auto mix = [&](int shift) {
        const Uint32 s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
        return ((s * a + d * keep + 127) / 255) << shift;
    };
    const Uint32 outA = a + ((dst >> 24) * keep + 127) / 255;
    return outA << 24 | mix(16) | mix(8) | mix(0);
}

void putPixel(Uint32* out, Uint32 p) {
    if (p >= 0xff000000u) {
        *out = p;
    } else if (p >> 24) {
        *out = blendOver(p, *out);
    }
}

// One row of a turned picture: n pixels from out on, reading the source at (U, V), fixed
// point with sixteen bits of fraction, and stepping by (dU, dV). Each walk comes in two
// kinds: one that looks at every pixel it reads, to store, blend or skip it, and one for the
// stretch of a row that reads only opaque pixels, which stores them as read. Looking at
// each pixel cost about a third of the walk.
template <bool kSolid>
void walkPlain(Uint32* out, int n, const Uint32* origin, int pitch, std::int32_t U, std::int32_t V,
               std::int32_t dU, std::int32_t dV) {
    for (int i = 0; i < n; ++i, U += dU, V += dV) {
        const Uint32 p = origin[(V >> 16) * pitch + (U >> 16)];
        if (kSolid) {
            out[i] = p;
        } else {
            putPixel(out + i, p);
        }
    }
}

#if defined(__SSE2__) && defined(__x86_64__)
// Without AVX2, still four at a time where working out where to read is concerned: the
// instructions that every x86-64 processor has work out four places at once (a place is
// V's whole part times the pitch plus U's, one multiply-add of 16-bit halves), and the four
// pixels are then read one by one. Four opaque pixels are stored without a test each, and
// four clear ones passed over.
// (Pictures of 32767 pixels or more do not fit the halves, and go one by one.)
template <bool kSolid>
void walkFour(Uint32* out, int n, const Uint32* origin, int pitch, std::int32_t U, std::int32_t V,
              std::int32_t dU, std::int32_t dV) {
    __m128i u = _mm_add_epi32(_mm_set1_epi32(U), _mm_setr_epi32(0, dU, 2 * dU, 3 * dU));
    __m128i v = _mm_add_epi32(_mm_set1_epi32(V), _mm_setr_epi32(0, dV, 2 * dV, 3 * dV));
    const __m128i stepU = _mm_set1_epi32(4 * dU), stepV = _mm_set1_epi32(4 * dV);
    // Each lane: U's whole part in the low half, V's in the high half; times (1, pitch).
    const __m128i weights = _mm_set1_epi32(pitch << 16 | 1);
    const __m128i highHalf = _mm_set1_epi32(static_cast<int>(0xffff0000u));
    // Counted from the corner of the clear border, every place is at least 0, and two of
    // them come out of the register as one 64-bit number.
    const Uint32* corner = origin - (kTurnGuard * pitch + kTurnGuard);
    const __m128i fromCorner = _mm_set1_epi32(kTurnGuard * pitch + kTurnGuard);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i halves = _mm_or_si128(_mm_and_si128(v, highHalf), _mm_srli_epi32(u, 16));
        const __m128i at = _mm_add_epi32(_mm_madd_epi16(halves, weights), fromCorner);
        const auto first = static_cast<std::uint64_t>(_mm_cvtsi128_si64(at));
        const auto second =
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(at, at)));
        const Uint32 a = corner[first & 0xffffffffu], b = corner[first >> 32];
        const Uint32 c = corner[second & 0xffffffffu], d = corner[second >> 32];
        if (kSolid || (a & b & c & d) >= 0xff000000u) {
            out[i] = a, out[i + 1] = b, out[i + 2] = c, out[i + 3] = d;
        } else if ((a | b | c | d) >= 0x01000000u) {
            putPixel(out + i, a), putPixel(out + i + 1, b), putPixel(out + i + 2, c),
                putPixel(out + i + 3, d);
        }
        u = _mm_add_epi32(u, stepU);
        v = _mm_add_epi32(v, stepV);
    }
    walkPlain<kSolid>(out + i, n - i, origin, pitch, U + i * dU, V + i * dV, dU, dV);
}
#endif

#ifdef VELMORA_GATHER
// The same walk eight pixels at a time: the plain one spends most of its time working out
// where to read, which the vector unit does for eight at once, and the gather then reads
// them together. Eight opaque pixels, nearly all of the wheel, are stored at once; the
// others go one by one as above.
template <bool kSolid>
__attribute__((target("avx2"))) void walkGather(Uint32* out, int n, const Uint32* origin, int pitch,
                                                std::int32_t U, std::int32_t V, std::int32_t dU,
                                                std::int32_t dV) {
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u =
        _mm256_add_epi32(_mm256_set1_epi32(U), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dU)));
    __m256i v =
        _mm256_add_epi32(_mm256_set1_epi32(V), _mm256_mullo_epi32(lane, _mm256_set1_epi32(dV)));
    const __m256i stepU = _mm256_set1_epi32(dU * 8), stepV = _mm256_set1_epi32(dV * 8);
    const __m256i rowLength = _mm256_set1_epi32(pitch);
    const __m256i opaque = _mm256_set1_epi32(-1);
    // Eight clear pixels (most of a band's light) leave the screen as it is.
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const auto* base = reinterpret_cast<const int*>(origin);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, 16), rowLength),
                                            _mm256_srai_epi32(u, 16));
        const __m256i p = _mm256_i32gather_epi32(base, at, 4);
        const __m256i full = _mm256_cmpeq_epi32(_mm256_srai_epi32(p, 24), opaque);
        if (kSolid || _mm256_movemask_ps(_mm256_castsi256_ps(full)) == 0xff) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), p);
        } else if (!_mm256_testz_si256(p, alphas)) {
            alignas(32) Uint32 eight[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(eight), p);
            for (int k = 0; k < 8; ++k) putPixel(out + i + k, eight[k]);
        }
        u = _mm256_add_epi32(u, stepU);
        v = _mm256_add_epi32(v, stepV);
    }
    walkPlain<kSolid>(out + i, n - i, origin, pitch, U + i * dU, V + i * dV, dU, dV);
}

// GCC 12's own AVX-512 header trips its uninitialised-use warning (its "undefined"
// vectors); the warning is about the header, not this code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Sixteen at a time where the processor has the wide registers; only the pixels that are
// not opaque go one by one.
template <bool kSolid>
__attribute__((target("avx512f"))) void walkGather16(Uint32* out, int n, const Uint32* origin,
                                                     int pitch, std::int32_t U, std::int32_t V,
                                                     std::int32_t dU, std::int32_t dV) {
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    __m512i u =
        _mm512_add_epi32(_mm512_set1_epi32(U), _mm512_mullo_epi32(lane, _mm512_set1_epi32(dU)));
    __m512i v =
        _mm512_add_epi32(_mm512_set1_epi32(V), _mm512_mullo_epi32(lane, _mm512_set1_epi32(dV)));
    const __m512i stepU = _mm512_set1_epi32(dU * 16), stepV = _mm512_set1_epi32(dV * 16);
    const __m512i rowLength = _mm512_set1_epi32(pitch);
    const __m512i opaque = _mm512_set1_epi32(-1);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srai_epi32(v, 16), rowLength),
                                            _mm512_srai_epi32(u, 16));
        const __m512i p = _mm512_i32gather_epi32(at, origin, 4);
        const __mmask16 full =
            kSolid ? 0xffff : _mm512_cmpeq_epi32_mask(_mm512_srai_epi32(p, 24), opaque);
        _mm512_mask_storeu_epi32(out + i, full, p);
        if (full != 0xffff) {
            alignas(64) Uint32 sixteen[16];
            _mm512_store_si512(sixteen, p);
            for (int k = 0; k < 16; ++k) {
                if (!(full >> k & 1)) putPixel(out + i + k, sixteen[k]);
            }
        }
        u = _mm512_add_epi32(u, stepU);
        v = _mm512_add_epi32(v, stepV);
    }
    walkPlain<kSolid>(out + i, n - i, origin, pitch, U + i * dU, V + i * dV, dU, dV);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

using Walk = void (*)(Uint32*, int, const Uint32*, int, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t);

template <bool kSolid>
Walk walkOf(VectorPath path, const TurnSource& src) {
#ifdef VELMORA_GATHER
    if (path == VectorPath::Avx512) return walkGather16<kSolid>;
    if (path == VectorPath::Avx2) return walkGather<kSolid>;
#endif
    (void)path;
#if defined(__SSE2__) && defined(__x86_64__)
    if (src.pitch < 32768 && src.h + 2 * kTurnGuard < 32768) return walkFour<kSolid>;
#endif
    (void)src;
    return walkPlain<kSolid>;
}

}  // namespace

void turnInto(const TurnSource& src, SDL_Surface* dst, const SDL_Rect& clip, double px, double py,
              double cx, double cy, double angle, VectorPath path) {
    const double t = angle * M_PI / 180;
    const double c = std::cos(t), s = std::sin(t);
    const double w = src.w, h = src.h, reach = src.reach;
    // The turned picture's box on dst, within the clip and dst.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
        // Forward turn of a corner: the inverse of the walk below.
        const double du = u - cx, dv = v - cy;
        const double x = px + du * c + dv * s, y = py - du * s + dv * c;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const int y0 = std::max({0, clip.y, static_cast<int>(std::floor(minY))});
    const int y1 = std::min({dst->h, clip.y + clip.h, static_cast<int>(std::ceil(maxY))});
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(dst->w, static_cast<int>(std::ceil(maxX)));
    const int clipX0 = std::max(x0, clip.x), clipX1 = std::min(x1, clip.x + clip.w);
    auto* to = static_cast<Uint8*>(dst->pixels);
    // Sixteen bits of fraction: over a row of the wheel the walk drifts by a hundredth of a
    // pixel at most.
    constexpr double kOne = 65536;
    const auto dU = static_cast<std::int32_t>(std::lround(c * kOne));
    const auto dV = static_cast<std::int32_t>(std::lround(s * kOne));
    const Walk walk = walkOf<false>(path, src), walkSolid = walkOf<true>(path, src);
    // A turned pixel reads within a hundredth of a pixel of its exact place: a pixel's
    // margin keeps the solid stretch of every row on opaque pixels.
    const CoveredDisk solid{px, py, std::max(0.0, src.solid - 1)};
    for (int y = y0; y < y1; ++y) {
        // Source point of the centre of pixel (x, y): u = u0 + x c, v = v0 + x s.
        const double dy = y + 0.5 - py;
        if (std::abs(dy) > reach) continue;
        const double half = std::sqrt(reach * reach - dy * dy);
        const double u0 = cx + (0.5 - px) * c - dy * s;
        const double v0 = cy + (0.5 - px) * s + dy * c;
        // The x where 0 <= u < w and 0 <= v < h, from the two straight lines.
        double lo = std::max<double>(x0, px - half - 1), hi = std::min<double>(x1, px + half + 1);
        auto keep = [&](double start, double step, double limit) {
            if (std::abs(step) < 1e-12) {
                if (start < 0 || start >= limit) hi = lo;
                return;
            }
            const double a = (0 - start) / step, b = (limit - start) / step;
            lo = std::max(lo, std::min(a, b));
            hi = std::min(hi, std::max(a, b));
        };
        keep(u0, c, w);
        keep(v0, s, h);
        const int xa = static_cast<int>(std::ceil(lo));
        const int xb = static_cast<int>(std::ceil(hi));
        // The walk starts from the picture's own edge, not the clip's, so a clipped row reads
        // exactly the pixels that the whole row would.
        const int from = std::max(xa, clipX0), until = std::min(xb, clipX1);
        if (from >= until) continue;
        const auto U = static_cast<std::int32_t>(std::floor((u0 + xa * c) * kOne));
        const auto V = static_cast<std::int32_t>(std::floor((v0 + xa * s) * kOne));
        auto* row = reinterpret_cast<Uint32*>(to + y * dst->pitch);
        auto walkFrom = [&](Walk stretch, int a, int b) {
            if (a >= b) return;
            const std::int32_t skip = a - xa;
            stretch(row + a, b - a, src.origin, src.pitch, U + skip * dU, V + skip * dV, dU, dV);
        };
        const RowStretch inside = insideOnRow(solid, y, from, until);
        walkFrom(walk, from, inside.from);
        walkFrom(walkSolid, inside.from, inside.until);
        walkFrom(walk, inside.until, until);
    }
}

}  // namespace velmora
