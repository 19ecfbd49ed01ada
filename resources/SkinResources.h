#pragma once

// The skin bitmaps embedded in the program: PNG data by resource id
// (128..151). Built from resources/skin/*.png at build time.

#include <cstddef>

// The PNG bytes of a resource id; false when the skin has no such bitmap.
bool findSkinResource(long resourceId, const unsigned char*& data, std::size_t& size);

// How many bitmaps are embedded.
int skinResourceCount();
