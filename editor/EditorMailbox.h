#pragma once

// How the plug-in's reports reach the window without touching it: the
// editor object keeps every value in one store of 176 atomics and marks it
// changed, and keeps the newest texts in a mailbox. Posting never allocates,
// never locks and never waits, so the audio thread may post; the
// user-interface thread takes the changes in its idle call and hands them to
// the views. Changes of one value coalesce: the window shows the newest.

#include <array>
#include <atomic>
#include <cstdint>

// The 176 parameter values (the program's 144 and the controller map's 32,
// back to back) with one changed bit each.
class ParameterStore {
public:
    static constexpr int32_t size = 176;

    ParameterStore() {
        for (auto& value : values) value.store(0.0f, std::memory_order_relaxed);
        for (auto& word : changed) word.store(0, std::memory_order_relaxed);
    }

    // Any thread. An index outside the store changes nothing.
    void set(int32_t index, float value) {
        if (index < 0 || index >= size) {
            return;
        }
        values[static_cast<std::size_t>(index)].store(value, std::memory_order_relaxed);
        changed[static_cast<std::size_t>(index / 32)].fetch_or(1u << (index % 32),
                                                               std::memory_order_release);
    }
    // Stores a value without marking it (a whole program or map follows).
    void store(int32_t index, float value) {
        values[static_cast<std::size_t>(index)].store(value, std::memory_order_relaxed);
    }
    float get(int32_t index) const {
        return index >= 0 && index < size
                   ? values[static_cast<std::size_t>(index)].load(std::memory_order_relaxed)
                   : 0.0f;
    }
    void copyTo(float* out) const {
        for (int32_t i = 0; i < size; ++i) out[i] = get(i);
    }

    // The reader: calls apply (index, value) for every value changed since
    // the last call, with its newest value, and clears the marks.
    template <typename Apply>
    void takeChanged(Apply&& apply) {
        for (std::size_t word = 0; word < changed.size(); ++word) {
            uint32_t bits = changed[word].exchange(0, std::memory_order_acquire);
            while (bits != 0) {
                const int bit = __builtin_ctz(bits);
                bits &= bits - 1;
                const int32_t index = static_cast<int32_t>(word * 32) + bit;
                apply(index, get(index));
            }
        }
    }
    void forgetChanges() {
        for (auto& word : changed) word.store(0, std::memory_order_relaxed);
    }

private:
    std::array<std::atomic<float>, size> values;
    std::array<std::atomic<uint32_t>, (size + 31) / 32> changed;
};

// The newest of a few lines of text posted from any thread. Each post goes
// into the next of eight slots under a sequence number, so that a reader
// that copies a slot while it is rewritten notices and tries again; writers
// never wait for the reader.
template <int Lines, int Size>
class TextMailbox {
public:
    using Text = char[Lines][Size];

    // lines: Lines texts, null for an empty one; longer texts are cut.
    void post(const char* const* lines) {
        const uint32_t n = posts.fetch_add(1, std::memory_order_relaxed) + 1;
        Slot& slot = slots[n % slotCount];
        slot.sequence.store(2 * n - 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        for (int line = 0; line < Lines; ++line) {
            const char* text = lines[line] ? lines[line] : "";
            bool ended = false;
            for (int i = 0; i < Size; ++i) {
                const char c = ended || i == Size - 1 ? '\0' : text[i];
                ended = ended || c == '\0';
                slot.text[static_cast<std::size_t>(line * Size + i)].store(
                    c, std::memory_order_relaxed);
            }
        }
        slot.sequence.store(2 * n, std::memory_order_release);
        uint32_t shown = published.load(std::memory_order_relaxed);
        while (shown < n && !published.compare_exchange_weak(shown, n, std::memory_order_release,
                                                             std::memory_order_relaxed)) {}
    }

    // The reader (one thread): copies the newest post since the last take
    // into out; false when there is none (or it was rewritten meanwhile; the
    // next take gets it).
    bool take(Text& out) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            const uint32_t n = published.load(std::memory_order_acquire);
            if (n == taken) {
                return false;
            }
            Slot& slot = slots[n % slotCount];
            const uint32_t before = slot.sequence.load(std::memory_order_acquire);
            for (int line = 0; line < Lines; ++line) {
                for (int i = 0; i < Size; ++i) {
                    out[line][i] = slot.text[static_cast<std::size_t>(line * Size + i)].load(
                        std::memory_order_relaxed);
                }
            }
            std::atomic_thread_fence(std::memory_order_acquire);
            const uint32_t after = slot.sequence.load(std::memory_order_relaxed);
            if (before == 2 * n && after == before) {
                taken = n;
                return true;
            }
        }
        return false;
    }

    // The reader drops what waits.
    void discard() { taken = published.load(std::memory_order_acquire); }

private:
    static constexpr uint32_t slotCount = 8;
    struct Slot {
        std::atomic<uint32_t> sequence{0};
        std::array<std::atomic<char>, static_cast<std::size_t>(Lines* Size)> text{};
    };
    std::array<Slot, slotCount> slots{};
    std::atomic<uint32_t> posts{0};
    std::atomic<uint32_t> published{0};
    uint32_t taken = 0;
};
