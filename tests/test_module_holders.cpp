/*
 * Drives module holders through a SynthContext and checks the modules, links and counts that
 * result. A holder owns an array of modules and reads other holders through numbered input slots;
 * connecting a slot, or changing the context's voice count, re-counts the holder and its readers
 * downstream and relinks their modules. Tests look at the outcome through moduleAt, which wraps an
 * index above the voice count, and ownedModule, which does not. The context is declared first
 * because the holders are built on its address; its ring and node pool counts show whether a
 * change created modules or took new blocks.
 */
#include "engine/framework/FrameworkLimits.h"
#include "engine/framework/InputHolder.h"
#include "engine/framework/SourceHolder.h"
#include "engine/framework/SynthContext.h"
#include "engine/framework/VoiceHolder.h"
#include "tests/support/StandInModules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A context with the instrument's voice count already set.
struct VoicedContext : SynthContext {
    // Runs once the SynthContext base is complete and before any holder is built on it, so a
    // context-following holder finds the given count at construction.
    explicit VoicedContext(int voices) { setVoiceCount(voices); }
};

// Copies the pairs in list order, so a test can compare the whole list, order included, with a
// braced vector.
std::vector<DownstreamLink> links(const ModuleHolder& holder) {
    std::vector<DownstreamLink> result;
    for (const DownstreamLink& link : holder.downstream()) result.push_back(link);
    return result;
}

// Takes in the modules above the current voice count too, which moduleAt would hide by wrapping.
// The holder keeps ownership of the pointers.
std::vector<Module*> ownedModules(const ModuleArrayHolder& holder) {
    std::vector<Module*> result;
    for (int i = 0; i < holder.ownedModuleCount(); ++i) result.push_back(holder.ownedModule(i));
    return result;
}

// Counts creator calls and numbers the modules in creation order.
int createdModules = 0;
// The offset is the counter before its increment, so after a reset to 0 the first module carries 0
// and the eighth carries 7. A probe adds its offset to its inputs, which makes creation order
// readable from its value. The counter outlives each test, so a test that reads it must set it to
// 0 before building its holder.
Module* countingCreator(SynthContext* context) {
    auto* module = new ProbeModule<1>(context);
    module->setOffset(static_cast<float>(createdModules++));
    return module;
}

}  // namespace

TEST(HolderConstruction, ModulesForEveryVoiceExistFromTheStart) {
    SynthContext context;
    createdModules = 0;
    ControlInputHolder<1> holder(&context, countingCreator);
    EXPECT_EQ(holder.voiceCount(), 1);
    EXPECT_EQ(holder.channelCount(), 1);
    EXPECT_EQ(holder.moduleCount(), 1);
    EXPECT_EQ(holder.ownedModuleCount(), kMaxVoiceCount);
    EXPECT_EQ(createdModules, kMaxVoiceCount);
    // Created in ascending index order; with one voice every voice wraps to module 0.
    for (int i = 0; i < kMaxVoiceCount; ++i)
        EXPECT_EQ(static_cast<ProbeModule<1>*>(holder.ownedModule(i))->output()->value, 0.0f);
    // Nothing is connected, so module 7 sums a zero input and its own offset of 7. ownedModule
    // reaches it although only one voice is in use; moduleAt(5, 3) below wraps voice and channel
    // to module 0.
    holder.ownedModule(7)->update(1);
    EXPECT_EQ(static_cast<ProbeModule<1>*>(holder.ownedModule(7))->value(), 7.0f);
    EXPECT_EQ(holder.moduleAt(5, 3), holder.ownedModule(0));

    // A constant is the same for all voices, so its holder makes do with one module instead of
    // kMaxVoiceCount.
    ConstantHolder source(&context, 1.0f);
    EXPECT_EQ(source.ownedModuleCount(), 1);
    EXPECT_EQ(source.moduleCount(), 1);
}

TEST(HolderConstruction, AHolderBuiltWithFewerModulesGrowsInIndexOrder) {
    VoicedContext context(4);
    VoiceValueHolder voices(&context);
    createdModules = 0;
    // The last argument limits construction to one module, so the other three must come from
    // connecting the four-voice source.
    ControlInputHolder<1> holder(&context, countingCreator, countFollowsInputs, 1);
    EXPECT_EQ(holder.ownedModuleCount(), 1);
    holder.setInputSource0(&voices);
    EXPECT_EQ(holder.ownedModuleCount(), 4);
    EXPECT_EQ(createdModules, 4);
    // Module i adds its offset i to voice i: module 3 gives 3 + 3 = 6. Modules created out of
    // order would carry offsets that don't match their voices.
    for (int i = 0; i < 4; ++i) {
        auto* probe = static_cast<ProbeModule<1>*>(holder.moduleAt(i, 0));
        probe->update(1);
        EXPECT_EQ(probe->value(),
                  static_cast<float>(i + i));  // offset = creation index, input = voice
    }
    // The array never shrinks.
    holder.setInputSource0(nullptr);
    EXPECT_EQ(holder.ownedModuleCount(), 4);
}

// Holders that keep a setting for all their modules push it again only when
// an allocate created modules; this one counts those pushes.
class SettingHolder : public ControlInputHolder<1> {
public:
    explicit SettingHolder(SynthContext* context)
        : ControlInputHolder<1>(context, countingCreator, countFollowsInputs, 1) {}
    // The base call must come first: it creates the modules, and createdModules() then reports on
    // that call. Inside this class the name finds the inherited method, not the file's counter.
    // Virtual dispatch from the base constructor can't reach this override, so the first module is
    // never counted as a push.
    void allocate() override {
        ControlInputHolder<1>::allocate();
        if (createdModules()) ++pushes;
    }
    int pushes = 0;
};

// Creation depends on the highest count reached so far, not on the previous one. Going from 1 to 4
// and from 4 to 8 costs one push each; dropping to 4 and returning to 8 finds all eight modules
// present and pushes nothing.
TEST(HolderConstruction, AnAllocateTellsWhetherItCreatedModules) {
    VoicedContext context(4);
    VoiceValueHolder voices(&context);
    SettingHolder holder(&context);
    holder.setInputSource0(&voices);
    EXPECT_EQ(holder.ownedModuleCount(), 4);
    EXPECT_EQ(holder.pushes, 1);
    context.setVoiceCount(2);  // a rebuild within the modules it has
    EXPECT_EQ(holder.voiceCount(), 2);
    EXPECT_EQ(holder.pushes, 1);
    context.setVoiceCount(8);  // four more modules
    EXPECT_EQ(holder.ownedModuleCount(), 8);
    EXPECT_EQ(holder.pushes, 2);
    context.setVoiceCount(4);
    context.setVoiceCount(8);
    EXPECT_EQ(holder.pushes, 2);
}

TEST(HolderLinks, PerVoiceInputSpreadsWhileASharedInputStaysShared) {
    VoicedContext context(kMaxVoiceCount);
    VoiceValueHolder voices(&context);
    ConstantHolder constant(&context, 3.0f);
    ProbeHolder<2> holder(&context);
    ProbeHolder<1> reader(&context);
    // Connected while holder still has one voice, so the reader's later count can only come from
    // holder passing its own change on.
    reader.setInputSource0(&holder);
    holder.setInputSource1(&constant);
    EXPECT_EQ(holder.voiceCount(), 1);
    EXPECT_EQ(reader.voiceCount(), 1);

    const int modulesBefore = context.moduleRingCount();
    holder.setInputSource0(&voices);
    EXPECT_EQ(context.moduleRingCount(), modulesBefore);  // nothing was created
    EXPECT_EQ(holder.voiceCount(), kMaxVoiceCount);
    EXPECT_EQ(reader.voiceCount(), kMaxVoiceCount);  // downstream re-counted
    for (int v = 0; v < kMaxVoiceCount; ++v) {
        EXPECT_EQ(holder.probe(v)->input0(), voices.moduleAt(v, 0));
        EXPECT_EQ(holder.probe(v)->input1(), constant.module());
        EXPECT_EQ(reader.probe(v)->input0(), holder.probe(v));
    }
    // Updating a reader pulls its inputs first: voice 2 reads holder's module 2, which sums voice
    // value 2 and constant 3 to 5. All four updates pass the same number, which is why the
    // constant they share doesn't process again for each voice.
    for (std::uint32_t v = 0; v < 4; ++v) reader.probe(static_cast<int>(v))->update(1);
    EXPECT_EQ(reader.probe(2)->value(), 5.0f);
    EXPECT_EQ(constant.constant()->processCount(), 1);  // the shared value computes once

    holder.setInputSource0(nullptr);
    EXPECT_EQ(holder.voiceCount(), 1);
    EXPECT_EQ(reader.voiceCount(), 1);
    EXPECT_EQ(holder.ownedModuleCount(), kMaxVoiceCount);
    // Covers every owned module, not just the one now in use: an idle module must let go of the
    // old source as well, or it would keep pointing at modules that may be destroyed.
    for (Module* module : ownedModules(holder))
        EXPECT_EQ(static_cast<ProbeModule<2>*>(module)->input0(), context.zeroModule());
    EXPECT_EQ(reader.probe(9), reader.probe(0));
    EXPECT_EQ(reader.probe(0)->input0(), holder.probe(0));
}

TEST(HolderLinks, AudioHoldersLinkAudioInputsAndReadZerosFromEmptySlots) {
    VoicedContext context(2);
    ConstantAudioHolder quarter(&context, 0.25f);
    ConstantAudioHolder half(&context, 0.5f);
    AudioSumHolder<3> sum(&context);
    // The null middle slot contributes zeros, so each sample is 0.25 + 0 + 0.5 = 0.75. These
    // fractions are exact in binary, so the comparison needs no tolerance.
    sum.setInputSources3(&quarter, nullptr, &half);
    EXPECT_EQ(sum.voiceCount(), 1);
    EXPECT_EQ(sum.sum(0)->input2(), half.constant());
    EXPECT_EQ(sum.sum(0)->input1(), context.zeroModule());
    sum.sum(0)->update(1);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(sum.sum(0)->samples()[i], 0.75f) << i;
}

TEST(HolderVoiceCount, ContextChangeRebuildsWithoutCreatingOrMovingModules) {
    // The envelope example: per-voice gate and trigger, four shared parameters.
    VoicedContext context(kMaxVoiceCount);
    VoiceValueHolder gate(&context);
    VoiceValueHolder trigger(&context);
    ConstantHolder attack(&context, 1.0f), decay(&context, 2.0f), sustain(&context, 3.0f),
        release(&context, 4.0f);
    ProbeHolder<6> envelope(&context);
    ProbeHolder<1> after(&context);
    envelope.setInputSources6(&gate, &trigger, &attack, &decay, &sustain, &release);
    after.setInputSource0(&envelope);
    EXPECT_EQ(envelope.voiceCount(), kMaxVoiceCount);

    // Baselines are taken after all the wiring, so a later difference can come only from the voice
    // count changes.
    const int modules = context.moduleRingCount();
    const int blocks = context.nodePool().blockCount();
    const std::vector<Module*> envelopeModules = ownedModules(envelope);
    envelope.probe(40)->update(1);
    const float voice40 = envelope.probe(40)->value();
    EXPECT_EQ(voice40, 90.0f);  // gate 40 + trigger 40 + 1 + 2 + 3 + 4

    // Compares against the module addresses saved before the first change, so a module replaced by
    // an identical new one would fail here. Slots 2 and 5 stand for the four shared parameters.
    auto expectLinked = [&](int voices) {
        EXPECT_EQ(gate.voiceCount(), voices);
        EXPECT_EQ(trigger.voiceCount(), voices);
        EXPECT_EQ(envelope.voiceCount(), voices);
        EXPECT_EQ(after.voiceCount(), voices);
        for (int v = 0; v < voices; ++v) {
            ProbeModule<6>* module = envelope.probe(v);
            EXPECT_EQ(module, envelopeModules[v]);
            EXPECT_EQ(module->input0(), gate.moduleAt(v, 0));
            EXPECT_EQ(module->input1(), trigger.moduleAt(v, 0));
            EXPECT_EQ(module->input2(), attack.module());
            EXPECT_EQ(module->input5(), release.module());
            EXPECT_EQ(after.probe(v)->input0(), module);
        }
    };

    context.setVoiceCount(8);
    expectLinked(8);
    // A module above the count keeps its state and points at live modules.
    EXPECT_EQ(static_cast<ProbeModule<6>*>(envelopeModules[40])->value(), voice40);
    // With eight voices in use, index 40 wraps to gate module 0, and the idle envelope module must
    // be linked to that one.
    EXPECT_EQ(static_cast<ProbeModule<6>*>(envelopeModules[40])->input0(), gate.moduleAt(40, 0));

    context.setVoiceCount(kMaxVoiceCount);
    expectLinked(kMaxVoiceCount);
    // No update has run since voice40 was taken, so the 90 must have survived inside the module
    // through both changes.
    EXPECT_EQ(envelope.probe(40)->value(), voice40);

    EXPECT_EQ(context.moduleRingCount(), modules);
    EXPECT_EQ(context.nodePool().blockCount(), blocks);
    EXPECT_EQ(ownedModules(envelope), envelopeModules);
}

TEST(HolderVoiceCount, EveryOwnedModuleLinksWhereModuleAtPointsAfterEachChange) {
    // Two per-voice sources re-count the mixer twice per change, and the
    // mixer re-counts the reader: the links must still end on the final counts,
    // for the modules above the count (wrapped) as for the used ones.
    VoicedContext context(kMaxVoiceCount);
    VoiceValueHolder gate(&context);
    VoiceValueHolder trigger(&context);
    ConstantHolder shared(&context, 1.0f);
    ProbeHolder<3> mixer(&context);
    ProbeHolder<2> reader(&context);
    mixer.setInputSources3(&gate, &shared, &trigger);
    reader.setInputSources2(&mixer, &gate);

    for (const int count : {47, 5, kMaxVoiceCount, 1, 33}) {
        context.setVoiceCount(count);
        EXPECT_EQ(mixer.voiceCount(), count);
        EXPECT_EQ(reader.voiceCount(), count);
        // The bound is the owned count, so wrapped modules are checked too; reader can share the
        // index because it owns equally many modules. At count 5, mixer module 5 must link to gate
        // module 0.
        for (int i = 0; i < mixer.ownedModuleCount(); ++i) {
            auto* m = static_cast<ProbeModule<3>*>(mixer.ownedModule(i));
            EXPECT_EQ(m->input0(), gate.moduleAt(i, 0)) << count << " module " << i;
            EXPECT_EQ(m->input1(), shared.moduleAt(i, 0)) << count << " module " << i;
            EXPECT_EQ(m->input2(), trigger.moduleAt(i, 0)) << count << " module " << i;
            auto* r = static_cast<ProbeModule<2>*>(reader.ownedModule(i));
            EXPECT_EQ(r->input0(), mixer.moduleAt(i, 0)) << count << " module " << i;
            EXPECT_EQ(r->input1(), gate.moduleAt(i, 0)) << count << " module " << i;
        }
    }
}

TEST(HolderVoiceCount, ContextKeepsTheCountWithinOneToTheMaximum) {
    SynthContext context;
    VoiceValueHolder voices(&context);
    // Pairs of requested and resulting count: values below 1 become 1, values above the maximum
    // become the maximum.
    const int cases[][2] = {
        {0, 1}, {-3, 1}, {5, 5}, {kMaxVoiceCount, kMaxVoiceCount}, {100, kMaxVoiceCount}};
    for (const auto& c : cases) {
        context.setVoiceCount(c[0]);
        EXPECT_EQ(context.voiceCount(), c[1]) << c[0];
        EXPECT_EQ(voices.voiceCount(), c[1]) << c[0];
    }
    EXPECT_EQ(voices.ownedModuleCount(), kMaxVoiceCount);
}

TEST(HolderVoiceCount, VoiceHolderGivesEveryModuleItsIndex) {
    VoicedContext context(3);
    VoiceValueHolder voices(&context);
    EXPECT_EQ(voices.countMode(), countFollowsContext);
    EXPECT_EQ(voices.voiceCount(), 3);
    // Runs past the three voices in use: module 10 already answers 10, so raising the count needs
    // no renumbering.
    for (int i = 0; i < voices.ownedModuleCount(); ++i)
        EXPECT_EQ(static_cast<VoiceValueModule*>(voices.ownedModule(i))->voice(), i);
    context.setVoiceCount(16);
    EXPECT_EQ(voices.voiceModule(15)->voice(), 15);
    EXPECT_EQ(voices.voiceModule(16)->voice(), 0);  // wraps
}

TEST(HolderCountModes, EachModeFindsItsVoiceCount) {
    struct Case {
        CountMode mode;
        int connected;    // after connecting a 16-voice input
        int contextFour;  // after the context goes to 4 voices
        int setTwo;       // after setVoiceCount (2) on the holder
    };
    // The columns are successive steps on one holder. With countFollowsInputs, the source's 4
    // voices win over setVoiceCount(2); countFollowsContext accepts the 2 although the context
    // stays at 4; countIsSet ignores source and context and stays at 1 until set.
    const Case cases[] = {
        {countFollowsInputs, 16, 4, 4},
        {countFollowsContext, 16, 4, 2},
        {countIsSet, 1, 1, 2},
        {countVoicesOnly, 16, 4, 4},
        {countVoicesOnlyAlternate, 16, 4, 4},
        {CountMode(9), 16, 4, 4},  // outside 0..4: as mode 0
    };
    for (const Case& c : cases) {
        VoicedContext context(16);
        VoiceValueHolder voices(&context);
        ProbeHolder<1> holder(&context, c.mode);
        ProbeHolder<1> reader(&context);
        reader.setInputSource0(&holder);
        holder.setInputSource0(&voices);
        EXPECT_EQ(holder.voiceCount(), c.connected) << c.mode;
        context.setVoiceCount(4);
        EXPECT_EQ(holder.voiceCount(), c.contextFour) << c.mode;
        holder.setVoiceCount(2);
        EXPECT_EQ(holder.voiceCount(), c.setTwo) << c.mode;
        EXPECT_EQ(reader.voiceCount(), c.setTwo) << c.mode;  // downstream follows
        EXPECT_EQ(holder.channelCount(), 1);
        // Links go from module v to source module v even where holder has fewer voices than its
        // source, as with 2 against 4.
        for (int v = 0; v < holder.voiceCount(); ++v)
            EXPECT_EQ(holder.probe(v)->input0(), voices.moduleAt(v, 0)) << c.mode;
    }
}

TEST(HolderSlots, DownstreamListHasOnePairPerReadingSlot) {
    SynthContext context;
    ConstantHolder shared(&context, 1.0f);
    ProbeHolder<3> x(&context);
    ProbeHolder<2> y(&context);
    x.setInputSources3(&shared, nullptr, &shared);
    y.setInputSources2(nullptr, &shared);
    // x reads shared through two slots and so appears twice; the null slot 1 adds no pair.
    EXPECT_EQ(links(shared), (std::vector<DownstreamLink>{{&x, 0}, {&x, 2}, {&y, 1}}));

    // Setting a slot to the holder it holds moves its pair to the back.
    x.setInputSource0(&shared);
    EXPECT_EQ(links(shared), (std::vector<DownstreamLink>{{&x, 2}, {&y, 1}, {&x, 0}}));
    EXPECT_EQ(x.voiceCount(), 1);
    EXPECT_EQ(x.probe(0)->input0(), shared.module());

    // Removal has to match the slot as well as the reader: matching x alone would also drop its
    // pair for slot 0.
    x.setInputSource2(nullptr);
    EXPECT_EQ(links(shared), (std::vector<DownstreamLink>{{&y, 1}, {&x, 0}}));
    EXPECT_EQ(x.probe(0)->input2(), context.zeroModule());
    EXPECT_EQ(x.inputSource0(), &shared);
    EXPECT_EQ(x.inputSource2(), nullptr);

    // A slot beyond the input count changes nothing.
    y.setInputHolder(&shared, 2);
    // y has two inputs, so 2 and -1 lie just outside either end of its valid slots.
    y.setInputHolder(&shared, -1);
    EXPECT_EQ(links(shared).size(), 2u);
}

TEST(HolderDestruction, ReadersOfADestroyedHolderFallBackToTheZeroConstant) {
    VoicedContext context(8);
    const int holdersBefore = context.holderRingCount();
    const int modulesBefore = context.moduleRingCount();
    // On the heap so that it can be destroyed while its readers still exist.
    auto* voices = new VoiceValueHolder(&context);
    ProbeHolder<2> holder(&context);
    ProbeHolder<1> reader(&context);
    // Both slots read the same holder, so its downstream list names one reader twice, and its
    // destruction must clear both slots.
    holder.setInputSources2(voices, voices);
    reader.setInputSource0(&holder);
    EXPECT_EQ(reader.voiceCount(), 8);
    EXPECT_EQ(context.holderRingCount(), holdersBefore + 3);

    delete voices;
    EXPECT_EQ(context.holderRingCount(), holdersBefore + 2);
    // What remains above the baseline is kMaxVoiceCount modules each for holder and reader.
    EXPECT_EQ(context.moduleRingCount(), modulesBefore + 2 * kMaxVoiceCount);
    EXPECT_EQ(holder.inputSource0(), nullptr);
    EXPECT_EQ(holder.inputSource1(), nullptr);
    EXPECT_EQ(holder.voiceCount(), 1);
    EXPECT_EQ(reader.voiceCount(), 1);
    for (Module* module : ownedModules(holder)) {
        EXPECT_EQ(static_cast<ProbeModule<2>*>(module)->input0(), context.zeroModule());
        EXPECT_EQ(static_cast<ProbeModule<2>*>(module)->input1(), context.zeroModule());
    }

    // A destroyed reader leaves its inputs' downstream lists.
    {
        // The inner block ends shortLived before the last check; only its own pair may go, and the
        // one for reader must stay.
        ProbeHolder<1> shortLived(&context);
        shortLived.setInputSource0(&holder);
        EXPECT_EQ(holder.downstream().count(), 2);
    }
    EXPECT_EQ(links(holder), (std::vector<DownstreamLink>{{&reader, 0}}));
}

TEST(HolderPasses, ResetModulesReachesOnlyTheUsedModules) {
    VoicedContext context(8);
    VoiceValueHolder voices(&context);
    ProbeHolder<1> holder(&context);
    holder.setInputSource0(&voices);
    // Modules 0 to 7 must show one reset and the idle ones none, which also shows that connecting
    // the source didn't reset them.
    holder.resetModules(0);
    for (int i = 0; i < holder.ownedModuleCount(); ++i)
        EXPECT_EQ(static_cast<ProbeModule<1>*>(holder.ownedModule(i))->resetStateCount(),
                  i < 8 ? 1 : 0)
            << i;
}

TEST(HolderRelinks, RepeatedRewiringTakesNoNewNodeBlocks) {
    VoicedContext context(kMaxVoiceCount);
    VoiceValueHolder a(&context), b(&context);
    ProbeHolder<4> holder(&context);
    // Taken before the first connection, so the initial wiring must fit into the pool's existing
    // blocks as well.
    const int blocks = context.nodePool().blockCount();
    for (int round = 0; round < 1000; ++round) {
        // Mixes a changing source, a repeated one and a slot that is sometimes null; links that
        // weren't given back would pile up over 1000 rounds and force a new block.
        holder.setInputSources4(round % 2 ? &a : &b, &a, round % 3 ? nullptr : &b, &b);
        context.setVoiceCount(1 + round % kMaxVoiceCount);
    }
    EXPECT_EQ(context.nodePool().blockCount(), blocks);
    EXPECT_EQ(holder.downstream().count(), 0);
    // The last round is 999: odd, so slot 0 takes a, and divisible by 3, so slot 2 takes b. That
    // leaves two pairs on each source, 4 - 0 = 4.
    EXPECT_EQ(a.downstream().count() + b.downstream().count(), 4 - (999 % 3 ? 1 : 0));
}
