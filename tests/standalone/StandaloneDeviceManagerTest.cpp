#include "standalone/JackLibrary.h"
#include "standalone/JackTransportDeviceType.h"
#include "standalone/StandaloneDeviceManager.h"

#include <gtest/gtest.h>

TEST (StandaloneDeviceManager, OffersJuceTypesWithTheTransportAwareJack)
{
    juce::ScopedJuceInitialiser_GUI gui;
    juce::AudioDeviceManager plain;
    StandaloneDeviceManager manager;

    const auto& expected = plain.getAvailableDeviceTypes();
    const auto& types = manager.getAvailableDeviceTypes();
    ASSERT_EQ (types.size(), expected.size());

    int jackTypes = 0;
    for (int i = 0; i < types.size(); ++i)
    {
        EXPECT_EQ (types[i]->getTypeName(), expected[i]->getTypeName());
        const auto transportAware = dynamic_cast<JackTransportDeviceType*> (types[i]) != nullptr;
        EXPECT_EQ (transportAware, types[i]->getTypeName() == "JACK");
        jackTypes += transportAware ? 1 : 0;
    }
    EXPECT_EQ (jackTypes, 1);
}

TEST (JackLibrary, WithoutAClientTheTransportIsStoppedAndThePositionUntouched)
{
    jack_position_t position {};
    position.bar = 7;
    EXPECT_EQ (jackTransportQuery (nullptr, &position), JackTransportStopped);
    EXPECT_EQ (position.bar, 7);
}
