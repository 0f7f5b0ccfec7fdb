#include "standalone/JackDeviceType.h"
#include "standalone/StandaloneDeviceManager.h"

#include <gtest/gtest.h>

TEST (StandaloneDeviceManager, OffersJuceTypesInJuceOrderWithJackWrapped)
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
        const auto wrapped = dynamic_cast<JackDeviceType*> (types[i]) != nullptr;
        EXPECT_EQ (wrapped, types[i]->getTypeName() == "JACK");
        jackTypes += wrapped ? 1 : 0;
    }
    EXPECT_EQ (jackTypes, 1);
}
