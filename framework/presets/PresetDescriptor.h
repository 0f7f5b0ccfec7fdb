#pragma once

#include <juce_core/juce_core.h>

// One preset found in the library: what the browser shows for it and the
// address by which it is loaded. A plain value, copied freely between the
// search thread and the message thread.
struct PresetDescriptor
{
    // What an entry is; the browser shows a different icon and drag
    // behaviour for each.
    enum Kind
    {
        currentBankProgram = 0,
        factoryProgram = 1,
        userProgram = 2,
        userBankProgram = 3,
        fxbBankProgram = 4,
        vstProgram = 5
    };

    juce::String url;
    // "[Fact]", "[BkCk]", or the address of the library folder holding the file.
    juce::String parentUrl;
    juce::String name;
    juce::String tags;
    juce::String author;
    juce::String notes;
    int kind = factoryProgram;
    // One program inside a bank: a drag in the browser copies it rather
    // than moving the file.
    bool inBank = false;
    bool hasFileTime = false;
    // Milliseconds since 1970 of the holding file's last change, or 0.
    juce::int64 fileTime = 0;
};
