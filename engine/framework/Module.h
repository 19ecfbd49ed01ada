#pragma once

#include <cstdint>

class SynthContext;

// Base of every signal-processing object. Modules are evaluated by pulling:
// each pass carries a tick, and a module whose stamp already equals the tick
// returns at once, so it computes at most once per block. The stamp is stored
// before the inputs are pulled, which makes a cycle read the previous block's
// output where it closes.
class Module {
public:
    explicit Module(SynthContext* context);
    virtual ~Module();

    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Reset pass: stamp, clear the output, reset the inputs, reset the state.
    virtual void reset(std::uint32_t tick);
    // Update pass: stamp, update the inputs, compute.
    virtual void update(std::uint32_t tick);
    // The update pass as a reader starts it through a link: the same as
    // update, without the virtual call for a module that has already run for
    // this tick or whose update does nothing.
    void pull(std::uint32_t tick) {
        if (lastTick != tick && !inert) update(tick);
    }
    // The reset pass as a reader passes it on through a link, likewise.
    void resetThrough(std::uint32_t tick) {
        if (lastTick != tick && !inert) reset(tick);
    }
    virtual void setSampleRate(float rate);
    virtual void setBlockSize(int frames);
    virtual void sampleRateChanged();
    virtual void blockSizeChanged();
    virtual void clearOutput();
    virtual void resetInputs(std::uint32_t tick);
    virtual void updateInputs(std::uint32_t tick);
    virtual void resetState();
    virtual void process();

    // Batched update, for a caller that updates one module of each of many
    // voices: does everything update does except the block's sample loop and
    // returns the function that runs the pending loops of several modules of
    // the same kind at once, in any grouping, with the same results as one
    // by one. A module without such a function does the whole update and
    // returns nullptr; so does every module by default.
    using BatchRender = void (*)(Module* const* modules, int count);
    virtual BatchRender prepareUpdate(std::uint32_t tick);

    // The output of a module whose sample loop a batch still owes is made
    // first: readers through the input accessors never see a stale block.
    const float* finishedOutput() {
        if (pendingRender) finishPendingRender();
        return outputWords;
    }
    void finishPendingRender();
    // Called by a batch render for each module whose loop it ran.
    void batchRendered() { pendingRender = nullptr; }
    // False once a reader finished the loop early: a batch leaves it out.
    bool renderPending() const { return pendingRender != nullptr; }
    // What a batch render needs of each module (modules of one batch kind
    // agree on its type); none by default.
    virtual void* batchJob();

    SynthContext* context() const { return owner; }
    float sampleRate() const { return rate; }
    float controlRate() const { return blockRate; }
    int blockSize() const { return frames; }
    std::uint32_t stamp() const { return lastTick; }

    // First float of the output: the value of a control-rate module, the
    // first sample of an audio-rate module (null for a bare Module). Readers
    // that need not know which kind an input is read through this.
    const float* outputData() const { return outputWords; }

    // Neighbours in the context's module ring (the ring's sentinel included).
    Module* ringNext() const { return next; }
    Module* ringPrevious() const { return previous; }

protected:
    // The first two steps of a pass: false when the module has already run for
    // this tick; otherwise the stamp becomes tick and the pass goes on.
    bool claimTick(std::uint32_t tick) {
        if (lastTick == tick) return false;
        lastTick = tick;
        return true;
    }
    // claimTick for modules with state that must start from rest after a gap:
    // a module that did not run in the previous block (it was not pulled, or
    // was just built or reset) first returns its state to the start through
    // resetState.
    bool claimTickAfterGap(std::uint32_t tick) {
        if (lastTick == tick) return false;
        if (lastTick + 1u != tick) resetState();
        lastTick = tick;
        return true;
    }
    void setStamp(std::uint32_t tick) { lastTick = tick; }
    // For a constant whose update does nothing: pulls skip it.
    void markInert() { inert = true; }
    // Set by prepareUpdate when the sample loop is left to a batch; every
    // batch render clears it for the modules it renders.
    BatchRender pendingRender = nullptr;
    void setOutputData(float* words) { outputWords = words; }

private:
    friend class SynthContext;
    struct RingSentinel {};
    // The bare module that anchors a context's ring; its links point to itself.
    explicit Module(RingSentinel);

    SynthContext* owner;
    Module* next;
    Module* previous;
    float rate;
    float blockRate;
    int frames;
    std::uint32_t lastTick;
    float* outputWords = nullptr;
    bool sentinel = false;
    bool inert = false;
};
