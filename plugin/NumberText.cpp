#include "plugin/NumberText.h"

#include <cmath>
#include <cstring>

namespace {

// Above this the scaled magnitude no longer fits the text; it also keeps the
// float-to-integer conversion in range.
constexpr float kHugeLimit = 100000000.0f;

// 10^9 still fits a 32-bit integer; more decimals than that never fit below
// kHugeLimit anyway.
constexpr int kMaxDecimals = 9;

// A float grows by at most 39 decimal digits before the point; an infinity
// would never end the digit count.
constexpr int kMaxIntegerDigits = 40;

// Writes the digits of n, lowest first, into a scratch buffer, and returns
// how many there are.
int reverseDigits(char* scratch, uint32_t n, int minimumDigits) {
    int length = 0;
    do {
        scratch[length++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 || length < minimumDigits);
    return length;
}

char* writeSignAndDigits(char* text, bool negative, bool showSign, const char* reversed,
                         int length) {
    char* out = text;
    if (negative) {
        *out++ = '-';
    } else if (showSign) {
        *out++ = '+';
    }
    while (length > 0) {
        *out++ = reversed[--length];
    }
    *out = '\0';
    return text;
}

}  // namespace

char* formatInteger(char* text, int32_t n, bool showSign) {
    const bool negative = n < 0;
    // The magnitude as unsigned, so that the most negative integer works too.
    const uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    char scratch[16];
    const int length = reverseDigits(scratch, magnitude, 1);
    return writeSignAndDigits(text, negative, showSign, scratch, length);
}

char* formatFixed(char* text, float x, int decimals, bool showSign) {
    if (decimals < 0) decimals = 0;
    if (decimals > kMaxDecimals) decimals = kMaxDecimals;

    const bool negative = x < 0.0f;
    const float magnitude = std::fabs(x);
    int32_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const float scaled = static_cast<float>(scale) * magnitude + 0.5f;

    // NaN fails the comparison and is caught here as well.
    if (!(scaled <= kHugeLimit)) {
        std::strcpy(text, negative ? "-Huge!" : "+Huge!");
        return text;
    }

    uint32_t n = static_cast<uint32_t>(scaled);
    // Built lowest digit first: the decimals, the point, then the integer part.
    char scratch[32];
    int length = 0;
    if (decimals > 0) {
        for (int i = 0; i < decimals; ++i) {
            scratch[length++] = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        scratch[length++] = '.';
    }
    length += reverseDigits(scratch + length, n, 1);
    return writeSignAndDigits(text, negative, showSign, scratch, length);
}

char* formatSignificant(char* text, float x, int width, bool showSign) {
    const float magnitude = std::fabs(x);
    int integerDigits = 1;
    float reduced = magnitude;
    while (integerDigits < kMaxIntegerDigits) {
        reduced = reduced * 0.1f;
        if (!(reduced >= 1.0f)) break;
        ++integerDigits;
    }
    if (x < 0.0f || showSign) --width;
    int decimals = width - integerDigits - 1;
    if (decimals < 0) decimals = 0;
    return formatFixed(text, x, decimals, showSign);
}

char* formatIntegerWithSuffix(char* text, int32_t n, const char* suffix, bool showSign) {
    formatInteger(text, n, showSign);
    std::strcat(text, suffix);
    return text;
}

char* formatPrefixedInteger(char* text, const char* prefix, int32_t n, bool showSign) {
    const std::size_t prefixLength = std::strlen(prefix);
    std::memmove(text, prefix, prefixLength);
    formatInteger(text + prefixLength, n, showSign);
    return text;
}

char* formatFixedWithSuffix(char* text, float x, int decimals, const char* suffix, bool showSign) {
    formatFixed(text, x, decimals, showSign);
    std::strcat(text, suffix);
    return text;
}

char* formatSignificantWithSuffix(char* text, float x, int width, const char* suffix,
                                  bool showSign) {
    formatSignificant(text, x, width, showSign);
    std::strcat(text, suffix);
    return text;
}
