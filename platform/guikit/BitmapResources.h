#pragma once

// Where CBitmap finds the picture of a resource id: a lookup that the program
// installs once, handing out PNG data embedded in the library. Nothing is read
// from disk.

#include <cstddef>

struct BitmapResource {
    const unsigned char* data = nullptr;  // PNG bytes
    std::size_t size = 0;
};

class BitmapResources {
public:
    using Lookup = bool (*)(long resourceId, BitmapResource& resource);

    // Installs the lookup; null removes it.
    static void setLookup(Lookup lookup);

    // The PNG data of a resource id; false when there is none.
    static bool find(long resourceId, BitmapResource& resource);
};
