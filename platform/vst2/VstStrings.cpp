/*
 * Bounded text copies between the host's buffers and a plug-in's, all ending in one loop that
 * stops early at a NUL.
 */
#include "platform/vst2/VstStrings.h"

char* vstStrncpy(char* dest, const char* source, std::size_t maxChars) {
    std::size_t i = 0;
    if (source) {
        for (; i < maxChars && source[i] != '\0'; ++i) {
            dest[i] = source[i];
        }
    }
    dest[i] = '\0';
    return dest;
}

void VstTextBuffer::copyTo(void* dest, std::size_t maxChars) {
    // Ends the scan inside the array even when a writer filled all 256 bytes.
    text[kSize - 1] = '\0';
    vstStrncpy(static_cast<char*>(dest), text, maxChars);
}

void VstTextBuffer::copyFrom(const void* source, std::size_t maxChars) {
    // A limit of 256 becomes 255, so the NUL lands on the last byte.
    vstStrncpy(text, static_cast<const char*>(source), maxChars < kSize ? maxChars : kSize - 1);
}
