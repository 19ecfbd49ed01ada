#pragma once

#include "plugin/PresetFileFormat.h"
#include "plugin/ProgramRecord.h"

class ByteSource;
class Ver1ProgramConverter;

// The outcome of reading a preset file; each failure has its own message.
enum class PresetReadStatus {
    loaded,
    cannotLoad,      // short read, a name or a value fails its check
    invalidFormat,   // wrong magic or wrong count
    unknownVersion,  // major version not accepted
};

// The readers check a whole file before they hand anything out: on any
// failure the output is left exactly as it was, so nothing of a partly read
// or rejected file can reach the plug-in. They only read and check; applying
// the result is the caller's. Every read is of an exact size. Bytes after
// the last record are not read.

// Program file: major 2 (one ProgramRecord) or major 1 (one version-1
// record, converted).
PresetReadStatus readProgramFile(ByteSource& file, const Ver1ProgramConverter& converter,
                                 ProgramRecord& program);

// Bank file: 128 programs, ProgramRecords for major 2 and version-1 records
// (each converted) for major 1. programs has room for 128.
PresetReadStatus readBankFile(ByteSource& file, const Ver1ProgramConverter& converter,
                              ProgramRecord* programs);

// Controller-map file, major 2 only: the 32 values of parameters 144..175.
PresetReadStatus readControllerMapFile(ByteSource& file, float* controllerMap);
