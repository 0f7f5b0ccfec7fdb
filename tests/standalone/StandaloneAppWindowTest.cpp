/*
 * Runs the standalone main window on a real display and checks what a user would notice: its size,
 * place, full screen, quitting, audio fallback and tempo. Most tests write preferences first, open
 * the window through the fixture, act on it, and read back its bounds or the stored values.
 * Preferences outlive a window within a test, so loops reset the window at the end of each round
 * and clear the keys that a later case must not inherit. The last test needs no window and checks
 * only the text that describes an audio setup.
 */
#include "FakeDevice.h"
#include "NoJackServer.h"
#include "StandaloneWindowTest.h"
#include "framework/core/util/ProcessWidePointer.h"
#include "framework/ui/components/WindowManagerFrame.h"
#include "framework/ui/controls/TempoWidget.h"
#include "framework/ui/controls/TransportTempo.h"
#include "standalone/Player.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

namespace
{
juce::Rectangle<int> primaryUserArea()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
}

juce::Point<int> displayCentre()
{
    return primaryUserArea().getCentre();
}

bool isCentred (const juce::Component& window)
{
    const auto offset = window.getScreenBounds().getCentre() - displayCentre();
    // One pixel of slack covers rounding: a window 792 wide on an area 1365 wide leaves 573
    // pixels, which split into 286 and 287.
    return std::abs (offset.x) <= 1 && std::abs (offset.y) <= 1;
}
}

TEST_F (StandaloneWindowTest, WithoutADeviceTheWindowShowsTheEditorAtItsZoom)
{
    struct Case
    {
        std::optional<double> storedScale;
        int width, height;
    };
    // The case without a stored zoom comes first, because it writes nothing and so would not clear
    // a zoom stored by a case before it. At 1.5 the base size of 792 x 384 becomes 1188 x 576.
    const Case cases[] = { { std::nullopt, 792, 384 }, { 1.5, 1188, 576 } };

    for (const auto& c : cases)
    {
        storePreferences (
            [&c] (juce::PropertySet& p)
            {
                if (c.storedScale)
                    p.setValue ("AppUiScale", *c.storedScale);
            });
        openMainWindow();
        ASSERT_NE (editor(), nullptr);
        EXPECT_EQ (editor()->getScaleKey(), "AppUiScale");
        EXPECT_EQ (editor()->getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        EXPECT_EQ (window->getWidth(), c.width);
        EXPECT_EQ (window->getHeight(), c.height);
        // The X server maps a window asynchronously, so the test keeps the message loop running
        // until the server itself reports the window as viewable.
        EXPECT_TRUE (pumpUntil (
            [this] { return xserver::isViewable (juce::pointer_sized_uint (window->getPeer()->getNativeHandle())); }));
        EXPECT_FALSE (showsModalOrAlert());
        // The qualified call asks the base class directly, even if a derived class declares a
        // getPlayHead of its own.
        EXPECT_EQ (processor().juce::AudioProcessor::getPlayHead(), &window->getPlayer());
        EXPECT_EQ (window->getName(), "Echolith");
        window.reset();
    }
}

// Here the zoom changes while the window is open, so the window has to resize itself to the editor
// rather than only start at the right size.
TEST_F (StandaloneWindowTest, TheWindowFollowsTheEditorsZoom)
{
    openMainWindow();
    editor()->setScale (1.5);
    EXPECT_EQ (window->getWidth(), 1188);
    EXPECT_EQ (window->getHeight(), 576);
}

TEST_F (StandaloneWindowTest, PublishesItselfAndItsPlayerWhileItLives)
{
    openMainWindow();
    EXPECT_EQ (StandaloneAppWindow::getMainWindow(), window.get());
    ASSERT_NE (ProcessWidePointer<TransportTempo>::get(), nullptr);

    // A replacing window is made before the one it replaces goes: what the
    // old one published must give way to the new one, and stay with it.
    auto replacement = std::make_unique<StandaloneAppWindow> (
        "Echolith", juce::Colour (0xffc0c0c0), [] { return new WindowTestProcessor(); }, [] {});
    // Taken while both windows live. If the old window's destructor cleared the pointer without
    // checking whose it is, the comparison after the reset would find null instead.
    auto* const replacementTempo = ProcessWidePointer<TransportTempo>::get();
    window.reset();
    EXPECT_EQ (StandaloneAppWindow::getMainWindow(), replacement.get());
    EXPECT_EQ (ProcessWidePointer<TransportTempo>::get(), replacementTempo);

    // With the last window gone nothing may stay published, or later code would reach a destroyed
    // object through the pointer.
    replacement.reset();
    EXPECT_EQ (ProcessWidePointer<StandaloneDevices>::get(), nullptr);
    EXPECT_EQ (ProcessWidePointer<TransportTempo>::get(), nullptr);
}

TEST_F (StandaloneWindowTest, OpensWhereThePreferencesSayWhenThatIsOnADisplay)
{
    struct Case
    {
        const char* what;
        std::optional<int> x, y;
        // Empty means that the stored place is not used and the window opens centred instead.
        std::optional<juce::Point<int>> expected;
    };
    // A single coordinate does not count as a place, so each "only" case expects the centre. In
    // the last case x is raised to the left edge and y lowered until 384 pixels fit: a user area
    // from 0, 0 with its bottom at 1024 gives 0, 640.
    const Case cases[] = {
        { "both keys", 200, 150, juce::Point<int> (200, 150) },
        { "only WindowX", 200, std::nullopt, std::nullopt },
        { "only WindowY", std::nullopt, 150, std::nullopt },
        { "far off every display", -30000, -30000, std::nullopt },
        // Whole on the display, the least distance from the place.
        { "partly on a display", -300, 900, primaryUserArea().getBottomLeft().translated (0, -384) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        storePreferences (
            [&c] (juce::PropertySet& p)
            {
                // Both keys go first, since the previous case may have left them. Otherwise "only
                // WindowX" would still find the 150 that "both keys" stored as WindowY.
                p.removeValue ("WindowX");
                p.removeValue ("WindowY");
                if (c.x)
                    p.setValue ("WindowX", *c.x);
                if (c.y)
                    p.setValue ("WindowY", *c.y);
            });
        openMainWindow();
        if (c.expected)
            EXPECT_EQ (window->getScreenPosition(), *c.expected);
        else
            EXPECT_TRUE (isCentred (*window)) << window->getScreenBounds().toString();
        EXPECT_EQ (window->getWidth(), 792);
        window.reset();
    }
}

TEST_F (StandaloneWindowTest, AMoveIsStoredAtOnceAndTheNextWindowOpensThere)
{
    openMainWindow();
    window->setTopLeftPosition (321, 234);
    // Read while the window is still open, so this proves that the move itself stores the place,
    // not the closing of the window.
    EXPECT_EQ (windowPreferences().getIntValue ("WindowX"), 321);
    EXPECT_EQ (windowPreferences().getIntValue ("WindowY"), 234);
    // The fallback is true, so the check also fails when the key is missing: false must really
    // have been stored.
    EXPECT_FALSE (windowPreferences().getBoolValue ("FullScreen", true));
    // A zoom that keeps the window on the screen where it stands.
    editor()->setScale (1.2);
    window.reset();

    // Without the stored zoom the next window opens at 792 x 384, while the place must have
    // survived both the zoom and the closing.
    storePreferences ([] (juce::PropertySet& p) { p.removeValue ("AppUiScale"); });
    openMainWindow();
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (321, 234, 792, 384));
}

// Without a window manager the window covers its display itself; the
// options menu's "Restore Default Size" leaves full screen for the place
// kept from before it.
TEST_F (StandaloneWindowTest, FullScreenIsRestoredAndLeftForThePlaceOutsideIt)
{
    if (windowframe::isManaged())
        GTEST_SKIP() << "a window manager keeps this display's full screen";
    // A place where the window at the stored zoom lies whole on the display.
    storePreferences (
        [] (juce::PropertySet& p)
        {
            p.setValue ("WindowX", 50);
            p.setValue ("WindowY", 150);
            p.setValue ("AppUiScale", 1.5);
            p.setValue ("FullScreen", true);
        });
    openMainWindow();
    // The display is looked up from where the window ended up, not assumed to be the primary one.
    // Full screen must cover its total area, including any part that the user area leaves out for
    // panels.
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window->getScreenBounds());
    ASSERT_NE (display, nullptr);
    EXPECT_EQ (window->getScreenBounds(), display->totalArea);
    // Going full screen must not overwrite the normal place and zoom with those of the covered
    // display, or there would be nothing to return to.
    EXPECT_TRUE (windowPreferences().getBoolValue ("FullScreen"));
    EXPECT_EQ (windowPreferences().getIntValue ("WindowX"), 50);
    EXPECT_EQ (windowPreferences().getIntValue ("WindowY"), 150);
    EXPECT_EQ (windowPreferences().getDoubleValue ("AppUiScale"), 1.5);

    // The place comes back but the stored zoom does not: the window returns to 50, 150 at 792 x
    // 384, not at the 1188 x 576 of zoom 1.5.
    editor()->handleOptionsMenuResult (6);
    EXPECT_EQ (window->getBounds(), juce::Rectangle<int> (50, 150, 792, 384));
    EXPECT_FALSE (windowPreferences().getBoolValue ("FullScreen", true));
    EXPECT_EQ (windowPreferences().getDoubleValue ("AppUiScale"), 1.0);
}

// The window manager's close request and the options menu's "Quit
// Echolith" both reach the window; the editor decides whether the program
// quits.
TEST_F (StandaloneWindowTest, ClosingOrQuittingQuitsUnlessTheEditorTakesTheRequest)
{
    const std::pair<const char*, std::function<void (StandaloneAppWindow&, EditorBase&)>> ways[] = {
        { "close request", [] (StandaloneAppWindow& w, EditorBase&) { w.getPeer()->handleUserClosingWindow(); } },
        { "Quit Echolith", [] (StandaloneAppWindow&, EditorBase& e) { e.handleOptionsMenuResult (28); } },
    };
    // Both ways run against both answers of the editor, four rounds in all. One quit is expected
    // when the editor leaves the request alone, none when it takes it.
    for (const auto& [way, quit] : ways)
    {
        for (const bool editorHandlesQuit : { false, true })
        {
            SCOPED_TRACE (way);
            // The counter belongs to the fixture and would otherwise carry over from the round
            // before.
            quits = 0;
            openMainWindow ([editorHandlesQuit] (WindowTestProcessor& p) { p.editorHandlesQuit = editorHandlesQuit; });
            quit (*window, *editor());
            EXPECT_EQ (quits, editorHandlesQuit ? 0 : 1);
            window.reset();
        }
    }
}

TEST_F (StandaloneWindowTest, WithoutAProcessorTheProgramQuitsAndShowsNothing)
{
    const StandaloneAppWindow::ProcessorFactory factories[] = {
        [] { return nullptr; },
        // A processor that is not one of the framework's cannot be run.
        [] { return new juce::AudioProcessorGraph(); },
    };
    for (const auto& factory : factories)
    {
        quits = 0;
        // The window object still exists after a failed start, so its processor and content can be
        // checked for null. The quit must be requested exactly once.
        openMainWindowOn (factory);
        EXPECT_EQ (quits, 1);
        EXPECT_EQ (window->getProcessor(), nullptr);
        EXPECT_EQ (window->getContentComponent(), nullptr);
        window.reset();
    }
}

TEST_F (StandaloneWindowTest, AStoredSetupThatNoLongerOpensFallsBackQuietlyAndIsKept)
{
    // Declared before the window opens, so that it is in place when the stored JACK setup is
    // tried, and it lasts until the end of the test.
    NoJackServer noServer;
    storePreferences (
        [] (juce::PropertySet& p)
        {
            p.setValue ("AudioSetup", "<DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\" "
                                      "audioInputDeviceName=\"system\"/>");
        });
    openMainWindow();
    ASSERT_NE (editor(), nullptr);
    // The condition never holds, so this simply runs the message loop for 300 ms, giving an alert
    // that is raised late the time to appear.
    pumpUntil ([] { return false; }, 300);

    auto* type = window->getDeviceManager().getCurrentDeviceTypeObject();
    auto* device = window->getDeviceManager().getCurrentAudioDevice();
    // Having no device at all is accepted too, as the machine running the test may have no sound
    // hardware. An open device must have a known type other than JACK.
    EXPECT_TRUE (device == nullptr || (type != nullptr && type->getTypeName() != "JACK"));
    EXPECT_FALSE (showsModalOrAlert());
    // The choice stays for a start where the server runs.
    EXPECT_TRUE (windowPreferences().getValue ("AudioSetup").contains ("deviceType=\"JACK\""));
}

TEST_F (StandaloneWindowTest, ATempoDraggedInTheFooterReachesTheNextBlock)
{
    openMainWindow();
    // The real device is closed first, so that its audio thread cannot run blocks alongside the
    // one made by hand below.
    window->getDeviceManager().closeAudioDevice();
    TempoWidget* tempo = nullptr;
    for (auto* child : editor()->getFooter()->getChildren())
        if (auto* widget = dynamic_cast<TempoWidget*> (child))
            tempo = widget;
    ASSERT_NE (tempo, nullptr);

    auto& peer = *window->getPeer();
    // The peer takes positions relative to the window, so the middle of the tempo control is
    // converted from the control's own coordinates.
    const auto start = window->getLocalPoint (tempo, tempo->getLocalBounds().getCentre()).toFloat();
    const auto time = juce::Time::currentTimeMillis();
    const auto send = [&peer] (juce::Point<float> at, juce::ModifierKeys buttons, juce::int64 when)
    {
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               when);
    };
    const auto left = juce::ModifierKeys::leftButtonModifier;
    // A whole gesture in the order a mouse makes it: hover, press, two drags upwards, release.
    // Each event is 10 ms after the last, and negative y is up, so the pointer ends 50 pixels
    // above its start and the tempo rises.
    send (start, {}, time);
    send (start, left, time + 10);
    send (start.translated (0.0f, -25.0f), left, time + 20);
    send (start.translated (0.0f, -50.0f), left, time + 30);
    send (start.translated (0.0f, -50.0f), {}, time + 40);

    auto& player = window->getPlayer();
    FakeDevice device { 44100.0, 256 };
    // The player must learn the sample rate and block size before the first callback, as JUCE's
    // audio callback contract requires.
    player.audioDeviceAboutToStart (&device);
    juce::AudioBuffer<float> in (2, 256), out (2, 256);
    in.clear();
    player.audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), 2, out.getArrayOfWritePointers(), 2, 256, {});
    // One callback of 256 samples must reach the processor as exactly one block; the assertion on
    // the count also protects the access to blocks[0].
    const auto blocks = processor().takeBlocks();
    ASSERT_EQ (blocks.size(), 1u);
    EXPECT_EQ (blocks[0].bpm, 130.0);
    player.audioDeviceStopped();
}

// The description is built by a static function from plain values, so the cases need neither a
// window nor an audio device.
TEST (StandaloneAudioLine, NamesOnlyTheDevicesInUse)
{
    struct Case
    {
        const char* output;
        const char* input;
        int outputs, inputs;
        double rate;
        int buffer;
        const char* expected;
    };
    // A side with an empty device name is left out together with its channel count, while rate and
    // buffer size always appear. With only "capture" and 1 input channel, the line goes straight
    // from "AUDIO" to "in: capture 1". The rate is printed as a whole number, so 48000.0 reads
    // 48000Hz.
    const Case cases[] = {
        { "system", "system", 2, 2, 48000.0, 256,
          "AUDIO out: system 2 in: system 2 sample-rate: 48000Hz buffer-size: 256" },
        { "Default ALSA Output", "", 2, 0, 44100.0, 512,
          "AUDIO out: Default ALSA Output 2 sample-rate: 44100Hz buffer-size: 512" },
        { "", "capture", 0, 1, 96000.0, 64, "AUDIO in: capture 1 sample-rate: 96000Hz buffer-size: 64" },
        { "", "", 0, 0, 0.0, 0, "AUDIO sample-rate: 0Hz buffer-size: 0" },
    };
    for (const auto& c : cases)
    {
        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.outputDeviceName = c.output;
        setup.inputDeviceName = c.input;
        setup.sampleRate = c.rate;
        setup.bufferSize = c.buffer;
        EXPECT_EQ (StandaloneAppWindow::describeAudioSetup (setup, c.outputs, c.inputs), c.expected);
    }
}
