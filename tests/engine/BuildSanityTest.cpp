#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// The shared JUCE library links into the test executables with its
// definitions intact: a JUCE string round-trips through UTF-8.
TEST (BuildSanity, JuceLinksIntoTests)
{
    const juce::String text (juce::CharPointer_UTF8 ("Echolith \xc3\xa9"));
    EXPECT_EQ (juce::String::fromUTF8 (text.toRawUTF8()), text);
}
