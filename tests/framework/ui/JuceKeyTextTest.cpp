#include "support/UiTest.h"
#include "support/XServer.h"

#include <X11/keysym.h>

#include <clocale>
#include <vector>

// JUCE's key handling on X, as the build patches it: the text of a key is
// the one Xlib gives a user with a UTF-8 locale, while the process keeps the
// locale it has (here GoogleTest's "C", in which Xlib itself writes text as
// Latin-1 or not at all).
namespace
{
class JuceKeyTextTest : public UiWindowTest
{
};

struct KeyRecorder : juce::Component
{
    KeyRecorder() { setWantsKeyboardFocus (true); }

    bool keyPressed (const juce::KeyPress& key) override
    {
        keys.push_back (key);
        return true;
    }

    std::vector<juce::KeyPress> keys;
};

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
} // namespace

TEST_F (JuceKeyTextTest, AKeyTypesTheCharacterOfItsSymbolWhateverTheProcessLocale)
{
    if (IsSkipped())
        return;
    if (! xserver::canFakeInput())
        GTEST_SKIP() << "the X server or this build has no XTEST";
    ASSERT_STREQ (std::setlocale (LC_ALL, nullptr), "C");
    KeyRecorder recorder;
    recorder.setSize (200, 100);
    openWindow (recorder);
    ASSERT_TRUE (focus (recorder));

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
