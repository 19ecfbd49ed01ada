#pragma once

// The skin's 24 bitmaps, resource ids 128 to 151, embedded in the program.

inline constexpr long firstSkinBitmapId = 128;
inline constexpr int skinBitmapCount = 24;

// Makes CBitmap (resource id) find the embedded skin. Call once before the
// editor's window opens; calling again does no harm.
void installSkinBitmaps();
