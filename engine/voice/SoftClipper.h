#pragma once

// The filters' saturation. With k = knee * level and m = level - k it passes
// v unchanged within +-k and bends beyond, joining with slope 1 at the knee
// and approaching +-level without reaching it (at v = k + m the output is
// k + m/2). For level > 0 and knee < 1 both denominators stay above m > 0.
template <class T>
inline T softClip(T v, T level, T knee) {
    const T k = level * knee;
    const T m = level - k;
    if (v > k) return level - m * m / ((v - (k + k)) + level);
    if (v < -k) return m * m / ((level - v) - (k + k)) - level;
    return v;
}
