#pragma once

#include <vector>

/// Makes the sources heard. Until an output is opened the game runs silent, and otherwise the same.
namespace AudioOutput {

inline constexpr int SAMPLE_RATE = 48'000;

/// The machine's sound device. False if it has none.
bool OpenDevice();

/// An output that mixes one frame's worth into memory in every frame.
bool OpenCapture();

/// What was mixed since the last call, left and right in turn.
std::vector<float> TakeCaptured();

/// Brings the output in line with the sources, before they advance. The frame loop calls it.
void Update();

} // namespace AudioOutput
