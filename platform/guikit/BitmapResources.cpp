/*
 * Keeps one process-wide lookup in an atomic pointer and reports success only for an entry that
 * has data and a size above zero.
 */
#include "platform/guikit/BitmapResources.h"

#include <atomic>

namespace {
std::atomic<BitmapResources::Lookup> installedLookup{nullptr};
}

void BitmapResources::setLookup(Lookup lookup) { installedLookup.store(lookup); }

bool BitmapResources::find(long resourceId, BitmapResource& resource) {
    const Lookup lookup = installedLookup.load();
    resource = BitmapResource();
    return lookup && lookup(resourceId, resource) && resource.data && resource.size > 0;
}
