/*
 * Pins how a preset name becomes one usable file name, by comparing whole results for odd, empty
 * and overlong names.
 */
#include "framework/presets/SafeFileName.h"

#include <gtest/gtest.h>

TEST (SafeFileName, NamesFromBanksBecomeOneHarmlessFileName)
{
    // Each separator turns into an underscore and leading dots go, so "../../x" loses its first
    // two dots and becomes "_.._x".
    const std::pair<juce::String, juce::String> cases[] = {
        { "Dub Echo", "Dub Echo" },
        { "../../x", "_.._x" },
        { "/etc/x", "_etc_x" },
        { "a\\b", "a_b" },
        { "Pads, Warm", "Pads_ Warm" },
        { juce::String ("bell") + juce::juce_wchar (7) + "tab\t", "bell_tab_" },
        { ".a", "a" },
        { " . .hidden ", "hidden" },
        { "", "untitled" },
        { "..", "untitled" },
        { "   ", "untitled" },
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ (filesystem::makeSafeFileName (name), expected) << name;
}

TEST (SafeFileName, LongNamesLeaveRoomForTheExtensionAndKeepWholeLetters)
{
    // 251 bytes and a four-byte extension such as ".xml" make 255, a common limit for one file
    // name.
    EXPECT_EQ (filesystem::makeSafeFileName (juce::String::repeatedString ("a", 300)),
               juce::String::repeatedString ("a", 251));

    // Two bytes a letter: 125 letters are 250 bytes, a 126th would split.
    const auto umlauts =
        filesystem::makeSafeFileName (juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa4"), 300));
    EXPECT_EQ (umlauts.length(), 125);
    EXPECT_EQ (umlauts.getNumBytesAsUTF8(), 250u);
}
