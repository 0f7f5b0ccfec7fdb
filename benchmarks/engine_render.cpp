// Cost of the engine core per module and per sample: a patch of a few dozen
// trivial modules with one feedback loop, rendered at 48 kHz in 512-frame
// blocks. Reports nanoseconds per frame.
#include "engine/AudioEngine.h"
#include "engine/Module.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int gainType = 900;
constexpr int adderType = 901;
constexpr int inputType = 902;
constexpr int blockSize = 512;

// y = x * gain, processed a slice at a time (or a sample at a time in a loop).
class Gain : public Module
{
public:
    Gain() { numInputs = 1; numOutputs = 1; }
    void bindPorts() override { inputs.bind(0, &in); outputs.bind(0, &out); }
    bool prepare() noexcept override
    {
        if (inputs.isSilent(0))
            outputs.markSilent(0);
        else if (inputs.isConstant(0))
            outputs.markConstant(0);
        else
            outputs.markAudioRate(0);
        return true;
    }
    void process(int n) noexcept override
    {
        if (outputs.isSilent(0))
            return outputs.skip(0);
        const int count = outputs.isConstant(0) ? 1 : n;
        for (int i = 0; i < count; ++i)
            out[i] = in[i] * gain;
        out += count;
    }
    void tick() noexcept override
    {
        *out++ = *in * gain + 1e-8f;
        in += inputs.stride(0);
    }
    void handleMessage(const EngineMessage& m) noexcept override
    {
        if (m.kind == EngineMessage::Value)
            gain = m.getFloatValue();
    }

private:
    const float* in = nullptr;
    float* out = nullptr;
    float gain = 0.999f;
};

// Holds what the engine copies in from the host input.
class Input : public Module
{
public:
    Input() { numOutputs = 1; }
    void bindPorts() override { outputs.bind(0, &out); }
    bool prepare() noexcept override { outputs.markAudioRate(0); return true; }
    void process(int n) noexcept override { out += n; }
    void handleMessage(const EngineMessage&) noexcept override {}

private:
    float* out = nullptr;
};

class Adder : public Module
{
public:
    Adder() { numInputs = 2; numOutputs = 1; }
    void bindPorts() override
    {
        inputs.bind(0, &a);
        inputs.bind(1, &b);
        outputs.bind(0, &out);
    }
    bool prepare() noexcept override { outputs.markAudioRate(0); return true; }
    void process(int n) noexcept override
    {
        const int sa = inputs.stride(0);
        const int sb = inputs.stride(1);
        for (int i = 0; i < n; ++i)
            out[i] = a[i * sa] + b[i * sb];
        out += n;
    }
    void tick() noexcept override
    {
        *out++ = *a + *b + 1e-8f;
        a += inputs.stride(0);
        b += inputs.stride(1);
    }
    void handleMessage(const EngineMessage&) noexcept override {}

private:
    const float* a = nullptr;
    const float* b = nullptr;
    float* out = nullptr;
};

// Host input -> N gains in the global chain -> a feedback loop (adder and
// gain) in the output chain -> 8 more gains -> host output.
void buildPatch(AudioEngine& engine, int globalGains)
{
    engine.registerModuleType(gainType, [] { return std::make_unique<Gain>(); });
    engine.registerModuleType(adderType, [] { return std::make_unique<Adder>(); });
    engine.registerModuleType(inputType, [] { return std::make_unique<Input>(); });
    engine.setNumInputs(1);
    engine.setNumOutputs(1);
    engine.addModule(inputType, -2, 1);
    engine.bindInput(0, 1, 0);
    for (int id = 2; id < 2 + globalGains; ++id)
    {
        engine.addModule(gainType, -2, id);
        engine.connect(-2, id - 1, 0, -2, id, 0);
    }
    engine.addModule(adderType, -1, 100);
    engine.addModule(gainType, -1, 101);
    engine.connect(-2, 1 + globalGains, 0, -1, 100, 0);
    engine.connect(-1, 101, 0, -1, 100, 1);
    engine.connect(-1, 100, 0, -1, 101, 0);
    int last = 100;
    for (int id = 102; id < 110; ++id)
    {
        engine.addModule(gainType, -1, id);
        engine.connect(-1, last, 0, -1, id, 0);
        last = id;
    }
    engine.bindOutput(0, last, 0);
    engine.enableInput(0, true);
    engine.enableOutput(0, true);
    engine.setSampleRate(48000.0f);
    engine.enableProcessing();
}

void EngineRender(benchmark::State& state)
{
    AudioEngine engine;
    buildPatch(engine, static_cast<int>(state.range(0)));
    std::vector<float> input(blockSize, 0.0f);
    std::vector<float> output(blockSize, 0.0f);
    for (int i = 0; i < blockSize; ++i)
        input[static_cast<std::size_t>(i)] = static_cast<float>(i % 64) / 64.0f - 0.5f;
    const float* inputs[] = { input.data() };
    float* outputs[] = { output.data() };
    const std::vector<EngineMessage> messages { makeValueMessage(0.5f).toOutputModule(101).setSampleOffset(100) };
    engine.process(inputs, outputs, blockSize, messages, false);
    for (auto _ : state)
    {
        engine.process(inputs, outputs, blockSize, nullptr, 0, false);
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * blockSize,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["modules"] = static_cast<double>(state.range(0) + 11);
}
} // namespace

BENCHMARK(EngineRender)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);
