#pragma once

// A picture of the editor as it looks with its controls: both pages with
// knobs, buttons, menus, digits and text lines drawn from the skin, and the
// about picture, for a person to look at.

#include <cairo.h>

#include <map>

// bitmaps: the 24 skin images by resource id.
cairo_surface_t* drawPreview(const std::map<int, cairo_surface_t*>& bitmaps);
