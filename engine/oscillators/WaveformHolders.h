#pragma once

#include "engine/framework/ModuleHolder.h"
#include "engine/oscillators/WaveformIndex.h"

class SynthContext;

// The four shape holders of one quality, built Sin, Tri, Saw, Pulse.
template <class Sin, class Tri, class Saw, class Pulse>
struct QualityHolders {
    Sin sin;
    Tri tri;
    Saw saw;
    Pulse pulse;

    explicit QualityHolders(SynthContext* context)
        : sin(context), tri(context), saw(context), pulse(context) {}
};

// The twelve waveform holders of one oscillator mode (a holder set of
// OscillatorHolderSet.h), built Low, Middle, High.
template <class Set>
struct WaveformHolders {
    QualityHolders<typename Set::SinLow, typename Set::TriLow, typename Set::SawLow,
                   typename Set::PulseLow>
        low;
    QualityHolders<typename Set::SinMiddle, typename Set::TriMiddle, typename Set::SawMiddle,
                   typename Set::PulseMiddle>
        middle;
    QualityHolders<typename Set::SinHigh, typename Set::TriHigh, typename Set::SawHigh,
                   typename Set::PulseHigh>
        high;

    explicit WaveformHolders(SynthContext* context)
        : low(context), middle(context), high(context) {}

    // Calls wire(holders) with the QualityHolders of Low, Middle and High.
    template <class Wire>
    void forEachQuality(Wire&& wire) {
        wire(low);
        wire(middle);
        wire(high);
    }

    // Writes the twelve holders into table[0..11] in waveform-index order.
    void fillTable(ModuleHolder** table) {
        put(table, qualityLow, low);
        put(table, qualityMiddle, middle);
        put(table, qualityHigh, high);
    }

private:
    template <class Quality>
    static void put(ModuleHolder** table, int quality, Quality& holders) {
        table[waveformIndexOf(shapeSin, quality)] = &holders.sin;
        table[waveformIndexOf(shapeTri, quality)] = &holders.tri;
        table[waveformIndexOf(shapeSaw, quality)] = &holders.saw;
        table[waveformIndexOf(shapePulse, quality)] = &holders.pulse;
    }
};
