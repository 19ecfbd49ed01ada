// Input adders (kernels, masks, the order of link and mask writes), the route
// amount, and the modulation matrix's sources, destinations and texts.

#include "engine/modulation/InputAdder.h"
#include "engine/modulation/InputAdderHolder.h"
#include "engine/modulation/LevelCombiner.h"
#include "engine/modulation/ModMatrix.h"
#include "engine/modulation/NoteHandler.h"
#include "plugin/parameters/ValueNameLists.h"
#include "tests/support/StandInModules.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// --------------------------------------------------------------- the kernels

TEST(InputAdder, EveryKernelPullsAndSumsExactlyItsConnectedInputs) {
    // Walks through the 256 connection masks of an eight-input adder and compares both the sum and
    // the inputs that ran against a plain loop.
    SynthContext context;
    // Values whose float sum depends on the order of the additions.
    const float values[8] = {1e8f, 1.0f, -1e8f, 0.5f, 3.0f, 1e-3f, -7.25f, 2.0f};
    // The adder is handed raw pointers, so the modules live on the heap: when the vector grows it
    // moves the unique_ptrs, while the modules keep their addresses.
    std::vector<std::unique_ptr<ConstantModule>> inputs;
    InputAdder adder(&context);
    for (int k = 0; k < 8; ++k) {
        inputs.push_back(std::make_unique<ConstantModule>(&context, values[k]));
        adder.setInput(k, inputs.back().get());
    }
    // The tick rises with each mask because a module that has already run for a tick does not run
    // again; reusing one would leave the previous mask's sum in place.
    std::uint32_t tick = 1;
    for (std::uint32_t mask = 0; mask < 256; ++mask) {
        int before[8];
        // The inputs live through the whole loop, so their counts accumulate and only the
        // difference across one update tells what this mask pulled.
        for (int k = 0; k < 8; ++k) before[k] = inputs[k]->processCount();
        adder.setMask(mask);
        adder.update(tick++);

        // The sum starts from the first connected value and adds the others in index order. With
        // mask 7 that is 1e8, then 1 + 1e8, which rounds back to 1e8 in a float, then -1e8 + 1e8 =
        // 0. Adding inputs 0 and 2 first would give 1 instead, so a kernel that reorders its
        // additions fails here. Mask 0 keeps 0.0.
        float expected = 0.0f;
        bool first = true;
        for (int k = 0; k < 8; ++k) {
            if (!(mask & (1u << k))) continue;
            expected = first ? values[k] : values[k] + expected;
            first = false;
        }
        // The comparison is exact on purpose, since a tolerance would hide a different order of
        // additions.
        ASSERT_EQ(adder.value(), expected) << "mask " << mask;
        for (int k = 0; k < 8; ++k)
            ASSERT_EQ(inputs[k]->processCount() - before[k], (mask >> k) & 1u)
                << "mask " << mask << " input " << k;
    }
}

// A reset follows links, not mask bits. Input 6 is linked but its bit is clear, so the update
// reads 2.0 alone, yet the reset must still reach b; otherwise b would carry stale state into the
// moment its bit is set.
TEST(InputAdder, ResetReachesEveryLinkedInputWhateverTheMask) {
    SynthContext context;
    ConstantModule a(&context, 2.0f);
    ConstantModule b(&context, 3.0f);
    InputAdder adder(&context);
    adder.setInput(1, &a);
    adder.setInput(6, &b);
    adder.setMask(1u << 1);
    adder.update(1);
    EXPECT_EQ(adder.value(), 2.0f);
    // The reset takes a tick of its own, because a reset with the tick of a pass that already ran
    // does nothing.
    adder.reset(2);
    EXPECT_EQ(adder.value(), 0.0f);
    EXPECT_EQ(a.resetStateCount(), 1);
    EXPECT_EQ(b.resetStateCount(), 1);
}

// ---------------------------------------------------------------- the holder

// A one-module source that checks, whenever an adder holder asks it for the
// modules to link, that no adder already runs a kernel reading that slot.
class LinkOrderProbe : public ConstantHolder {
public:
    LinkOrderProbe(SynthContext* context, float value) : ConstantHolder(context, value) {}
    // Call this before the first route to the slot, or the earliest link goes unchecked. The
    // holder is borrowed and must outlive the probe's last moduleTable call.
    void watch(InputAdderHolder* holder, int slot) {
        watched = holder;
        watchedSlot = slot;
    }
    // An adder holder calls this while it links a source, which is the moment at which a mask bit
    // set too early can be observed.
    Module* const* moduleTable() const override {
        // The check applies only once the holder has recorded this probe as the slot's source, so
        // table requests made at other times are not counted.
        if (watched && watched->inputHolder(watchedSlot) == this) {
            for (int i = 0; i < watched->ownedModuleCount(); ++i) {
                const auto* adder = static_cast<const InputAdder*>(watched->ownedModule(i));
                // A set bit is acceptable when the adder's link already points at this module, as
                // on a repeated link. It is a violation while the link still points elsewhere,
                // because the kernel would then read the wrong input.
                if (adder->input(watchedSlot) != module() && (adder->mask() & (1u << watchedSlot)))
                    ++violations;
            }
            ++checks;
        }
        return ConstantHolder::moduleTable();
    }
    // Mutable because moduleTable is const and still has to count.
    mutable int violations = 0;
    // Counts the inspections made, so that zero violations cannot come from a check that never
    // ran.
    mutable int checks = 0;

private:
    InputAdderHolder* watched = nullptr;
    int watchedSlot = 0;
};

// The steps act on one holder in sequence, so each expected mask includes what earlier steps left
// behind.
TEST(InputAdderHolder, MasksFollowTheSlotsAsRoutesComeAndGo) {
    SynthContext context;
    ConstantHolder route2(&context, 0.25f);
    ConstantHolder route5(&context, 4.0f);
    InputAdderHolder adders(&context);
    Module* zero = context.zeroModule();

    struct Step {
        ModuleHolder* holder;
        int slot;
        std::uint32_t mask;
        float sum;
    };
    // Slot k owns bit 1 << k: slot 2 gives 4, slot 5 gives 32, and both together give 36 with the
    // sum 0.25 + 4.0 = 4.25. The rows for slots 9 and -1 must leave mask 32 and sum 4.0 as they
    // were.
    const Step steps[] = {
        {nullptr, 0, 0, 0.0f},  // nothing routed: 0.0
        {&route2, 2, 4, 0.25f},  {&route5, 5, 36, 4.25f},
        {nullptr, 2, 32, 4.0f},  // slot 2 emptied: its link is the zero constant again
        {&route2, 9, 32, 4.0f},  // a slot above 7 links nothing
        {&route2, -1, 32, 4.0f}, {nullptr, 5, 0, 0.0f},
    };
    std::uint32_t tick = 1;
    for (const Step& s : steps) {
        adders.setInputSource(s.holder, s.slot);
        InputAdder* adder = adders.adderAt(0);
        EXPECT_EQ(adder->mask(), s.mask) << "slot " << s.slot;
        // The holder's own mask and the mask of its adder have to agree after each change.
        EXPECT_EQ(adders.slotMask(), s.mask);
        adder->update(tick++);
        EXPECT_EQ(adder->value(), s.sum) << "slot " << s.slot;
        // A clear bit alone is not enough: the slot's link must also be back at the zero constant,
        // so no pointer to a former source remains.
        for (int k = 0; k < 8; ++k) {
            if (!(s.mask & (1u << k))) {
                EXPECT_EQ(adder->input(k), zero) << "slot " << k;
            }
        }
    }
}

// The handler starts with eight voices. A shared source needs one adder, while a per-voice source
// needs one adder for each voice, and switching between the two rebuilds the adders.
TEST(InputAdderHolder, LinksComeBeforeMaskBitsAndNewVoicesShareTheMask) {
    NoteHandler handler(8, -1);
    LinkOrderProbe shared(&handler, 1.5f);
    VoiceValueHolder perVoice(&handler);
    InputAdderHolder adders(&handler);
    // Watching starts before the first route so that the initial link of slot 3 is inspected as
    // well.
    shared.watch(&adders, 3);

    adders.setInputSource(&shared, 3);
    EXPECT_EQ(adders.voiceCount(), 1);
    // A per-voice route makes the destination per voice: every adder (and
    // every re-link of slot 3 that the rebuild runs) keeps the order.
    adders.setInputSource(&perVoice, 6);
    EXPECT_EQ(adders.voiceCount(), 8);
    // Emptying the per-voice slot leaves just the shared source, so the holder shrinks to a single
    // adder; routing it again forces one more rebuild.
    adders.setInputSource(nullptr, 6);
    EXPECT_EQ(adders.voiceCount(), 1);
    adders.setInputSource(&perVoice, 6);
    // Slot 3 is linked when routed and again by each of the three rebuilds.
    EXPECT_GE(shared.checks, 4);
    EXPECT_EQ(shared.violations, 0);

    // Slot 6 delivers the voice's index and slot 3 delivers 1.5 to each voice, so voice 5 reads
    // 6.5. A voice linked to another voice's module would show up as a wrong sum.
    for (int v = 0; v < 8; ++v) {
        InputAdder* adder = adders.adderAt(v);
        EXPECT_EQ(adder->mask(), (1u << 3) | (1u << 6));
        adder->update(1);
        EXPECT_EQ(adder->value(), static_cast<float>(v) + 1.5f) << "voice " << v;
    }

    // Adders built for the added voices must take over the current mask, here 8 + 64 = 72;
    // starting from 0, they would ignore both routes.
    handler.setVoiceCount(16);
    // An assertion rather than an expectation, because the loop below indexes up to adder 15.
    ASSERT_EQ(adders.voiceCount(), 16);
    for (int v = 0; v < 16; ++v) EXPECT_EQ(adders.adderAt(v)->mask(), (1u << 3) | (1u << 6));

    // Destroying a holder that a slot still reads empties that slot and its bit.
    auto temporary = std::make_unique<ConstantHolder>(&handler, 9.0f);
    adders.setInputSource(temporary.get(), 0);
    temporary.reset();
    EXPECT_EQ(adders.adderAt(0)->mask(), (1u << 3) | (1u << 6));
    EXPECT_EQ(adders.adderAt(0)->input(0), handler.zeroModule());
}

// --------------------------------------------------------------- the amount

TEST(LevelCombiner, AmountInBothSensModes) {
    // The rows agree with two formulas. Mode 0 gives source x depth x (1 + sens x sensSource), so
    // 0.5 x 1 x (1 + 0.25) = 0.625. Mode 1 gives source x depth x (0.5 x (1 - sens) + sens x
    // sensSource), so 0.8 x 0.5 x 0.75 = 0.3.
    struct Case {
        std::uint8_t mode;
        float source, sensSource, depth, sens, expected;
    };
    const Case cases[] = {
        {0, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f},  // no sens source: source x depth
        {0, 0.5f, 0.0f, -0.8f, 1.0f, -0.4f},
        {0, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f},   // bipolar sens at +1 doubles
        {0, 1.0f, -1.0f, 1.0f, 1.0f, 0.0f},  // ... and at -1 silences
        {0, 0.5f, 0.5f, 1.0f, 0.5f, 0.625f},
        {1, 1.0f, 0.3f, 1.0f, 0.0f, 0.5f},  // unipolar, sens 0: half whatever the sens source
        {1, 1.0f, 0.3f, 1.0f, 1.0f, 0.3f},  // sens 1: the sens source itself
        {1, 0.8f, 1.0f, 0.5f, 0.5f, 0.3f},
    };
    for (const Case& c : cases) {
        // Each row builds its own context and holders, so no smoothed depth or tick stamp carries
        // over from the row before.
        SynthContext context;
        ConstantHolder source(&context, c.source), sensSource(&context, c.sensSource);
        ConstantHolder depth(&context, c.depth), sens(&context, c.sens);
        LevelCombinerHolder amount(&context);
        amount.setInputSources4(&source, &sensSource, &depth, &sens);
        amount.setMode(c.mode);
        amount.moduleAt(0, 0)->update(1);
        // EXPECT_FLOAT_EQ allows a few units in the last place, needed because products such as
        // 0.8 x 0.5 x 0.75 are not exact in binary.
        EXPECT_FLOAT_EQ(valueOf(amount), c.expected)
            << "mode " << int(c.mode) << " source " << c.source;
    }
}

// --------------------------------------------------------------- the matrix

struct MatrixRig {
    // The handler comes first because the other members are constructed with its address. Members
    // are destroyed in reverse, so the matrix goes before the source holders it was given, and the
    // handler goes last.
    NoteHandler handler{4, -1};
    ConstantHolder env1{&handler, 0.25f};
    ConstantHolder env2{&handler, 0.75f};
    ConstantHolder lfo1{&handler, -0.5f};
    ConstantHolder lfo2{&handler, 0.5f};
    ModMatrix matrix{&handler};
    std::uint32_t tick = 0;

    MatrixRig() { matrix.setSources(&env1, &env2, &lfo1, &lfo2); }

    // Sets up one complete route. The order of the calls is free as far as the links go, since a
    // slot fills once both its source and its destination are set.
    void route(int r, int source, float depth, int sensAssign, float sens, int destination) {
        matrix.setSource(r, source);
        matrix.setRouteDepth(r, depth);
        matrix.setSensAssign(r, sensAssign);
        matrix.setRouteSens(r, sens);
        matrix.setDestination(r, destination);
    }
    // Renders one block after a skipped one, so every lag and smoothed value
    // starts at its target.
    float render(int destination, int voice = 0) {
        handler.processBlock(64);
        // Going up by two leaves a gap: the first render uses tick 2, the second tick 4.
        // Consecutive ticks would let a changed depth glide instead of jumping to its target.
        tick += 2;
        InputAdderHolder* adder = matrix.getDestinationInput(destination);
        adder->moduleAt(voice, 0)->update(tick);
        return valueOf(*adder, voice);
    }
    // 0x90 is a note-on for the first MIDI channel. The event is only queued and takes effect when
    // the handler processes its next block.
    void noteOn(std::uint8_t note, std::uint8_t velocity) {
        handler.queueMidiEvent(0, 0x90, note, velocity);
    }
    // Needs a sounding note, so a block must have been processed after noteOn.
    int newestVoice() const { return handler.voiceIndexOf(handler.soundingVoices().front()); }
};

TEST(ModMatrix, RouteAmountsForEverySensKind) {
    struct Case {
        int source;
        float depth;
        int sensAssign;
        float sens;
        float expected;
    };
    // The velocity curve is a straight line from 0 to 1, filled by a running
    // float sum of steps of 1/127.
    float velocity = 0.0f;
    // Velocity 100 is about 100 / 127 = 0.7874. Repeating the additions reproduces the curve's
    // accumulated rounding, which a direct division would miss.
    for (int k = 0; k < 100; ++k) velocity += 1.0f / 127.0f;
    // In the pitch bend row no bend has arrived, so its sens source is 0. A bipolar source then
    // gives the factor 1 and the result 0.5 x velocity, whereas a unipolar one at sens 1 would
    // give 0. The row therefore pins which kind pitch bend is.
    const Case cases[] = {
        {modSourceConstant, 1.0f, modSourceNone, 0.0f, 1.0f},
        {modSourceConstant, -0.5f, modSourceNone, 1.0f, -0.5f},
        {modSourceConstant, 1.0f, modSourceVelocity, 0.0f, 0.5f},
        {modSourceConstant, 1.0f, modSourceVelocity, 1.0f, velocity},
        {modSourceConstant, 1.0f, modSourceLfo1, 1.0f, 0.5f},   // 1 + LFO (-0.5)
        {modSourceEnv2, 0.5f, modSourceLfo2, 1.0f, 0.5625f},    // 0.75 x 0.5 x 1.5
        {modSourceEnv1, 1.0f, modSourceEnv2, 1.0f, 0.1875f},    // unipolar: 0.25 x 0.75
        {modSourceLfo1, 1.0f, modSourceConstant, 1.0f, -0.5f},  // the constant is no sens source
        {modSourceKey, 1.0f, modSourceNone, 0.0f, 60.0f / 127.0f},
        // Key and both aftertouches are unipolar sens sources (no pressure: 0).
        {modSourceConstant, 1.0f, modSourceKey, 1.0f, 60.0f / 127.0f},
        {modSourceConstant, 1.0f, modSourceChannelAftertouch, 1.0f, 0.0f},
        {modSourceConstant, 1.0f, modSourcePolyAftertouch, 1.0f, 0.0f},
        {modSourceVelocity, 0.5f, modSourcePitchBend, 1.0f, 0.5f * velocity},
        {modSourceNone, 1.0f, modSourceNone, 0.0f, 0.0f},
        {200, 1.0f, modSourceNone, 0.0f, 0.0f},  // out of range: not assigned
    };
    for (const Case& c : cases) {
        MatrixRig rig;
        rig.noteOn(60, 100);
        rig.route(0, c.source, c.depth, c.sensAssign, c.sens, modDestinationFilterFrequency);
        // The note has to be processed here: newestVoice is evaluated as an argument, before
        // render runs its own block.
        rig.handler.processBlock(64);
        EXPECT_FLOAT_EQ(rig.render(modDestinationFilterFrequency, rig.newestVoice()), c.expected)
            << "source " << c.source << " sens assign " << c.sensAssign;
    }
}

TEST(ModMatrix, DepthGlidesToItsTargetInAboutATenthOfASecond) {
    MatrixRig rig;
    rig.route(0, modSourceConstant, 0.0f, modSourceNone, 0.0f, modDestinationFilterFrequency);
    // The adder is driven directly because render skips a tick, which would put the depth on its
    // target at once and leave no glide to measure.
    InputAdderHolder* adder = rig.matrix.getDestinationInput(modDestinationFilterFrequency);
    std::uint32_t tick = 1;
    // This first pass settles the depth at 0, so that the change below starts a glide from a known
    // value.
    adder->moduleAt(0, 0)->update(tick);
    rig.matrix.setRouteDepth(0, 1.0f);
    // The ticks follow one another without a gap. After 68 of them the depth must lie between 0.99
    // and 0.999, close to the target but not there yet.
    for (int b = 0; b < 68; ++b) adder->moduleAt(0, 0)->update(++tick);
    EXPECT_LT(valueOf(*adder), 0.999f);
    EXPECT_GT(valueOf(*adder), 0.99f);
    for (int b = 0; b < 200; ++b) adder->moduleAt(0, 0)->update(++tick);
    EXPECT_NEAR(valueOf(*adder), 1.0f, tolerance::kAccumulatedRounding);
}

TEST(ModMatrix, AdderSlotsFollowSourcesAndDestinations) {
    MatrixRig rig;
    // These pointers are taken once and used after each routing change, so the matrix must keep
    // its adder holders in place.
    InputAdderHolder* frequency = rig.matrix.getDestinationInput(modDestinationFilterFrequency);
    InputAdderHolder* resonance = rig.matrix.getDestinationInput(modDestinationFilterResonance);
    rig.matrix.setRouteDepth(2, 1.0f);
    rig.matrix.setRouteDepth(5, 0.5f);

    struct Step {
        const char* what;
        int route, source, destination;  // -1 keeps
        std::uint32_t frequencyMask, resonanceMask;
    };
    // Route r fills slot r of its destination's adder, so route 2 shows as bit 4 and route 5 as
    // bit 32. A slot is filled only while the route has both a source and a destination, and
    // moving a route must clear its bit in the old adder.
    const Step steps[] = {
        {"destination before source", 2, -1, modDestinationFilterFrequency, 0, 0},
        {"source fills the slot", 2, modSourceConstant, -1, 1u << 2, 0},
        {"a second route adds", 5, modSourceConstant, modDestinationFilterFrequency,
         (1u << 2) | (1u << 5), 0},
        {"moving a route", 2, -1, modDestinationFilterResonance, 1u << 5, 1u << 2},
        {"destination 26 is ignored", 2, -1, 26, 1u << 5, 1u << 2},
        {"destination -1 is ignored", 5, -1, -1000, 1u << 5, 1u << 2},
        {"source 0 empties the slot", 5, modSourceNone, -1, 0, 1u << 2},
        {"destination 0 empties it", 2, -1, modDestinationNone, 0, 0},
    };
    for (const Step& s : steps) {
        if (s.source >= 0) rig.matrix.setSource(s.route, s.source);
        // Only -1 means keep here, so the row with -1000 does reach setDestination and exercises a
        // negative number.
        if (s.destination != -1) rig.matrix.setDestination(s.route, s.destination);
        EXPECT_EQ(frequency->slotMask(), s.frequencyMask) << s.what;
        EXPECT_EQ(resonance->slotMask(), s.resonanceMask) << s.what;
        EXPECT_EQ(frequency->adderAt(0)->mask(), s.frequencyMask) << s.what;
    }
    EXPECT_EQ(rig.matrix.getDestination(2), modDestinationNone);
    // Route 5 lost its source but still remembers its destination, which is why setting a source
    // below is enough to bring it back.
    EXPECT_EQ(rig.matrix.getDestination(5), modDestinationFilterFrequency);

    // Both routes on one destination add.
    rig.matrix.setSource(5, modSourceConstant);
    rig.matrix.setDestination(2, modDestinationFilterFrequency);
    // The constant passes through depths 1.0 and 0.5, which sum to 1.5.
    EXPECT_FLOAT_EQ(rig.render(modDestinationFilterFrequency), 1.5f);

    // Routes and destinations outside the lists change nothing.
    rig.matrix.setSource(8, modSourceConstant);
    rig.matrix.setDestination(-1, modDestinationAmplifier);
    EXPECT_EQ(rig.matrix.getDestinationInput(modDestinationAmplifier)->slotMask(), 0u);
    // Number 0 stands for no destination and 26 lies past the list; both yield null, so callers
    // have to check the pointer before using it.
    EXPECT_EQ(rig.matrix.getDestinationInput(0), nullptr);
    EXPECT_EQ(rig.matrix.getDestinationInput(26), nullptr);
}

TEST(ModMatrix, ReservedControllersReadTheNextOne) {
    struct Case {
        int value, reads;
    };
    // Numbers 64, 120 and 123 are read as their successors 65, 121 and 124; the others read
    // themselves.
    const Case cases[] = {{1, 1}, {7, 7}, {64, 65}, {120, 121}, {123, 124}, {127, 127}};
    for (const Case& c : cases) {
        MatrixRig rig;
        // The order of the two events matters. When both numbers are equal, the later 20 replaces
        // the 100; when they differ, the controller that is read keeps 100. The result thus tells
        // which controller was used.
        rig.handler.queueMidiEvent(0, 0xB0, static_cast<std::uint8_t>(c.reads), 100);
        rig.handler.queueMidiEvent(0, 0xB0, static_cast<std::uint8_t>(c.value), 20);
        rig.route(0, c.value, 1.0f, modSourceNone, 0.0f, modDestinationAmplifier);
        // The same number is also tried as a sens source. With a constant source and sens 1 the
        // unipolar amount equals the controller's own value, so both routes share one expected
        // result.
        rig.route(1, modSourceConstant, 1.0f, c.value, 1.0f, modDestinationMixerNoiseLevel);
        const float expected = (c.value == c.reads ? 20.0f : 100.0f) / 127.0f;
        EXPECT_FLOAT_EQ(rig.render(modDestinationAmplifier), expected) << c.value;
        EXPECT_FLOAT_EQ(rig.render(modDestinationMixerNoiseLevel), expected) << c.value;
        // The matrix reports the controller actually read, so 64 comes back as 65, and the name
        // list has to agree.
        EXPECT_EQ(rig.matrix.getSource(0), c.reads);
        EXPECT_STREQ(kModulationSourceNames.longName(c.value),
                     (std::string("Control ") + std::to_string(c.reads)).c_str());
    }
}

TEST(ModMatrix, PerVoiceSourcesMakeTheDestinationPerVoice) {
    MatrixRig rig;
    rig.route(0, modSourceConstant, 1.0f, modSourceNone, 0.0f, modDestinationOsc1Pitch);
    InputAdderHolder* pitch = rig.matrix.getDestinationInput(modDestinationOsc1Pitch);
    EXPECT_EQ(pitch->voiceCount(), 1);
    // A per-voice sens source is enough on its own, even though the route's main source is the
    // same for all voices.
    rig.matrix.setSensAssign(0, modSourceKey);
    EXPECT_EQ(pitch->voiceCount(), 4);
    rig.matrix.setSensAssign(0, modSourceNone);
    EXPECT_EQ(pitch->voiceCount(), 1);

    // An LFO handed in per voice: the route follows it, also after the voice
    // count fell.
    VoiceValueHolder perVoiceLfo(&rig.handler);
    // Replaces the shared LFO with a per-voice one before the route selects it, so the adder grows
    // from one voice to four.
    rig.matrix.setSources(&rig.env1, &rig.env2, &perVoiceLfo, &rig.lfo2);
    rig.matrix.setSource(0, modSourceLfo1);
    EXPECT_EQ(pitch->voiceCount(), 4);
    rig.handler.setVoiceCount(2);
    // Called after the voice count changes, so the route is linked again to the per-voice modules
    // that now exist.
    rig.matrix.reconnectEnvLfoSources();
    EXPECT_EQ(pitch->voiceCount(), 2);
    // Voice 1 of the per-voice holder delivers 1.0, and depth 1.0 passes it on unchanged.
    EXPECT_FLOAT_EQ(rig.render(modDestinationOsc1Pitch, 1), 1.0f);
}

TEST(ModMatrix, EnvelopeAndLfoRoutesBeforeTheSourcesExistReadZero) {
    NoteHandler handler(2, -1);
    ModMatrix matrix(&handler);
    // The route is completed before setSources has run, so an assigned but absent envelope must
    // read as 0 rather than be followed.
    matrix.setSource(0, modSourceEnv1);
    matrix.setRouteDepth(0, 1.0f);
    matrix.setDestination(0, modDestinationAmplifier);
    InputAdderHolder* amplifier = matrix.getDestinationInput(modDestinationAmplifier);
    amplifier->moduleAt(0, 0)->update(1);
    EXPECT_EQ(valueOf(*amplifier), 0.0f);

    ConstantHolder env1(&handler, 0.6f);
    // Null is accepted for sources that do not exist. The route set up earlier picks up the new
    // envelope without being assigned again.
    matrix.setSources(&env1, nullptr, nullptr, nullptr);
    // Tick 2 is skipped so that smoothed values start at their targets, as in MatrixRig::render.
    amplifier->moduleAt(0, 0)->update(3);
    EXPECT_FLOAT_EQ(valueOf(*amplifier), 0.6f);
}

// The matrix's source and destination numbers are the options the plug-in's
// name lists show.
TEST(ModMatrixTexts, SourceAndDestinationNumbersMatchThePluginsNames) {
    struct Case {
        int value;
        const char* text;
    };
    // Controllers 63 and 65 stand on either side of the reserved 64. The comparison is by
    // characters, so a changed list text needs the same change here.
    const Case sources[] = {{modSourceNone, "(not assigned)"},
                            {modSourceFirstController, "Control 1"},
                            {63, "Control 63"},
                            {65, "Control 65"},
                            {modSourceLastController, "Control 127"},
                            {modSourceEnv1, "ENV1"},
                            {modSourceLfo2, "LFO2"},
                            {modSourceVelocity, "Velocity"},
                            {modSourcePolyAftertouch, "Polyphonic Aftertouch"},
                            {modSourceConstant, "Constant"}};
    for (const Case& c : sources) {
        EXPECT_STREQ(kModulationSourceNames.longName(c.value), c.text) << c.value;
    }
    EXPECT_EQ(kModulationSourceNames.count, ModMatrix::sourceValueCount);
    const Case destinations[] = {{modDestinationNone, "(not assigned)"},
                                 {modDestinationOsc1PulseWidth, "OSC1 Pulse Width"},
                                 {modDestinationSaturationLevel, "Saturaiton Level"},
                                 {modDestinationAmplifier, "Amplifier"},
                                 {modDestinationLfo2Phase, "LFO2 Phase"}};
    for (const Case& c : destinations) {
        EXPECT_STREQ(kModulationDestinationNames.longName(c.value), c.text) << c.value;
    }
    // The count is one more than the last number because 0, the unassigned option, is an entry
    // too.
    EXPECT_EQ(kModulationDestinationNames.count, modDestinationLfo2Phase + 1);
}

}  // namespace
