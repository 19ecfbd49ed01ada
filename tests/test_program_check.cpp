// The factory program check's own measurements and rules, on made-up signals
// and values whose answers are known: pitch, decay, level, true peak, the
// share of low energy, the technique table and the bank-wide checks.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

#include "plugin/parameters/ParameterId.h"
#include "plugin/parameters/ParameterTable.h"
#include "tools/program-check/BankChecks.h"
#include "tools/program-check/SignalFigures.h"
#include "tools/program-check/TechniqueTable.h"
#include "tools/program-check/TruePeak.h"

namespace {

// Builds signals whose figures can be worked out on paper, hands them to the measuring functions
// and compares the answers within a tolerance. The tone, stereo and phrase helpers make the input
// of measureSignal; the bank test packs the same measurements into CheckedProgram records, spoils
// one property at a time and looks for the matching failure text from checkBank. Signals, frame
// counts and seconds share this one sample rate. The noise generators have fixed seeds, so a run
// repeats exactly.
constexpr double kRate = 44100.0;

// A sawtooth-like tone of a few harmonics: periodic, rich, known pitch.
std::vector<float> tone(double hz, double seconds, double amplitude) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double sum = 0.0;
        // The sum is not normalised: six harmonics at 1/h crest at about 1.62, so an amplitude of
        // 0.3 peaks near 0.49. Even for a 2000 Hz tone the sixth harmonic is at 12 kHz, below half
        // the sample rate, so nothing aliases.
        for (int h = 1; h <= 6; ++h) sum += std::sin(2.0 * std::numbers::pi * hz * h * t) / h;
        samples[i] = static_cast<float>(amplitude * sum);
    }
    return samples;
}

RenderedAudio stereo(const std::vector<float>& mono) { return {kRate, mono, mono}; }

// Takes seconds and stores rounded frames, for example 1.5 s as frame 66150. hitFrames is left for
// the caller to fill, as the decay test does.
CheckPhrase phrase(double firstNote, double lastRelease, double total) {
    CheckPhrase p;
    p.firstNoteFrame = std::llround(firstNote * kRate);
    p.lastReleaseFrame = std::llround(lastRelease * kRate);
    p.totalFrames = std::llround(total * kRate);
    return p;
}

TEST(ProgramCheckFigures, FundamentalOfPeriodicTonesAndNoneForNoise) {
    for (double hz : {41.2, 130.81, 220.0, 880.0}) {
        const std::vector<float> held = tone(hz, 1.0, 0.3);
        // The tolerance is relative, 0.3 % or about 5 cents, so it is equally strict at 41.2 Hz
        // (0.12 Hz) and at 880 Hz (2.6 Hz).
        EXPECT_NEAR(fundamentalHz(held, kRate, 0, held.size()), hz, hz * 0.003) << hz;
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> hiss(44100);
    for (float& sample : hiss) sample = noise(random);
    // Exactly zero is the answer for "no pitch", so it is compared without a tolerance.
    EXPECT_EQ(fundamentalHz(hiss, kRate, 0, hiss.size()), 0.0);
}

TEST(ProgramCheckFigures, LevelsOnsetCentroidAndLowShare) {
    // 0.5 s of silence, then a 1 kHz sine of peak 0.5 for 1 s.
    std::vector<float> samples(static_cast<std::size_t>(2.0 * kRate), 0.0f);
    // Frames 22050 to 66150 are 0.5 s to 1.5 s. The end falls on the release frame of the phrase
    // below, which is why the decay comes out as zero.
    for (std::size_t i = 22050; i < 66150; ++i) {
        samples[i] =
            0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * i / kRate));
    }
    const SignalFigures f = measureSignal(stereo(samples), phrase(0.0, 1.5, 2.0));
    EXPECT_TRUE(f.finite);
    // At 44.1 samples per cycle some samples land close to a crest, so the sample peak reads
    // almost the full 0.5, or -6.02 dB.
    EXPECT_NEAR(f.peakDb, 20.0 * std::log10(0.5), 0.01);
    // A sine's power is half its peak squared, over 1 s of the 1.5 s measured.
    EXPECT_NEAR(f.rmsDb, 10.0 * std::log10(0.125 * 1.0 / 1.5), 0.05);
    EXPECT_NEAR(f.onsetSeconds, 0.5, 0.011) << "from the first note at 0 s";
    EXPECT_NEAR(f.centroidHz, 1000.0, 15.0);
    EXPECT_LT(f.lowEnergyShare, 0.01);
    EXPECT_EQ(f.decaySeconds, 0.0) << "silent right at the release";

    // A linear one-second rise comes within 12 dB (a quarter) after 0.25 s.
    std::vector<float> swell(static_cast<std::size_t>(2.0 * kRate), 0.0f);
    for (std::size_t i = 0; i < swell.size(); ++i) {
        // The rise reaches 1 after one second and is held there, which fixes the full level that
        // the 12 dB are counted from.
        const double rise = std::min(1.0, i / kRate);
        swell[i] =
            static_cast<float>(0.5 * rise * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
    }
    EXPECT_NEAR(measureSignal(stereo(swell), phrase(0.0, 2.0, 2.0)).onsetSeconds, 0.25, 0.015);

    // The sixth harmonic of 55 Hz is 330 Hz, so practically the whole tone counts as low energy.
    const SignalFigures bass = measureSignal(stereo(tone(55.0, 2.0, 0.3)), phrase(0.0, 1.5, 2.0));
    EXPECT_GT(bass.lowEnergyShare, 0.99);

    // One bad sample inside the leading silence must be enough to clear the flag. The signal is
    // spoiled from here on, so this check stays last.
    samples[1000] = std::nanf("");
    EXPECT_FALSE(measureSignal(stereo(samples), phrase(0.0, 1.5, 2.0)).finite);
}

TEST(ProgramCheckFigures, DecayOfHitsAndOfAReleaseTail) {
    // Two hits 1.5 s apart falling 60 dB in 0.4 s and in 1.2 s.
    std::vector<float> samples(static_cast<std::size_t>(3.0 * kRate), 0.0f);
    // Adds a decaying 200 Hz sine of fixed length, 1.5 s, into the buffer. A hit must start at 1.5
    // s or earlier: one at 1.5 s fills frames 66150 to 132299, exactly the end of the 3 s buffer.
    auto hit = [&](double at, double sixtyDbSeconds, double amplitude) {
        // After sixtyDbSeconds the exponent is -3 ln 10, a factor of 0.001. For 0.4 s the rate is
        // about 17.3 per second.
        const double perSecond = 3.0 * std::log(10.0) / sixtyDbSeconds;  // 60 dB in amplitude
        for (std::size_t i = 0; i < std::size_t(1.5 * kRate); ++i) {
            const double t = i / kRate;
            samples[std::size_t(at * kRate) + i] +=
                static_cast<float>(amplitude * std::exp(-perSecond * t) *
                                   std::sin(2.0 * std::numbers::pi * 200.0 * t));
        }
    };
    // The slow hit is also the quiet one, so the expected 1.2 s cannot come from simply taking the
    // loudest hit.
    hit(0.0, 0.4, 0.8);
    hit(1.5, 1.2, 0.2);
    CheckPhrase hits = phrase(0.0, 1.6, 3.0);
    hits.hitFrames = {0, std::llround(1.5 * kRate)};
    EXPECT_NEAR(measureSignal(stereo(samples), hits).decaySeconds, 1.2, 0.05) << "the longer hit";

    hits.hitFrames = {0};
    hit(0.0, 0.4, 0.0);
    // The first 1.5 s hold just the fast hit, so its 0.4 s can be read without the longer one
    // hiding it.
    std::vector<float> one(samples.begin(), samples.begin() + long(1.5 * kRate));
    CheckPhrase tail = phrase(0.0, 0.0, 1.5);
    tail.hitFrames = {0};
    EXPECT_NEAR(measureSignal(stereo(one), tail).decaySeconds, 0.4, 0.03);

    // A held tone that never stops does not decay within the render.
    EXPECT_EQ(measureSignal(stereo(tone(220.0, 2.0, 0.3)), phrase(0.0, 1.0, 2.0)).decaySeconds,
              -1.0);
}

// An amplitude of 1.0 gives 0 dB and 0.25 gives -12.04 dB. Zero would give minus infinity, so
// silence is tested against truePeakDb instead.
double amplitudeDb(double amplitude) { return 20.0 * std::log10(amplitude); }

// The plain reading to hold truePeak against: the largest magnitude among the samples themselves,
// 0 for an empty signal.
double samplePeak(const std::vector<float>& samples) {
    double peak = 0.0;
    for (float sample : samples) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

// A sine of `hz` starting at `phase`, faded in and out over 10 ms so its ends
// add no overshoot of their own; a DC level at 0 Hz and phase pi / 2.
std::vector<float> fadedSine(double hz, double phase, double amplitude) {
    std::vector<float> samples(static_cast<std::size_t>(0.5 * kRate));
    const double fade = 0.01 * kRate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Distance to the nearer end in units of the 441-sample fade, capped at 1. The cosine
        // below turns it into a smooth gain: 0 at the ends, 0.5 halfway through the fade and 1 in
        // between.
        const double edge =
            std::min(1.0, std::min(double(i), double(samples.size() - 1 - i)) / fade);
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
        samples[i] = static_cast<float>(gain * amplitude *
                                        std::sin(2.0 * std::numbers::pi * hz * i / kRate + phase));
    }
    return samples;
}

TEST(ProgramCheckTruePeak, ReadsThePeaksBetweenTheSamples) {
    struct Case {
        const char* what;
        double hz;
        double phase;
        double samplePeakDb;  // what the samples alone show
        double truePeakDb;
    };
    // At a quarter of the sample rate neighbouring samples are 90 degrees apart, so the phase
    // alone decides how much of a crest they see. A phase of 45 degrees gives sin = 0.707 or -3.01
    // dB; 67.5 degrees gives 0.924 or -0.69 dB. The wave itself reaches 1.0 in both cases.
    const Case cases[] = {
        // Samples at +-0.707 on either side of each crest of 1.0.
        {"fs/4 midway between its crests", kRate / 4.0, std::numbers::pi / 4.0, -3.01, 0.0},
        {"fs/4 on its crests", kRate / 4.0, 0.0, 0.0, 0.0},
        // Crests a quarter of the way from one sample to the next.
        {"fs/4 a quarter off its crests", kRate / 4.0, 3.0 * std::numbers::pi / 8.0, -0.69, 0.0},
        {"a low sine", 100.0, 0.3, 0.0, 0.0},
        {"DC", 0.0, std::numbers::pi / 2.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        // Scaling by 0.25 must move both readings by the same -12.04 dB.
        for (double amplitude : {1.0, 0.25}) {
            const std::vector<float> samples = fadedSine(c.hz, c.phase, amplitude);
            const double offsetDb = amplitudeDb(amplitude);
            // Checks the test signal first: if its sample peak is not the one in the table, the
            // true peak below proves nothing.
            EXPECT_NEAR(amplitudeDb(samplePeak(samples)), c.samplePeakDb + offsetDb, 0.02)
                << c.what;
            EXPECT_NEAR(amplitudeDb(truePeak(samples)), c.truePeakDb + offsetDb, 0.05) << c.what;
        }
    }

    // Noise: never below its sample peak, and the louder channel counts.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    std::vector<float> hiss(4410);
    for (float& sample : hiss) sample = noise(random);
    EXPECT_GE(truePeak(hiss), samplePeak(hiss));
    const std::vector<float> quiet(hiss.size(), 0.01f);
    // The noise is in the right channel and the quiet level in the left. Equality with the noise
    // alone shows that channels are neither summed nor averaged.
    EXPECT_DOUBLE_EQ(truePeakDb({kRate, quiet, hiss}), amplitudeDb(truePeak(hiss)));
    // Digital silence reads as a floor of -200 dB, not as the minus infinity a logarithm of zero
    // would give.
    EXPECT_EQ(truePeakDb({kRate, std::vector<float>(100, 0.0f), std::vector<float>(100, 0.0f)}),
              -200.0);

    // An infinite sample must come through as an infinite peak and not be lost in the
    // interpolation.
    hiss[100] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(truePeak(hiss), std::numeric_limits<double>::infinity());
}

TEST(ProgramCheckFigures, FingerprintsTellDifferentSoundsApart) {
    const std::vector<double> a = bandFingerprint(tone(130.81, 1.0, 0.3), kRate);
    const std::vector<double> louder = bandFingerprint(tone(130.81, 1.0, 0.6), kRate);
    const std::vector<double> fifth = bandFingerprint(tone(196.0, 1.0, 0.3), kRate);
    EXPECT_EQ(fingerprintDistanceDb(a, a), 0.0);
    // Doubling the amplitude is 6.02 dB in each band, so the fingerprint keeps the level and is
    // not normalised.
    EXPECT_NEAR(fingerprintDistanceDb(a, louder), 6.0, 0.5);
    // Both tones have the same amplitude and spectrum shape; the distance comes from the pitch
    // ratio of 1.5 alone.
    EXPECT_GT(fingerprintDistanceDb(a, fifth), 3.0);
}

// A neutral program for the rules to fail on. Two-sided depths and pitches rest at 0.5, because 0
// would be full depth in the negative direction; everything else not set here is 0.
std::vector<float> initValues() {
    std::vector<float> values(144, 0.0f);
    values[Param::Osc1Waveform] = indexToNormalized(1, 12);
    values[Param::Osc2Waveform] = indexToNormalized(1, 12);
    for (Param::Id id : {Param::Osc1Pitch, Param::Osc2Pitch, Param::Osc1ModADepth,
                         Param::Osc2ModADepth, Param::AmpLfoDepth}) {
        values[id] = 0.5f;
    }
    for (int r = 0; r < Param::kRouteCount; ++r) values[Param::modDepth(r)] = 0.5f;
    return values;
}

// True when every rule the number and name call for holds. With no rules the loop does not run and
// the program passes, which is what "Harmonium" relies on. Rules get a bare pointer, so the vector
// must cover each parameter they read.
bool passes(int number, const std::string& name, const std::vector<float>& values) {
    for (const TechniqueRule* rule : rulesForProgram(number, name)) {
        if (!rule->holds(values.data())) return false;
    }
    return true;
}

TEST(ProgramCheckTechniques, NamesAskForTheirTechnique) {
    std::vector<float> values = initValues();
    EXPECT_TRUE(passes(9, "Harmonium", values)) << "no technique named";
    EXPECT_FALSE(passes(46, "Sync Bass", values));
    values[Param::Osc1Sync] = 1.0f;
    EXPECT_TRUE(passes(46, "Sync Bass", values));

    // This name asks for two techniques. They are added one after the other below, so the middle
    // check shows that PWM alone does not satisfy it.
    EXPECT_FALSE(passes(6, "PWM Vivrato Strings", values));
    values[Param::Osc1Waveform] = indexToNormalized(10, 12);        // pulse
    values[Param::Osc1ModAConnection] = indexToNormalized(10, 16);  // LFO1 -> PWM
    values[Param::Osc1ModADepth] = 0.7f;
    EXPECT_FALSE(passes(6, "PWM Vivrato Strings", values)) << "no vibrato yet";
    values[Param::Osc1ModBConnection] = indexToNormalized(7, 16);  // LFO2 -> Frequency
    // A depth just 0.02 from the centre already counts as vibrato.
    values[Param::Osc1ModBDepth] = 0.52f;
    EXPECT_TRUE(passes(6, "PWM Vivrato Strings", values));

    std::vector<float> octave = initValues();
    EXPECT_FALSE(passes(31, "Bright Octave Saw", octave));
    // Pitch has 97 steps; 61/97, about 0.629, puts oscillator 2 twelve semitones up. The same
    // values must then fail the name that asks for a fifth.
    octave[Param::Osc2Pitch] = (12 + 49) / 97.0f;
    EXPECT_TRUE(passes(31, "Bright Octave Saw", octave));
    EXPECT_FALSE(passes(35, "5th Brass", octave));

    std::vector<float> rhythmic = initValues();
    EXPECT_FALSE(passes(38, "Warp Sixteen", rhythmic));
    rhythmic[Param::Lfo2Mode] = indexToNormalized(4, 8);  // Poly / Tempo Sync
    EXPECT_TRUE(passes(38, "Warp Sixteen", rhythmic));
    EXPECT_FALSE(passes(12, "Phat Lead", rhythmic)) << "unison is asked for";
    EXPECT_EQ(rulesForProgram(12, "Phat Lead").size(), 1u) << "no noise rule from 'hat'";
}

// Runs one tone through the real measurements, so level, peak and fingerprint agree with each
// other. The name "P" plus number contains no technique word, and the neutral values would fail if
// it did.
CheckedProgram program(int number, ProgramKind kind, double hz, double amplitude) {
    CheckedProgram p;
    p.number = number;
    p.name = "P" + std::to_string(number);
    p.kind = kind;
    p.values = initValues();
    const std::vector<float> held = tone(hz, 1.0, amplitude);
    p.figures = measureSignal(stereo(held), phrase(0.0, 1.0, 1.0));
    p.peaks = {{PeakRender::Phrase, 100, truePeakDb(stereo(held))}};
    p.fingerprint = bandFingerprint(held, kRate);
    return p;
}

TEST(ProgramCheckBank, EachRuleReportsItsFault) {
    // A bank without faults: levels within 3.5 dB of each other, peaks near -6 dB or lower, three
    // different pitches, and a bass whose highest harmonic is 330 Hz. Each case below starts again
    // from a copy of it.
    const std::vector<CheckedProgram> good = {program(0, ProgramKind::Pad, 220.0, 0.3),
                                              program(1, ProgramKind::Lead, 330.0, 0.2),
                                              program(2, ProgramKind::Bass, 55.0, 0.3)};
    EXPECT_TRUE(checkBank(good).empty());

    // Looks for one fragment among the failures. A spoiled program may break other rules as well,
    // and those messages are ignored.
    auto failsWith = [](const std::vector<CheckedProgram>& bank, const std::string& text) {
        for (const std::string& failure : checkBank(bank)) {
            if (failure.find(text) != std::string::npos) return true;
        }
        return false;
    };
    std::vector<CheckedProgram> bank = good;
    bank[1] = program(1, ProgramKind::Lead, 330.0, 0.01);  // 30 dB below the pad
    EXPECT_TRUE(failsWith(bank, "sustained sounds span"));
    bank = good;
    // An amplitude of 1.5 crests at about 2.4, well above full scale.
    bank[0] = program(0, ProgramKind::Pad, 220.0, 1.5);
    EXPECT_TRUE(failsWith(bank, "peaks at"));
    // Each render at each velocity is held to the ceiling of -1 dBTP.
    const struct {
        PeakReading reading;
        const char* failure;  // nullptr: passes
    } peakCases[] = {
        {{PeakRender::Chord, 127, -0.5}, "the chord at velocity 127 peaks at -0.50 dBTP"},
        {{PeakRender::HeldNote, 100, 0.2}, "the held C3 at velocity 100 peaks at +0.20 dBTP"},
        {{PeakRender::Phrase, 127, -1.0}, nullptr},
        {{PeakRender::Chord, 100, -6.0}, nullptr},
    };
    for (const auto& c : peakCases) {
        bank = good;
        // Added behind the phrase reading that is already there and passes, so a check of the
        // first reading alone would miss it. A reading of exactly -1.0 still passes.
        bank[1].peaks.push_back(c.reading);
        EXPECT_EQ(failsWith(bank, "peaks at"), c.failure != nullptr)
            << renderName(c.reading.render);
        if (c.failure != nullptr) {
            EXPECT_TRUE(failsWith(bank, c.failure)) << c.failure;
        }
    }
    bank = good;
    bank[2] = program(2, ProgramKind::Bass, 2000.0, 0.3);
    EXPECT_TRUE(failsWith(bank, "below 500 Hz"));
    bank = good;
    // The same tone as program 0, so the fingerprints are identical even though the kinds differ.
    bank[1] = program(1, ProgramKind::Lead, 220.0, 0.3);
    EXPECT_TRUE(failsWith(bank, "render alike"));
    bank = good;
    // Only the kind and the decay change; the tone stays. A drum that falls 60 dB in 0.5 s passes
    // and one that takes 1.5 s does not.
    bank[1].kind = ProgramKind::Drum;
    bank[1].figures.decaySeconds = 0.5;
    EXPECT_FALSE(failsWith(bank, "does not fall 60 dB"));
    bank[1].figures.decaySeconds = 1.5;
    EXPECT_TRUE(failsWith(bank, "does not fall 60 dB"));
    bank = good;
    // The values still have sync off, so the new name alone breaks the rule.
    bank[0].name = "Sync Pad";
    EXPECT_TRUE(failsWith(bank, "hard sync"));
    bank = good;
    bank[0] = program(0, ProgramKind::Pad, 220.0, 0.0001);
    EXPECT_TRUE(failsWith(bank, "hardly audible"));
}

}  // namespace
