#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The tests every preset passes before the document sees it, and the
// reading of programs out of banks. They use nothing but the element, so the
// store, the preset search and the fuzzing of the readers share them.

// Throws the product's texts for a preset made by another product, by a
// newer version, or one that cannot be upgraded; upgrades an older one in
// place under the "C" locale.
void checkPresetProgram (juce::XmlElement& element);

// The same tests of application and version; partsets are never upgraded.
void checkPresetPartset (const juce::XmlElement& element);

// A deep copy of a bank's program, numbered from 1 (0 or less takes the
// first); null for no bank, a tag other than "Bank" or "Partsets", or a
// number past the end.
std::unique_ptr<juce::XmlElement> extractBankProgram (const juce::XmlElement* bank, int number);

// The text for a file that holds no usable preset.
const char* invalidPresetDataMessage();

// The product's own name in "Application", ignoring case.
bool isOwnApplication (const juce::String& application);
