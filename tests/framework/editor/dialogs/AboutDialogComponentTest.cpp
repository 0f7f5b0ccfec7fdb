/*
 * Checks the about box in three respects: the lines of its text, the layout of logo and text at
 * several sizes, and which clicks close its window. The text cases call makeText directly and need
 * no window. The layout cases build the component alone and read its bounds. The click case opens
 * it in a modal dialog and sends mouse events through the window's peer, so that they take the way
 * of real ones; the dialog's answer then arrives in the fixture's results.
 */
#include "framework/core/platform/BuildInfo.h"
#include "framework/editor/dialogs/AboutDialogComponent.h"
#include "framework/editor/dialogs/ModalDialog.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

namespace
{
class AboutDialogComponentTest : public DialogTest
{
protected:
    // A click through the dialog window's own peer at a point of the box.
    static void clickThroughWindow (WexModalDialogWindow& window, AboutDialogComponent& about, juce::Point<int> at)
    {
        // The caller has to make sure that the window has a peer.
        auto& peer = *window.getPeer();
        const auto position = window.getLocalPoint (&about, at).toFloat();
        // Static, so the event times go on rising from one click to the next, by 500 ms an event,
        // and no event seems older than the one before.
        static juce::int64 time = juce::Time::currentTimeMillis();
        // No button, left button, no button: a move to the place, the press and the release.
        for (const auto& modifiers :
             { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
               juce::ModifierKeys() })
            peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, modifiers,
                                   juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                   time += 500);
    }

    // A member, as a window left open when a case fails closes only when
    // the test has ended.
    DialogResults results;
};

// "hh:mm:ss Mmm dd yyyy", the day padded with a blank, as __TIME__ and
// __DATE__ write them.
bool isBuildStamp (const juce::String& s)
{
    const juce::StringArray months {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"
    };
    const auto digit = [&s] (int i) { return juce::CharacterFunctions::isDigit (s[i]); };
    // Index 13, the tens of the day, is left out, as it may be a blank.
    for (int i : { 0, 1, 3, 4, 6, 7, 14, 16, 17, 18, 19 })
        if (! digit (i))
            return false;
    // The tens of the day are a blank or 1 to 3, never 0: the compiler writes the ninth as a blank
    // and a 9.
    return s.length() == 20 && s[2] == ':' && s[5] == ':' && s[8] == ' ' && s[12] == ' ' && s[15] == ' '
           && (s[13] == ' ' || (s[13] >= '1' && s[13] <= '3')) && months.contains (s.substring (9, 12));
}

constexpr auto vst = juce::AudioProcessor::wrapperType_VST;

// A drawing of known proportions: 200 x 100 is half as high as wide, which makes a logo 250 wide
// 125 high.
std::unique_ptr<juce::Drawable> rectangleDrawing (float width, float height)
{
    auto drawing = std::make_unique<juce::DrawablePath>();
    juce::Path path;
    path.addRectangle (0.0f, 0.0f, width, height);
    drawing->setPath (path);
    drawing->setFill (juce::Colours::white);
    return drawing;
}

TEST_F (AboutDialogComponentTest, ThePlatformLineNamesTheBuildAndTheWrapper)
{
    using juce::AudioProcessor;
    struct Case
    {
        AudioProcessor::WrapperType wrapperType;
        const char* name;
    };
    // LV2 has no name of its own in the text and reads the same as an undefined wrapper.
    for (const auto& c :
         { Case { AudioProcessor::wrapperType_VST, "VST" },
           Case { AudioProcessor::wrapperType_Standalone, "standalone application" },
           Case { AudioProcessor::wrapperType_VST3, "VST3" },
           Case { AudioProcessor::wrapperType_AudioUnit, "Audio Unit" },
           Case { AudioProcessor::wrapperType_AudioUnitv3, "Audio Unit 3" },
           Case { AudioProcessor::wrapperType_AAX, "AAX" }, Case { AudioProcessor::wrapperType_Undefined, "undefined" },
           Case { AudioProcessor::wrapperType_LV2, "undefined" } })
    {
        SCOPED_TRACE (c.wrapperType);
        const auto lines = juce::StringArray::fromLines (AboutDialogComponent::makeText (c.wrapperType, "2.4.0"));
        EXPECT_EQ (lines[0], "Version 1.8.1");
        // The blank at the end belongs to the line and is compared too.
        EXPECT_EQ (lines[1], "Interface engine 3.1.2 ");
        EXPECT_EQ (lines[2], "Audio engine 2.4.0");
        EXPECT_EQ (lines[3], "Platform " + buildinfo::platformName() + " " + c.name);
    }
#if defined(__i386__)
    // Only x86 builds pin the name itself; for other processors neither branch is compiled.
    EXPECT_EQ (buildinfo::platformName(), "x86 32-bit");
#elif defined(__x86_64__)
    EXPECT_EQ (buildinfo::platformName(), "x86 64-bit");
#endif
}

TEST_F (AboutDialogComponentTest, TheBuildTimeReadsAsTheCompilerWritesItsDate)
{
    const auto lines = juce::StringArray::fromLines (AboutDialogComponent::makeText (vst, "2.4.0"));
    ASSERT_TRUE (lines[4].startsWith ("Build time: "));
    // Cuts after the label's colon and blank. The colons within the time have no blank after them,
    // and the first match counts anyway.
    EXPECT_TRUE (isBuildStamp (lines[4].fromFirstOccurrenceOf (": ", false, false))) << lines[4];
    EXPECT_TRUE (isBuildStamp ("09:05:59 Apr  9 2021"));
    // Wrong in two ways: a day padded with 0, and a 21st character at the end.
    EXPECT_FALSE (isBuildStamp ("09:05:59 Apr 09 2021 "));
    EXPECT_EQ (lines[5], "");
    EXPECT_TRUE (AboutDialogComponent::makeText (vst, "2.4.0").contains ("FreeType,  and JUCE.\n\nLato: "));
}

TEST_F (AboutDialogComponentTest, TheLogoSitsTopRightAboveTheText)
{
    AboutDialogComponent about (vst, "2.4.0", rectangleDrawing (200.0f, 100.0f));
    EXPECT_EQ (about.getLocalBounds(), juce::Rectangle<int> (400, 300));
    // The right edge stays 10 from the box's, 400 - 10 = 390, so the left one is at 390 - 250 =
    // 140.
    EXPECT_EQ (about.getLogo().getBounds(), juce::Rectangle<int> (140, 10, 250, 125));
    // The text starts 20 below the logo, 10 + 125 + 20 = 155, and ends 10 above the bottom: 300 -
    // 10 - 155 = 135 high.
    EXPECT_EQ (about.getText().getBounds(), juce::Rectangle<int> (4, 155, 396, 135));
    EXPECT_TRUE (about.getText().isReadOnly());

    struct Case
    {
        int width, height;
        juce::Rectangle<int> text;
    };
    // Sizes too small for the layout. At 176 high, 176 - 10 - 155 leaves 11; at 164 it would be -1
    // and becomes 0. At 150 the text's top is held at the box's bottom edge, and at 3 wide the
    // left margin of 4 leaves no width.
    for (const auto& c : { Case { 400, 150, { 4, 150, 396, 0 } }, Case { 400, 164, { 4, 155, 396, 0 } },
                           Case { 400, 176, { 4, 155, 396, 11 } }, Case { 3, 300, { 4, 155, 0, 135 } } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        about.setSize (c.width, c.height);
        EXPECT_EQ (about.getText().getBounds(), c.text);
        // The logo keeps its distance from the right even in a box narrower than itself: at 3 wide
        // its right edge lies at -7.
        EXPECT_EQ (about.getLogo().getRight(), c.width - 10);
    }
}

TEST_F (AboutDialogComponentTest, TheProductLogoIsTwoHundredFiftyWide)
{
    // Without a drawing passed in, the box uses the product's own logo.
    AboutDialogComponent about (juce::AudioProcessor::wrapperType_Standalone, "2.4.0");
    EXPECT_EQ (about.getLogo().getWidth(), 250);
    // The aspect ratio is height over width, and the cast drops the fraction of a pixel.
    EXPECT_EQ (about.getLogo().getHeight(), static_cast<int> (250 * about.getLogo().getAspectRatio()));
    EXPECT_GT (about.getLogo().getHeight(), 0);
}

TEST_F (AboutDialogComponentTest, AClickOnTheLogoOrTheEmptyAreaClosesItsWindowButOneInTheTextDoesNot)
{
    struct Case
    {
        const char* where;
        juce::Point<int> at;
        bool closes;
    };
    // The logo covers (140, 10, 250, 125), the text lies below it.
    for (const auto& c : { Case { "text", { 200, 200 }, false }, Case { "empty area", { 20, 20 }, true },
                           Case { "logo", { 265, 70 }, true } })
    {
        SCOPED_TRACE (c.where);
        // The results are shared by the rows, so an answer from the row before must not count for
        // this one.
        results = {};
        auto* about = new AboutDialogComponent (vst, "2.4.0", rectangleDrawing (200.0f, 100.0f));
        // A safe pointer, as the window is deleted once it closes; it turns null then, which the
        // waits below rely on.
        juce::Component::SafePointer<WexModalDialogWindow> window (
            showModalDialog ("About Echolith", about, nullptr, 1.0, std::make_shared<RecordingDialogCallback> (results),
                             true, juce::DocumentWindow::closeButton));
        ASSERT_NE (window, nullptr);
        ASSERT_NE (window->getPeer(), nullptr);

        clickThroughWindow (*window, *about, c.at);
        if (c.closes)
        {
            // The answer comes through the message loop, not during the click itself.
            ASSERT_TRUE (pumpUntil ([this] { return ! results.answers.empty(); }));
            EXPECT_EQ (results.answers, std::vector<bool> { true });
        }
        else
        {
            // The condition is never met, so this runs for the full 200 ms and gives a wrongly
            // started close time to arrive.
            pumpUntil ([] { return false; }, 200);
            EXPECT_TRUE (results.answers.empty());
            ASSERT_NE (window, nullptr);
            cancelAllModalComponents();
            // The next row opens its own dialog, so this one has to be gone first.
            pumpUntil ([&window] { return window == nullptr; });
        }
    }
}
}
