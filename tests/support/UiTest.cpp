/*
 * Paints components into images without a window, and drives one desktop window with made-up input
 * handed straight to its peer. Waits run the message loop on the test's own thread, so what they
 * wait for can come about meanwhile. X errors are counted from the fixture's construction and
 * reported in TearDown. A window test has to pass SetUp and then call openWindow before it sends
 * input or moves the focus, as those go through peer(), which throws without a window.
 */
#include "support/UiTest.h"

#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "support/ClientRoundTrip.h"
#include "support/MessageLoop.h"
#include "support/XServer.h"

#include <memory>
#include <stdexcept>

namespace
{
juce::String environment (const char* name)
{
    return juce::SystemStats::getEnvironmentVariable (name, {});
}

// Both must hold: DISPLAY may be set and yet name a server that cannot be reached, and then JUCE
// has no primary display.
bool hasDisplay()
{
    return environment ("DISPLAY").isNotEmpty()
           && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

// FAIL and GTEST_SKIP return from this function alone, so its callers run on; that is why
// displayOpened gives false for the test to return on.
void skipOrFailWithoutDisplay()
{
    if (environment ("ECHOLITH_REQUIRE_DISPLAY") == "1")
        FAIL() << "this test needs a display and ECHOLITH_REQUIRE_DISPLAY is 1";
    GTEST_SKIP() << "no display";
}
}

// juceGui is declared before firstXError, so JUCE is already initialised when the count is taken,
// and only errors recorded after that are charged to this test.
UiTest::UiTest()
    : firstXError (xserver::errorCount())
{
    juce::LookAndFeel::setDefaultLookAndFeel (WexLookAndFeel::getInstance());
}

void UiTest::TearDown()
{
    // ADD_FAILURE does not return, so each error is reported and not just the first.
    for (const auto& error : xserver::errorsSince (firstXError))
        ADD_FAILURE() << "X error " << error.errorCode << " (" << error.text << ") for request " << error.requestCode
                      << "." << error.minorCode;
}

bool UiTest::pumpUntil (const std::function<bool()>& predicate, int timeoutMs)
{
    return messageloop::runUntil (predicate, timeoutMs);
}

juce::Image UiTest::paint (juce::Component& component, float scale)
{
    const auto width = juce::roundToInt (float (component.getWidth()) * scale);
    const auto height = juce::roundToInt (float (component.getHeight()) * scale);
    // At least one pixel each way, for a component without a size. A width of 101 at a scale of
    // 1.25 gives 126 pixels.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    // With true the component's own alpha level is ignored, so a half-faded component is painted
    // at full strength.
    component.paintEntireComponent (g, true);
    return image;
}

juce::Image UiTest::paintOnScreen (const std::vector<juce::Component*>& windows, float scale)
{
    juce::Rectangle<int> area;
    for (auto* window : windows)
        area = area.isEmpty() ? window->getScreenBounds() : area.getUnion (window->getScreenBounds());
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (float (area.getWidth()) * scale)),
                       juce::jmax (1, juce::roundToInt (float (area.getHeight()) * scale)), true);
    juce::Graphics g (image);
    for (auto* window : windows)
    {
        // The corner of the covered area becomes the image's origin: with windows at 100, 100 and
        // 150, 120 and a scale of 2, the second is drawn at 100, 40.
        const auto offset = (window->getScreenPosition() - area.getPosition()).toFloat() * scale;
        g.drawImageAt (paint (*window, scale), juce::roundToInt (offset.x), juce::roundToInt (offset.y));
    }
    return image;
}

juce::Image UiTest::captureScreen (juce::Rectangle<int> area)
{
    const auto shown = xserver::captureScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    if (shown.width <= 0 || shown.height <= 0)
        return {};
    // Left uncleared, since the loop writes every pixel. The size is that of the capture, not of
    // the area asked for, because the index depends on it: at a width of 640, the pixel at 3, 2 is
    // number 1283.
    juce::Image image (juce::Image::ARGB, shown.width, shown.height, false);
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            image.setPixelAt (x, y, juce::Colour (shown.pixels[size_t (y * shown.width + x)]));
    return image;
}

juce::MouseEvent UiTest::mouseEvent (juce::Component& component, juce::Point<float> position,
                                     juce::ModifierKeys modifiers, int clicks)
{
    const auto now = juce::Time::getCurrentTime();
    // Stands for a pointer at rest: the mouse-down position and time equal the current ones, and
    // the last argument says that nothing was dragged. A handler that measures the drag distance
    // gets zero.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             clicks,
             false };
}

bool UiTest::displayOpened()
{
    if (hasDisplay())
        return true;
    skipOrFailWithoutDisplay();
    return false;
}

bool UiTest::screenshotsWanted()
{
    return environment ("ECHOLITH_SCREENSHOT_DIR").isNotEmpty();
}

void UiTest::saveScreenshot (const juce::Image& image, const juce::String& name)
{
    if (! screenshotsWanted())
        return;
    const juce::File folder (environment ("ECHOLITH_SCREENSHOT_DIR"));
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile (name + ".png");
    // A FileOutputStream opens an existing file at its end, so an old picture left here would have
    // the new one appended to it.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    ASSERT_TRUE (stream.openedOk() && png.writeImageToStream (image, stream)) << file.getFullPathName();
}

testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // A difference equal to the tolerance still passes: with 2, an expected 100 accepts 98 to 102.
    const auto near = [tolerance] (juce::uint8 a, juce::uint8 b) { return std::abs (int (a) - int (b)) <= tolerance; };
    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.toDisplayString (true) << " is not within " << tolerance << " of "
                                       << expected.toDisplayString (true);
}

void UiWindowTest::SetUp()
{
    UiTest::SetUp();
    // Before JUCE opens the display, for the round trips through it.
    if (environment ("DISPLAY").isNotEmpty())
        preparePings ({});
    // The result can go unused, as gtest does not run the test's body once SetUp has skipped or
    // failed fatally. The SetUp of a derived fixture does run on after calling this one.
    displayOpened();
}

UiWindowTest::~UiWindowTest()
{
    // JUCE is still up here: juceGui belongs to the base class, which is destroyed after this
    // class's members.
    window.removeFromDesktop();
}

juce::ComponentPeer& UiWindowTest::openWindow (juce::Component& content)
{
    // JUCE dereferences the missing display; SetUp has skipped the test by
    // then, but a fixture's constructor runs before it.
    if (! hasDisplay())
        throw std::logic_error ("no display: open windows in SetUp or the test, not in the fixture's constructor");
    // The content needs its size before this call. It moves to the window's corner next, so that a
    // position in the window is the same position in the content.
    window.setBounds (content.getBounds().withPosition (100, 100));
    content.setTopLeftPosition (0, 0);
    window.addAndMakeVisible (content);
    window.addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
    window.setVisible (true);
    // A failure is noted but the test goes on: ASSERT_TRUE cannot be used in a function that
    // returns a value.
    EXPECT_TRUE (
        pumpUntil ([this] { return xserver::isViewable (juce::pointer_sized_uint (peer().getNativeHandle())); }))
        << "the window was never mapped";
    return peer();
}

juce::ComponentPeer& UiWindowTest::peer()
{
    auto* const windowPeer = window.getPeer();
    if (windowPeer == nullptr)
        throw std::logic_error ("open the window first");
    return *windowPeer;
}

bool UiWindowTest::hearsAMoveXlibHeld()
{
    // Until the window has painted and idles: a paint's completion event
    // would make the connection readable again. Once JUCE has answered a
    // round trip sent after the paint, it has handled the completion too.
    const auto handle = juce::pointer_sized_uint (peer().getNativeHandle());
    EXPECT_TRUE (pumpUntil ([this] { return window.paints > 0; })) << "the window never painted";
    // The callback runs the message loop, as JUCE has to answer on this same thread.
    const auto idle = awaitClientRoundTrip (handle, {}, starvedMachineTimeoutMs,
                                            [] { messageloop::runFor (messageloop::checkIntervalMs); });
    EXPECT_EQ (idle, "");

    // Away from the present place, so that the condition below cannot hold before the move is
    // heard: from 100, 100 it is 137, 123.
    const auto target = peer().getBounds().getPosition() + juce::Point<int> (37, 23);
    xserver::moveWindow (handle, target.x, target.y);
    // Called only for its wait on the server. Without it the move's event would still be on the
    // socket, and would wake the message loop in the ordinary way.
    peer().isFocused();

    const auto heard = pumpUntil ([this, target] { return peer().getBounds().getPosition() == target; });
    EXPECT_TRUE (heard) << "the window stands at " << peer().getBounds().toString() << ", moved to "
                        << target.toString();
    return heard;
}

bool UiWindowTest::focus (juce::Component& component)
{
    component.grabKeyboardFocus();
    // The window's focus comes from the X server, the component's from JUCE, so both are checked;
    // true also accepts a focused child.
    return pumpUntil ([this, &component] { return peer().isFocused() && component.hasKeyboardFocus (true); });
}

bool UiWindowTest::tabFocus (juce::Component& from, juce::Component& to, bool backwards)
{
    const auto modifiers = backwards ? juce::ModifierKeys::shiftModifier : 0;
    // The chain stops at the first step that fails, so false can also mean that `from` never got
    // the focus or that nothing took the key. A focused child of `to` does not count.
    return focus (from) && pressKey (juce::KeyPress (juce::KeyPress::tabKey, modifiers, 0))
           && pumpUntil ([&to] { return to.hasKeyboardFocus (false); });
}

void UiWindowTest::sendMouse (juce::Point<float> position, Source source, juce::ModifierKeys modifiers)
{
    // Events carry the fixture's own clock, 10 ms apart, so that click counting does not depend on
    // how fast the test runs.
    eventTime += 10;
    peer().handleMouseEvent (source, position, modifiers, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, eventTime);
}

void UiWindowTest::mouseMove (juce::Point<float> position, Source source)
{
    sendMouse (position, source, {});
}

void UiWindowTest::mouseDown (juce::Point<float> position, Source source, juce::ModifierKeys buttons)
{
    // A press comes well after the last event, so that separate presses
    // never make a double click.
    eventTime += 1000;
    // The pointer arrives without buttons before it presses. Counted from the clock's value at the
    // call, the move is at 1010 ms and the press at 1020.
    sendMouse (position, source, {});
    sendMouse (position, source, buttons);
}

void UiWindowTest::mouseDrag (juce::Point<float> position, Source source, juce::ModifierKeys buttons)
{
    sendMouse (position, source, buttons);
}

void UiWindowTest::mouseUp (juce::Point<float> position, Source source)
{
    sendMouse (position, source, {});
}

void UiWindowTest::click (juce::Point<float> position, int clicks)
{
    mouseDown (position);
    mouseUp (position);
    // Further clicks go round mouseDown and its long gap, so JUCE counts them together: for two
    // clicks, the presses are at 1020 and 1040 ms. A count below one still clicks once.
    for (int i = 1; i < clicks; ++i)
    {
        sendMouse (position, Source::mouse, juce::ModifierKeys::leftButtonModifier);
        sendMouse (position, Source::mouse, {});
    }
}

void UiWindowTest::wheel (juce::Point<float> position, float deltaY)
{
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    // Wheel events do not pass through sendMouse, so they move the shared clock on themselves.
    eventTime += 10;
    peer().handleMouseWheel (Source::mouse, position, eventTime, details);
}

bool UiWindowTest::pressKey (const juce::KeyPress& key)
{
    // Gives whether anything used the key, going by JUCE's focus and not the X server's.
    return peer().handleKeyPress (key);
}
