#pragma once

#include "engine/framework/CountMode.h"
#include "engine/framework/DownstreamLink.h"
#include "engine/framework/LinkedList.h"
#include "engine/framework/PointerVector.h"

#include <cstdint>

class Module;
class SynthContext;

// One box of the block diagram. Sections wire holders to holders (input slot
// k of this holder reads that holder); the holder turns that into module
// links for every voice, finds how many modules it needs from what it reads,
// and tells every holder downstream when its counts change.
class ModuleHolder {
public:
    ModuleHolder(SynthContext* context, int inputCount, CountMode countMode);
    virtual ~ModuleHolder();

    ModuleHolder(const ModuleHolder&) = delete;
    ModuleHolder& operator=(const ModuleHolder&) = delete;

    // Makes sure there are modules for voiceCount x channelCount.
    virtual void allocate();
    // Re-links input k of every module from slot k.
    virtual void connectInput(int k);
    // The module for voice v and channel c, wrapping around the counts; null
    // for a holder that owns no modules.
    virtual Module* moduleAt(int voice, int channel) const;
    // The modules moduleAt picks from, voice-major (voice v, channel c at
    // v * channelCount() + c); null for a holder that owns none.
    virtual Module* const* moduleTable() const;

    // Connects slot k to holder (null disconnects), keeps the downstream lists
    // in step and re-counts. A slot index outside the holder is ignored.
    void setInputHolder(ModuleHolder* holder, int k);
    // Re-counts after slot k changed: only slot k is re-linked while the
    // counts stay, else everything is rebuilt.
    void updateCounts(int k);
    // allocate, re-link every slot, then re-count every downstream holder.
    void rebuild();
    // Count modes 1 and 2 only: a new voice count rebuilds the holder.
    void setVoiceCount(int count);

    SynthContext* context() const { return owner; }
    int inputCount() const { return inputs.size(); }
    ModuleHolder* inputHolder(int k) const { return inputs[k]; }
    const LinkedList<DownstreamLink>& downstream() const { return readers; }
    CountMode countMode() const { return mode; }
    int voiceCount() const { return voices; }
    int channelCount() const { return channels; }
    int moduleCount() const { return voices * channels; }

    ModuleHolder* ringNext() const { return next; }
    ModuleHolder* ringPrevious() const { return previous; }

protected:
    // Leaves the ring and every link list, and disconnects every reader so
    // that it re-links without this holder. Runs once; the destructor calls
    // it too.
    void detach();

private:
    friend class SynthContext;
    struct RingSentinel {};
    explicit ModuleHolder(SynthContext* context, RingSentinel);

    // connectInput(k) now, or noted for makePendingLinks while the context
    // defers re-links.
    void relink(int k);
    void makePendingLinks();

    SynthContext* owner;
    ModuleHolder* next;
    ModuleHolder* previous;
    PointerVector<ModuleHolder> inputs;
    LinkedList<DownstreamLink> readers;
    CountMode mode;
    int voices = 1;
    int channels = 1;
    // Inputs whose re-link is noted: bit k for input k, every bit for all.
    std::uint32_t pendingLinks = 0;
    bool attached = true;
};
