/*
 * Owns the block-long output buffer and hands its address to the base again after a resize, which
 * may move the samples.
 */
#include "engine/framework/AudioModule.h"

AudioModule::AudioModule(SynthContext* context) : Module(context), buffer(blockSize()) {
    setOutputData(buffer.data());
}

void AudioModule::setBlockSize(int newFrames) {
    buffer.resize(newFrames);
    setOutputData(buffer.data());
    Module::setBlockSize(newFrames);
}

void AudioModule::clearOutput() { buffer.clear(); }
