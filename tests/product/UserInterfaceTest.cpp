/*
 * Checks that creating the plug-in's processor is enough to make WexLookAndFeel the JUCE default,
 * without opening an editor.
 */
#include "tests/framework/core/TemporaryHome.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "product/PluginProcess.h"

#include <gtest/gtest.h>

TEST (ProductUserInterface, BuildingTheProcessorInstallsTheFrameworkLookAndFeel)
{
    juce::ScopedJuceInitialiser_GUI gui;
    TemporaryHome home;
    // Null brings back JUCE's own default, so a look installed earlier cannot satisfy the final
    // check.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    ASSERT_EQ (dynamic_cast<WexLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    EXPECT_NE (dynamic_cast<WexLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}
