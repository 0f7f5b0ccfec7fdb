/*
 * Checks how parameter values read as text, how typed text becomes a value, and which AAX ids go
 * with which channel layouts. Most tests go through the fixture's processor by parameter index,
 * while the highpass round trip and the sync-rate check use the product's functions and table
 * directly. Values go in normalized, 0 to 1, and expected strings fix the unit, decimals and
 * rounding too.
 */
#include "EchoFixture.h"

#include "framework/presets/DocumentState.h"
#include "product/SyncRates.h"

#include <cstring>

namespace
{
using ParameterTexts = EchoFixture;

struct TextCase
{
    int index;
    float normalized;
    const char* text;
};

TEST_F (ParameterTexts, ValuesReadWithTheirUnits)
{
    // Middle values show the curve between the ends. Highpass is geometric: 0.5 gives sqrt (35 *
    // 750) = 162.02 Hz. Feedback scales to 125, so just under 0.6 reads 75.00%. A straight line
    // from 5 to 2000 ms gives 499.76 at 0.248, shown as 500ms.
    const TextCase cases[] = {
        { echolith::delay, 0.248f, "500ms" },     { echolith::delay, 0.0f, "5ms" },
        { echolith::delay, 1.0f, "2000ms" },      { echolith::feedback, 0.59999985f, "75.00%" },
        { echolith::feedback, 1.0f, "125.00%" },  { echolith::volume, 0.8695f, "0.00dB" },
        { echolith::volume, 0.0f, "-40.00dB" },   { echolith::volume, 1.0f, "6.00dB" },
        { echolith::highpass, 0.0f, "35.00Hz" },  { echolith::highpass, 0.5f, "162.02Hz" },
        { echolith::highpass, 1.0f, "750.00Hz" }, { echolith::syncRate, 0.0f, "1/64" },
        { echolith::syncRate, 0.5f, "1/8" },      { echolith::syncRate, 1.0f, "2/1" },
        { echolith::tempoSync, 0.0f, "Off" },     { echolith::tempoSync, 1.0f, "On" },
        { echolith::reverse, 0.0f, "Off" },       { echolith::reverse, 1.0f, "On" },
        { echolith::mix, 0.5f, "50.00%" },        { echolith::noise, 0.25f, "25.00%" },
        { echolith::flutter, 1.0f, "100.00%" },
    };

    for (const auto& c : cases)
    {
        processor->setParameterValue (c.index, 0, c.normalized);
        EXPECT_EQ (processor->getReaderParameterText (c.index), c.text) << c.index << " at " << c.normalized;
    }
}

TEST_F (ParameterTexts, AFreshInstanceShowsTheDefaults)
{
    // Both arrays follow the parameter index order, so a parameter that moves must move in both.
    const char* expected[echolith::numParameters] = { "0.00%",   "500ms", "Off",    "1/8",    "75.00%",
                                                      "35.00Hz", "Off",   "50.00%", "0.00dB", "0.00%" };
    const char* names[echolith::numParameters] = { "Noise",    "Delay",   "TempoSync", "SyncRate", "Feedback",
                                                   "Highpass", "Reverse", "Mix",       "Volume",   "Flutter" };

    ASSERT_EQ (processor->getNumParameters(), echolith::numParameters);
    EXPECT_EQ (processor->getDocumentState().getAttributes().getUrl(), "[Fact]/18");
    for (int index = 0; index < echolith::numParameters; ++index)
    {
        EXPECT_EQ (processor->getReaderParameterText (index), expected[index]) << index;
        // Presets, hosts and MIDI mappings key the parameters by id: the id is the name.
        EXPECT_EQ (processor->getParameterId (index), names[index]);
        EXPECT_EQ (processor->getParameterName (index), names[index]);
        EXPECT_EQ (processor->getNormalized (index), processor->getDefaultNormalized (index));
    }

    // The text 75.00% would hide a tiny change, so the default is compared bit for bit: about
    // 0.59999985, three float steps below 0.6f (0x3F19999A).
    std::uint32_t bits;
    const auto feedback = processor->getDefaultNormalized (echolith::feedback);
    std::memcpy (&bits, &feedback, sizeof bits);
    EXPECT_EQ (bits, 0x3F199997u);
}

TEST_F (ParameterTexts, HighpassTextGivesTheValue)
{
    // Text without a number gives 0, and frequencies outside 35 to 750 Hz are held to the ends. A
    // k, small or capital, multiplies by 1000: 0.1KHZ is 100 Hz, and ln (100 / 35) / ln (750 / 35)
    // = 0.3425.
    const struct
    {
        const char* text;
        float normalized;
    } cases[] = { { "1k", 1.0f },        { "10", 0.0f },        { "200", 0.5687f }, { "35", 0.0f },   { "750", 1.0f },
                  { "162.02 Hz", 0.5f }, { "0.1KHZ", 0.3425f }, { "none", 0.0f },   { "30000", 1.0f } };

    for (const auto& c : cases)
        EXPECT_NEAR (processor->getNormalizedFromText (echolith::highpass, c.text), c.normalized, 2.0e-4f) << c.text;
}

TEST_F (ParameterTexts, HighpassTextAndValueAreInverse)
{
    for (int step = 0; step <= 20; ++step)
    {
        const auto normalized = static_cast<float> (step) / 20.0f;
        // The formatter takes a percentage, the parser returns 0 to 1. Two printed decimals lose
        // up to 0.005 Hz, about 0.00005 at 35 Hz, well within the tolerance.
        const auto text = echolith::highpassText (normalized * 100.0f);
        EXPECT_NEAR (echolith::highpassValueFromText (text.toLowerCase()), normalized, 2.0e-4f) << text;
    }
}

TEST_F (ParameterTexts, ChoicesOutsideTheStepsAreEmpty)
{
    // Index 2 is the first past Off and On, 19 the first past the sync rates; delay has no
    // choices, so even 0 is empty.
    EXPECT_EQ (processor->getParameterChoiceText (echolith::reverse, 2), "");
    EXPECT_EQ (processor->getParameterChoiceText (echolith::syncRate, 19), "");
    EXPECT_EQ (processor->getParameterChoiceText (echolith::delay, 0), "");
    EXPECT_EQ (processor->getParameterValueText (echolith::delay, 100.0f), "");
    EXPECT_EQ (processor->getParameterChoiceText (echolith::syncRate, 13), "1/2t");
}

TEST_F (ParameterTexts, SyncRatesHoldTheirLengthInSixteenths)
{
    // Starting from 16.0f keeps the division in floating point: 1/2t is a third of a whole note,
    // 16 / 3 = 5.33 sixteenths.
    for (const auto& rate : kSyncRates)
        EXPECT_FLOAT_EQ (rate.sixteenths, 16.0f * rate.numerator / rate.denominator) << rate.name;
    EXPECT_FLOAT_EQ (kSyncRates[13].sixteenths, 5.3333335f);
    EXPECT_EQ (kSyncRates[18].numerator, 2);
    EXPECT_EQ (kSyncRates[2].denominator, 128);
}

TEST_F (ParameterTexts, AaxCodesFollowTheMainLayout)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto code = [] (const char* text) { return (int) juce::ByteOrder::bigEndianInt (text); };

    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (stereo, stereo, false), code ("jcaa"));
    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (mono, mono, false), code ("jcab"));
    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (mono, stereo, false), code ("jcac"));
    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (stereo, mono, false), code ("jcaa"));
    // The last argument asks for the AudioSuite id, which differs in the second letter and keeps
    // the layout letter at the end.
    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (mono, stereo, true), code ("jyac"));
    EXPECT_EQ (processor->getAAXPluginIDForMainBusConfig (stereo, stereo, true), code ("jyaa"));
}
}
