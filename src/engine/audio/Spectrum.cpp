#include "engine/audio/Spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sound.h"

namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr double FULL_SCALE = 32768;

/// `place` runs from 0 to 1 across the window.
double GetWeight(SpectrumWindow window, double place) {
    const auto wave = [&](int cycles) { return std::cos(TURN * cycles * place); };
    switch (window) {
        case SpectrumWindow::Triangle: return 1 - std::abs(2 * place - 1);
        case SpectrumWindow::Hamming: return 0.54 - 0.46 * wave(1);
        case SpectrumWindow::Hann: return 0.5 - 0.5 * wave(1);
        case SpectrumWindow::Blackman: return 0.42 - 0.5 * wave(1) + 0.08 * wave(2);
        case SpectrumWindow::BlackmanHarris: return 0.35875 - 0.48829 * wave(1) + 0.14128 * wave(2) - 0.01168 * wave(3);
        case SpectrumWindow::Rectangular: break;
    }
    return 1;
}

} // namespace

void MeasureSpectrum(const AudioSource& source, std::span<float> bands, int channel, SpectrumWindow window) {
    std::ranges::fill(bands, 0.0f);
    if (!source.sound || source.sound->GetSampleCount() == 0 || !source.IsSounding()) return;

    Sound& sound = *source.sound;
    const std::vector<int16_t>& values = sound.GetValues();
    channel = std::clamp(channel, 0, sound.GetChannels() - 1);

    std::vector<double> excerpt(bands.size() * 2);
    double total_weight = 0;
    for (size_t i = 0; i < excerpt.size(); ++i) {
        const double weight = GetWeight(window, double(i) / double(excerpt.size()));
        total_weight += weight;
        size_t sample = source.GetSamplePosition() + i;
        if (source.loop) sample %= sound.GetSampleCount();
        const size_t index = sample * sound.GetChannels() + channel;
        if (index < values.size()) excerpt[i] = weight * values[index] / FULL_SCALE;
    }

    for (size_t band = 0; band < bands.size(); ++band) {
        const std::complex<double> step = std::polar(1.0, TURN * double(band) / double(excerpt.size()));
        std::complex<double> sum;
        for (const double value : excerpt) sum = sum * step + value;
        bands[band] = float(2 * std::abs(sum) / total_weight) * source.volume;
    }
}
