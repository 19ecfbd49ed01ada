#pragma once

#include "plugin/ValueFormatter.h"

class ValueScale;

// x = 100 * scale(value) with two decimals while that fits the host's six
// characters (-99.99..999.99, or -99.99..99.99 with a sign), else the
// width-6 significant form. Label "%"; the long text has two decimals and
// the unit.
class PercentFormatter : public ValueFormatter {
public:
    PercentFormatter(const ValueScale* scale, bool showSign);

    void display(float value, char* text) const override;
    void label(char* text) const override;
    void displayLong(float value, char* text) const override;

protected:
    PercentFormatter(const ValueScale* scale, bool showSign, const char* unitLabel,
                     const char* longSuffix);

    float percent(float value) const;

    const ValueScale* scale;
    bool showSign;
    const char* unitLabel;
    const char* longSuffix;
};

// The percent form in cent, with a sign.
class CentFormatter : public PercentFormatter {
public:
    explicit CentFormatter(const ValueScale* scale);
};

// The percent form in cent, without a sign.
class DetuneCentFormatter : public PercentFormatter {
public:
    explicit DetuneCentFormatter(const ValueScale* scale);
};

// The percent form without a sign; the long text says the value is filtered.
class FilteredPercentFormatter : public PercentFormatter {
public:
    explicit FilteredPercentFormatter(const ValueScale* scale);
};

// x = 100 * scale(value), always in the width-6 significant form.
class SignificantPercentFormatter : public PercentFormatter {
public:
    SignificantPercentFormatter(const ValueScale* scale, bool showSign);

    void display(float value, char* text) const override;
    void displayLong(float value, char* text) const override;
};
