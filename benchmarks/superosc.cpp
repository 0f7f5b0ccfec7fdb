// Cost of UGSuperOsc per sample for each shape, at a constant pitch (one
// pitch conversion per call) and with hard sync from a second oscillator,
// rendered at 48 kHz in 256-frame blocks. Reports nanoseconds per frame.
#include "engine/AudioEngine.h"
#include "engine/EngineConstants.h"
#include "engine/ugens/oscillators/UGSuperOsc.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int blockSize = 256;
constexpr int outChain = engine::outputChainIndex;
constexpr int masterId = 2;
constexpr int oscId = 3;

void superOsc (benchmark::State& state)
{
    const int shape = static_cast<int> (state.range (0));
    const bool sync = state.range (1) != 0;
    AudioEngine audio;
    audio.setSampleRate (48000.0f);
    audio.addModule (UGSuperOsc::typeId, outChain, oscId);
    if (sync)
    {
        audio.addModule (UGSuperOsc::typeId, outChain, masterId);
        audio.connect (outChain, masterId, 1, outChain, oscId, 1);
    }
    audio.setNumOutputs (1);
    audio.bindOutput (0, oscId, 0);
    audio.enableOutput (0, true);
    audio.enableProcessing();

    std::vector<float> left (blockSize);
    float* outputs[] = { left.data() };
    std::vector<EngineMessage> messages { makeShapeMessage (shape).toOutputModule (oscId) };
    for (auto _ : state)
    {
        audio.process (nullptr, outputs, blockSize, messages, false);
        messages.clear();
        benchmark::DoNotOptimize (left.data());
    }
    state.counters["ns/frame"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK (superOsc)->ArgsProduct ({ { 0, 1, 2, 3 }, { 0, 1 } })->ArgNames ({ "shape", "sync" });
} // namespace
