/*
 * Gives the kit's bitmap resources a lookup that finds a resource id's data and size in the
 * embedded skin.
 */
#include "editor/SkinBitmaps.h"

#include "platform/guikit/BitmapResources.h"
#include "resources/SkinResources.h"

namespace {
bool lookUpSkin(long resourceId, BitmapResource& resource) {
    return findSkinResource(resourceId, resource.data, resource.size);
}
}  // namespace

void installSkinBitmaps() { BitmapResources::setLookup(lookUpSkin); }
