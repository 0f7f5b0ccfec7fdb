/*
 * Checks the key predicates through a table that pairs each function with a key code it must
 * accept, then the letter and digit tests with single characters, and lastly that a menu item
 * keeps what it was made with.
 */
#include "framework/ui/keyboard/KeyPredicates.h"

#include <gtest/gtest.h>

namespace
{
const juce::ModifierKeys shift (juce::ModifierKeys::shiftModifier);
}

TEST (KeyPredicatesTest, TestTheKeyCodeAndIgnoreModifiers)
{
    using juce::KeyPress;
    // The delete predicate is listed twice, as it takes Backspace as well as Delete.
    const std::pair<bool (*) (const KeyPress&), int> cases[] = {
        { keyboard::isUpKey, KeyPress::upKey },
        { keyboard::isDownKey, KeyPress::downKey },
        { keyboard::isLeftKey, KeyPress::leftKey },
        { keyboard::isRightKey, KeyPress::rightKey },
        { keyboard::isPageUpKey, KeyPress::pageUpKey },
        { keyboard::isPageDownKey, KeyPress::pageDownKey },
        { keyboard::isHomeKey, KeyPress::homeKey },
        { keyboard::isEndKey, KeyPress::endKey },
        { keyboard::isReturnKey, KeyPress::returnKey },
        { keyboard::isDeleteKey, KeyPress::deleteKey },
        { keyboard::isDeleteKey, KeyPress::backspaceKey },
        { keyboard::isEscapeKey, KeyPress::escapeKey },
        { keyboard::isTabKey, KeyPress::tabKey },
    };

    for (const auto& [predicate, code] : cases)
    {
        // Shift is held and no text character is given, so only the key code can produce the
        // match.
        EXPECT_TRUE (predicate (KeyPress (code, shift, 0))) << code;
        EXPECT_FALSE (predicate (KeyPress ('q'))) << code;
    }

    EXPECT_TRUE (keyboard::isLetterKey (KeyPress ('a', {}, 'a')));
    EXPECT_FALSE (keyboard::isLetterKey (KeyPress ('1', {}, '1')));
    // 0x3b1 is the Greek small alpha: a letter, but not one this predicate accepts.
    EXPECT_FALSE (keyboard::isLetterKey (KeyPress (0x3b1, {}, 0x3b1)));
    EXPECT_TRUE (keyboard::isDigitKey (KeyPress ('7', {}, '7')));
    EXPECT_FALSE (keyboard::isDigitKey (KeyPress ('x', {}, 'x')));
}

TEST (KeyPredicatesTest, MenuItemsCarryTheirKeyDescription)
{
    juce::PopupMenu menu;
    // The two flags differ, so exchanging enabled and ticked would be noticed.
    keyboard::addMenuItem (menu, 7, "Save", "CTRL + S", false, true);

    juce::PopupMenu::MenuItemIterator items (menu);
    // The iterator has no current item until next() has succeeded.
    ASSERT_TRUE (items.next());
    const auto& item = items.getItem();
    EXPECT_EQ (item.itemID, 7);
    EXPECT_EQ (item.text, "Save");
    EXPECT_EQ (item.shortcutKeyDescription, "CTRL + S");
    EXPECT_FALSE (item.isEnabled);
    EXPECT_TRUE (item.isTicked);
}
