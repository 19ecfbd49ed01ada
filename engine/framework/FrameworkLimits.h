#pragma once

// The most voices the instrument plays. Holders create their per-voice
// modules for this many voices when they are built, so that a change of the
// voice count or a re-link never allocates while the engine lives.
constexpr int kMaxVoiceCount = 64;

// Frames per internal block.
constexpr int kBlockSize = 64;

// Stamp of a module that no pass has reached yet.
constexpr unsigned kUnstamped = 0xFFFFFFFFu;
