#pragma once
// Whole-number arithmetic on 128 bits, shared by the money type and the exact
// quantity products: powers of ten, rounded division, the overflow error.
#include <stdexcept>

namespace vb::wide {

using i128 = __int128;

[[noreturn]] inline void overflow() { throw std::overflow_error("Dépassement de capacité"); }

inline i128 pow10(int n) {
    i128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// n / d rounded: halves to even (even = true) or away from zero.
inline i128 roundDiv(i128 n, i128 d, bool even = true) {
    if (d < 0) { n = -n; d = -d; }
    // Amounts and their products mostly fit 64 bits, where division is far
    // cheaper than on 128.
    constexpr i128 kSmall = i128(1) << 62;
    if (n < kSmall && n > -kSmall && d < kSmall) {
        const long long sn = (long long)n, sd = (long long)d;
        long long q = sn / sd;
        const long long r = sn % sd;
        const long long r2 = (r < 0 ? -r : r) * 2;
        if (r2 > sd || (r2 == sd && (!even || (q % 2) != 0))) q += (sn < 0 ? -1 : 1);
        return q;
    }
    i128 q = n / d;
    const i128 r = n % d;
    const i128 r2 = (r < 0 ? -r : r) * 2;
    if (r2 > d || (r2 == d && (!even || (q % 2) != 0))) q += (n < 0 ? -1 : 1);
    return q;
}

} // namespace vb::wide
