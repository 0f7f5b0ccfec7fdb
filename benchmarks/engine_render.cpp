// Cost of the engine core per module and per sample: a patch of a few dozen
// trivial modules with one feedback loop, rendered at 48 kHz in 512-frame
// blocks. Reports nanoseconds per frame. A second patch has the tape echo's
// feedback loop per channel, built from the real unit generators.
#include "engine/AudioEngine.h"
#include "engine/Module.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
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
    Gain()
    {
        numInputs = 1;
        numOutputs = 1;
    }
    void bindPorts() override
    {
        inputs.bind (0, &in);
        outputs.bind (0, &out);
    }
    bool prepare() noexcept override
    {
        // The output takes the kind of its input, because a gain turns silence into silence and a
        // constant into a constant. process() relies on this mark to decide how much to compute.
        if (inputs.isSilent (0))
            outputs.markSilent (0);
        else if (inputs.isConstant (0))
            outputs.markConstant (0);
        else
            outputs.markAudioRate (0);
        return true;
    }
    void process (int n) noexcept override
    {
        if (outputs.isSilent (0))
            return outputs.skip (0);
        // A constant block needs a single multiplication: with n = 512 the loop runs once and out
        // moves on by 1, not 512.
        const int count = outputs.isConstant (0) ? 1 : n;
        for (int i = 0; i < count; ++i)
            out[i] = in[i] * gain;
        out += count;
    }
    // One frame of the gain, for use inside a loop where the next input depends on this output.
    // The added 1e-8 keeps a decaying loop from fading into denormal numbers, which can be slow to
    // compute; rounding swallows it once the product is above 0.25 in size.
    void tick() noexcept override
    {
        *out++ = *in * gain + 1e-8f;
        in += inputs.stride (0);
    }
    void handleMessage (const EngineMessage& m) noexcept override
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
    void bindPorts() override { outputs.bind (0, &out); }
    bool prepare() noexcept override
    {
        outputs.markAudioRate (0);
        return true;
    }
    // Writes no samples and only moves past the n already in the buffer, so the host's input
    // reaches the next module unchanged.
    void process (int n) noexcept override { out += n; }
    void handleMessage (const EngineMessage&) noexcept override {}

private:
    float* out = nullptr;
};

// Sums two inputs. The output is marked audio-rate whatever the inputs are, so process() and
// tick() write one sample for every frame.
class Adder : public Module
{
public:
    Adder()
    {
        numInputs = 2;
        numOutputs = 1;
    }
    void bindPorts() override
    {
        inputs.bind (0, &a);
        inputs.bind (1, &b);
        outputs.bind (0, &out);
    }
    bool prepare() noexcept override
    {
        outputs.markAudioRate (0);
        return true;
    }
    void process (int n) noexcept override
    {
        // Indexing by stride lets one loop serve different kinds of input: at stride 0 every frame
        // reads the first sample, at stride 1 frame i reads sample i.
        const int sa = inputs.stride (0);
        const int sb = inputs.stride (1);
        for (int i = 0; i < n; ++i)
            out[i] = a[i * sa] + b[i * sb];
        out += n;
    }
    void tick() noexcept override
    {
        *out++ = *a + *b + 1e-8f;
        a += inputs.stride (0);
        b += inputs.stride (1);
    }
    void handleMessage (const EngineMessage&) noexcept override {}

private:
    const float* a = nullptr;
    const float* b = nullptr;
    float* out = nullptr;
};

// Host input -> N gains in the global chain -> a feedback loop (adder and
// gain) in the output chain -> 8 more gains -> host output.
void buildPatch (AudioEngine& engine, int globalGains)
{
    engine.registerModuleType (gainType, [] { return std::make_unique<Gain>(); });
    engine.registerModuleType (adderType, [] { return std::make_unique<Adder>(); });
    engine.registerModuleType (inputType, [] { return std::make_unique<Input>(); });
    engine.setNumInputs (1);
    engine.setNumOutputs (1);
    engine.addModule (inputType, -2, 1);
    engine.bindInput (0, 1, 0);
    // The input is module 1, so id - 1 is always the previous link. With globalGains = 8 the chain
    // is 2 to 9, and 1 + globalGains below names its last module.
    for (int id = 2; id < 2 + globalGains; ++id)
    {
        engine.addModule (gainType, -2, id);
        engine.connect (-2, id - 1, 0, -2, id, 0);
    }
    engine.addModule (adderType, -1, 100);
    engine.addModule (gainType, -1, 101);
    engine.connect (-2, 1 + globalGains, 0, -1, 100, 0);
    // These two connections form the cycle: the sum feeds gain 101, which feeds the sum's second
    // input. The loop gain must stay below 1 or the signal grows without limit. A steady input x
    // settles near x / (1 - gain), about 1000x at the default 0.999 but 2x at 0.5.
    engine.connect (-1, 101, 0, -1, 100, 1);
    engine.connect (-1, 100, 0, -1, 101, 0);
    // The tail taps the sum, not gain 101, and last ends at 109, the module bound to the host
    // output.
    int last = 100;
    for (int id = 102; id < 110; ++id)
    {
        engine.addModule (gainType, -1, id);
        engine.connect (-1, last, 0, -1, id, 0);
        last = id;
    }
    engine.bindOutput (0, last, 0);
    engine.enableInput (0, true);
    engine.enableOutput (0, true);
    engine.setSampleRate (48000.0f);
    engine.enableProcessing();
}

void EngineRender (benchmark::State& state)
{
    AudioEngine engine;
    buildPatch (engine, static_cast<int> (state.range (0)));
    std::vector<float> input (blockSize, 0.0f);
    std::vector<float> output (blockSize, 0.0f);
    // A ramp from -0.5 to 0.484 every 64 frames. 512 is a multiple of 64, so repeating the block
    // gives an unbroken 750 Hz sawtooth at 48 kHz.
    for (int i = 0; i < blockSize; ++i)
        input[static_cast<std::size_t> (i)] = static_cast<float> (i % 64) / 64.0f - 0.5f;
    const float* inputs[] = { input.data() };
    float* outputs[] = { output.data() };
    // Sets the loop gain to 0.5 at frame 100 of a block that runs before timing starts, so the
    // measured blocks carry no messages.
    const std::vector<EngineMessage> messages { makeValueMessage (0.5f).toOutputModule (101).setSampleOffset (100) };
    engine.process (inputs, outputs, blockSize, messages, false);
    for (auto _ : state)
    {
        engine.process (inputs, outputs, blockSize, nullptr, 0, false);
        benchmark::DoNotOptimize (output.data());
    }
    // kIsRate divides the frame count by the elapsed time and kInvert turns the result over, which
    // leaves seconds per frame: 1000 blocks in 5.12 ms are 512000 frames, or 1e-8 s each, printed
    // as 10n.
    state.counters["ns_per_frame"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["modules"] = static_cast<double> (state.range (0) + 11);
}

// Per channel, like the product's echo path: input + feedback, high-pass,
// low-pass, delay line, feedback gain back into the sum. The built-in units
// are reached by type id: 2-input add 11, multiply 7, static 10, delay 19,
// resonant filter 24.
void buildEchoLoop (AudioEngine& engine)
{
    enum : int
    {
        multiplyType = 7,
        staticType = 10,
        addType = 11,
        delayType = 19,
        filterType = 24
    };
    struct DelayConfiguration
    {
        std::int32_t type;
        std::int32_t argument;
    };
    constexpr int global = -2;
    constexpr int out = -1;
    constexpr int highCutoff = 60;
    constexpr int lowCutoff = 61;

    engine.registerModuleType (inputType, [] { return std::make_unique<Input>(); });
    engine.setNumInputs (2);
    engine.setNumOutputs (2);
    // Both channels share these two modules, so one message to a cutoff moves that filter on both
    // sides.
    engine.addModule (staticType, out, highCutoff);
    engine.addModule (staticType, out, lowCutoff);
    std::vector<EngineMessage> setup { makeValueMessage (-0.5f).toOutputModule (highCutoff),
                                       makeValueMessage (0.8f).toOutputModule (lowCutoff) };
    for (int c = 0; c < 2; ++c)
    {
        const int input = 1 + c, add = 10 + c, highPass = 20 + c, lowPass = 30 + c, delay = 40 + c, gain = 50 + c;
        engine.addModule (inputType, global, input);
        engine.bindInput (c, input, 0);
        engine.addModule (addType, out, add);
        engine.addModule (filterType, out, highPass);
        engine.addModule (filterType, out, lowPass);
        engine.addModule (delayType, out, delay);
        engine.addModule (multiplyType, out, gain);
        const DelayConfiguration maximum { 0, 2000 };
        engine.configureModule (out, delay, &maximum);
        engine.connect (global, input, 0, out, add, 0);
        // Closes the loop. With the gain of 0.6 set below, successive echoes come back at 0.6,
        // then 0.36, before the filters take their share.
        engine.connect (out, gain, 0, out, add, 1);
        engine.connect (out, add, 0, out, highPass, 0);
        engine.connect (out, highCutoff, 0, out, highPass, 1);
        engine.connect (out, highPass, 0, out, lowPass, 0);
        engine.connect (out, lowCutoff, 0, out, lowPass, 1);
        engine.connect (out, lowPass, 0, out, delay, 0);
        engine.connect (out, delay, 0, out, gain, 0);
        // The output is taken after the delay, so the host hears the echoes but not the direct
        // input.
        engine.bindOutput (c, delay, 0);
        engine.enableInput (c, true);
        engine.enableOutput (c, true);
        // Only the high-pass filter is sent a mode; the low-pass one stays in the mode it starts
        // with. Delay and multiplier have just input 0 connected, so their other setting arrives
        // as a Value message.
        setup.push_back (makeFilterModeMessage (1).toOutputModule (highPass));
        setup.push_back (makeValueMessage (350.0f).toOutputModule (delay));
        setup.push_back (makeValueMessage (0.6f).toOutputModule (gain));
    }
    engine.setSampleRate (48000.0f);
    engine.enableProcessing();
    std::vector<float> silence (blockSize, 0.0f);
    const float* inputs[] = { silence.data(), silence.data() };
    float* outputs[] = { silence.data(), silence.data() };
    engine.process (inputs, outputs, blockSize, setup, false);
}

void EchoFeedbackLoop (benchmark::State& state)
{
    AudioEngine engine;
    // If building the patch throws invalid_argument, this benchmark is reported as failed and
    // returns before its timing loop, and the others can still run.
    try
    {
        buildEchoLoop (engine);
    }
    catch (const std::invalid_argument&)
    {
        state.SkipWithError ("a unit generator of the echo loop is not built in");
        return;
    }
    std::vector<float> input (blockSize, 0.0f);
    for (int i = 0; i < blockSize; ++i)
        input[static_cast<std::size_t> (i)] = static_cast<float> (i % 64) / 64.0f - 0.5f;
    std::vector<float> left (blockSize, 0.0f);
    std::vector<float> right (blockSize, 0.0f);
    const float* inputs[] = { input.data(), input.data() };
    float* outputs[] = { left.data(), right.data() };
    for (auto _ : state)
    {
        engine.process (inputs, outputs, blockSize, nullptr, 0, false);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    state.counters["ns_per_stereo_frame"] =
        benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

// The arguments are the number of global gains, giving patches of 19, 43 and 75 modules. The loop
// and the tail stay the same, so the difference between runs is the cost of the added gains.
BENCHMARK (EngineRender)->Arg (8)->Arg (32)->Arg (64)->Unit (benchmark::kMicrosecond);
BENCHMARK (EchoFeedbackLoop)->Unit (benchmark::kMicrosecond);
