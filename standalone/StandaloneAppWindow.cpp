#include "standalone/StandaloneAppWindow.h"

#include "framework/core/platform/Preferences.h"
#include "framework/core/processor/PluginCore.h"
#include "framework/core/util/ProcessWidePointer.h"
#include "framework/editor/EditorBase.h"
#include "framework/ui/controls/TransportTempo.h"
#include "standalone/Player.h"
#include "standalone/PlayerTempo.h"
#include "standalone/ScreenRoom.h"
#include "standalone/WindowManagerHints.h"
#include "standalone/WindowStateWatch.h"

#include <cstdlib>
#include <utility>

namespace
{
constexpr double initialSampleRate = 44100.0;
constexpr int initialBlockSize = 512;
// Enough for every late request after leaving full screen, and a bound for
// a window manager that would not give the place back.
constexpr int maxComebackTries = 16;
// How long the window must stay at its place to be back from full screen.
constexpr int comebackSettleMs = 1000;
// How often, and how many times, a window to be shown full screen looks
// whether the window manager shows it and JUCE has seen its frame.
constexpr int frameCheckMs = 20;
constexpr int maxFrameChecks = 250;

// Makes the processor as the standalone program's (wrapper type 7), and
// sets the type back for whatever comes next, also when making it throws.
std::unique_ptr<PluginCore> makeStandaloneProcessor (const StandaloneAppWindow::ProcessorFactory& factory)
{
    struct WrapperTypeScope
    {
        WrapperTypeScope()
        {
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        }
        ~WrapperTypeScope()
        {
            juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        }
    } scope;

    std::unique_ptr<juce::AudioProcessor> made (factory ? factory() : createPluginFilter());
    if (dynamic_cast<PluginCore*> (made.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<PluginCore> (static_cast<PluginCore*> (made.release()));
}

// Rounding between logical and physical pixels may put the window a pixel
// away.
bool isOnScreenAt (juce::ComponentPeer& peer, juce::Rectangle<int> bounds)
{
    const auto onScreen = windowmanager::boundsOnScreen (peer);
    const auto near = [] (int a, int b) { return std::abs (a - b) <= 1; };
    return near (onScreen.getX(), bounds.getX()) && near (onScreen.getY(), bounds.getY())
           && near (onScreen.getRight(), bounds.getRight()) && near (onScreen.getBottom(), bounds.getBottom());
}

// A position stored on a display that is gone would open the window out of
// reach.
bool meetsADisplay (juce::Rectangle<int> bounds)
{
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (display.userArea.intersects (bounds))
            return true;
    return false;
}

bool sameSize (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight();
}

juce::String channelsText (const char* label, const juce::String& deviceName, int activeChannels)
{
    if (deviceName.isEmpty())
        return {};
    return juce::String (label) + deviceName + " " + juce::String (activeChannels);
}
}

StandaloneAppWindow::StandaloneAppWindow (const juce::String& title, juce::Colour background,
                                          ProcessorFactory makeProcessor, QuitAction quit)
    // Put on the desktop only once the panel gives it its size and place: a
    // window manager may take a window's first size, before the panel is in
    // it, as the size to keep.
    : juce::DocumentWindow (title, background, minimiseButton | closeButton, false),
      quitAction (quit ? std::move (quit) : [] { juce::JUCEApplicationBase::quit(); })
{
    player = std::make_unique<Player>();
    playerTempo = std::make_unique<PlayerTempo> (*player);
    ProcessWidePointer<TransportTempo>::publish (playerTempo.get());

    processor = makeStandaloneProcessor (makeProcessor);

    ProcessWidePointer<StandaloneDevices>::publish (this);
    setUsingNativeTitleBar (true);
    EditorBase::setQuitHook (&StandaloneAppWindow::requestProgramQuit);
    EditorBase::setZoomHook (
        [] (int width, int height)
        {
            if (auto* window = getMainWindow())
                window->prepareForZoom (width, height);
        });

    if (processor == nullptr)
    {
        quitNow();
        return;
    }

    processor->disableNonMainBuses();
    processor->setPlayHead (player.get());
    preferences = processor->getProperties();

    const auto inputs = processor->getTotalNumInputChannels();
    const auto outputs = processor->getTotalNumOutputChannels();
    processor->setPlayConfigDetails (inputs, outputs, initialSampleRate, initialBlockSize);

    deviceManager.addAudioCallback (player.get());
    deviceManager.addMidiInputDeviceCallback ({}, player.get());
    player->setProcessor (processor.get());
    deviceManager.addChangeListener (this);
    // The setup line that follows names no device; this one tells why.
    deviceManager.setDeviceLostNotice (
        [this] (const juce::String& reason)
        {
            if (auto* log = processor->getLogger())
                log->log ("AUDIO stopped: " + (reason.isNotEmpty() ? reason : juce::String ("the device went away")));
        });

    // A setup that no longer opens falls back to the default device; the
    // error is not shown.
    const auto storedSetup = preferences::getAudioSetup (preferences);
    deviceManager.initialise (inputs, outputs, storedSetup.get(), true);

    if (auto* editor = processor->createEditorIfNeeded())
        setContentOwned (editor, true);

    // Not shown yet: the window manager tells the size of the frame it will
    // put around the window, which takes room on the screen too.
    addToDesktop();
    const auto managed = windowmanager::isManaged();
    if (managed)
        frame = windowmanager::requestFrameExtents (*getPeer());
    placeWindow();
    if (managed)
    {
        windowmanager::placeInsideFrame (*getPeer(), frame);
        fullScreenFromManager = true;
        // The window manager may enter or leave full screen without moving
        // the window: it gives back, on leaving, the place and size it kept,
        // which may be the ones the window has. And JUCE writes the window's
        // size hints anew, without their limits, whenever it sends its bounds.
        stateWatch = std::make_unique<WindowStateWatch> (
            *getPeer(), [this] { followFullScreen(); }, [this] { tellSizeLimits(); });
        if (fullScreenWhenShown)
        {
            frameChecks = maxFrameChecks;
            startTimer (frameCheckMs);
        }
    }
    tellSizeLimits();
}

StandaloneAppWindow::~StandaloneAppWindow()
{
    stateWatch.reset();
    // JUCE's kiosk mode must not outlive its window. Leaving it is no
    // choice of the user's: the stored full screen stays for the next start.
    if (juce::Desktop::getInstance().getKioskModeComponent() == this)
    {
        preferences = nullptr;
        juce::Desktop::getInstance().setKioskModeComponent (nullptr);
    }

    deviceManager.removeChangeListener (this);
    deviceManager.setDeviceLostNotice ({});
    deviceManager.removeMidiInputDeviceCallback ({}, player.get());
    deviceManager.removeAudioCallback (player.get());
    player->setProcessor (nullptr);

    if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (getContentComponent()))
    {
        processor->editorBeingDeleted (editor);
        clearContentComponent();
    }

    // Readers must never reach this window's objects once they are gone; a
    // window that replaced this one keeps its own.
    ProcessWidePointer<StandaloneDevices>::withdraw (this);
    ProcessWidePointer<TransportTempo>::withdraw (playerTempo.get());

    processor.reset();
    playerTempo.reset();
    player.reset();
}

StandaloneAppWindow* StandaloneAppWindow::getMainWindow()
{
    return dynamic_cast<StandaloneAppWindow*> (ProcessWidePointer<StandaloneDevices>::get());
}

void StandaloneAppWindow::placeWindow()
{
    // Read first: placing the window stores its state.
    const auto fullScreen = preferences::getFullScreen (preferences);
    fullScreenWhenShown = fullScreen;
    const auto stored = getBounds().withPosition (preferences::getWindowPosition (preferences));
    const auto atStoredPlace = preferences::hasWindowPosition (preferences) && meetsADisplay (stored);

    // A stored zoom too large for the screen the window opens on opens at
    // the largest that fits.
    if (auto* editor = getEditor())
    {
        fitEditorToRoom (atStoredPlace ? stored : getBounds());
        editor->restoreUiScale();
    }

    const auto size = getBounds();
    // The place the user left the window at, moved the least it takes for
    // the window and its frame to lie whole in the work area: a place left
    // on a larger screen would put the panel's header and its options
    // button, the way back to a smaller zoom, off this one.
    if (atStoredPlace)
        setBounds (ScreenRoom (stored, frame).keepInside (size.withPosition (stored.getPosition())));
    else
    {
        centreWithSize (size.getWidth(), size.getHeight());
        setBounds (ScreenRoom (getBounds(), frame).keepInside (getBounds()));
    }
    restoredBounds = getBounds();
}

void StandaloneAppWindow::fitEditorToRoom (juce::Rectangle<int> windowBounds)
{
    const auto border = getContentComponentBorder();
    const auto room = ScreenRoom (windowBounds, frame).largestWindowSize();
    if (auto* editor = getEditor())
        editor->setLargestSize ({ room.x - border.getLeftAndRight(), room.y - border.getTopAndBottom() });
}

void StandaloneAppWindow::tellSizeLimits()
{
    auto* peer = getPeer();
    if (! fullScreenFromManager || peer == nullptr)
        return;
    const auto border = getContentComponentBorder();
    const auto smallest = EditorBase::sizeAtScale (EditorBase::minScale);
    windowmanager::SizeLimits limits;
    limits.minimum = { smallest.x + border.getLeftAndRight(), smallest.y + border.getTopAndBottom() };
    // Full screen is the window manager's, which keeps a window within its
    // largest size there too: the panel shows centred in a window larger
    // than its largest zoom.
    limits.maximum = ScreenRoom (getBounds(), frame).displaySize();
    // The panel's sizes are truncated to whole pixels, so their ratio lies
    // within a pixel of the panel's own, the most at the smallest zoom: a
    // window manager held to the exact ratio would take a pixel off the
    // width the user chose.
    limits.narrowest = { smallest.x - 1, smallest.y };
    limits.widest = { smallest.x, smallest.y - 1 };
    windowmanager::setSizeLimits (*peer, limits);
}

EditorBase* StandaloneAppWindow::getEditor() const
{
    return dynamic_cast<EditorBase*> (getContentComponent());
}

void StandaloneAppWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();
    // Without a window manager, once shown: only a window on the desktop
    // can cover its display.
    if (fullScreenWhenShown && ! fullScreenFromManager && isShowing())
    {
        fullScreenWhenShown = false;
        juce::Desktop::getInstance().setKioskModeComponent (this, false);
    }
}

bool StandaloneAppWindow::showsFullScreen()
{
    if (isKioskMode() || isFullScreen())
        return true;
    auto* peer = getPeer();
    return peer != nullptr && windowmanager::isFullScreen (*peer);
}

bool StandaloneAppWindow::isShownByManager()
{
    if (! shownByManager)
        if (auto* peer = getPeer())
            shownByManager = windowmanager::isViewable (*peer);
    return shownByManager;
}

bool StandaloneAppWindow::isAtAPlaceOfItsOwn()
{
    // While a window manager takes the window in, before it shows it, the
    // window passes through places that are the manager's steps: the
    // corner of the screen, for one, while it puts the window in its frame.
    // A window still to be asked full screen keeps the place it was put at:
    // it stands there again before it asks.
    return ! fullScreenFromManager || (isShownByManager() && ! fullScreenWhenShown);
}

void StandaloneAppWindow::broughtToFront()
{
    juce::DocumentWindow::broughtToFront();
    // JUCE tells of the window being mapped this way.
    askManagerForFullScreen();
}

void StandaloneAppWindow::askManagerForFullScreen()
{
    // The window manager's own full screen, as its key binding sets it, and
    // asked as that does: once the manager shows the window, and JUCE has
    // seen its frame. A request before the manager has taken the window in
    // goes unheard. JUCE allows for a frame only once it has seen one, and
    // a window full screen from the start would come back from it off by
    // the frame. JUCE tells of no frame it learns, so the window looks now
    // and then; a window manager without frames is asked after a while all
    // the same, and a window not shown by then is asked once it shows.
    auto* peer = getPeer();
    if (! fullScreenWhenShown || ! fullScreenFromManager || peer == nullptr)
        return;
    const auto frame = peer->getFrameSizeIfPresent();
    const auto framed = isShownByManager() && frame && ! (*frame).isEmpty();
    // The window manager keeps the place the window has as it enters full
    // screen to give back when it leaves, at the full-screen size. JUCE
    // sends the bounds it knows when it makes the window's first image,
    // and those may be a step of the manager's, the screen's corner where
    // it framed the window: given back there, leaving full screen would be
    // no move JUCE tells of, and the window would never learn that it left.
    // So the window first stands at its own place again, both as JUCE last
    // told the manager or heard from it and on the screen.
    const auto placed = framed && peer->getBounds() == restoredBounds && isOnScreenAt (*peer, restoredBounds);
    if (framed && ! placed && getBounds() != restoredBounds)
        setBounds (restoredBounds);
    if (! placed && --frameChecks > 0)
        return;
    stopTimer();
    if (! isShownByManager())
        return;
    fullScreenWhenShown = false;
    windowmanager::requestFullScreen (*peer, true);
}

void StandaloneAppWindow::followFullScreen()
{
    askManagerForFullScreen();
    // The window manager sets the state before it gives the window the
    // screen's bounds, and when it leaves full screen, before it gives the
    // old ones back: asked as each move or resize arrives, the state already
    // tells what the new bounds are.
    auto now = showsFullScreen();
    // Until the window manager has done the leaving the window asked for,
    // its state still says full screen.
    if (leaveAsked)
        leaveAsked = now;
    if (leaveAsked)
        now = false;
    if (now != fullScreenShown)
    {
        fullScreenShown = now;
        if (now)
        {
            // A comeback not yet settled ends here: its timer must not let
            // the full-screen zoom be stored.
            comebackTries = 0;
            if (! fullScreenWhenShown)
                stopTimer();
            imposedBounds.reset();
            fitAsked.reset();
            if (droppedFrame)
                frame = *std::exchange (droppedFrame, std::nullopt);
            // Full screen zooms the panel to the screen's width; the zoom
            // stays the one the user chose.
            updateScaleHold();
        }
        else
            startComeback();
        if (preferences != nullptr)
            preferences::setFullScreen (preferences, now);
    }
    if (! now && comebackTries > 0)
        comeBackFromFullScreen();
}

void StandaloneAppWindow::startComeback()
{
    comebackTries = maxComebackTries;
    // The zoom stays the one the user chose until the window is back.
    updateScaleHold();
}

void StandaloneAppWindow::comeBackFromFullScreen()
{
    // The window manager gives back the bounds it last saw outside full
    // screen, but JUCE may have told it the full-screen size since: it sends
    // a window's bounds again when it next paints after idling. And while
    // the window comes back, JUCE takes the bounds of every late event for
    // the window's own, which its next such request would bring back. So
    // every move or resize that is not the place to come back to asks for it
    // again at once, before anything paints, until the window has stayed
    // there a moment.
    if (getBounds() != restoredBounds)
    {
        // A window manager that gave every request the same answer keeps the
        // window at its size: the last answer is taken, not asked against.
        if (--comebackTries == 0)
        {
            imposedBounds = getBounds();
            endComeback();
            return;
        }
        setBounds (restoredBounds);
    }
    // Without a window manager nothing comes late.
    if (comebackTries == 0 || ! windowmanager::isManaged())
        endComeback();
    else
        startTimer (comebackSettleMs);
}

void StandaloneAppWindow::prepareForZoom (int contentWidth, int contentHeight)
{
    // Not to be asked for later either.
    fullScreenWhenShown = false;
    const auto border = getContentComponentBorder();
    const auto size =
        juce::Point<int> (contentWidth + border.getLeftAndRight(), contentHeight + border.getTopAndBottom());
    if (! showsFullScreen())
    {
        // The window grows from its top left corner: where that would take
        // it past the work area's edge, out of reach of the pointer, it moves
        // back in first.
        const auto zoomed = getBounds().withSize (size.x, size.y);
        const auto kept = ScreenRoom (zoomed, frame).keepInside (zoomed);
        if (kept.getPosition() != getPosition())
            setTopLeftPosition (kept.getPosition());
        // A window manager that keeps the window at its size may keep it
        // there: the zoom is the user's all the same.
        if (auto* editor = getEditor(); editor != nullptr && scaleHeld)
        {
            editor->holdStoredScale (false);
            editor->holdStoredScale (true);
        }
        return;
    }
    // Leaving full screen brings the window back to its place at the size
    // of the zoom chosen, which becomes the user's once it is back.
    restoredBounds = ScreenRoom (restoredBounds, frame).keepInside (restoredBounds.withSize (size.x, size.y));
    if (isKioskMode())
    {
        // JUCE puts the window back where it was, which the new size may
        // take past the screen's edge.
        juce::Desktop::getInstance().setKioskModeComponent (nullptr);
        setTopLeftPosition (restoredBounds.getPosition());
        return;
    }
    auto* peer = getPeer();
    if (peer == nullptr)
        return;
    // The window leaves at once, without waiting to hear it from the window
    // manager: the bounds it then gives may be the ones the window has
    // already, and JUCE tells of no state change without a move.
    windowmanager::requestFullScreen (*peer, false);
    leaveAsked = true;
    fullScreenShown = false;
    if (preferences != nullptr)
        preferences::setFullScreen (preferences, false);
    startComeback();
    comeBackFromFullScreen();
}

void StandaloneAppWindow::timerCallback()
{
    if (fullScreenWhenShown)
        askManagerForFullScreen();
    else
        endComeback();
}

void StandaloneAppWindow::endComeback()
{
    stopTimer();
    comebackTries = 0;
    // By now the window manager has done any leaving asked of it, whether
    // JUCE told of it or not.
    leaveAsked = false;
    updateScaleHold();
}

void StandaloneAppWindow::updateScaleHold()
{
    const auto hold = fullScreenShown || comebackTries > 0 || imposedBounds.has_value();
    if (hold == scaleHeld)
        return;
    // Let go, the zoom shown is stored: only once, as the window's own size
    // comes back.
    scaleHeld = hold;
    if (auto* editor = getEditor())
        editor->holdStoredScale (hold);
}

void StandaloneAppWindow::resized()
{
    // Before the panel takes the new size: a full-screen size must not
    // become its zoom.
    followFullScreen();
    if (! fullScreenShown && comebackTries == 0 && ! isMinimised() && isAtAPlaceOfItsOwn())
        followSizeFromOutside();
    juce::DocumentWindow::resized();
}

void StandaloneAppWindow::followSizeFromOutside()
{
    // Until it shows, the window takes the size its panel has before that
    // is fitted to the room.
    readFrame();
    const auto bounds = getBounds();
    if (! isVisible())
    {
        restoredBounds = bounds;
        return;
    }
    // The window asks and the window manager decides: a size it gives again
    // after the window asked for another is the one it keeps.
    if (imposedBounds && sameSize (bounds, *imposedBounds))
        return;
    const auto inside = keptInsideRoom();
    if (inside == bounds)
    {
        // The bounds asked for are the window's own only once the window
        // manager tells of another size that is not the one it kept: it
        // tells of nothing when it gives them.
        if (bounds == fitAsked)
            return;
        endImposedSize();
        restoredBounds = bounds;
        return;
    }
    // A size from outside, a window manager's resize, goes no further than
    // the work area, the frame included: the window asks once to shrink to
    // the room at its shape and to move back in where the size took it past
    // an edge. The window manager holds it only to the display's size,
    // which full screen takes. The place and zoom stay the ones from before
    // until it is heard whether the window manager gives those bounds.
    // The display's whole size is full screen's: heard of only once the
    // state already tells that it is over, when the window heard of neither
    // in time, it is a full screen left that gives back its size at the
    // window's place. The window asks once to be back at its own bounds.
    const auto display = ScreenRoom (bounds, frame).displaySize();
    imposedBounds = bounds;
    fitAsked = bounds.getWidth() >= display.x && bounds.getHeight() >= display.y ? restoredBounds : inside;
    updateScaleHold();
    setBounds (*fitAsked);
}

void StandaloneAppWindow::endImposedSize()
{
    imposedBounds.reset();
    fitAsked.reset();
    updateScaleHold();
}

bool StandaloneAppWindow::passesRoom()
{
    const auto largest = ScreenRoom (getBounds(), frame).largestWindowSize();
    return getWidth() > largest.x || getHeight() > largest.y;
}

void StandaloneAppWindow::readFrame()
{
    // Full screen has no frame, and the one to come back to is the last
    // from outside it.
    auto* peer = getPeer();
    if (! fullScreenFromManager || peer == nullptr || ! isShownByManager() || showsFullScreen())
        return;
    if (const auto current = windowmanager::frameExtents (*peer))
    {
        if (! current->isEmpty())
            droppedFrame.reset();
        else if (! frame.isEmpty())
            droppedFrame = frame;
        frame = *current;
    }
}

juce::Rectangle<int> StandaloneAppWindow::keptInsideRoom()
{
    const auto bounds = getBounds();
    const ScreenRoom room (bounds, frame);
    const auto largest = room.largestWindowSize();
    if (bounds.isEmpty())
        return bounds;
    const auto shrink =
        juce::jmin (1.0, largest.x / double (bounds.getWidth()), largest.y / double (bounds.getHeight()));
    if (shrink >= 1.0)
        return room.keepInside (bounds);
    // Never below the smallest size the window manager was told: it would
    // not give that, and the window would ask again and again.
    const auto border = getContentComponentBorder();
    const auto smallest = EditorBase::sizeAtScale (EditorBase::minScale);
    const auto side = [shrink] (int length, int most, int least)
    { return juce::jmax (least, juce::jmin (most, juce::roundToInt (length * shrink))); };
    return room.keepInside (
        bounds.withSize (side (bounds.getWidth(), largest.x, smallest.x + border.getLeftAndRight()),
                         side (bounds.getHeight(), largest.y, smallest.y + border.getTopAndBottom())));
}

void StandaloneAppWindow::childBoundsChanged (juce::Component* child)
{
    // Full screen keeps the window's size: the size a zoom gives the panel
    // meanwhile is the one to come back at (leaveFullScreenAt). Asked of a
    // full-screen window, it would only move the window to where it stands,
    // the screen's corner, and come back there, or, were the window manager
    // to give it just that place and size, never tell that it left.
    if (fullScreenShown && child != nullptr && child == getContentComponent())
    {
        child->setBoundsInset (getContentComponentBorder());
        return;
    }
    juce::DocumentWindow::childBoundsChanged (child);
}

void StandaloneAppWindow::moved()
{
    juce::DocumentWindow::moved();
    followFullScreen();
    if (! fullScreenShown && comebackTries == 0 && ! isMinimised() && isAtAPlaceOfItsOwn())
    {
        readFrame();
        // Moved at another size than the one the window manager kept, and
        // not by the window's own request: the window is the user's again.
        if (imposedBounds && ! sameSize (getBounds(), *imposedBounds) && getBounds() != fitAsked)
            endImposedSize();
        // A size past the room is no place of the window's own before it is
        // heard of as a size.
        if (! imposedBounds && ! passesRoom())
            restoredBounds = getBounds();
    }
    // The window may stand on another display now.
    fitEditorToRoom (restoredBounds);
    tellSizeLimits();
    if (preferences == nullptr)
        return;
    preferences::setWindowPosition (preferences, restoredBounds.getPosition());
    preferences::setFullScreen (preferences, fullScreenShown || fullScreenWhenShown);
}

void StandaloneAppWindow::closeButtonPressed()
{
    requestProgramQuit();
}

void StandaloneAppWindow::requestProgramQuit()
{
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
    else if (auto* window = getMainWindow())
        window->requestQuit();
}

void StandaloneAppWindow::requestQuit()
{
    if (processor != nullptr)
        if (auto* editor = dynamic_cast<EditorBase*> (processor->getActiveEditor()))
            if (editor->handleQuitRequest())
                return;
    quitNow();
}

void StandaloneAppWindow::quitNow()
{
    quitAction();
}

void StandaloneAppWindow::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (preferences != nullptr)
    {
        const auto state = deviceManager.createStateXml();
        preferences::setAudioSetup (preferences, state.get());
    }

    auto* log = processor != nullptr ? processor->getLogger() : nullptr;
    if (log == nullptr)
        return;

    auto* device = deviceManager.getCurrentAudioDevice();
    auto setup = deviceManager.getAudioDeviceSetup();
    // The setup keeps the names of a device that went away, to find it again.
    if (device == nullptr)
        setup.outputDeviceName = setup.inputDeviceName = {};
    const auto activeOutputs = device != nullptr ? device->getActiveOutputChannels().countNumberOfSetBits() : 0;
    const auto activeInputs = device != nullptr ? device->getActiveInputChannels().countNumberOfSetBits() : 0;
    log->log (describeAudioSetup (setup, activeOutputs, activeInputs));
}

juce::String StandaloneAppWindow::describeAudioSetup (const juce::AudioDeviceManager::AudioDeviceSetup& setup,
                                                      int activeOutputs, int activeInputs)
{
    return "AUDIO" + channelsText (" out: ", setup.outputDeviceName, activeOutputs)
           + channelsText (" in: ", setup.inputDeviceName, activeInputs)
           + " sample-rate: " + juce::String (setup.sampleRate) + "Hz buffer-size: " + juce::String (setup.bufferSize);
}
