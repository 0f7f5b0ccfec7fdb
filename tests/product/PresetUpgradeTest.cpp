/*
 * Runs small XML presets through upgradePresetFormat, which changes the element in place, and
 * reads back the version and the Noise and Flutter attributes. Older presets must reach version 3,
 * current ones stay as they are, and a preset without a Parameters element is refused with its
 * version untouched.
 */
#include "product/PresetUpgrade.h"

#include "framework/presets/VersionAttribute.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<juce::XmlElement> preset (const char* xml)
{
    return juce::XmlDocument::parse (xml);
}

// The fallback of -1 lies outside the expected values, so a missing attribute fails the
// comparison. The program must have a Parameters child.
float attribute (const juce::XmlElement& program, const char* name)
{
    return static_cast<float> (program.getChildByName ("Parameters")->getDoubleAttribute (name, -1.0));
}
} // namespace

TEST (PresetUpgrade, RaisesOlderVersionsOneStepAtATime)
{
    struct Case
    {
        const char* xml;
        float noise;
        float flutter;
    };
    // Version 1 to 2 maps Noise to 0.25 + 0.75 * Noise, so 0.2 becomes 0.4; 2 to 3 copies Noise
    // over Flutter, replacing even the stored 0.9. No version counts as 1, and a missing or nan
    // Noise as 0.
    const Case cases[] = {
        { "<Program Version=\"1\"><Parameters Noise=\"0\"/></Program>", 0.25f, 0.25f },
        { "<Program Version=\"1\"><Parameters Noise=\"1\"/></Program>", 1.0f, 1.0f },
        { "<Program Version=\"1\"><Parameters Noise=\"0.5\"/></Program>", 0.625f, 0.625f },
        { "<Program><Parameters Noise=\"0.2\"/></Program>", 0.4f, 0.4f },
        { "<Program Version=\"1\"><Parameters/></Program>", 0.25f, 0.25f },
        { "<Program Version=\"2\"><Parameters Noise=\"0.4\" Flutter=\"0.9\"/></Program>", 0.4f, 0.4f },
        { "<Program Version=\"1\"><Parameters Noise=\"nan\"/></Program>", 0.25f, 0.25f },
    };
    for (const auto& c : cases)
    {
        auto program = preset (c.xml);
        EXPECT_TRUE (upgradePresetFormat (*program)) << c.xml;
        EXPECT_EQ (getVersionAttribute (*program), 3) << c.xml;
        EXPECT_NEAR (attribute (*program, "Noise"), c.noise, 1e-6f) << c.xml;
        EXPECT_NEAR (attribute (*program, "Flutter"), c.flutter, 1e-6f) << c.xml;
    }
}

TEST (PresetUpgrade, CurrentVersionIsLeftAlone)
{
    auto program = preset ("<Program Version=\"3\"><Parameters Noise=\"0.4\" Flutter=\"0.9\"/></Program>");
    EXPECT_TRUE (upgradePresetFormat (*program));
    // Another run of the last step would have made this 0.4.
    EXPECT_FLOAT_EQ (attribute (*program, "Flutter"), 0.9f);
}

TEST (PresetUpgrade, WithoutParametersTheVersionStaysAndTheResultIsFalse)
{
    for (const char* xml : { "<Program Version=\"1\"/>", "<Program/>", "<Program Version=\"2\"/>" })
    {
        auto program = preset (xml);
        const int before = getVersionAttribute (*program);
        EXPECT_FALSE (upgradePresetFormat (*program)) << xml;
        EXPECT_EQ (getVersionAttribute (*program), before) << xml;
    }
}
