/*
 * Checks that parameter values survive saving and loading. One test sends ten values through the
 * binary state into a second processor and compares the values, their reader texts and the state
 * itself. The other loads a version 1 preset from the user's folder and checks both the converted
 * values and that the file is left alone.
 */
#include "EchoFixture.h"

#include "framework/presets/DocumentState.h"
#include "framework/presets/FileSystem.h"

namespace
{
using EchoState = EchoFixture;

// Every value away from its default, on a step where the parameter has steps,
// so that a value lost or rounded on the way shows.
constexpr float settings[echolith::numParameters] = { 0.3f, 0.7f, 1.0f, 0.25f, 0.9f, 0.45f, 1.0f, 0.65f, 0.55f, 0.8f };

juce::MemoryBlock stateOf (PluginProcess& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

TEST_F (EchoState, RoundTripRestoresAllTenValues)
{
    prepare();
    for (int index = 0; index < echolith::numParameters; ++index)
        processor->setParameterValue (index, 0, settings[index]);
    const auto block = stateOf (*processor);

    // A second instance has never seen the settings, so values away from the defaults can only
    // have reached it through the block.
    std::unique_ptr<PluginProcess> restored (static_cast<PluginProcess*> (createPluginFilter()));
    restored->setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    for (int index = 0; index < echolith::numParameters; ++index)
    {
        EXPECT_NEAR (restored->getNormalized (index), processor->getNormalized (index), 1.0e-6f)
            << processor->getParameterName (index);
        EXPECT_EQ (restored->getReaderParameterText (index), processor->getReaderParameterText (index))
            << processor->getParameterName (index);
    }
    // Saving again must give the same bytes, which also covers what the state holds beside the
    // values compared above.
    EXPECT_EQ (stateOf (*restored), block);
}

TEST_F (EchoState, AnOldUserPresetIsUpgradedWhenLoaded)
{
    // Written before the flutter existed: the noise was scaled differently
    // and drove the flutter too.
    const juce::File folder (processor->getFileSystem().getDataFolder ("Presets"));
    // The preset can only be written into a folder that exists; one that is already there is left
    // as it is.
    folder.createDirectory();
    ASSERT_TRUE (folder.getChildFile ("Old.xml").replaceWithText (
        "<Program Version=\"1\" Application=\"Echolith\" Name=\"Old\">"
        "<Parameters Noise=\"0.5\" Delay=\"0.4\" Feedback=\"0.3\" Mix=\"0.2\"/></Program>"));

    ASSERT_TRUE (processor->loadPreset ("[User]/Old.xml"));

    // The stored noise of 0.5 comes out as 0.625, and the flutter, which the file lacks, gets the
    // same 0.625. The other three must pass through the upgrade unchanged.
    const struct
    {
        int index;
        float normalized;
    } expected[] = { { echolith::noise, 0.625f },
                     { echolith::flutter, 0.625f },
                     { echolith::delay, 0.4f },
                     { echolith::feedback, 0.3f },
                     { echolith::mix, 0.2f } };
    for (const auto& e : expected)
        EXPECT_NEAR (processor->getNormalized (e.index), e.normalized, 1.0e-6f)
            << processor->getParameterName (e.index);
    EXPECT_EQ (processor->getDocumentState().getAttributes().getUrl(), "[User]/Old.xml");

    const auto reloaded = juce::parseXML (folder.getChildFile ("Old.xml"));
    ASSERT_NE (reloaded, nullptr);
    EXPECT_EQ (reloaded->getIntAttribute ("Version"), 1) << "loading must not rewrite the user's file";
}
