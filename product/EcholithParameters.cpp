/*
 * Declares the parameters in a table and converts between their values and text. Each entry maps
 * one normalised value twice, to the number the engine gets and to the number shown. The Highpass
 * functions are inverses of each other within the displayed range and share the constants below,
 * so these must change together.
 */
#include "product/EcholithParameters.h"

#include "framework/core/parameters/ParameterManager.h"
#include "product/SyncRates.h"

#include <cmath>
#include <cstring>

namespace echolith
{
namespace
{
// The cutoff control runs along a pitch line of 5.3333 octaves per unit
// around 440 Hz; the display range is the part of it from 35 Hz to 750 Hz.
constexpr double cutoffSpan = 0.829024507;
// Gives 440 * 2^(-0.6066 * 5.3333 - 0.4167), which is 35 Hz. The span above is the top minus this.
constexpr double cutoffBottom = -0.606639419;
constexpr double cutoffTop = 0.222385088;
constexpr double octavesPerUnit = 5.333333333333333;
constexpr double octaveOffset = 0.4166666666666667;

// Copies the bytes because reading an integer through a float pointer is undefined behaviour.
float bitsToFloat (std::uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}

struct Declaration
{
    ParameterIndex index;
    const char* name;
    ParameterScale dspScale;
    float dspMin;
    float dspMax;
    ParameterScale displayScale;
    float displayMin;
    float displayMax;
    int decimals;
    const char* units;
    ParameterTextKind textKind;
    // Normalised, not in display units: Delay at 0.248 is 5 + 0.248 * 1995 = 499.76 ms, shown as
    // 500.
    float defaultValue;
};
}

void declareParameters (ParameterManager& parameters)
{
    using namespace parameterscale;

    // Kept bit for bit, three units in the last place below 0.6, so that a
    // preset holding the default compares equal to it.
    const auto feedbackDefault = bitsToFloat (0x3F199997u);

    // Declared in this order; the index is the parameter's place in hosts.
    const Declaration declarations[] = {
        { noise, "Noise", linear, 0.0f, 2.0f, linear, 0.0f, 100.0f, 2, "%", 0, 0.0f },
        { flutter, "Flutter", linear, 0.0f, 2.0f, linear, 0.0f, 100.0f, 2, "%", 0, 0.0f },
        { tempoSync, "TempoSync", enumerated, 0.0f, 1.0f, enumerated, 0.0f, 1.0f, 0, "", 1, 0.0f },
        { syncRate, "SyncRate", enumerated, 0.0f, 18.0f, enumerated, 0.0f, 18.0f, 0, "", 1, 0.5f },
        { delay, "Delay", linear, 5.0f, 2000.0f, linear, 5.0f, 2000.0f, 0, "ms", 0, 0.248f },
        { feedback, "Feedback", linear, 0.0f, 1.6f, linear, 0.0f, 125.0f, 2, "%", 0, feedbackDefault },
        { mix, "Mix", linear, -0.5f, 0.5f, linear, 0.0f, 100.0f, 2, "%", 0, 0.5f },
        { highpass, "Highpass", linear, -0.5f, 0.2f, linear, 0.0f, 100.0f, 2, "%", 2, 0.0f },
        { reverse, "Reverse", enumerated, 0.0f, 1.0f, enumerated, 0.0f, 1.0f, 0, "", 1, 0.0f },
        { volume, "Volume", cubed, 0.01f, 2.0f, linear, -40.0f, 6.0f, 2, "dB", 0, 0.8695f },
    };

    // Makes room first, as the calls below address parameters by index.
    parameters.resize (numParameters);
    for (const auto& d : declarations)
    {
        parameters.setId (d.index, d.name, -1);
        parameters.setName (d.index, d.name);
        parameters.setDspMapping (d.index, d.dspScale, d.dspMin, d.dspMax);
        parameters.setDisplay (d.index, d.displayScale, d.displayMin, d.displayMax, d.decimals, d.units);
        parameters.setTextKind (d.index, d.textKind);
        parameters.setDefault (d.index, d.defaultValue);
    }
}

juce::String choiceText (int index, int step)
{
    if (index == tempoSync || index == reverse)
    {
        if (step == 0)
            return "Off";
        return step == 1 ? "On" : juce::String();
    }

    if (index == syncRate && step >= 0 && step < kNumSyncRates)
        return kSyncRates[(size_t) step].name;

    return {};
}

juce::String highpassText (float displayValue)
{
    // For 50, x is 0.5 * 0.8290 - 0.6066 = -0.1921, which comes out as 162.02 Hz.
    const auto x = displayValue / 100.0 * cutoffSpan + cutoffBottom;
    const auto hertz = 440.0 * std::pow (2.0, x * octavesPerUnit - octaveOffset);
    if (hertz < 1000.0)
        return juce::String (hertz, 2) + "Hz";
    return juce::String (hertz / 1000.0, 2) + "kHz";
}

float highpassValueFromText (const juce::String& text)
{
    // Text without a leading number reads as 0 and ends at the bottom of the range.
    auto hertz = text.getDoubleValue();
    if (text.containsIgnoreCase ("k"))
        hertz *= 1000.0;

    // Written as a negation so that a NaN also ends here.
    if (! (hertz >= 20.0))
        return 0.0f;
    if (hertz > 22000.0)
        return 1.0f;

    // For 200 Hz, x is (-1.1375 + 0.4167) / 5.3333 = -0.1352, and the result is about 0.569.
    const auto x = (std::log2 (hertz / 440.0) + octaveOffset) / octavesPerUnit;
    // Still needed after the checks in hertz: 30 Hz passes those but lies below the 35 Hz end,
    // just as 1 kHz lies above the 750 Hz end.
    if (x < cutoffBottom)
        return 0.0f;
    if (x > cutoffTop)
        return 1.0f;
    return juce::jlimit (0.0f, 1.0f, static_cast<float> ((x - cutoffBottom) / cutoffSpan));
}
}
