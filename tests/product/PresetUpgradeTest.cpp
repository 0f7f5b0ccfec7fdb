#include "product/PresetUpgrade.h"

#include <gtest/gtest.h>

namespace
{
struct UpgradeCase
{
    const char* xml;
    bool upgraded;
    double noise;
    double flutter;
};

TEST (PresetUpgrade, OlderVersionsConvertNoiseAndFlutter)
{
    const UpgradeCase cases[] = {
        { R"(<Program Version="1"><Parameters Noise="0"/></Program>)", true, 0.25, 0.25 },
        { R"(<Program Version="1"><Parameters Noise="1"/></Program>)", true, 1.0, 1.0 },
        { R"(<Program Version="1"><Parameters Delay="0.3"/></Program>)", true, 0.25, 0.25 },
        { R"(<Program Version="2"><Parameters Noise="0.4" Flutter="0.9"/></Program>)", true, 0.4, 0.4 },
        { R"(<Program Version="3"><Parameters Noise="0.4" Flutter="0.9"/></Program>)", true, 0.4, 0.9 },
        { R"(<Program><Parameters Noise="0.2"/></Program>)", true, 0.4, 0.4 },
        { R"(<Program Version="1"/>)", false, -1.0, -1.0 },
        { R"(<Program/>)", false, -1.0, -1.0 },
    };

    for (const auto& c : cases)
    {
        auto program = juce::parseXML (c.xml);
        ASSERT_NE (program, nullptr);
        EXPECT_EQ (upgradePresetFormat (*program), c.upgraded) << c.xml;
        if (! c.upgraded)
            continue;
        EXPECT_EQ (program->getIntAttribute ("Version"), 3) << c.xml;
        const auto* parameters = program->getChildByName ("Parameters");
        ASSERT_NE (parameters, nullptr);
        EXPECT_NEAR (parameters->getDoubleAttribute ("Noise"), c.noise, 1.0e-7) << c.xml;
        EXPECT_NEAR (parameters->getDoubleAttribute ("Flutter"), c.flutter, 1.0e-7) << c.xml;
    }
}

TEST (PresetUpgrade, LeavesOtherParametersAlone)
{
    auto program = juce::parseXML (R"(<Program Version="1" Name="Old"><Parameters Noise="0.5" Delay="0.3"/></Program>)");
    ASSERT_TRUE (upgradePresetFormat (*program));
    EXPECT_EQ (program->getStringAttribute ("Name"), "Old");
    EXPECT_EQ (program->getChildByName ("Parameters")->getStringAttribute ("Delay"), "0.3");
}
}
