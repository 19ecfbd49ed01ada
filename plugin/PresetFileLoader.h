#pragma once

#include "plugin/PresetFileFormat.h"
#include "plugin/PresetFileReaders.h"
#include "plugin/ProgramRecord.h"

class Ver1ProgramConverter;

// What a checked preset file holds; only the part of its kind is filled.
// About 78 KB: make it on the heap.
struct LoadedPreset {
    PresetFileKind kind = PresetFileKind::program;
    ProgramRecord program;
    ProgramRecord bank[kBankProgramCount];
    float controllerMap[kControllerMapValueCount];
};

// Opens a preset file, reads and checks it with the reader of its kind and
// closes it again, all within one call and without touching the plug-in, so
// that a caller can do it without holding any lock and apply the result
// afterwards. A path that is not a readable regular file (a folder, a FIFO,
// a device) fails as "cannot load" without blocking.
class PresetFileLoader {
public:
    explicit PresetFileLoader(const Ver1ProgramConverter& converter) : converter(converter) {}

    // On loaded, preset holds the file's content; on any failure the part of
    // the kind is left as it was.
    PresetReadStatus load(PresetFileKind kind, const char* path, LoadedPreset& preset) const;

private:
    const Ver1ProgramConverter& converter;
};
