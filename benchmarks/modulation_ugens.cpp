// Cost of one 256-frame block through the modulation unit generators: the
// flutter pair (phasor into a sine LFO), a tempo phasor, a sustaining
// envelope and the coefficient filter on each of its control paths.
#include "engine/AudioEngine.h"
#include "engine/AudioEngineImpl.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int out = -1;
constexpr int blockSize = 256;

enum TypeId
{
    adsr = 2,
    phasorHz = 16,
    phasorTempo = 18,
    lfo = 27,
    genFilter = 34
};

// A constant control value set by Value messages, standing in for the
// patch's static values.
class Constant : public Module
{
public:
    static constexpr int typeId = 5000;

    Constant() { numOutputs = 1; }
    void bindPorts() override { outputs.bind (0, &output); }
    bool prepare() noexcept override
    {
        outputs.markConstant (0);
        return true;
    }
    void process (int) noexcept override { *output++ = value; }
    void handleMessage (const EngineMessage& message) noexcept override
    {
        if (message.kind == EngineMessage::Value)
            value = message.getFloatValue();
    }

private:
    float* output = nullptr;
    float value = 0.0f;
};

// A constant of `value` as module `id` feeding input `input` of module `to`.
EngineMessage feedConstant (AudioEngine& engine, int id, float value, int to, int input)
{
    engine.registerModuleType (Constant::typeId, [] { return std::make_unique<Constant>(); });
    engine.addModule (Constant::typeId, out, id);
    engine.connect (out, id, 0, out, to, input);
    return makeValueMessage (value).toOutputModule (id);
}

// Renders blocks of a patch whose module `probe` feeds host output 0.
void renderBlocks (benchmark::State& state, AudioEngine& engine, int probe, std::vector<EngineMessage> setup)
{
    std::vector<float> left (blockSize);
    float* outputs[] = { left.data() };
    engine.setNumOutputs (1);
    engine.bindOutput (0, probe, 0);
    engine.enableOutput (0, true);
    engine.enableProcessing();
    engine.process (nullptr, outputs, blockSize, setup, false);
    const std::vector<EngineMessage> none;
    for (auto _ : state)
    {
        engine.process (nullptr, outputs, blockSize, none, false);
        benchmark::DoNotOptimize (left.data());
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void flutter (benchmark::State& state)
{
    AudioEngine engine;
    engine.setSampleRate (48000.0f);
    engine.addModule (phasorHz, out, 2);
    engine.addModule (lfo, out, 3);
    engine.connect (out, 2, 0, out, 3, 0);
    renderBlocks (state, engine, 3, { feedConstant (engine, 10, 5.3f, 2, 0), makeShapeMessage (1).toOutputModule (3) });
}

void tempoPhasor (benchmark::State& state)
{
    AudioEngine engine;
    engine.setSampleRate (48000.0f);
    engine.setPlayState (true, false);
    engine.addModule (phasorTempo, out, 2);
    renderBlocks (state, engine, 2, { makeTempoSyncModeMessage (1).toOutputModule (2) });
}

void sustainingEnvelope (benchmark::State& state)
{
    AudioEngine engine;
    engine.setSampleRate (48000.0f);
    engine.addModule (adsr, out, 2);
    renderBlocks (state, engine, 2,
                  { makeSustainMessage (0.5f).toOutputModule (2), makeGateMessage (true).toOutputModule (2) });
}

// Signal from a phasor; cutoff constant (0), control-rate from a smoothed
// LFO (1) or audio-rate from a phasor (2).
void filter (benchmark::State& state)
{
    AudioEngine engine;
    engine.setSampleRate (48000.0f);
    engine.addModule (phasorHz, out, 2);
    engine.addModule (phasorHz, out, 3);
    engine.addModule (lfo, out, 4);
    engine.addModule (genFilter, out, 5);
    engine.connect (out, 2, 0, out, 5, 0);
    engine.connect (out, 3, 0, out, 4, 0);
    if (state.range (0) == 1)
        engine.connect (out, 4, 0, out, 5, 1);
    else if (state.range (0) == 2)
        engine.connect (out, 3, 0, out, 5, 1);
    renderBlocks (state, engine, 5,
                  { feedConstant (engine, 10, 220.0f, 2, 0), feedConstant (engine, 11, 3.0f, 3, 0),
                    makeShapeMessage (0).toOutputModule (4) });
}
} // namespace

BENCHMARK (flutter);
BENCHMARK (tempoPhasor);
BENCHMARK (sustainingEnvelope);
BENCHMARK (filter)->Arg (0)->Arg (1)->Arg (2);
