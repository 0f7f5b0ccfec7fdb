#include "engine/AudioEngineImpl.h"
#include "engine/VoiceManager_Unmanaged.h"
#include "engine/ugens/LoopLines.h"
#include "engine/ugens/UGenRig.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/delay/DelayRing.h"
#include "engine/ugens/delay/UGDelay.h"
#include "engine/ugens/filters/UGDLFilter.h"
#include "engine/ugens/meters/UGLevelMeter.h"
#include "engine/ugens/routing/UGCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A loop whose modules can all lead into a stretch starts each slice in
// one, with no first sample of its own; feedback inputs then read their
// source's last sample from the head before its buffer. Both must give
// the bits of the loop run one sample at a time.
namespace loopslicestart
{
using ugenrig::Flags;
using ugenrig::Rig;
using ugenrig::SignalSource;

constexpr std::size_t frames = 3000;
constexpr int loopValueType = 52203;

enum Node : int
{
    signal = 2,
    delayTime,
    cutoff,
    resonance,
    adder = 10,
    loopValue,
    filter,
    line,
    gain,
};

// Passes input 1 on, flagged as input 1 is; input 0 only puts it on the
// loop. A filter whose cutoff comes through it reads a constant that the
// loop itself writes at each slice's first sample.
class LoopValue : public Module
{
public:
    LoopValue()
    {
        numInputs = 2;
        numOutputs = 1;
    }

    void bindPorts() override
    {
        inputs.bind (0, &loopIn);
        inputs.bind (1, &valueIn);
        outputs.bind (0, &out);
    }

    bool prepare() noexcept override
    {
        if (inputs.isConstant (1))
            outputs.markConstant (0);
        else
            outputs.markAudioRate (0);
        loopStride = inputs.stride (0);
        valueStride = inputs.stride (1);
        return true;
    }

    void process (int numSamples) noexcept override
    {
        for (int i = 0; i < numSamples; ++i)
            tick();
    }

    void tick() noexcept override
    {
        *out++ = *valueIn;
        valueIn += valueStride;
        loopIn += loopStride;
    }

    void handleMessage (const EngineMessage&) noexcept override {}

private:
    const float* loopIn = nullptr;
    const float* valueIn = nullptr;
    float* out = nullptr;
    int loopStride = 0;
    int valueStride = 0;
};

std::vector<float> curve (float base, float swing, float rate)
{
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i)
        samples.push_back (base + swing * std::sin (rate * static_cast<float> (i)));
    return samples;
}

// A step a third of the way in, which the filter glides after.
std::vector<float> steppedCutoff (float step)
{
    std::vector<float> pitches (frames, -0.3f);
    std::fill (pitches.begin() + frames / 3, pitches.end(), -0.3f + step);
    return pitches;
}

// Host blocks of many lengths, so that slices start anywhere; none so
// short that the loop would not run its slices in stretches.
std::vector<int> blocks()
{
    std::vector<int> lengths;
    for (int total = 0; total < static_cast<int> (frames); total += lengths.back())
        lengths.push_back (lengths.size() % 3 == 0 ? 5 + static_cast<int> (lengths.size()) % 37 : 512);
    return lengths;
}

int countSlices (const std::vector<int>& lengths)
{
    int slices = 0;
    for (const int length : lengths)
        slices += (length + engine::maxSliceLength - 1) / engine::maxSliceLength;
    return slices;
}

void expectSameBits (const std::vector<float>& rendered, const std::vector<float>& perSample)
{
    ASSERT_EQ (rendered.size(), perSample.size());
    for (std::size_t n = 0; n < rendered.size(); ++n)
        ASSERT_EQ (std::memcmp (&rendered[n], &perSample[n], sizeof (float)), 0)
            << "sample " << n << ": " << rendered[n] << " against " << perSample[n];
}

enum class CutoffPath
{
    fromOutside,
    throughTheLoop
};

struct StartCase
{
    const char* name;
    CutoffPath path;
    Flags cutoffFlags;
    float cutoffStep;
    // Whether every slice starts in a stretch, or none does; -1 where
    // glides make it vary.
    int slicesStartInStretches;
};

void PrintTo (const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

// signal + 0.9 × line → adder → filter → line, the filter's cutoff either
// from outside or through the loop; probed at the line.
std::vector<float> renderLoop (const StartCase& c, int lineType, int* samplesReadAhead = nullptr)
{
    Rig rig (48000.0f);
    looplines::registerLines (rig);
    rig.engine.registerModuleType (loopValueType, [] { return std::make_unique<LoopValue>(); });
    rig.add (UG2Add::typeId, adder);
    if (c.path == CutoffPath::throughTheLoop)
        rig.add (loopValueType, loopValue);
    rig.add (UGDLFilter::typeId, filter);
    rig.add (lineType, line);
    rig.add (UG2Multiply::typeId, gain);
    rig.configure (line, DelayConfiguration::maximumDelay, 20);
    rig.addSource (signal, Flags::varying, curve (0.0f, 1.0f, 0.05f));
    rig.addSource (delayTime, Flags::constant, { 9.5f });
    rig.addSource (cutoff, c.cutoffFlags, steppedCutoff (c.cutoffStep));
    rig.addSource (resonance, Flags::constant, { 0.4f });
    rig.connect (signal, adder, 0);
    rig.connect (gain, adder, 1);
    rig.connect (adder, filter, 0);
    if (c.path == CutoffPath::throughTheLoop)
    {
        rig.connect (adder, loopValue, 0);
        rig.connect (cutoff, loopValue, 1);
        rig.connect (loopValue, filter, 1);
    }
    else
    {
        rig.connect (cutoff, filter, 1);
    }
    rig.connect (resonance, filter, 2);
    rig.connect (filter, line, 0);
    rig.connect (delayTime, line, 1);
    rig.connect (line, gain, 0);
    rig.post (makeValueMessage (0.9f).toOutputModule (gain));
    rig.post (makeFilterModeMessage (1).toOutputModule (filter));
    rig.probe (line);
    const std::vector<float> out = rig.render (blocks());
    if (samplesReadAhead != nullptr)
        *samplesReadAhead = rig.as<looplines::CountingLine> (line).samplesReadAhead;
    return out;
}

class LoopSliceStart : public ::testing::TestWithParam<StartCase>
{
};

TEST_P (LoopSliceStart, GivesTheBitsOfTheLoopRunSampleBySample)
{
    const StartCase& c = GetParam();
    int samplesReadAhead = 0;
    const std::vector<float> rendered = renderLoop (c, looplines::countingLineType, &samplesReadAhead);
    expectSameBits (rendered, renderLoop (c, looplines::perSampleLineType));
    const int total = static_cast<int> (rendered.size());
    if (c.slicesStartInStretches == 1)
    {
        EXPECT_EQ (samplesReadAhead, total);
    }
    else if (c.slicesStartInStretches == 0)
    {
        EXPECT_EQ (samplesReadAhead, total - countSlices (blocks()));
    }
}

INSTANTIATE_TEST_SUITE_P (
    Cutoffs, LoopSliceStart,
    ::testing::Values (StartCase { "SteadyFromOutside", CutoffPath::fromOutside, Flags::constant, 0.0f, 1 },
                       // While the filter glides, its first sample goes on its own.
                       StartCase { "GlidingFromOutside", CutoffPath::fromOutside, Flags::constant, 0.2f, -1 },
                       // The filter's update reads what the loop writes: it waits for it.
                       StartCase { "ConstantThroughTheLoop", CutoffPath::throughTheLoop, Flags::constant, 0.2f, 0 },
                       // Updated every sample, the filter needs no lead.
                       StartCase { "AudioRateThroughTheLoop", CutoffPath::throughTheLoop, Flags::audioRate, 0.2f, 1 }),
    [] (const ::testing::TestParamInfo<StartCase>& info) { return std::string (info.param.name); });

// Two unlinked voice chains with the same loop share its buffers through
// the pool, each with its own signal; the output chain reads each through
// a private copy. Each chain's feedback must see its own last samples, as
// with buffers of its own.
class SharedLoops
{
public:
    explicit SharedLoops (bool shared)
        : voices (2)
    {
        engine.registerModuleType (SignalSource::typeId, [] { return std::make_unique<SignalSource>(); });
        engine.setVoiceManager (&voices);
        for (const int id : { int (adder), int (filter), int (line), int (gain) })
            if (! shared)
                engine.setPrivateOutputBuffer (id, 0);
        engine.setPrivateOutputBuffer (probe, 0);
        addSource (signal, curve (0.0f, 1.0f, 0.05f));
        addSource (rightSignal, curve (0.1f, 0.7f, 0.23f));
        addSource (delayTime, { 9.5f });
        addSource (cutoff, { -0.3f });
        addSource (resonance, { 0.4f });
        addSource (loopGain, { 0.9f });
        for (const int chain : { 0, 1 })
            addLoop (chain, chain == 0 ? signal : rightSignal);
        engine.setNumOutputs (2);
        for (const int chain : { 0, 1 })
        {
            engine.addModule (UGCopy::typeId, output, outputProbe + chain);
            engine.connect (chain, probe, 0, output, outputProbe + chain, 0);
            engine.bindOutput (chain, outputProbe + chain, 0);
            engine.enableOutput (chain, true);
            messages.push_back (makeFilterModeMessage (1).toVoiceChainModule (chain, filter));
            messages.push_back (makeChainActiveMessage (true).toVoiceChainModule (chain, 0));
        }
        engine.setSampleRate (48000.0f);
        engine.enableProcessing();
    }

    // Left, then right.
    std::vector<float> render()
    {
        std::vector<float> left, right;
        for (const int length : blocks())
        {
            std::vector<float> l (static_cast<std::size_t> (length)), r (l.size());
            float* outputs[] = { l.data(), r.data() };
            engine.process (nullptr, outputs, length, messages, false);
            messages.clear();
            left.insert (left.end(), l.begin(), l.end());
            right.insert (right.end(), r.begin(), r.end());
        }
        left.insert (left.end(), right.begin(), right.end());
        return left;
    }

    bool loopsShareBuffers() { return module (0, gain).getOutputBuffer (0) == module (1, gain).getOutputBuffer (0); }

private:
    static constexpr int global = engine::globalChainIndex;
    static constexpr int output = engine::outputChainIndex;
    static constexpr int rightSignal = 7;
    static constexpr int loopGain = 8;
    static constexpr int probe = 20;
    static constexpr int outputProbe = 30;

    Module& module (int chain, int id) { return *engine.getModule (chain, id); }

    void addSource (int id, std::vector<float> samples)
    {
        engine.addModule (SignalSource::typeId, global, id);
        const Flags flags = samples.size() == 1 ? Flags::constant : Flags::varying;
        dynamic_cast<SignalSource&> (module (global, id)).set (flags, std::move (samples));
    }

    void addLoop (int chain, int source)
    {
        for (const auto& [type, id] : { std::pair { UG2Add::typeId, int (adder) },
                                        { UGDLFilter::typeId, int (filter) },
                                        { UGDelay::typeId, int (line) },
                                        { UG2Multiply::typeId, int (gain) },
                                        { UGCopy::typeId, probe } })
            engine.addModule (type, chain, id);
        const DelayConfiguration maximum { DelayConfiguration::maximumDelay, 20 };
        engine.configureModule (chain, line, &maximum);
        engine.connect (global, source, 0, chain, adder, 0);
        engine.connect (chain, gain, 0, chain, adder, 1);
        engine.connect (chain, adder, 0, chain, filter, 0);
        engine.connect (global, cutoff, 0, chain, filter, 1);
        engine.connect (global, resonance, 0, chain, filter, 2);
        engine.connect (chain, filter, 0, chain, line, 0);
        engine.connect (global, delayTime, 0, chain, line, 1);
        engine.connect (chain, line, 0, chain, gain, 0);
        engine.connect (global, loopGain, 0, chain, gain, 1);
        engine.connect (chain, gain, 0, chain, probe, 0);
    }

    VoiceManager_Unmanaged voices;
    AudioEngine engine;
    std::vector<EngineMessage> messages;
};

TEST (LoopSliceStartShared, LoopsSharingTheirBuffersKeepTheirOwnLastSamples)
{
    SharedLoops shared (true);
    SharedLoops own (false);
    ASSERT_TRUE (shared.loopsShareBuffers());
    ASSERT_FALSE (own.loopsShareBuffers());
    const std::vector<float> rendered = shared.render();
    expectSameBits (rendered, own.render());
    // The two chains' signals differ, and so must what they render.
    EXPECT_NE (std::memcmp (rendered.data(), rendered.data() + frames, frames * sizeof (float)), 0);
}

// A voice-managed source that ends its voice from its prepare once asked
// to, which switches its chain off before the modules after it are
// prepared: a constant 0.5, or a count of the samples it has made.
class VoiceEnder : public Module
{
public:
    static constexpr int typeId = 52204;

    VoiceEnder()
    {
        numOutputs = 1;
        voiceManaged = true;
    }

    void bindPorts() override { outputs.bind (0, &out); }
    bool prepare() noexcept override
    {
        if (counting)
            outputs.markAudioRate (0);
        else
            outputs.markConstant (0);
        if (endVoice)
        {
            voiceFinished = true;
            engine->releaseVoiceIfFinished (chainIndex);
        }
        return true;
    }
    void process (int n) noexcept override
    {
        if (! counting)
            outputs.write (0, 0.5f);
        else
            for (int i = 0; i < n; ++i)
                outputs.write (0, made++);
    }
    void handleMessage (const EngineMessage&) noexcept override {}

    bool endVoice = false;
    bool counting = false;
    float made = 0.0f;

private:
    float* out = nullptr;
};

// An adder that adds its own last sample to the ender's 0.5 runs after it,
// in the slice that ends the voice: it still reads its own samples, inside
// its buffer, to the slice's end.
TEST (LoopSliceStartEndingVoice, ALoopAfterTheModuleThatEndsItsVoiceReadsItsOwnSamples)
{
    constexpr int output = engine::outputChainIndex;
    constexpr int ender = 20;
    constexpr int probe = 30;
    VoiceManager_Unmanaged voices (1);
    AudioEngine engine;
    engine.registerModuleType (VoiceEnder::typeId, [] { return std::make_unique<VoiceEnder>(); });
    engine.setVoiceManager (&voices);
    engine.addModule (VoiceEnder::typeId, 0, ender);
    engine.addModule (UG2Add::typeId, 0, adder);
    engine.connect (0, ender, 0, 0, adder, 0);
    engine.connect (0, adder, 0, 0, adder, 1);
    engine.addModule (UGCopy::typeId, output, probe);
    engine.connect (0, adder, 0, output, probe, 0);
    engine.setNumOutputs (1);
    engine.bindOutput (0, probe, 0);
    engine.enableOutput (0, true);
    engine.setSampleRate (48000.0f);
    engine.enableProcessing();

    std::vector<EngineMessage> messages { makeChainActiveMessage (true).toVoiceChainModule (0, 0) };
    std::vector<float> block (engine::maxSliceLength);
    float* outputs[] = { block.data() };
    const auto lastSum = [&] { return engine.getModule (0, adder)->getOutputPorts().getPort (0).lastValue; };
    engine.process (nullptr, outputs, engine::maxSliceLength, messages, false);
    ASSERT_FLOAT_EQ (lastSum(), 128.0f);
    dynamic_cast<VoiceEnder&> (*engine.getModule (0, ender)).endVoice = true;
    engine.process (nullptr, outputs, engine::maxSliceLength, {}, false);
    EXPECT_FALSE (engine.getImpl()->getChain (0)->isActive());
    EXPECT_FLOAT_EQ (lastSum(), 256.0f);
}

// Without a loop too, a module after the one that ends the voice reads its
// source's samples of the slice that ends it, not past them.
TEST (LoopSliceStartEndingVoice, AModuleAfterTheVoicesEndReadsTheSlicesSamples)
{
    constexpr int ender = 20;
    constexpr int copy = 21;
    VoiceManager_Unmanaged voices (1);
    AudioEngine engine;
    engine.registerModuleType (VoiceEnder::typeId, [] { return std::make_unique<VoiceEnder>(); });
    engine.setVoiceManager (&voices);
    engine.addModule (VoiceEnder::typeId, 0, ender);
    engine.addModule (UGCopy::typeId, 0, copy);
    engine.connect (0, ender, 0, 0, copy, 0);
    // Only a sink keeps the voice's modules active; the copy feeds nothing.
    engine.addModule (UGLevelMeter::typeId, 0, 22);
    engine.connect (0, copy, 0, 0, 22, 0);
    engine.setSampleRate (48000.0f);
    engine.enableProcessing();

    auto& source = dynamic_cast<VoiceEnder&> (*engine.getModule (0, ender));
    source.counting = true;
    std::vector<EngineMessage> messages { makeChainActiveMessage (true).toVoiceChainModule (0, 0) };
    engine.process (nullptr, nullptr, engine::maxSliceLength, messages, false);
    source.endVoice = true;
    engine.process (nullptr, nullptr, 100, {}, false);
    ASSERT_FALSE (engine.getImpl()->getChain (0)->isActive());
    const float* const copied = engine.getModule (0, copy)->getOutputBuffer (0);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (copied[i], static_cast<float> (engine::maxSliceLength + i)) << "sample " << i;
}
} // namespace loopslicestart
