#include "EchoFixture.h"

#include "tests/framework/core/resources/PackageBytes.h"
#include "tests/framework/core/resources/ScopedSharedResources.h"
#include "engine/ugens/meters/LevelMeterData.h"
#include "framework/core/resources/SharedResources.h"
#include "product/EchoPatch.h"

namespace
{
using EchoRendering = EchoFixture;

constexpr int freeLag = 24180; // Delay 0.25: 503.75 ms at 48 kHz
// The high-pass and low-pass filters in front of the line smear an impulse
// and move its peak by their group delay, under a millisecond.
constexpr int filterSlack = 40;

std::vector<float> sine (int length, double hertz, float amplitude)
{
    std::vector<float> signal ((size_t) length);
    for (int i = 0; i < length; ++i)
        signal[(size_t) i] =
            amplitude * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * hertz * i / 48000.0));
    return signal;
}

TEST_F (EchoRendering, VolumeAndMixScaleTheDrySignal)
{
    prepare();
    const struct
    {
        float mix;
        float volume;
        float dryGain;
    } cases[] = { { 0.0f, 0.8695f, 1.0f }, { 0.0f, 0.5f, 1.0f }, { 0.0f, 1.0f, 1.0f }, { 0.25f, 0.7f, 0.75f } };

    for (const auto& c : cases)
    {
        EchoFixture::Settings settings;
        settings.mix = c.mix;
        settings.volume = c.volume;
        settings.delay = 1.0f; // the echo arrives after the measured stretch
        apply (settings);
        const auto input = sine (4800, 440.0, 0.5f);
        const auto out = render ({ input, input });
        const auto gain = volumeGain (c.volume) * c.dryGain;
        for (size_t i = 0; i < input.size(); i += 37)
        {
            ASSERT_NEAR (out[0][i], input[i] * gain, 1.0e-5f)
                << "mix " << c.mix << " volume " << c.volume << " at " << i;
            ASSERT_EQ (out[0][i], out[1][i]);
        }
    }
}

TEST_F (EchoRendering, FreeDelayLagsByTheDelayTime)
{
    prepare();
    apply ({});
    const auto out = render (impulses (2, 30000, { 0 }));
    for (const auto& channel : out)
    {
        EXPECT_NEAR (loudestIn (channel, 0, 30000), freeLag, filterSlack);
        EXPECT_LT (energy (channel, 0, freeLag - 200), 1.0e-9);
    }
}

TEST_F (EchoRendering, SyncedDelayFollowsTheTempo)
{
    const struct
    {
        double bpm;
        float syncRate;
        int lag;
    } cases[] = { { 120.0, 0.5f, 12000 }, { 90.0, 12.5f / 19.0f, 32000 } };

    for (const auto& c : cases)
    {
        FakePlayHead host;
        host.position.setBpm (c.bpm);
        host.position.setIsPlaying (false);
        processor->setPlayHead (&host);
        prepare();
        EchoFixture::Settings settings;
        settings.tempoSync = 1.0f;
        settings.syncRate = c.syncRate;
        apply (settings);

        // The smoothed tempo settles over the silent lead-in.
        const int leadIn = 12000;
        const auto out = render (impulses (2, leadIn + c.lag + 2000, { leadIn }));
        EXPECT_NEAR (loudestIn (out[0], leadIn + 1, leadIn + c.lag + 2000) - leadIn, c.lag, filterSlack) << c.bpm;
        processor->setPlayHead (nullptr);
    }
}

TEST_F (EchoRendering, RepeatsDecayByTheFeedbackRatio)
{
    const float feedbacks[] = { 0.25f, 0.5f }; // engine 0.4 and 0.8
    std::vector<double> ratios;
    for (const auto feedback : feedbacks)
    {
        processor.reset (static_cast<PluginProcess*> (createPluginFilter()));
        prepare();
        EchoFixture::Settings settings;
        settings.feedback = feedback;
        settings.delay = 0.05f; // 104.75 ms
        apply (settings);
        // A tone burst inside the filters' pass band keeps its shape from
        // repeat to repeat, so each repeat is the one before times one ratio.
        const int lag = 5028;
        const int leadIn = 48000;
        auto input = silence (2, leadIn + lag * 6);
        const auto burst = sine (1000, 400.0, 0.5f);
        for (auto& channel : input)
            std::copy (burst.begin(), burst.end(), channel.begin() + leadIn);
        const auto out = render (input);
        const auto around = [&] (int k)
        { return std::sqrt (energy (out[0], leadIn + k * lag - 500, leadIn + k * lag + 1500)); };
        const auto first = around (2) / around (1);
        const auto second = around (3) / around (2);
        EXPECT_NEAR (second / first, 1.0, 0.02) << feedback;
        ratios.push_back (first);
    }
    EXPECT_NEAR (ratios[1] / ratios[0], 2.0, 0.04);
}

// The filters of a fresh instance start at their cutoffs instead of gliding
// in, so its first echo is as loud as an echo a second later.
TEST_F (EchoRendering, TheFirstEchoOfAFreshInstanceIsAtFullLevel)
{
    prepare();
    EchoFixture::Settings settings;
    settings.delay = 0.05f; // 104.75 ms
    apply (settings);
    const int lag = 5028;
    const int later = 48000;
    auto input = silence (2, later + 2 * lag);
    const auto burst = sine (1000, 400.0, 0.5f);
    for (auto& channel : input)
        for (const auto at : { 0, later })
            std::copy (burst.begin(), burst.end(), channel.begin() + at);
    const auto out = render (input);
    for (const auto& channel : out)
        EXPECT_NEAR (std::sqrt (energy (channel, lag - 500, lag + 1500)
                                / energy (channel, later + lag - 500, later + lag + 1500)),
                     1.0, 0.01);
}

TEST_F (EchoRendering, ReversePlaysEachSegmentBackwards)
{
    prepare();
    EchoFixture::Settings settings;
    settings.reverse = 1.0f;
    apply (settings);
    // Within the first period the line reads backwards from its end: an
    // input at s comes out at 2 × period − s.
    const auto out = render (impulses (2, 3 * freeLag, { 5000, 12000 }));
    EXPECT_NEAR (loudestIn (out[0], freeLag + 1000, freeLag + 14000), 2 * freeLag - 12000, filterSlack);
    EXPECT_NEAR (loudestIn (out[0], freeLag + 14000, 2 * freeLag - 1000), 2 * freeLag - 5000, filterSlack);
    EXPECT_LT (energy (out[0], 0, freeLag), 1.0e-9);
}

TEST_F (EchoRendering, FlutterModulatesTheLag)
{
    prepare();
    EchoFixture::Settings settings;
    settings.flutter = 1.0f; // engine 2: the slow sine swings the lag by 6.6 ms
    settings.delay = 0.01f;  // 24.95 ms
    apply (settings);
    // A steady tone through a wobbling delay comes out with a wandering phase.
    const int length = 48000 * 8;
    const auto input = sine (length, 1000.0, 0.5f);
    const auto out = render ({ input, input });
    float largestLag = 0.0f;
    float smallestLag = 1.0e9f;
    for (int at = 24000; at + 2400 < length; at += 24000)
    {
        // The zero crossing of the output nearest after a crossing of the
        // input: the lag modulo the 48-sample period, unwrapped by continuity.
        int crossing = at;
        while (! (out[0][(size_t) crossing] <= 0.0f && out[0][(size_t) crossing + 1] > 0.0f))
            ++crossing;
        const auto lagMs = static_cast<float> (crossing - at) / 48.0f;
        largestLag = std::max (largestLag, lagMs);
        smallestLag = std::min (smallestLag, lagMs);
    }
    // Sampled over half of the 14.3 s slow cycle the lag moves by most of its swing.
    EXPECT_GT (largestLag - smallestLag, 0.5f);
}

TEST_F (EchoRendering, TapeNoiseIsTheSameInBothChannelsAndLoops)
{
    prepare();
    EchoFixture::Settings settings;
    settings.noise = 1.0f;
    settings.mix = 0.0f;
    apply (settings);
    // 79998 frames slowed by 1.45303. The position is a float that counts
    // in steps of 1/128 frame near the loop's end, so the loop comes round
    // within about a percent of that, not to the sample.
    const int period = 116240;
    const int window = 10000;
    const auto out = render (silence (2, period + period / 50 + window));
    EXPECT_EQ (out[0], out[1]);
    EXPECT_GT (energy (out[0], 0, window), 1.0e-4);

    const auto correlation = [&] (int lag)
    {
        double product = 0.0;
        for (int i = 0; i < window; ++i)
            product += out[0][(size_t) i] * out[0][(size_t) (i + lag)];
        return product / energy (out[0], 0, window);
    };
    double best = 0.0;
    for (int lag = period - period / 50; lag <= period + period / 50; ++lag)
        best = std::max (best, correlation (lag));
    EXPECT_GT (best, 0.9);
    EXPECT_LT (std::abs (correlation (period / 2)), 0.2);
}

TEST_F (EchoRendering, NoNoiseIsExactSilence)
{
    prepare();
    EchoFixture::Settings settings;
    settings.mix = 0.0f;
    apply (settings);
    const auto out = render (silence (2, 20000));
    for (const auto& channel : out)
        EXPECT_TRUE (std::all_of (channel.begin(), channel.end(), [] (float s) { return s == 0.0f; }));
}

// Every output of a layout carries its channel, and the panel's meters
// read what goes to the host: in mono both read the one output, and a
// channel that carries nothing shows nothing.
TEST_F (EchoRendering, ChannelLayoutsRouteEveryOutput)
{
    const struct
    {
        int ins;
        int outs;
        bool rightMeterLikeLeft;
    } layouts[] = { { 1, 2, true }, { 1, 1, true }, { 2, 2, false } };

    for (const auto& layout : layouts)
    {
        prepare (layout.ins, layout.outs);
        EchoFixture::Settings settings;
        settings.mix = 0.0f;
        apply (settings);
        auto input = silence (layout.ins, 2000);
        input[0] = sine (2000, 300.0, 0.5f);
        const auto out = render (input);
        const auto gain = volumeGain (settings.volume);
        for (int c = 0; c < layout.outs; ++c)
        {
            const auto expectsSignal = layout.ins == 1 || c == 0;
            EXPECT_NEAR (std::sqrt (energy (out[(size_t) c], 0, 2000) / energy (input[0], 0, 2000)),
                         expectsSignal ? gain : 0.0, 1.0e-4)
                << layout.ins << " in, " << layout.outs << " out, channel " << c;
        }

        const auto levelOf = [&] (int meter)
        {
            const auto* data =
                static_cast<const LevelMeterData*> (processor->getMeterData (EngineMessage::outputChain, meter));
            return data != nullptr ? data->readLevel() : -1.0f;
        };
        const auto left = levelOf (echopatch::leftMeter);
        EXPECT_GT (left, 0.1f) << layout.ins << " in, " << layout.outs << " out";
        EXPECT_EQ (levelOf (echopatch::rightMeter), layout.rightMeterLikeLeft ? left : 0.0f)
            << layout.ins << " in, " << layout.outs << " out";
    }
}

class BlockBoundaries : public EchoFixture
{
protected:
    Channels renderFresh (const std::vector<int>& blocks)
    {
        processor.reset (static_cast<PluginProcess*> (createPluginFilter()));
        Settings settings;
        settings.feedback = 0.6f;
        settings.flutter = 0.7f;
        settings.noise = 0.4f;
        settings.reverse = 1.0f;
        settings.mix = 0.6f;
        settings.delay = 0.03f;
        const int length = 40000;
        auto input = impulses (2, length, { 10, 3000, 17777 });
        input[1] = sine (length, 220.0, 0.3f);
        prepare (2, 2, 1024);
        apply (settings);
        return render (input, blocks);
    }

    void expectSameAsWholeBlocks (const std::vector<int>& blocks)
    {
        const auto whole = renderFresh ({ 1024 });
        const auto split = renderFresh (blocks);
        for (size_t c = 0; c < whole.size(); ++c)
            for (size_t i = 0; i < whole[c].size(); ++i)
                ASSERT_NEAR (whole[c][i], split[c][i], 1.0e-6f) << "channel " << c << " sample " << i;
    }
};

TEST_F (BlockBoundaries, SlicesOfTheEngineSizeGiveTheSameOutput)
{
    expectSameAsWholeBlocks ({ 256, 512, 256 });
}

TEST_F (BlockBoundaries, UnevenBlocksGiveTheSameOutput)
{
    expectSameAsWholeBlocks ({ 1, 7, 300, 1024, 13, 256, 511, 97 });
}

// Denormal numbers are flushed to zero for the whole block, and only there:
// the host's own arithmetic keeps them afterwards.
TEST_F (EchoRendering, DenormalsAreFlushedInsideTheBlockOnly)
{
    // The premise, whatever ran on this thread before: the host keeps denormals.
    juce::FloatVectorOperations::disableDenormalisedNumberSupport (false);
    prepare();
    EchoFixture::Settings settings;
    settings.mix = 0.0f;
    apply (settings);

    constexpr float denormal = 1.0e-40f;
    const auto out = render (Channels (2, std::vector<float> (blockSize, denormal)));
    for (const auto& channel : out)
        EXPECT_TRUE (std::all_of (channel.begin(), channel.end(), [] (float s) { return s == 0.0f; }));

    volatile float afterwards = denormal;
    EXPECT_NE (afterwards * 1.5f, 0.0f);
}

TEST_F (EchoRendering, ANonFiniteLoopIsClearedAndRecovers)
{
    prepare();
    EchoFixture::Settings settings;
    settings.feedback = 1.0f;
    settings.delay = 0.0f;
    apply (settings);
    auto input = impulses (2, 20000, { 0 });
    input[0][100] = std::numeric_limits<float>::infinity();
    input[1][200] = std::numeric_limits<float>::quiet_NaN();
    auto out = render (input);
    for (const auto& channel : out)
        EXPECT_TRUE (std::all_of (channel.begin(), channel.end(), [] (float s) { return std::isfinite (s); }));

    // Once cleared, the echo works again.
    apply ({});
    out = render (impulses (2, 30000, { 0 }));
    EXPECT_NEAR (loudestIn (out[0], 0, 30000), freeLag, filterSlack);
    EXPECT_GT (std::abs (out[0][(size_t) loudestIn (out[0], 0, 30000)]), 0.01f);
}

// Blocks no longer than a slice are scanned with the loop in one pass: what
// is not finite must still be caught wherever the block boundaries fall.
TEST_F (EchoRendering, ANonFiniteBlockIsSilencedInShortBlocksToo)
{
    prepare();
    EchoFixture::Settings settings;
    settings.feedback = 1.0f;
    settings.delay = 0.0f;
    // Dry and wet: the input's faults reach the host before the loop's.
    settings.mix = 0.5f;
    for (const auto& blocks : { std::vector<int> { 32 }, std::vector<int> { 256 }, std::vector<int> { 7, 64, 250 } })
    {
        apply (settings);
        auto input = impulses (2, 20000, { 0 });
        input[0][100] = std::numeric_limits<float>::infinity();
        input[1][5000] = std::numeric_limits<float>::quiet_NaN();
        for (const auto& channel : render (input, blocks))
            EXPECT_TRUE (std::all_of (channel.begin(), channel.end(), [] (float s) { return std::isfinite (s); }))
                << blocks.front();
    }
}
}

namespace
{
// Without the packed tape-noise sample the effect still works, silently
// without hiss, and says why in the log.
TEST (EchoWithoutTapeNoise, ConstructsAndPlaysWithoutNoise)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const TemporaryHome home;
    // The plugin bundle keeps only its factory bank, which the processor
    // core reads while it is built.
    const auto bank = SharedResources::getInstance()->getResource ("plugin/default.xml");
    const auto plugin =
        packageOf ({ { "default.xml", std::string (reinterpret_cast<const char*> (bank.data), bank.size) } });
    const ScopedSharedResources noTapeNoise ({ embed ("plugin.bpk", plugin) });
    std::unique_ptr<PluginProcess> processor (static_cast<PluginProcess*> (createPluginFilter()));
    EXPECT_FALSE (processor->hasNoiseSample());

    processor->setPlayConfigDetails (2, 2, 48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    processor->setParameterValue (echolith::noise, 0, 1.0f);
    processor->setParameterValue (echolith::mix, 0, 0.0f);
    processor->reset();
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 4; ++block)
    {
        buffer.clear();
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->processBlock (buffer, midi);
        EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
    }
    processor.reset();

    const auto log = home.folder.findChildFiles (juce::File::findFiles, true, "*.log");
    ASSERT_FALSE (log.isEmpty());
    EXPECT_TRUE (log.getFirst().loadFileAsString().contains ("Tape noise not loaded: Could not find file "));
}
}
