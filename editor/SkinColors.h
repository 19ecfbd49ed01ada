#pragma once

// The three kit colours of the skin: the text of the editor's text lines,
// menus and name field, their background, and their frame.

#include "platform/guikit/CColor.h"

inline constexpr CColor SkinFontColor = {229, 176, 52, 0};
inline constexpr CColor SkinBackColor = {51, 34, 0, 0};
inline constexpr CColor SkinFrameColor = {0, 0, 0, 0};
