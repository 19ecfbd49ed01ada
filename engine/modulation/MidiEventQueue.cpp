#include "engine/modulation/MidiEventQueue.h"

#include <cstring>

MidiEventQueue::MidiEventQueue() { records.reserve(capacity, false); }

bool MidiEventQueue::add(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2) {
    if (records.size() == capacity && readIndex > 0) compact();
    if (records.size() == capacity) {
        ++dropped;
        return false;
    }
    MidiEventRecord record;
    record.frameOffset = deltaFrames < 0 ? 0u : static_cast<uint32_t>(deltaFrames);
    record.status = status;
    record.data1 = data1;
    record.data2 = data2;
    record.spare = 0;
    records.append(record);  // within the reserved capacity: no allocation
    return true;
}

bool MidiEventQueue::takeDue(uint32_t end, MidiEventRecord& event) {
    if (readIndex >= records.size() || records[readIndex].frameOffset >= end) return false;
    event = records[readIndex++];
    if (readIndex == records.size()) clear();
    return true;
}

void MidiEventQueue::beginHostBuffer(int32_t frames) {
    if (frames <= 0) return;
    const uint32_t lastFrame = static_cast<uint32_t>(frames) - 1u;
    for (int i = readIndex; i < records.size(); ++i)
        if (records[i].frameOffset > lastFrame) records[i].frameOffset = lastFrame;
}

void MidiEventQueue::endHostBuffer(int32_t frames) {
    if (frames <= 0) return;
    const uint32_t handedOut = static_cast<uint32_t>(frames);
    compact();
    // An event still queued either fell in frames of this buffer that were
    // handed out from a block rendered before it arrived, or lay at or past
    // the buffer's end (which counts as its last frame). Either way it is
    // overdue once the buffer is handed out: rebased onto the next buffer it
    // sits at frame 0 and applies in the next block, in queue order.
    for (MidiEventRecord& record : records) record.frameOffset = 0;
    position = position > handedOut ? position - handedOut : 0u;
}

void MidiEventQueue::clear() {
    records.clear();
    readIndex = 0;
}

void MidiEventQueue::compact() {
    if (readIndex == 0) return;
    const int left = records.size() - readIndex;
    if (left > 0)
        std::memmove(records.data(), records.data() + readIndex,
                     sizeof(MidiEventRecord) * static_cast<size_t>(left));
    records.resize(left, true);
    readIndex = 0;
}
