#include "plugin/NoteFormatter.h"

#include <cstring>

#include "engine/framework/ValueScale.h"
#include "plugin/NumberText.h"

NoteFormatter::NoteFormatter(const SemitoneScale* scale) : scale(scale) {}

namespace {

// The scale gives whole semitones -48..48 for values in 0..1; the limit keeps
// the conversion defined for anything else.
int32_t semitonesOf(const SemitoneScale* scale, float value) {
    const float semitones = scale->map(value);
    if (!(semitones > -1000.0f)) return -1000;
    if (semitones > 1000.0f) return 1000;
    return static_cast<int32_t>(semitones);
}

}  // namespace

void NoteFormatter::display(float value, char* text) const {
    formatInteger(text, semitonesOf(scale, value), true);
}

void NoteFormatter::label(char* text) const { std::strcpy(text, "note"); }

void NoteFormatter::displayLong(float value, char* text) const {
    formatIntegerWithSuffix(text, semitonesOf(scale, value), " note", true);
}
