#include "framework/core/commands/DefaultCommands.h"
#include "support/UiTest.h"
#include "support/XServer.h"

#include <X11/keysym.h>

#include <clocale>
#include <functional>
#include <vector>

// JUCE's key handling on X, as the build patches it: the text of a key is
// the one Xlib gives a user with a UTF-8 locale, while the process keeps the
// locale it has (here GoogleTest's "C", in which Xlib itself writes text as
// Latin-1 or not at all).
namespace
{
class JuceKeyTextTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (! IsSkipped() && ! xserver::canFakeInput())
            GTEST_SKIP() << "the X server or this build has no XTEST";
    }

    // Shows the component in a window of its own and gives it the keyboard
    // focus.
    bool openFocused (juce::Component& component)
    {
        openWindow (component);
        return focus (component);
    }

    // Presses the chord and then Return, and waits until Return has come:
    // a chord that JUCE takes for no key press leaves no other trace.
    static bool pressThenReturn (const std::vector<unsigned long>& keysyms, const std::function<bool()>& returned)
    {
        xserver::pressKeys (keysyms);
        xserver::pressKeys ({ XK_Return });
        return pumpUntil (returned);
    }
};

struct KeyRecorder : juce::Component
{
    KeyRecorder()
    {
        setWantsKeyboardFocus (true);
        setSize (200, 100);
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.push_back (key);
        return true;
    }

    std::vector<juce::KeyPress> keys;
};

bool isReturn (const juce::KeyPress& key)
{
    return key == juce::KeyPress (juce::KeyPress::returnKey);
}

struct TypedKey
{
    const char* name;
    std::vector<unsigned long> keysyms;
    juce::juce_wchar text;
};

const TypedKey typedKeys[] = {
    { "a", { XK_a }, 'a' },
    { "Shift+a", { XK_Shift_L, XK_a }, 'A' },
    { "Control+a", { XK_Control_L, XK_a }, 1 },
    { "Return", { XK_Return }, '\r' },
    { "a with diaeresis", { XK_adiaeresis }, 0xe4 },
    { "Shift+a with diaeresis", { XK_Shift_L, XK_adiaeresis }, 0xc4 },
    { "euro sign", { XK_EuroSign }, 0x20ac },
    { "Cyrillic zhe", { XK_Cyrillic_zhe }, 0x436 },
    { "Greek omega", { XK_Greek_omega }, 0x3c9 },
    // JUCE has no compose handling: a dead key types its accent.
    { "dead acute", { XK_dead_acute }, 0xb4 },
};

// What a text field gets: with Control, Xlib gives a UTF-8 user text only
// for ASCII, as its control character (none for space), which a text
// editor does not insert.
struct TextTyped
{
    const char* name;
    std::vector<unsigned long> keysyms;
    const char* text; // UTF-8
};

const TextTyped textsTyped[] = {
    { "Control+a with diaeresis", { XK_Control_L, XK_adiaeresis }, "" },
    { "Control+o with diaeresis", { XK_Control_L, XK_odiaeresis }, "" },
    { "Control+Shift+a with diaeresis", { XK_Control_L, XK_Shift_L, XK_adiaeresis }, "" },
    // Control+C, +V and +A on a Russian layout of one group.
    { "Control+Cyrillic es", { XK_Control_L, XK_Cyrillic_es }, "" },
    { "Control+Cyrillic em", { XK_Control_L, XK_Cyrillic_em }, "" },
    { "Control+Cyrillic ef", { XK_Control_L, XK_Cyrillic_ef }, "" },
    { "Control+dead acute", { XK_Control_L, XK_dead_acute }, "" },
    { "Control+space", { XK_Control_L, XK_space }, "" },
    { "a with diaeresis", { XK_adiaeresis }, "\xc3\xa4" },
    { "Shift+a with diaeresis", { XK_Shift_L, XK_adiaeresis }, "\xc3\x84" },
    { "Cyrillic es", { XK_Cyrillic_es }, "\xd1\x81" },
    { "dead acute", { XK_dead_acute }, "\xc2\xb4" },
    { "space", { XK_space }, " " },
    { "keypad plus", { XK_KP_Add }, "+" },
};

// The key a shortcut is matched by stays the key's own, whatever the text.
struct ShortcutPressed
{
    const char* name;
    std::vector<unsigned long> keysyms;
    const char* commandId;
};

const ShortcutPressed shortcutsPressed[] = {
    { "Control+z", { XK_Control_L, XK_z }, "edit--undo" },
    { "Control+Shift+z", { XK_Control_L, XK_Shift_L, XK_z }, "edit--redo" },
    { "Control+comma", { XK_Control_L, XK_comma }, "menu--options" },
    { "Control+Shift+r", { XK_Control_L, XK_Shift_L, XK_r }, "menu--reset-ui-size" },
    { "Control+a with diaeresis", { XK_Control_L, XK_adiaeresis }, "file--new" },
};
} // namespace

TEST_F (JuceKeyTextTest, AKeyTypesTheCharacterOfItsSymbolWhateverTheProcessLocale)
{
    if (IsSkipped())
        return;
    ASSERT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
    KeyRecorder recorder;
    ASSERT_TRUE (openFocused (recorder));

    for (const auto& typed : typedKeys)
    {
        SCOPED_TRACE (typed.name);
        recorder.keys.clear();
        xserver::pressKeys (typed.keysyms);
        ASSERT_TRUE (pumpUntil ([&] { return ! recorder.keys.empty(); }));
        EXPECT_EQ (recorder.keys.back().getTextCharacter(), typed.text);
    }
    EXPECT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
}

TEST_F (JuceKeyTextTest, ControlTypesNothingOutsideAsciiIntoATextEditor)
{
    if (IsSkipped())
        return;
    juce::TextEditor editor;
    editor.setSize (200, 30);
    bool returned = false;
    editor.onReturnKey = [&returned] { returned = true; };
    ASSERT_TRUE (openFocused (editor));

    for (const auto& typed : textsTyped)
    {
        SCOPED_TRACE (typed.name);
        editor.clear();
        returned = false;
        ASSERT_TRUE (pressThenReturn (typed.keysyms, [&returned] { return returned; }));
        EXPECT_EQ (editor.getText(), juce::String::fromUTF8 (typed.text));
    }
}

TEST_F (JuceKeyTextTest, ControlKeysMatchTheirShortcuts)
{
    if (IsSkipped())
        return;
    keyboard::Shortcuts shortcuts;
    addDefaultCommands (shortcuts, true);
    shortcuts.addKey ("file--new", juce::KeyPress (0xe4, juce::ModifierKeys::ctrlModifier, 0));
    KeyRecorder recorder;
    ASSERT_TRUE (openFocused (recorder));

    for (const auto& pressed : shortcutsPressed)
    {
        SCOPED_TRACE (pressed.name);
        recorder.keys.clear();
        ASSERT_TRUE (pressThenReturn (pressed.keysyms,
                                      [&] { return ! recorder.keys.empty() && isReturn (recorder.keys.back()); }));
        ASSERT_EQ (recorder.keys.size(), 2u);
        EXPECT_TRUE (shortcuts.matches (pressed.commandId, recorder.keys.front()))
            << recorder.keys.front().getTextDescription();
    }
}
