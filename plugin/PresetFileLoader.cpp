/*
 * Opens the file, hands it to the reader of the kind with the matching part of the preset, and
 * passes the reader's status back.
 */
#include "plugin/PresetFileLoader.h"

#include "platform/files/InputFile.h"

PresetReadStatus PresetFileLoader::load(PresetFileKind kind, const char* path,
                                        LoadedPreset& preset) const {
    InputFile file;
    if (!file.open(path)) {
        return PresetReadStatus::cannotLoad;
    }
    // Stays in force for a kind outside the enumeration.
    PresetReadStatus status = PresetReadStatus::cannotLoad;
    switch (kind) {
        case PresetFileKind::program:
            status = readProgramFile(file, converter, preset.program);
            break;
        case PresetFileKind::bank:
            status = readBankFile(file, converter, preset.bank);
            break;
        case PresetFileKind::controllerMap:
            status = readControllerMapFile(file, preset.controllerMap);
            break;
    }
    // After a failure the kind must go on describing the content held before.
    if (status == PresetReadStatus::loaded) {
        preset.kind = kind;
    }
    return status;
}
