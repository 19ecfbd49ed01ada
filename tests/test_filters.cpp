#include "engine/framework/FastMath.h"
#include "engine/framework/SynthContext.h"
#include "engine/framework/ValueScale.h"
#include "engine/voice/BandPass12Filter.h"
#include "engine/voice/BandPass24Filter.h"
#include "engine/voice/BandReject12Filter.h"
#include "engine/voice/BandReject24Filter.h"
#include "engine/voice/CutoffControl.h"
#include "engine/voice/FilterSection.h"
#include "engine/voice/Highpass12Filter.h"
#include "engine/voice/Highpass18Filter.h"
#include "engine/voice/Highpass24Filter.h"
#include "engine/voice/Highpass6Filter.h"
#include "engine/voice/Lowpass12Filter.h"
#include "engine/voice/Lowpass18Filter.h"
#include "engine/voice/Lowpass24Filter.h"
#include "engine/voice/Lowpass6Filter.h"
#include "engine/voice/SoftClipper.h"
#include "tests/support/Spectrum.h"
#include "tests/support/StandInModules.h"
#include "tests/support/TestSignals.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kTypeCount = 16;
const char* const kTypeNames[kTypeCount] = {"LP6",  "LP12", "LP18", "LP24", "HP6",  "HP12",
                                            "HP18", "HP24", "BP12", "BP12", "BP24", "BP24",
                                            "BR12", "BR12", "BR24", "BR24"};
const ModuleCreator kCreators[kTypeCount] = {
    createLowpass6Filter,     createLowpass12Filter,    createLowpass18Filter,
    createLowpass24Filter,    createHighpass6Filter,    createHighpass12Filter,
    createHighpass18Filter,   createHighpass24Filter,   createBandPass12Filter,
    createBandPass12Filter,   createBandPass24Filter,   createBandPass24Filter,
    createBandReject12Filter, createBandReject12Filter, createBandReject24Filter,
    createBandReject24Filter,
};
// One type of each of the twelve filter classes.
const int kClassTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14};

bool isSixDb(int type) { return type == 0 || type == 4; }
bool isLowpass(int type) { return type <= 3; }

// One filter module of a type with its signal and fixed controls.
struct FilterRig {
    // `create` replaces the type's own creator (a probe of the same class).
    explicit FilterRig(int filterType, double rate = 44100.0, ModuleCreator create = nullptr)
        : type(filterType) {
        context.setSampleRate(static_cast<float>(rate));
        source = std::make_unique<ScriptedAudioModule>(&context);
        step = std::make_unique<FixedValueModule>(&context, 0.01f);
        resonance = std::make_unique<FixedValueModule>(&context, 0.0f);
        level = std::make_unique<FixedValueModule>(&context, 4.0f);
        filter.reset(static_cast<AudioModule*>((create ? create : kCreators[type])(&context)));
        if (isSixDb(type)) {
            auto* three = static_cast<ThreeInputFilterModule*>(filter.get());
            three->setInput0(source.get());
            three->setInput1(step.get());
            three->setInput2(level.get());
        } else {
            auto* four = static_cast<FourInputFilterModule*>(filter.get());
            four->setInput0(source.get());
            four->setInput1(step.get());
            four->setInput2(resonance.get());
            four->setInput3(level.get());
        }
    }

    void setKnee(float knee) {
        if (isSixDb(type))
            static_cast<ThreeInputFilterModule*>(filter.get())->setClipKnee(knee);
        else
            static_cast<FourInputFilterModule*>(filter.get())->setClipKnee(knee);
    }

    // Renders whole blocks covering `count` samples, ticks continuing.
    std::vector<float> render(std::size_t count) {
        std::vector<float> out;
        out.reserve(count + 64);
        while (out.size() < count) {
            filter->update(++tick);
            out.insert(out.end(), filter->samples(), filter->samples() + filter->blockSize());
        }
        out.resize(count);
        return out;
    }

    int type;
    SynthContext context;
    std::unique_ptr<ScriptedAudioModule> source;
    std::unique_ptr<FixedValueModule> step;
    std::unique_ptr<FixedValueModule> resonance;
    std::unique_ptr<FixedValueModule> level;
    std::unique_ptr<AudioModule> filter;
    std::uint32_t tick = 0;
};

using test_signals::sine;

std::vector<float> uniformNoise(std::size_t count, double amplitude, std::uint32_t seed = 1) {
    std::vector<float> out(count);
    for (float& x : out)
        x = static_cast<float>(amplitude * static_cast<double>(randomBipolar(&seed)));
    return out;
}

// The frequency response the filter classes are designed as: the analog
// prototypes, mapped by the bilinear transform prewarped to the corner (at
// half the step's frequency for lowpass and highpass, at the full step for
// the band types), with their gain factors.
double prototypeGain(int type, float step, float res, double hz, double rate) {
    using Complex = std::complex<double>;
    const double pi = std::numbers::pi;
    const double sqrt2 = std::sqrt(2.0);
    const double warped = std::tan(pi * hz / rate);
    if (type <= 7) {
        const bool highpass = type >= 4;
        Complex s(0.0, warped / std::tan(pi * step / 2.0));
        if (highpass) s = 1.0 / s;
        Complex h;
        switch (type % 4) {
            case 0:
                h = 1.0 / (s + 1.0);
                break;
            case 1: {
                const double r = res * (highpass ? 1.98 : 2.04);
                const double a = std::sqrt(r / 2.0);
                h = ((1.0 + r - std::sqrt(2.0 * r)) / (1.0 + r)) /
                    ((s + 1.0 - a) * (s + 1.0 - a) + r / 2.0);
                break;
            }
            case 2: {
                const double r = res * (highpass ? 1.98 : 2.04) * sqrt2;
                const double p = r == 0.0 ? 1.0 : std::cbrt(r);  // the fast power's 0^(1/3) = 1
                const double a = p / sqrt2;
                const double dc = (1.0 + p) * ((1.0 - a) * (1.0 - a) + a * a);
                h = dc / ((1.0 + r) * (s + 1.0 + p) * ((s + 1.0 - a) * (s + 1.0 - a) + a * a));
                break;
            }
            default: {
                const double r = res * (highpass ? 3.96 : 4.08);
                h = 1.0 / (std::pow(s + 1.0, 4) + r);
                break;
            }
        }
        return std::abs(h);
    }
    const Complex s(0.0, warped / std::tan(pi * step));
    const bool bandPass = type <= 11;
    const bool twoSections = type == 10 || type == 11 || type >= 14;
    const double h = bandPass ? (4.0 - 3.98 * res) * 0.5 : 0.5 * (8.0 - 7.6 * res);
    const double q = 1.0 / (2.0 * h);
    const Complex denominator = s * s + s / q + 1.0;
    Complex section = bandPass ? (s / q) / denominator : (s * s + 1.0) / denominator;
    Complex total = twoSections ? section * section : section;
    if (bandPass) total /= (1.06 - res);
    return std::abs(total);
}

// The steady-state gain of a sine at a bin-centred frequency near hz.
constexpr std::size_t kSettle = 8192;
constexpr std::size_t kWindow = 4096;

double binCentred(double hz, double rate) {
    return std::round(hz * kWindow / rate) * rate / kWindow;
}

double measuredGain(int type, float step, float res, double hz, double rate) {
    const double amplitude = 0.1;
    FilterRig rig(type, rate);
    rig.step->setValue(step);
    rig.resonance->setValue(res);
    rig.setKnee(0.9f);  // linear up to 3.6 at level 4
    rig.source->play(sine(hz, rate, amplitude, kSettle + kWindow));
    std::vector<float> out = rig.render(kSettle + kWindow);
    const std::vector<float> tail(out.end() - kWindow, out.end());
    const Spectrum spectrum(tail, rate);
    return spectrum.peakAmplitudeNear(hz, 0.5 * spectrum.binWidth()) / amplitude;
}

double corner(int type, float step, double rate) { return (type <= 7 ? 0.5 : 1.0) * step * rate; }

double db(double gain) { return amplitudeToDb(gain); }

}  // namespace

TEST(SoftClipper, LinearUpToTheKneeAndBentTowardsTheLevel) {
    struct Case {
        double knee;
        double v;
        double expected;
    };
    const Case cases[] = {
        {0.5, 0.5, 0.5},    {0.5, 1.0, 0.75},  {0.5, 3.0, 1.0 - 0.25 / 3.0},
        {0.5, -1.0, -0.75}, {0.5, -0.5, -0.5}, {0.9, 1.0, 1.0 - 0.01 / 0.2},
        {0.1, 0.1, 0.1},    {0.5, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(softClip(c.v, 1.0, c.knee), c.expected, 1e-12)
            << "knee " << c.knee << " v " << c.v;
        EXPECT_NEAR(softClip(static_cast<float>(c.v), 1.0f, static_cast<float>(c.knee)), c.expected,
                    tolerance::kFloatRounding);
    }
    // Never reaches the level, whatever the drive.
    for (double v : {10.0, 1e3, 1e6}) EXPECT_LT(softClip(v, 2.0, 0.5), 2.0);
    EXPECT_GT(softClip(-1e6, 2.0, 0.5), -2.0);
}

TEST(FilterResponse, EveryClassFollowsItsPrototype) {
    const double rate = 44100.0;
    const float step = noteToHz(88.0f) / static_cast<float>(rate);  // lowpass corner about 659 Hz
    const double multiples[] = {0.25, 0.5, 1.0, 2.0, 4.0};
    for (int type : kClassTypes) {
        const std::vector<float> resonances =
            isSixDb(type) ? std::vector<float>{0.0f} : std::vector<float>{0.0f, 0.5f, 0.9f};
        for (float res : resonances) {
            for (double multiple : multiples) {
                const double hz = binCentred(multiple * corner(type, step, rate), rate);
                const double expected = prototypeGain(type, step, res, hz, rate);
                const double measured = measuredGain(type, step, res, hz, rate);
                EXPECT_NEAR(measured, expected, std::max(0.003 * expected, 2e-5))
                    << kTypeNames[type] << " resonance " << res << " at " << hz
                    << " Hz: " << db(measured) << " dB, expected " << db(expected) << " dB";
            }
        }
    }
}

TEST(FilterResponse, SlopesCornersAndPeaks) {
    const double rate = 44100.0;
    // A middle cutoff whose corner (689 Hz) and its octaves fall on bins.
    const float step = 128.0f / static_cast<float>(kWindow);
    // Lowpass and highpass at resonance 0: the gain at the corner, and the
    // fall per octave over the two octaves from four to sixteen times (a
    // quarter to a sixteenth of) the corner. The 18 dB types keep their
    // slight peak at resonance 0 (p = 1), so their corner lies higher.
    struct Case {
        int type;
        double cornerDb;
        double slopeDbPerOctave;
    };
    const Case cases[] = {
        {0, -3.01, 6.0}, {1, -6.02, 12.0}, {2, -2.73, 18.0}, {3, -12.04, 24.0},
        {4, -3.01, 6.0}, {5, -6.02, 12.0}, {6, -2.73, 18.0}, {7, -12.04, 24.0},
    };
    for (const Case& c : cases) {
        const double fc = corner(c.type, step, rate);
        const double far = isLowpass(c.type) ? 4.0 * fc : 0.25 * fc;
        const double farther = isLowpass(c.type) ? 16.0 * fc : fc / 16.0;
        const double atCorner = db(measuredGain(c.type, step, 0.0f, fc, rate));
        const double slope = (db(measuredGain(c.type, step, 0.0f, far, rate)) -
                              db(measuredGain(c.type, step, 0.0f, farther, rate))) /
                             2.0;
        EXPECT_NEAR(atCorner, c.cornerDb, 0.02) << kTypeNames[c.type];
        // Towards half the sample rate the bilinear transform makes a lowpass
        // steeper; below the corner a highpass follows its slope closely.
        EXPECT_GT(slope, c.slopeDbPerOctave - 0.5) << kTypeNames[c.type];
        EXPECT_LT(slope, c.slopeDbPerOctave * (isLowpass(c.type) ? 1.2 : 1.01))
            << kTypeNames[c.type];
    }

    // A band pass peaks at its centre, an octave above the lowpass corner,
    // with gain 1/1.06 at resonance 0; a band reject notches there.
    const double centre = corner(8, step, rate);
    for (int type : {8, 10}) {
        const double peak = measuredGain(type, step, 0.0f, centre, rate);
        EXPECT_NEAR(peak, 1.0 / 1.06, 0.003) << kTypeNames[type];
        EXPECT_LT(measuredGain(type, step, 0.0f, centre * 0.5, rate), peak);
        EXPECT_LT(measuredGain(type, step, 0.0f, centre * 2.0, rate), peak);
        EXPECT_NEAR(measuredGain(type, step, 0.5f, centre, rate), 1.0 / (1.06 - 0.5), 0.01)
            << kTypeNames[type];
    }
    // A band reject removes its centre; at full resonance the notch is
    // narrow enough to pass an octave on either side.
    for (int type : {12, 14}) {
        for (float res : {0.0f, 1.0f})
            EXPECT_LT(measuredGain(type, step, res, centre, rate), 1e-3) << kTypeNames[type];
        EXPECT_GT(measuredGain(type, step, 1.0f, centre * 2.0, rate), type == 12 ? 0.95 : 0.9)
            << kTypeNames[type];
        EXPECT_GT(measuredGain(type, step, 1.0f, centre * 0.5, rate), type == 12 ? 0.95 : 0.9)
            << kTypeNames[type];
    }

    // Resonance raises a peak near the corner of the two-pole lowpass.
    const double fc = corner(1, step, rate);
    EXPECT_GT(measuredGain(1, step, 0.9f, fc, rate), 4.0 * measuredGain(1, step, 0.0f, fc, rate));
}

TEST(FilterResponse, ConstantInputsSettle) {
    struct Case {
        int type;
        float resonance;
        double expected;  // output over input
    };
    const Case cases[] = {
        {0, 0.0f, 1.0},
        {4, 0.0f, 0.0},
        {1, 0.0f, 1.0},
        {1, 0.5f, 1.0 / (1.0 + 1.02)},
        {5, 0.5f, 0.0},
        {2, 0.0f, 1.0},
        {2, 0.01f, 1.0 / (1.0 + 2.04 * std::sqrt(2.0) * 0.01)},
        {6, 0.5f, 0.0},
        {3, 0.5f, 1.0 / (1.0 + 4.08 * 0.5)},
        {3, 0.9f, 1.0 / (1.0 + 4.08 * 0.9)},
        {7, 0.5f, 0.0},
        {8, 0.0f, 0.0},
        {10, 0.9f, 0.0},
        {12, 0.0f, 1.0},
        {14, 0.9f, 1.0},
    };
    for (const Case& c : cases) {
        FilterRig rig(c.type);
        rig.step->setValue(noteToHz(76.0f) / 44100.0f);
        rig.resonance->setValue(c.resonance);
        rig.source->play(std::vector<float>(44100, 0.2f));
        const std::vector<float> out = rig.render(44100);
        EXPECT_NEAR(out.back(), 0.2 * c.expected, 2e-5)
            << kTypeNames[c.type] << " resonance " << c.resonance;
    }
}

TEST(FilterSaturation, OutputStaysInsideTheLevel) {
    // Saturation 0.5 of the range 0.1..4: level 0.1 * 40^0.5.
    const float level = 0.1f * std::sqrt(40.0f);
    for (int type = 0; type < kTypeCount; ++type) {
        for (float res : {0.0f, 1.0f}) {
            for (float knee : {0.9f, 0.1f}) {
                FilterRig rig(type);
                rig.level->setValue(level);
                rig.resonance->setValue(res);
                rig.setKnee(knee);
                rig.step->setValue(noteToHz(70.0f) / 44100.0f);
                rig.source->play(uniformNoise(16384, 20.0));
                float peak = 0.0f;
                for (float y : rig.render(16384)) {
                    ASSERT_TRUE(std::isfinite(y)) << kTypeNames[type];
                    peak = std::max(peak, std::fabs(y));
                }
                EXPECT_LT(peak, level)
                    << kTypeNames[type] << " resonance " << res << " knee " << knee;
                // The loud input drives the filter into the bend.
                EXPECT_GT(peak, knee * level)
                    << kTypeNames[type] << " resonance " << res << " knee " << knee;
            }
        }
    }
}

TEST(FilterSaturation, FullResonanceOscillatesInLowpassesAndRingsOutInHighpasses) {
    const float level = 1.0f;
    for (int type : {1, 2, 3, 5, 6, 7}) {
        FilterRig rig(type);
        rig.level->setValue(level);
        rig.resonance->setValue(1.0f);
        rig.step->setValue(noteToHz(80.0f) / 44100.0f);
        // From rest with no input the filter stays silent.
        for (float y : rig.render(4096)) ASSERT_EQ(y, 0.0f) << kTypeNames[type];
        std::vector<float> burst = uniformNoise(256, 0.5);
        rig.source->play(burst);
        rig.render(256);
        const std::vector<float> after = rig.render(44100);
        float late = 0.0f;
        for (std::size_t i = after.size() - 4096; i < after.size(); ++i) {
            ASSERT_LT(std::fabs(after[i]), level) << kTypeNames[type];
            late = std::max(late, std::fabs(after[i]));
        }
        if (isLowpass(type)) {
            EXPECT_GT(late, 0.3f * level) << kTypeNames[type] << " keeps oscillating";
            // The oscillation sits near the corner (half the step's frequency).
            const Spectrum spectrum(std::vector<float>(after.end() - 8192, after.end()), 44100.0);
            double strongestHz = 0.0;
            double strongest = 0.0;
            for (std::size_t bin = 1; bin < spectrum.binCount(); ++bin) {
                if (spectrum.magnitude(bin) > strongest) {
                    strongest = spectrum.magnitude(bin);
                    strongestHz = bin * spectrum.binWidth();
                }
            }
            const double fc = noteToHz(80.0f) / 2.0;
            EXPECT_GT(strongestHz, 0.7 * fc) << kTypeNames[type];
            EXPECT_LT(strongestHz, 1.3 * fc) << kTypeNames[type];
        } else {
            EXPECT_LT(late, 1e-4f) << kTypeNames[type] << " rings out";
        }
    }
}

TEST(FilterStability, ExtremeCutoffsResonancesAndRatesStayFinite) {
    // The lowest cutoff step belongs to note 0 (8.18 Hz), the highest is the
    // cap 0.499. After loud noise every filter stays finite and inside the
    // level; below full resonance it also settles once the input stops (a
    // pole outside the unit circle would run away, or stick at the level).
    for (double rate : {22050.0, 44100.0, 192000.0}) {
        for (int type : kClassTypes) {
            for (bool lowestStep : {true, false}) {
                for (float res : {0.0f, 0.5f, 1.0f}) {
                    FilterRig rig(type, rate);
                    rig.step->setValue(lowestStep ? noteToHz(0.0f) / static_cast<float>(rate)
                                                  : 0.499f);
                    rig.resonance->setValue(res);
                    const std::size_t noiseLength = static_cast<std::size_t>(rate / 4);
                    const std::size_t silence =
                        static_cast<std::size_t>(rate * (lowestStep ? 3.0 : 1.0));
                    rig.source->play(uniformNoise(noiseLength, 1.0));
                    const std::vector<float> out = rig.render(noiseLength + silence);
                    bool bounded = true;
                    for (float y : out)
                        bounded = bounded && std::isfinite(y) && std::fabs(y) < 4.0f;
                    const std::string label = std::string(kTypeNames[type]) +
                                              (lowestStep ? " lowest" : " highest") +
                                              " step, resonance " + std::to_string(res) +
                                              ", rate " + std::to_string(rate);
                    EXPECT_TRUE(bounded) << label;
                    if (res < 1.0f) {
                        EXPECT_LT(std::fabs(out.back()), 1e-4f) << label;
                    }
                }
            }
        }
    }
}

TEST(FilterFrame, LevelAndCoefficientsRampAcrossTheBlock) {
    // A huge constant input at the highest step keeps the 6 dB lowpass in its
    // bend, so each output sample sits just below that sample's level.
    FilterRig rig(0);
    rig.step->setValue(0.499f);
    rig.level->setValue(1.0f);
    rig.source->play(std::vector<float>(1024, 10000.0f));
    rig.render(64);
    rig.level->setValue(2.0f);
    const std::vector<float> block = rig.render(64);
    EXPECT_NEAR(block[0], 1.0f, 2e-4f);
    EXPECT_NEAR(block[63], 1.984375f, 2e-4f);
    EXPECT_NEAR(rig.render(64)[0], 2.0f, 2e-4f);

    // A new cutoff ramps its coefficients: with the state at rest an impulse
    // shows the 6 dB lowpass's input gain g = t / (1 + t) of its sample. The
    // first sample of the block after a change uses the old g plus one
    // increment, the last uses the new g.
    const auto gainOfStep = [](double step) {
        const double t = std::tan(std::numbers::pi * step / 2.0);
        return t / (1.0 + t);
    };
    for (int at : {0, 63}) {
        FilterRig impulse(0);
        impulse.step->setValue(0.01f);
        std::vector<float> signal(128, 0.0f);
        signal[64 + at] = 1.0f;
        impulse.source->play(signal);
        impulse.render(64);
        impulse.step->setValue(0.1f);
        const double oldGain = gainOfStep(0.01);
        const double newGain = gainOfStep(0.1);
        const double expected = at == 0 ? oldGain + (newGain - oldGain) / 64.0 : newGain;
        EXPECT_NEAR(impulse.render(64)[at], expected, tolerance::kFloatRounding) << "sample " << at;
    }
}

TEST(FilterFrame, AGapRestartsFromRestAndSteadyRenderingNeverDoes) {
    for (int type : kClassTypes) {
        std::vector<float> signal = uniformNoise(64 * 3, 0.5, 7);
        FilterRig gapped(type);
        FilterRig fresh(type);
        FilterRig steady(type);
        for (FilterRig* rig : {&gapped, &fresh, &steady}) {
            rig->step->setValue(0.02f);
            rig->resonance->setValue(0.5f);
        }
        gapped.source->play(std::vector<float>(signal.begin(), signal.begin() + 128));
        gapped.render(128);
        steady.source->play(std::vector<float>(signal.begin(), signal.begin() + 128));
        steady.render(128);
        // The gapped filter skips a tick; the fresh one is new.
        gapped.tick += 1;
        const std::vector<float> last(signal.begin() + 128, signal.end());
        for (FilterRig* rig : {&gapped, &fresh, &steady}) rig->source->play(last);
        const std::vector<float> afterGap = gapped.render(64);
        const std::vector<float> fromNew = fresh.render(64);
        const std::vector<float> continued = steady.render(64);
        EXPECT_EQ(afterGap, fromNew) << kTypeNames[type];
        EXPECT_NE(continued, fromNew) << kTypeNames[type];

        // A reset pass, then the first render tick, also starts from rest.
        FilterRig resetRig(type);
        resetRig.step->setValue(0.02f);
        resetRig.resonance->setValue(0.5f);
        resetRig.source->play(signal);
        resetRig.render(128);
        resetRig.filter->reset(0);
        resetRig.tick = 0;
        resetRig.source->play(last);
        EXPECT_EQ(resetRig.render(64), fromNew) << kTypeNames[type];
    }
}

namespace {

// A filter section wired to stand-in holders.
struct SectionRig {
    SectionRig()
        : range(0.1f, 4.0f),
          key(&context, 64.0f),
          velocity(&context, 0.5f),
          input(&context, 0.25f),
          env1(&context, 1.0f),
          env2(&context, 0.5f),
          lfo1(&context, -1.0f),
          lfo2(&context, 0.25f),
          saturationRoute(&context, 0.0f),
          frequencyRoute(&context, 0.0f),
          resonanceRoute(&context, 0.0f),
          section(&context, &key, &velocity, &input, &env1, &env2, &lfo1, &lfo2, &saturationRoute,
                  &frequencyRoute, &resonanceRoute, &range) {}

    // Every read renders after a skipped block, so each smoothed value jumps
    // to its target.
    float cutoffStep() {
        Module* module = section.cutoffControlHolder()->moduleAt(0, 0);
        module->update(tick += 2);
        return static_cast<CutoffControl*>(module)->value();
    }
    float resonance() {
        Module* module = section.resonanceHolder()->moduleAt(0, 0);
        module->update(tick += 2);
        return *module->outputData();
    }
    float saturationLevel() {
        Module* module = section.saturationLevelHolder()->moduleAt(0, 0);
        module->update(tick += 2);
        return *module->outputData();
    }
    float kneeOfType(std::uint32_t type) {
        return static_cast<FilterHolder<4>*>(section.filterHolderForType(type))->clipKnee();
    }

    SynthContext context;
    ExponentialScale range;
    ConstantHolder key;
    ConstantHolder velocity;
    ConstantAudioHolder input;
    ConstantHolder env1;
    ConstantHolder env2;
    ConstantHolder lfo1;
    ConstantHolder lfo2;
    ConstantHolder saturationRoute;
    ConstantHolder frequencyRoute;
    ConstantHolder resonanceRoute;
    FilterSection section;
    std::uint32_t tick = 0;
};

float stepOfNote(float note) { return noteToHz(note) / 44100.0f; }

}  // namespace

TEST(FilterSection, OutputFollowsTheSwitchAndTheType) {
    SectionRig rig;
    FilterSection& section = rig.section;
    EXPECT_EQ(section.getOutput(), &rig.input);  // starts switched off

    // A type change while off keeps the bypass.
    EXPECT_FALSE(section.setType(3));
    EXPECT_EQ(section.getOutput(), &rig.input);
    EXPECT_TRUE(section.setOn(true));
    EXPECT_EQ(section.getOutput(), section.filterHolderForType(3));

    // Each band pair is one holder: switching within a pair changes nothing.
    EXPECT_TRUE(section.setType(8));
    EXPECT_FALSE(section.setType(9));
    EXPECT_EQ(section.filterHolderForType(8), section.filterHolderForType(9));
    for (std::uint32_t pair = 8; pair < 16; pair += 2)
        EXPECT_EQ(section.filterHolderForType(pair), section.filterHolderForType(pair + 1));
    // Twelve different holders serve the sixteen types.
    for (int a = 0; a < 16; ++a)
        for (int b = a + 1; b < 16; ++b)
            if (!(a >= 8 && a / 2 == b / 2)) {
                EXPECT_NE(section.filterHolderForType(a), section.filterHolderForType(b))
                    << a << " " << b;
            }

    EXPECT_FALSE(section.setType(16));  // out of range: ignored
    EXPECT_EQ(section.getType(), 9u);
    EXPECT_TRUE(section.setOn(false));
    EXPECT_EQ(section.getOutput(), &rig.input);
    EXPECT_FALSE(section.setOn(false));

    // Bypassed, the output holder is the mixer's: its module passes the input.
    Module* bypass = section.getOutput()->moduleAt(0, 0);
    bypass->update(1);
    EXPECT_EQ(static_cast<AudioModule*>(bypass)->samples()[5], 0.25f);
}

TEST(FilterSection, TheSelectedFilterRendersTheMixerSignal) {
    SectionRig rig;
    rig.section.setOn(true);
    rig.section.setType(0);
    auto* filter = static_cast<AudioModule*>(rig.section.getOutput()->moduleAt(0, 0));
    // A constant 0.25 through the 6 dB lowpass at the default cutoff settles at 0.25.
    for (std::uint32_t tick = 1; tick <= 400; ++tick) filter->update(tick);
    EXPECT_NEAR(filter->samples()[63], 0.25f, 1e-4f);
}

TEST(FilterSection, TheCurveKneeReachesTheSelectedHolderWhileOn) {
    SectionRig rig;
    FilterSection& section = rig.section;
    section.setSaturationCurve(2);  // off: stored only
    EXPECT_EQ(section.getSaturationCurve(), 2u);
    EXPECT_FLOAT_EQ(rig.kneeOfType(1), 0.5f);
    section.setType(1);
    EXPECT_FLOAT_EQ(rig.kneeOfType(1), 0.5f);
    section.setOn(true);
    EXPECT_FLOAT_EQ(rig.kneeOfType(1), 0.1f);
    section.setSaturationCurve(0);
    EXPECT_FLOAT_EQ(rig.kneeOfType(1), 0.9f);
    section.setType(13);  // reaches the band-reject holder shared by 12 and 13
    EXPECT_FLOAT_EQ(rig.kneeOfType(12), 0.9f);
    EXPECT_FLOAT_EQ(rig.kneeOfType(10), 0.5f);  // never selected
    EXPECT_FLOAT_EQ(rig.kneeOfType(1), 0.9f);   // keeps its last knee
    // Every module of the holder has the knee, voices beyond the count included.
    auto* holder = static_cast<FilterHolder<4>*>(section.filterHolderForType(12));
    for (int i = 0; i < holder->ownedModuleCount(); ++i)
        ASSERT_FLOAT_EQ(static_cast<FourInputFilterModule*>(holder->ownedModule(i))->clipKnee(),
                        0.9f);
    for (std::uint32_t curve = 0; curve < 3; ++curve)
        EXPECT_FLOAT_EQ(FilterSection::kneeForCurve(curve), (curve == 0   ? 0.9f
                                                             : curve == 1 ? 0.5f
                                                                          : 0.1f));
}

TEST(CutoffControl, NoteKeyTrackingAndModulation) {
    struct Case {
        const char* what;
        float cutoffNote;
        float key;
        float keyFollow;
        std::uint32_t modA;
        float modADepth;
        float route;
        float expectedNote;
    };
    // ENV1 is 1.0, ENV2 0.5, LFO1 -1.0 and LFO2 0.25 in this rig; velocity
    // 0.5 leaves the amounts at their depths.
    const Case cases[] = {
        {"neutral", 64.0f, 64.0f, 1.0f, 0, 0.0f, 0.0f, 64.0f},
        {"key follow 2", 64.0f, 76.0f, 2.0f, 0, 0.0f, 0.0f, 88.0f},
        {"key follow 0", 64.0f, 76.0f, 0.0f, 0, 0.0f, 0.0f, 64.0f},
        {"key below 64", 100.0f, 52.0f, 0.5f, 0, 0.0f, 0.0f, 94.0f},
        {"ENV2 to cutoff", 40.0f, 64.0f, 1.0f, 5, 0.5f, 0.0f, 40.0f + 0.25f * 64.0f},
        {"LFO1 to cutoff", 90.0f, 64.0f, 1.0f, 6, 0.25f, 0.0f, 90.0f - 16.0f},
        {"route", 64.0f, 64.0f, 1.0f, 0, 0.0f, 0.125f, 72.0f},
        {"LFO2 routed nowhere", 64.0f, 64.0f, 1.0f, 3, 1.0f, 0.0f, 64.0f},
        {"ENV1 to resonance only", 64.0f, 64.0f, 1.0f, 8, 1.0f, 0.0f, 64.0f},
        {"clamped at the top", 100.0f, 64.0f, 1.0f, 4, 1.0f, 0.0f, 159.99f},
        {"negative note", 24.0f, 0.0f, 2.0f, 0, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SectionRig rig;
        rig.key.setValue(c.key);
        rig.frequencyRoute.setValue(c.route);
        rig.section.setCutoffFrequency(c.cutoffNote);
        rig.section.setKeyFollow(c.keyFollow);
        rig.section.setModAConnection(c.modA);
        rig.section.setModADepth(c.modADepth);
        const float expected = std::min(0.499f, stepOfNote(c.expectedNote));
        EXPECT_FLOAT_EQ(rig.cutoffStep(), expected) << c.what;
    }

    // The step never exceeds 0.499, even where the top note lies above half
    // the sample rate.
    SectionRig low;
    low.context.setSampleRate(22050.0f);
    low.section.setCutoffFrequency(152.0f);
    EXPECT_FLOAT_EQ(low.cutoffStep(), 0.499f);
    // Cutoff note 64 with the key at 64: 329.63 Hz.
    EXPECT_NEAR(SectionRig().cutoffStep() * 44100.0f, 329.63f, 0.01f);
}

TEST(CutoffControl, KeyFollowReachesEveryVoiceModule) {
    SynthContext context;
    context.setVoiceCount(8);
    VoiceValueHolder voices(&context);  // voice v plays key v
    ConstantHolder cutoffNote(&context, 100.0f);
    CutoffControlHolder holder(&context);
    holder.setKeyFollow(0.5f);
    holder.setInputSource5(&voices);
    holder.setInputSource6(&cutoffNote);
    EXPECT_EQ(holder.voiceCount(), 8);
    for (int i = 0; i < holder.ownedModuleCount(); ++i)
        ASSERT_FLOAT_EQ(static_cast<CutoffControl*>(holder.ownedModule(i))->getKeyFollow(), 0.5f);
    for (int voice : {0, 6}) {
        Module* module = holder.moduleAt(voice, 0);
        module->update(1);
        EXPECT_FLOAT_EQ(*module->outputData(),
                        stepOfNote(100.0f + (static_cast<float>(voice) - 64.0f) * 0.5f));
    }
}

TEST(FilterSection, ResonanceAndSaturationPaths) {
    SectionRig rig;
    rig.section.setResonance(0.8f);
    rig.resonanceRoute.setValue(1.0f);
    EXPECT_FLOAT_EQ(rig.resonance(), 1.0f);  // 0.8 + 0.5 * 1.0, clamped
    rig.resonanceRoute.setValue(0.0f);
    rig.section.setModBConnection(10);  // LFO1 (-1.0) to resonance
    rig.section.setModBDepth(0.5f);
    EXPECT_FLOAT_EQ(rig.resonance(), 0.8f - 0.25f);
    rig.section.setModBConnection(2);  // LFO1 to nothing
    EXPECT_FLOAT_EQ(rig.resonance(), 0.8f);

    EXPECT_NEAR(rig.saturationLevel(), 4.0f, 1e-4f);  // saturation starts at 1.0
    SectionRig fresh;
    fresh.section.setSaturationLevel(0.0f);
    EXPECT_NEAR(fresh.saturationLevel(), 0.1f, tolerance::kFloatRounding);
    fresh.saturationRoute.setValue(0.5f);
    EXPECT_NEAR(fresh.saturationLevel(), 0.1f * std::sqrt(40.0f), tolerance::kAccumulatedRounding);
}

// The voice sum runs the sample loops of many voices' 24 dB filters
// together; every filter must come out exactly as when it renders alone, with
// ramping and steady coefficients, lanes that clip and lanes that do not, and
// a batch whose size is not a multiple of four.
TEST(FilterBatch, BatchedFourPoleFiltersRenderExactlyAsAlone) {
    constexpr int kFilters = 7;
    constexpr int kBlocks = 40;
    for (const int type : {3, 7}) {
        std::vector<std::unique_ptr<FilterRig>> alone, batched;
        for (int j = 0; j < kFilters; ++j) {
            for (auto* rigs : {&alone, &batched}) {
                auto rig = std::make_unique<FilterRig>(type);
                rig->resonance->setValue(0.15f * static_cast<float>(j));
                rig->level->setValue(j % 2 ? 4.0f : 0.15f);  // the odd lanes never clip
                rig->setKnee(0.3f + 0.1f * static_cast<float>(j));
                rig->source->play(
                    uniformNoise(64 * kBlocks, 0.2 + 0.1 * j, static_cast<std::uint32_t>(j + 1)));
                rigs->push_back(std::move(rig));
            }
        }
        bool clipped = false;
        for (int block = 0; block < kBlocks; ++block) {
            Module* pending[kFilters];
            Module::BatchRender render = nullptr;
            for (int j = 0; j < kFilters; ++j) {
                // Half the filters sweep their cutoff in the first half of
                // the run, then all hold it.
                const float step = (j % 2 == 0 && block < kBlocks / 2)
                                       ? 0.02f + 0.005f * static_cast<float>(block)
                                       : 0.05f + 0.02f * static_cast<float>(j);
                alone[j]->step->setValue(step);
                batched[j]->step->setValue(step);
                alone[j]->filter->update(++alone[j]->tick);
                render = batched[j]->filter->prepareUpdate(++batched[j]->tick);
                ASSERT_NE(render, nullptr);
                pending[j] = batched[j]->filter.get();
            }
            render(pending, kFilters);
            for (int j = 0; j < kFilters; ++j) {
                const float* a = alone[j]->filter->samples();
                const float* b = batched[j]->filter->samples();
                for (int i = 0; i < 64; ++i) {
                    ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(float)), 0)
                        << kTypeNames[type] << " filter " << j << " block " << block << " sample "
                        << i << ": " << a[i] << " vs " << b[i];
                    const float knee = 0.3f + 0.1f * static_cast<float>(j);
                    if (j % 2 == 0) clipped = clipped || std::fabs(a[i]) > knee * 0.15f * 1.0001f;
                }
            }
        }
        EXPECT_TRUE(clipped) << kTypeNames[type] << ": no lane reached the clipper";
    }
}

// A 24 dB filter whose double-precision states the test reads: a batch
// that rounded one state differently would take many blocks to show in the
// float output, if ever.
template <class Filter>
class StateProbe : public Filter {
public:
    using Filter::Filter;
    static Module* create(SynthContext* context) { return new StateProbe(context); }
    static std::array<double, 4> statesOf(const Module* module) {
        const auto* probe = static_cast<const StateProbe*>(module);
        return {probe->state1, probe->state2, probe->state3, probe->state4};
    }
};

// Groups of eight (where the CPU has 256-bit vectors), groups of four and
// single filters must all render exactly as alone. Each batch size from 5
// to 17 mixes the group sizes; the run passes through blocks where the
// cutoffs and levels ramp, where only levels ramp and where nothing moves,
// with lanes loud enough to clip next to lanes that never do.
class FourPoleBatchPaths : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam() && !eightLanesOnThisCpu) GTEST_SKIP() << "the CPU has no 256-bit vectors";
        Lowpass24Filter::allowEightLaneBatches(GetParam());
        ASSERT_EQ(Lowpass24Filter::eightLaneBatches(), GetParam());
    }
    void TearDown() override { Lowpass24Filter::allowEightLaneBatches(true); }

    const bool eightLanesOnThisCpu = [] {
        Lowpass24Filter::allowEightLaneBatches(true);
        return Lowpass24Filter::eightLaneBatches();
    }();
};

TEST_P(FourPoleBatchPaths, BatchesOfEveryGroupingRenderExactlyAsAlone) {
    constexpr int kBlocks = 24;
    // Blocks [0, 8): some cutoffs and levels ramp; [8, 16): only some levels
    // ramp; [16, 24): nothing moves.
    const auto cutoffMoves = [](int block, int j) { return block < 8 && j % 2 == 0; };
    const auto levelMoves = [](int block, int j) { return block < 16 && j % 3 == 0; };
    struct Kind {
        int type;
        ModuleCreator create;
        std::array<double, 4> (*statesOf)(const Module*);
    };
    const Kind kinds[] = {
        {3, StateProbe<Lowpass24Filter>::create, StateProbe<Lowpass24Filter>::statesOf},
        {7, StateProbe<Highpass24Filter>::create, StateProbe<Highpass24Filter>::statesOf}};
    for (const Kind& kind : kinds) {
        const int type = kind.type;
        for (int count = 5; count <= 17; ++count) {
            std::vector<std::unique_ptr<FilterRig>> alone, batched;
            for (int j = 0; j < count; ++j) {
                for (auto* rigs : {&alone, &batched}) {
                    auto rig = std::make_unique<FilterRig>(type, 44100.0, kind.create);
                    rig->resonance->setValue(0.06f * static_cast<float>(j));
                    rig->setKnee(0.3f + 0.04f * static_cast<float>(j));
                    rig->source->play(uniformNoise(64 * kBlocks, 0.2 + 0.05 * j,
                                                   static_cast<std::uint32_t>(j + 1)));
                    rigs->push_back(std::move(rig));
                }
            }
            bool clipped = false;
            for (int block = 0; block < kBlocks; ++block) {
                std::vector<Module*> pending;
                Module::BatchRender render = nullptr;
                for (int j = 0; j < count; ++j) {
                    const float step = cutoffMoves(block, j)
                                           ? 0.02f + 0.005f * static_cast<float>(block + j)
                                           : 0.05f + 0.01f * static_cast<float>(j);
                    // Two of every three filters clip (low level), so that
                    // every lane of both group sizes clips somewhere; the
                    // others never reach their knee.
                    const bool clips = j % 3 != 1;
                    const float base = clips ? 0.15f : 4.0f;
                    const float level = levelMoves(block, j)
                                            ? base * (1.0f + 0.1f * static_cast<float>(block % 5))
                                            : base;
                    for (auto* rig : {alone[j].get(), batched[j].get()}) {
                        rig->step->setValue(step);
                        rig->level->setValue(level);
                    }
                    alone[j]->filter->update(++alone[j]->tick);
                    render = batched[j]->filter->prepareUpdate(++batched[j]->tick);
                    ASSERT_NE(render, nullptr);
                    pending.push_back(batched[j]->filter.get());
                }
                render(pending.data(), count);
                for (int j = 0; j < count; ++j) {
                    const float* a = alone[j]->filter->samples();
                    const float* b = batched[j]->filter->samples();
                    ASSERT_EQ(std::memcmp(a, b, 64 * sizeof(float)), 0)
                        << kTypeNames[type] << " batch of " << count << ", filter " << j
                        << ", block " << block;
                    const std::array<double, 4> sa = kind.statesOf(alone[j]->filter.get());
                    const std::array<double, 4> sb = kind.statesOf(batched[j]->filter.get());
                    ASSERT_EQ(std::memcmp(sa.data(), sb.data(), sizeof(sa)), 0)
                        << kTypeNames[type] << " batch of " << count << ", filter " << j
                        << ", block " << block << ": states differ";
                    const float knee = 0.3f + 0.04f * static_cast<float>(j);
                    for (int i = 0; i < 64; ++i)
                        clipped = clipped || std::fabs(a[i]) > knee * 0.15f * 1.0001f;
                }
            }
            EXPECT_TRUE(clipped) << kTypeNames[type] << " batch of " << count
                                 << ": no lane reached the clipper";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FilterBatch, FourPoleBatchPaths, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("EightLanes")
                                               : std::string("FourLanes");
                         });
