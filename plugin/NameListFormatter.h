#pragma once

#include "plugin/ValueFormatter.h"

struct NameList;

// A choice shown by name: entry quantize(value, count) of the short list for
// the host, of the long list for the status line. count may be smaller than
// the list's own count (the formatter then offers only the first entries).
class NameListFormatter : public ValueFormatter {
public:
    NameListFormatter(const NameList* names, int count);

    void display(float value, char* text) const override;
    void displayLong(float value, char* text) const override;

protected:
    int chosen(float value) const;

    const NameList* names;
    int count;
};
