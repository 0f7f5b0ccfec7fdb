#include "EchoFixture.h"

#include "engine/ugens/delay/UGDelay.h"
#include "product/EchoPatch.h"

#include <cfloat>
#include <random>

namespace
{
// Feedback at 125 % (gain 1.6 around the loop), all wet, Volume at the top
// (gain 2), and the rest as given.
struct Extreme
{
    const char* name;
    float delay;
    float flutter = 0.0f;
    float reverse = 0.0f;
    float tempoSync = 0.0f;
    float syncRate = 0.0f;
    float highpass = 0.0f;
    float noise = 0.0f;
};

const Extreme extremes[] = {
    { "5 ms", 0.0f },
    { "2 s", 1.0f },
    { "5 ms with flutter", 0.0f, 1.0f },
    { "5 ms reversed", 0.0f, 0.0f, 1.0f },
    { "2 s reversed with flutter", 1.0f, 1.0f, 1.0f },
    { "synced 1/64", 0.0f, 0.0f, 0.0f, 1.0f, 0.0f },
    { "synced 2/1", 0.0f, 0.0f, 0.0f, 1.0f, 1.0f },
    { "5 ms highpass at the top", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f },
    { "5 ms with full noise", 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f },
};

void PrintTo (const Extreme& extreme, std::ostream* stream)
{
    *stream << extreme.name;
}

// The line saturates what it writes into ±4; its cubic reader may swing a
// quarter beyond the points it reads between, and Volume at the top doubles.
constexpr float loopBound = 4.0f;
constexpr float outputBound = 2.0f * 1.25f * loopBound;

class EchoBounds : public EchoFixture, public ::testing::WithParamInterface<Extreme>
{
protected:
    static Settings settingsOf (const Extreme& extreme)
    {
        Settings settings;
        settings.feedback = 1.0f;
        settings.mix = 1.0f;
        settings.volume = 1.0f;
        settings.delay = extreme.delay;
        settings.flutter = extreme.flutter;
        settings.reverse = extreme.reverse;
        settings.tempoSync = extreme.tempoSync;
        settings.syncRate = extreme.syncRate;
        settings.highpass = extreme.highpass;
        settings.noise = extreme.noise;
        return settings;
    }

    float loopPeak()
    {
        float peak = 0.0f;
        for (const int chain : { 0, 1 })
        {
            auto* line = dynamic_cast<UGDelay*> (processor->getModule (chain, echopatch::delayLine));
            const auto& ring = line->getRing();
            const auto* samples = ring.getBuffer();
            for (int i = 0; i < static_cast<int> (ring.getLength()); ++i)
                peak = std::max (peak, std::abs (samples[i]));
        }
        return peak;
    }
};
} // namespace

// 30 seconds from one loud second of noise: the loop self-oscillates and
// must stay within its bound; every output sample is finite, normal or 0.
TEST_P (EchoBounds, ThirtySecondsAtAnExtremeSettingStayBounded)
{
    prepare();
    apply (settingsOf (GetParam()));

    constexpr int second = static_cast<int> (rate);
    std::mt19937 random (27);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    float outputPeak = 0.0f;
    float loopMaximum = 0.0f;

    for (int s = 0; s < 30; ++s)
    {
        auto input = silence (2, second);
        if (s == 0)
            for (auto& channel : input)
                for (auto& sample : channel)
                    sample = noise (random);

        for (const auto& channel : render (input))
            for (const auto sample : channel)
            {
                ASSERT_TRUE (std::isfinite (sample)) << "second " << s;
                ASSERT_FALSE (sample != 0.0f && std::abs (sample) < FLT_MIN) << "second " << s;
                outputPeak = std::max (outputPeak, std::abs (sample));
            }

        // The ring holds the last 18 s the line wrote: looking every 10 s
        // sees every sample.
        if (s % 10 == 9)
            loopMaximum = std::max (loopMaximum, loopPeak());
    }

    EXPECT_LE (loopMaximum, loopBound);
    EXPECT_LE (outputPeak, outputBound);
    RecordProperty ("loopPeak", std::to_string (loopMaximum));
    RecordProperty ("outputPeak", std::to_string (outputPeak));
}

INSTANTIATE_TEST_SUITE_P (Extremes, EchoBounds, ::testing::ValuesIn (extremes),
                          [] (const auto& info)
                          {
                              auto name = juce::String (info.param.name)
                                              .retainCharacters (
                                                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
                              return name.toStdString();
                          });

// Material that keeps the loop below ±2 never meets the saturation: the
// effect renders it with the same bits as a line that writes as it comes.
TEST_F (EchoFixture, MaterialBelowTheKneeRendersTheSameBitsAsAnUnsaturatedLine)
{
    auto renderWithSaturation = [this] (bool on)
    {
        processor.reset (static_cast<PluginProcess*> (createPluginFilter()));
        prepare();
        EchoFixture::Settings settings;
        settings.feedback = 0.4f;
        settings.delay = 0.0f;
        settings.flutter = 0.5f;
        apply (settings);
        const DelayConfiguration saturation { DelayConfiguration::saturateWrites, on ? 1 : 0 };
        for (const int chain : { 0, 1 })
            processor->getEngine().configureModule (chain, echopatch::delayLine, &saturation);

        std::mt19937 random (5);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        auto input = silence (2, 96000);
        for (auto& channel : input)
            for (int i = 0; i < 48000; ++i)
                channel[(size_t) i] = noise (random);
        return render (input);
    };

    EXPECT_EQ (renderWithSaturation (true), renderWithSaturation (false));
}
