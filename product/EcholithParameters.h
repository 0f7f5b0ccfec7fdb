#pragma once

#include <juce_core/juce_core.h>

class ParameterManager;

// The tape echo's ten parameters. The indices are what hosts, the panel and
// the engine routing use; preset documents, host parameter names and MIDI
// mappings use the ids, which equal the names.
namespace echolith
{
enum ParameterIndex
{
    noise = 0,
    delay = 1,
    tempoSync = 2,
    syncRate = 3,
    feedback = 4,
    highpass = 5,
    reverse = 6,
    mix = 7,
    volume = 8,
    flutter = 9,
    numParameters = 10
};

// Declares all ten with their engine and display mappings, texts and defaults.
void declareParameters (ParameterManager& parameters);

// "Off" or "On" for a switch step, the note name for a SyncRate step, and an
// empty text for anything else.
juce::String choiceText (int index, int step);

// The Highpass cutoff for a display value of 0..100, as "162.02Hz" or "1.20kHz".
juce::String highpassText (float displayValue);

// Reads a typed cutoff ("200", "1k", "1.2 kHz") into the normalised value.
float highpassValueFromText (const juce::String& text);
}
