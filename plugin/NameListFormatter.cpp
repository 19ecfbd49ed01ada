#include "plugin/NameListFormatter.h"

#include "platform/vst2/VstStrings.h"
#include "plugin/parameters/ParameterTable.h"
#include "plugin/parameters/ValueNameLists.h"

// The list is kept by pointer and must outlive the formatter.
NameListFormatter::NameListFormatter(const NameList* names, int count)
    : names(names), count(count) {}

int NameListFormatter::chosen(float value) const { return quantize(value, count); }

void NameListFormatter::display(float value, char* text) const {
    vstStrncpy(text, names->shortName(chosen(value)), kTextSize - 1);
}

void NameListFormatter::displayLong(float value, char* text) const {
    vstStrncpy(text, names->longName(chosen(value)), kTextSize - 1);
}
