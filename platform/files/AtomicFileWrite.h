#pragma once

#include <cstddef>

// Writes size bytes to path so that the old file is never lost: the bytes go
// to a new file beside the target, which is flushed to disk and only then
// renamed over the target. On any failure the temporary file is removed and
// the target (if it existed) stays exactly as it was.
//
// A target that exists but is not a regular file (a folder, a FIFO, a device)
// is refused. A symbolic link is followed, so the file it names is replaced
// and the link stays. An existing target keeps its permission bits; a new one
// gets 0666 less the process's umask.
bool writeFileAtomically(const char* path, const void* data, std::size_t size);
