#pragma once

#include <span>

class AudioSource;

enum class SpectrumWindow { Rectangular, Triangle, Hamming, Hann, Blackman, BlackmanHarris };

/// Fills `bands`, which divide the range up to half the sound's sample rate evenly, with the strengths of what the
/// source is about to play on that channel. A full sine has 1 at full volume. All are 0 while the source is silent.
void MeasureSpectrum(const AudioSource& source, std::span<float> bands, int channel, SpectrumWindow window);
