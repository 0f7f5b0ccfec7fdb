/*
 * Checks that readParameterValue takes the number at the start of an attribute's text and gives no
 * value for one that is not finite.
 */
#include "framework/presets/ParameterValue.h"

#include <gtest/gtest.h>

TEST (ParameterValue, ReadsTheLeadingNumberAndRefusesWhatIsNotFinite)
{
    struct Case
    {
        const char* text;
        std::optional<float> expected;
    };
    // Text without a number reads as 0, whereas 1e400 is too large for a finite value.
    const Case cases[] = {
        { "0.5", 0.5f }, { " +0.25", 0.25f },     { "0.75ms", 0.75f }, { "-0.5", -0.5f }, { "abc", 0.0f },
        { "", 0.0f },    { "1e99999999999", {} }, { "1e400", {} },     { "nan", {} },     { "inf", {} },
    };
    for (const auto& c : cases)
    {
        juce::XmlElement parameters ("Parameters");
        parameters.setAttribute ("Mix", c.text);
        EXPECT_EQ (readParameterValue (parameters, "Mix"), c.expected) << c.text;
    }

    // A missing attribute gives no value, unlike an empty one.
    EXPECT_EQ (readParameterValue (juce::XmlElement ("Parameters"), "Mix"), std::nullopt);
}
