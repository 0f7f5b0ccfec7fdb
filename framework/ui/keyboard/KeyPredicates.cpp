/*
 * Answers which key a key press stands for, and builds menu items that show a shortcut. The tests
 * for named keys compare key codes, because comparing whole KeyPress objects would also compare
 * the modifiers: Shift+Up still counts as up.
 */
#include "framework/ui/keyboard/KeyPredicates.h"

#include <cctype>

namespace keyboard
{
bool isUpKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::upKey;
}
bool isDownKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::downKey;
}
bool isLeftKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::leftKey;
}
bool isRightKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::rightKey;
}
bool isPageUpKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::pageUpKey;
}
bool isPageDownKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::pageDownKey;
}
bool isHomeKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::homeKey;
}
bool isEndKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::endKey;
}
bool isReturnKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::returnKey;
}
bool isEscapeKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::escapeKey;
}
bool isTabKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::tabKey;
}

// Callers cannot tell the two keys apart through this test.
bool isDeleteKey (const juce::KeyPress& key)
{
    return key.getKeyCode() == juce::KeyPress::deleteKey || key.getKeyCode() == juce::KeyPress::backspaceKey;
}

bool isLetterKey (const juce::KeyPress& key)
{
    // isalpha is defined for unsigned char values only.
    const auto c = key.getTextCharacter();
    // A key that types nothing has the character 0 and fails the first test. Above 127 the answer
    // depends on the C locale.
    return c > 0 && c <= 255 && std::isalpha (static_cast<int> (c)) != 0;
}

bool isDigitKey (const juce::KeyPress& key)
{
    // Tests what was typed, not which key was hit: Shift+1 giving '!' is no digit.
    const auto c = key.getTextCharacter();
    return c >= '0' && c <= '9';
}

// The id must not be 0, which JUCE menus return when they are dismissed without a choice. The key
// description is only text to show; it does not make the shortcut work.
void addMenuItem (juce::PopupMenu& menu, int itemId, const juce::String& text, const juce::String& keyDescription,
                  bool enabled, bool ticked)
{
    juce::PopupMenu::Item item (text);
    item.itemID = itemId;
    item.shortcutKeyDescription = keyDescription;
    item.isEnabled = enabled;
    item.isTicked = ticked;
    menu.addItem (std::move (item));
}
} // namespace keyboard
