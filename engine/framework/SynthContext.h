#pragma once

#include "engine/framework/DownstreamLink.h"
#include "engine/framework/NodePool.h"

class Module;
class ModuleHolder;
class ZeroModule;

// The object every module and holder is built with: sample rate, block size,
// voice count, and the rings of all live modules and holders through which a
// change of rate or voice count reaches each of them. It also owns the zero
// constant that unconnected inputs are linked to.
class SynthContext {
public:
    // Nodes reserved for the holders' downstream lists at construction; the
    // whole graph's wiring fits, so re-links take nodes without allocating.
    static constexpr int reservedLinkNodes = 2048;

    SynthContext();
    virtual ~SynthContext();

    SynthContext(const SynthContext&) = delete;
    SynthContext& operator=(const SynthContext&) = delete;

    // Stores the rate and passes it to every module, newest first.
    virtual void setSampleRate(float rate);
    // Stores the block size and passes it to every module, newest first.
    virtual void setBlockSize(int frames);
    // Stores the count (kept within 1..kMaxVoiceCount) and passes it to every
    // holder of count mode 1, newest first. The re-counts that cascade from
    // there re-link each holder's inputs once, at the end.
    virtual void setVoiceCount(int count);

    float sampleRate() const { return rate; }
    int blockSize() const { return frames; }
    int voiceCount() const { return voices; }

    NodePool<DownstreamLink>& nodePool() { return linkPool; }
    // Sentinels of the two rings: the newest member is the sentinel's previous.
    Module* moduleRing() const { return moduleSentinel; }
    ModuleHolder* holderRing() const { return holderSentinel; }
    // Output 0.0 as a control value and as a block of samples.
    Module* zeroModule() const;

    // Live members of the rings (the zero constant counts as a module).
    int moduleRingCount() const;
    int holderRingCount() const;

    // True while a voice count change spreads through the holders: they note
    // which inputs to re-link instead of re-linking at every step.
    bool relinksDeferred() const { return deferRelinks; }

private:
    NodePool<DownstreamLink> linkPool;
    Module* moduleSentinel;
    ModuleHolder* holderSentinel;
    float rate = 44100.0f;
    int frames = 64;
    int voices = 1;
    bool deferRelinks = false;
    ZeroModule* zero = nullptr;
};
