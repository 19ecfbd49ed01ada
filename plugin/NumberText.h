#pragma once

#include <cstdint>

// Number-to-text functions of the value texts and status lines. Each writes a
// NUL-terminated text into the caller's buffer and returns it. Every float
// gives a finite text: magnitudes whose scaled value exceeds 1e8 (infinities
// included) give "+Huge!" or "-Huge!", and NaN gives "+Huge!". A buffer of 16 bytes holds any number text; the suffix and
// prefix forms need room for their extra text as well.

// Decimal digits of |n|, after "-" when n < 0, else "+" when showSign is set.
char* formatInteger(char* text, int32_t n, bool showSign);

// |x| rounded half up to the given number of decimals (0..8), with the sign
// as formatInteger has it; a negative value that rounds to zero keeps "-".
char* formatFixed(char* text, float x, int decimals, bool showSign);

// x with as many decimals as fit into about width characters.
char* formatSignificant(char* text, float x, int width, bool showSign);

char* formatIntegerWithSuffix(char* text, int32_t n, const char* suffix, bool showSign);
char* formatPrefixedInteger(char* text, const char* prefix, int32_t n, bool showSign);
char* formatFixedWithSuffix(char* text, float x, int decimals, const char* suffix, bool showSign);
char* formatSignificantWithSuffix(char* text, float x, int width, const char* suffix,
                                  bool showSign);
