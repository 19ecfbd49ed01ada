#pragma once

// The check the page artwork makes on every label it draws: the label's ink
// keeps at least labelMargin free pixels to each border line of its panel (a
// section's header line counts as its top border). A label's panel is the
// section or group of its layout that holds the centre of the label's box.

#include <string>

#include "PanelLayout.h"

inline constexpr int labelMargin = 2;

// False, with a message on stderr naming the page, the label and the panel,
// when the label lies in no panel or its ink comes too close to a border.
bool labelKeepsClear(const std::string& pageName, const PageLayout& layout, const LabelPlace& label,
                     const Ink& ink);
