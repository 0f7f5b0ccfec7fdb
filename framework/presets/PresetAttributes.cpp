/*
 * Each setter compares before it assigns and sends a change message only when the text differs, so
 * setting the same text again is silent. A reset compares all the fields first and sends at most
 * one message for them together.
 */
#include "framework/presets/PresetAttributes.h"

bool PresetAttributes::store (juce::String& field, const juce::String& text)
{
    if (field == text)
        return false;
    field = text;
    return true;
}

void PresetAttributes::storeAndTell (juce::String& field, const juce::String& text)
{
    if (store (field, text))
        sendChangeMessage();
}

void PresetAttributes::setName (const juce::String& text)
{
    storeAndTell (name, text);
}
void PresetAttributes::setAuthor (const juce::String& text)
{
    storeAndTell (author, text);
}
void PresetAttributes::setTags (const juce::String& text)
{
    storeAndTell (tags, text);
}
void PresetAttributes::setNotes (const juce::String& text)
{
    storeAndTell (notes, text);
}
void PresetAttributes::setUrl (const juce::String& text)
{
    storeAndTell (url, text);
}

void PresetAttributes::reset (const juce::String& newAuthor)
{
    bool changed = store (name, untitledName);
    // The store stands left of || because a changed name would otherwise short-circuit it and
    // leave the old author in place.
    changed = store (author, newAuthor) || changed;
    changed = store (tags, {}) || changed;
    changed = store (notes, {}) || changed;
    changed = store (url, {}) || changed;
    if (changed)
        sendChangeMessage();
}
