// The whole tape echo as a host runs it: 48 kHz stereo through
// createPluginFilter, in 256- and 512-frame blocks, with the default
// settings and with flutter and reverse on. Reports nanoseconds per stereo
// frame and the realtime factor (seconds of audio per second of work).
#include "product/EcholithParameters.h"
#include "product/PluginProcess.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
// A second of test signal, made before timing starts: the sine would
// otherwise cost about a tenth of what is measured.
constexpr int signalLength = 48000;

std::vector<float> makeSignal()
{
    std::vector<float> signal (signalLength);
    for (int i = 0; i < signalLength; ++i)
        signal[(size_t) i] = 0.3f * std::sin (0.05f * static_cast<float> (i));
    return signal;
}

void renderEcho (benchmark::State& state)
{
    const auto blockSize = static_cast<int> (state.range (0));
    const auto modulated = state.range (1) != 0;

    const juce::ScopedJuceInitialiser_GUI gui;
    std::unique_ptr<PluginProcess> processor (static_cast<PluginProcess*> (createPluginFilter()));
    processor->setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    if (modulated)
    {
        processor->setParameterValue (echolith::flutter, 0, 0.6f);
        processor->setParameterValue (echolith::reverse, 0, 1.0f);
    }
    processor->reset();

    const auto signal = makeSignal();
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int phase = 0;
    for (auto _ : state)
    {
        if (phase + blockSize > signalLength)
            phase = 0;
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, signal.data() + phase, blockSize);
        phase += blockSize;
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    const auto frames = static_cast<double> (state.iterations()) * blockSize;
    state.counters["ns_per_frame"] =
        benchmark::Counter (frames * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter (frames / sampleRate, benchmark::Counter::kIsRate);
}
}

BENCHMARK (renderEcho)
    ->ArgNames ({ "block", "flutter_reverse" })
    ->Args ({ 256, 0 })
    ->Args ({ 512, 0 })
    ->Args ({ 256, 1 })
    ->Args ({ 512, 1 })
    ->Unit (benchmark::kMillisecond);
