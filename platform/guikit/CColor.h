#pragma once

// A kit colour: red, green, blue and a fourth byte the kit does not read.

struct CColor {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    unsigned char unused = 0;

    friend constexpr bool operator==(const CColor& a, const CColor& b) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
};

inline constexpr CColor kBlackCColor = {0, 0, 0, 0};
inline constexpr CColor kWhiteCColor = {255, 255, 255, 0};
inline constexpr CColor kGreyCColor = {127, 127, 127, 0};
