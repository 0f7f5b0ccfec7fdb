#include "engine/AudioEngineImpl.h"
#include "engine/VoiceManager_Unmanaged.h"
#include "engine/ugens/UGenRig.h"
#include "engine/ugens/arithmetic/UG2Add.h"
#include "engine/ugens/arithmetic/UG2Multiply.h"
#include "engine/ugens/delay/DelayRing.h"
#include "engine/ugens/delay/UGDelay.h"
#include "engine/ugens/filters/UGDLFilter.h"
#include "engine/ugens/routing/UGCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Two linked voice chains, each a loop of adder → high-pass → low-pass →
// delay line → gain back into the adder, render in step. Each chain gets
// its own signal and its own cutoffs, so that a run which mixed up the
// chains' state, coefficients or buffers could not give the bits of the
// same chains built unlinked, which render one after the other.
namespace chainsinstep
{
using ugenrig::Flags;
using ugenrig::SignalSource;

enum GlobalNode : int
{
    leftSignal = 2,
    rightSignal,
    delayTime,
    highCutoff,
    lowCutoff,
    rightHighCutoff,
    rightLowCutoff,
    resonance,
    loopGain,
};

enum VoiceNode : int
{
    adder = 20,
    highpass,
    lowpass,
    line,
    gain,
};

// Listens to the loop and turns every other slice down in its prepare:
// those slices it must not be run.
class Intermittent : public Module
{
public:
    static constexpr int typeId = 52002;

    Intermittent()
    {
        numInputs = 1;
        isSink = true;
    }
    void bindPorts() override { inputs.bind (0, &in); }
    bool prepare() noexcept override
    {
        const bool runs = ++prepares % 2 == 0;
        runsDue += runs ? 1 : 0;
        return runs;
    }
    void process (int) noexcept override { ++runs; }
    void handleMessage (const EngineMessage&) noexcept override {}

    int prepares = 0;
    int runsDue = 0;
    int runs = 0;

private:
    const float* in = nullptr;
};

constexpr int listener = 25;

enum OutputNode : int
{
    leftProbe = 30,
    rightProbe,
};

constexpr int global = engine::globalChainIndex;
constexpr int output = engine::outputChainIndex;
constexpr std::size_t frames = 3000;

struct InStepCase
{
    const char* name;
    Flags timeFlags;
    float baseMs;
    float swingMs;
    bool inStep = true;        // the two chains are paired
    int rightHighMode = 1;     // the right chain's high-pass may tap another output
    float rightCutoffStep = 0; // the right chain's cutoffs step a third of the way in
    bool rightActive = true;
    bool rightLoopOpen = false; // the right chain has no loop: the plans differ
    bool intermittent = false;  // each chain has a module that skips every other slice
    float leftCutoffStep = 0;   // the left chain's cutoffs step a third of the way in
    float rightLineValue = 0;   // added to the right chain's delay times (ms)
    std::size_t cutoffStepAt = frames / 3;
};

void PrintTo (const InStepCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<float> curve (float base, float swing, float rate)
{
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i)
        samples.push_back (base + swing * std::sin (rate * static_cast<float> (i)));
    return samples;
}

std::vector<float> stepped (float base, float step, std::size_t at)
{
    std::vector<float> samples (frames, base);
    std::fill (samples.begin() + static_cast<std::ptrdiff_t> (at), samples.end(), base + step);
    return samples;
}

// Host blocks of every kind of length, so that slices start anywhere.
std::vector<int> blocks()
{
    std::vector<int> lengths;
    for (int total = 0; total < static_cast<int> (frames); total += lengths.back())
        lengths.push_back (lengths.size() % 3 == 0 ? 1 + static_cast<int> (lengths.size()) % 37 : 512);
    return lengths;
}

class StereoLoops
{
public:
    StereoLoops (const InStepCase& c, bool linked)
        : voices (2)
    {
        engine.registerModuleType (SignalSource::typeId, [] { return std::make_unique<SignalSource>(); });
        engine.registerModuleType (Intermittent::typeId, [] { return std::make_unique<Intermittent>(); });
        engine.setVoiceManager (&voices);
        if (linked)
            engine.linkChains (0, 1);
        // Read by the output chain after both voice chains have run.
        engine.setPrivateOutputBuffer (gain, 0);
        addSources (c);
        for (const int chain : linked ? std::vector<int> { 0 } : std::vector<int> { 0, 1 })
        {
            addLoop (chain, linked ? 0 : chain);
            if (c.intermittent)
            {
                engine.addModule (Intermittent::typeId, chain, listener);
                engine.connect (linked ? 0 : chain, gain, 0, chain, listener, 0);
            }
        }
        // The right chain's own signal and cutoffs, set after the links copied the left's.
        engine.connect (global, rightSignal, 0, 1, adder, 0);
        engine.connect (global, rightHighCutoff, 0, 1, highpass, 1);
        engine.connect (global, rightLowCutoff, 0, 1, lowpass, 1);
        if (c.rightLoopOpen)
            engine.connect (engine::unconnectedChain, 0, 0, 1, adder, 1);

        engine.addModule (UGCopy::typeId, output, leftProbe);
        engine.addModule (UGCopy::typeId, output, rightProbe);
        engine.connect (0, gain, 0, output, leftProbe, 0);
        engine.connect (1, gain, 0, output, rightProbe, 0);
        engine.setNumOutputs (2);
        engine.bindOutput (0, leftProbe, 0);
        engine.bindOutput (1, rightProbe, 0);
        for (int channel : { 0, 1 })
            engine.enableOutput (channel, true);

        messages.push_back (makeFilterModeMessage (1).toVoiceModule (highpass));
        messages.push_back (makeFilterModeMessage (c.rightHighMode).toVoiceChainModule (1, highpass));
        messages.push_back (makeFilterModeMessage (0).toVoiceModule (lowpass));
        messages.push_back (makeValueMessage (c.rightLineValue).toVoiceChainModule (1, line));
        messages.push_back (makeChainActiveMessage (true).toVoiceChainModule (0, 0));
        if (c.rightActive)
            messages.push_back (makeChainActiveMessage (true).toVoiceChainModule (1, 0));
        engine.setSampleRate (48000.0f);
        engine.enableProcessing();
    }

    // Left and right, one after the other; `halfway` runs before the
    // second half of the blocks, `late` before the last eighth.
    std::vector<float> render (const std::function<void()>& halfway = {}, const std::function<void()>& late = {})
    {
        std::vector<float> rendered;
        const std::vector<int> lengths = blocks();
        for (std::size_t block = 0; block < lengths.size(); ++block)
        {
            if (halfway && block == lengths.size() / 2)
                halfway();
            if (late && block == lengths.size() * 7 / 8)
                late();
            const int length = lengths[block];
            std::vector<float> left (static_cast<std::size_t> (length)), right (left.size());
            float* outputs[] = { left.data(), right.data() };
            engine.process (nullptr, outputs, length, messages, false);
            messages.clear();
            leftRendered.insert (leftRendered.end(), left.begin(), left.end());
            rendered.insert (rendered.end(), right.begin(), right.end());
        }
        rendered.insert (rendered.begin(), leftRendered.begin(), leftRendered.end());
        return rendered;
    }

    // The loop leaves the high-pass out from the next block on, in both
    // chains: each is ordered afresh, with another plan.
    void bypassHighpass()
    {
        for (const int chain : { 0, 1 })
            messages.push_back (makeConnectMessage (chain, adder, 0, 0).toVoiceChainModule (chain, lowpass));
    }

    // A broken sample in the left signal, the loops cut so that it does not
    // come round again: the filters are whole once a block's check clears
    // their state, and what they make sounds when the loops close again.
    void breakSignalOpenLoops()
    {
        std::vector<float> broken = curve (0.0f, 1.0f, 0.05f);
        broken[(leftRendered.size() + 10) % frames] = std::numeric_limits<float>::quiet_NaN();
        source (leftSignal).set (Flags::varying, std::move (broken));
        source (loopGain).set (Flags::silent, {});
    }
    void closeLoops() { source (loopGain).set (Flags::constant, { 0.9f }); }

    const Chain* inStepChainOfLeft() { return engine.getImpl()->getChain (0)->getInStepChain(); }
    const Chain* right() { return engine.getImpl()->getChain (1); }
    const Intermittent* listenerOf (int chain)
    {
        return dynamic_cast<const Intermittent*> (engine.getModule (chain, listener));
    }

private:
    SignalSource& source (int id) { return dynamic_cast<SignalSource&> (*engine.getModule (global, id)); }

    void addSource (int id, Flags flags, std::vector<float> samples)
    {
        engine.addModule (SignalSource::typeId, global, id);
        source (id).set (flags, std::move (samples));
    }

    void addSources (const InStepCase& c)
    {
        addSource (leftSignal, Flags::varying, curve (0.0f, 1.0f, 0.05f));
        addSource (rightSignal, Flags::varying, curve (0.1f, 0.7f, 0.23f));
        addSource (delayTime, c.timeFlags, curve (c.baseMs, c.swingMs, 0.0037f));
        addSource (highCutoff, Flags::constant, stepped (-0.4f, c.leftCutoffStep, c.cutoffStepAt));
        addSource (lowCutoff, Flags::constant, stepped (0.3f, c.leftCutoffStep, c.cutoffStepAt));
        addSource (rightHighCutoff, Flags::constant, stepped (-0.2f, c.rightCutoffStep, c.cutoffStepAt));
        addSource (rightLowCutoff, Flags::constant, stepped (0.1f, c.rightCutoffStep, c.cutoffStepAt));
        addSource (resonance, Flags::constant, { 0.35f });
        addSource (loopGain, Flags::constant, { 0.9f });
    }

    // In `chain`; a linked chain gets the same. Loop sources are the
    // chain's own (`voice` names the chain the engine copies from).
    void addLoop (int chain, int voice)
    {
        for (const auto& [type, id] : { std::pair { UG2Add::typeId, adder },
                                        { UGDLFilter::typeId, highpass },
                                        { UGDLFilter::typeId, lowpass },
                                        { UGDelay::typeId, line },
                                        { UG2Multiply::typeId, gain } })
            engine.addModule (type, chain, id);
        const DelayConfiguration maximum { DelayConfiguration::maximumDelay, 20 };
        engine.configureModule (chain, line, &maximum);
        engine.connect (global, leftSignal, 0, chain, adder, 0);
        engine.connect (voice, gain, 0, chain, adder, 1);
        engine.connect (voice, adder, 0, chain, highpass, 0);
        engine.connect (global, highCutoff, 0, chain, highpass, 1);
        engine.connect (global, resonance, 0, chain, highpass, 2);
        engine.connect (voice, highpass, 0, chain, lowpass, 0);
        engine.connect (global, lowCutoff, 0, chain, lowpass, 1);
        engine.connect (global, resonance, 0, chain, lowpass, 2);
        engine.connect (voice, lowpass, 0, chain, line, 0);
        engine.connect (global, delayTime, 0, chain, line, 1);
        engine.connect (voice, line, 0, chain, gain, 0);
        engine.connect (global, loopGain, 0, chain, gain, 1);
    }

    VoiceManager_Unmanaged voices;
    AudioEngine engine;
    std::vector<EngineMessage> messages;
    std::vector<float> leftRendered;
};

class ChainsInStep : public ::testing::TestWithParam<InStepCase>
{
};

// The loudest sample; fails at the first sample whose bits differ.
float expectSameBits (const std::vector<float>& inStep, const std::vector<float>& oneAfterTheOther)
{
    EXPECT_EQ (inStep.size(), oneAfterTheOther.size());
    float loudest = 0.0f;
    for (std::size_t n = 0; n < std::min (inStep.size(), oneAfterTheOther.size()); ++n)
    {
        if (std::memcmp (&inStep[n], &oneAfterTheOther[n], sizeof (float)) != 0)
        {
            ADD_FAILURE() << (n < frames ? "left" : "right") << " sample " << n % frames << ": " << inStep[n]
                          << " against " << oneAfterTheOther[n];
            break;
        }
        loudest = std::max (loudest, std::abs (inStep[n]));
    }
    return loudest;
}

TEST_P (ChainsInStep, GiveTheBitsOfTheChainsRunOneAfterTheOther)
{
    const InStepCase& c = GetParam();
    StereoLoops linked (c, true);
    StereoLoops unlinked (c, false);
    const std::vector<float> inStep = linked.render();
    const std::vector<float> oneAfterTheOther = unlinked.render();

    EXPECT_EQ (linked.inStepChainOfLeft(), c.inStep ? linked.right() : nullptr);
    EXPECT_EQ (unlinked.inStepChainOfLeft(), nullptr);
    EXPECT_GT (expectSameBits (inStep, oneAfterTheOther), 0.01f);
    for (const int chain : { 0, 1 })
        if (const Intermittent* skipping = linked.listenerOf (chain))
        {
            EXPECT_GT (skipping->prepares, 2) << "chain " << chain;
            EXPECT_EQ (skipping->runs, skipping->runsDue) << "chain " << chain;
        }
}

// Rewired while they run, the chains are ordered and paired afresh: their
// stretches in step must run the new plan's modules.
TEST (ChainsInStepRewired, RunTheirNewPlan)
{
    const InStepCase c { "LongDelay", Flags::constant, 9.5f, 0.0f };
    StereoLoops linked (c, true);
    StereoLoops unlinked (c, false);
    const std::vector<float> inStep = linked.render ([&] { linked.bypassHighpass(); });
    const std::vector<float> oneAfterTheOther = unlinked.render ([&] { unlinked.bypassHighpass(); });

    EXPECT_EQ (linked.inStepChainOfLeft(), linked.right());
    EXPECT_GT (expectSameBits (inStep, oneAfterTheOther), 0.01f);
}

// The paired filters take their state afresh from what the check left.
TEST (ChainsInStepBroken, RecoverAsTheChainsOneAfterTheOther)
{
    const InStepCase c { "LongDelay", Flags::constant, 9.5f, 0.0f };
    StereoLoops linked (c, true);
    StereoLoops unlinked (c, false);
    const std::vector<float> inStep =
        linked.render ([&] { linked.breakSignalOpenLoops(); }, [&] { linked.closeLoops(); });
    const std::vector<float> oneAfterTheOther =
        unlinked.render ([&] { unlinked.breakSignalOpenLoops(); }, [&] { unlinked.closeLoops(); });

    EXPECT_GT (std::abs (oneAfterTheOther[frames - 1]), 0.0f);
    EXPECT_GT (expectSameBits (inStep, oneAfterTheOther), 0.01f);
}

INSTANTIATE_TEST_SUITE_P (
    Loops, ChainsInStep,
    ::testing::Values (
        InStepCase { "LongDelay", Flags::constant, 9.5f, 0.0f },
        InStepCase { "AFewSamples", Flags::constant, 0.2f, 0.0f },
        InStepCase { "ModulatedAcrossShortAndLong", Flags::audioRate, 1.0f, 0.99f },
        InStepCase { "ZeroDelay", Flags::constant, 0.0f, 0.0f },
        // Pairs whose filters tap different outputs go one pair after the other.
        InStepCase { "RightHighpassTapsTheBand", Flags::constant, 9.5f, 0.0f, true, 2 },
        // The right filters glide while the left ones are settled.
        InStepCase { "RightCutoffsStep", Flags::audioRate, 5.0f, 3.0f, true, 1, 0.05f },
        InStepCase { "LeftCutoffsStep", Flags::audioRate, 5.0f, 3.0f, true, 1, 0.0f, true, false, false, 0.05f },
        // A step within one glide update, at a slice that starts with an
        // update: the right filters settle on new coefficients at once, and
        // their pairs run on with them.
        InStepCase { "RightCutoffsNudge", Flags::constant, 9.5f, 0.0f, true, 1, 0.004f, true, false, false, 0.0f, 0.0f,
                     513 },
        // The right line reads the same times shorter: its own read-ahead holds.
        InStepCase { "RightLineShorter", Flags::audioRate, 5.0f, 3.0f, true, 1, 0.0f, true, false, false, 0.0f, -1.5f },
        InStepCase { "RightChainOff", Flags::constant, 9.5f, 0.0f, true, 1, 0.0f, false },
        InStepCase { "RightLoopOpen", Flags::constant, 9.5f, 0.0f, false, 1, 0.0f, true, true },
        // A module turns slices down: those run one chain after the other.
        InStepCase { "AModuleSkipsSlices", Flags::constant, 9.5f, 0.0f, true, 1, 0.0f, true, false, true }),
    [] (const ::testing::TestParamInfo<InStepCase>& info) { return std::string (info.param.name); });
} // namespace chainsinstep
