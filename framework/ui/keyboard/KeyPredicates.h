#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Key tests shared by the lists, grids, search fields and dialogs. Each
// looks at the key code alone (the letter and digit tests at the text
// character) and ignores the modifiers.
namespace keyboard
{
bool isUpKey (const juce::KeyPress& key);
bool isDownKey (const juce::KeyPress& key);
bool isLeftKey (const juce::KeyPress& key);
bool isRightKey (const juce::KeyPress& key);
bool isPageUpKey (const juce::KeyPress& key);
bool isPageDownKey (const juce::KeyPress& key);
bool isHomeKey (const juce::KeyPress& key);
bool isEndKey (const juce::KeyPress& key);
bool isReturnKey (const juce::KeyPress& key);

// Delete or backspace.
bool isDeleteKey (const juce::KeyPress& key);
bool isEscapeKey (const juce::KeyPress& key);
bool isTabKey (const juce::KeyPress& key);

// A letter in the C library's sense.
bool isLetterKey (const juce::KeyPress& key);
bool isDigitKey (const juce::KeyPress& key);

// One menu item showing the key description of the command it runs at its
// right.
void addMenuItem (juce::PopupMenu& menu, int itemId, const juce::String& text, const juce::String& keyDescription,
                  bool enabled, bool ticked);
} // namespace keyboard
