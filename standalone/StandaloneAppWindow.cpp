#include "standalone/StandaloneAppWindow.h"

#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/PreferencesStore.h"
#include "framework/core/processor/PluginCore.h"
#include "framework/core/util/ProcessWidePointer.h"
#include "framework/editor/EditorBase.h"
#include "framework/ui/components/ClientAreaPlacement.h"
#include "framework/ui/components/WindowManagerFrame.h"
#include "framework/ui/controls/TransportTempo.h"
#include "standalone/Player.h"
#include "standalone/PlayerTempo.h"
#include "standalone/ScreenRoom.h"
#include "standalone/WindowManagerHints.h"
#include "standalone/WindowStateWatch.h"

#include <utility>

namespace
{
constexpr double initialSampleRate = 44100.0;
constexpr int initialBlockSize = 512;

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

// A position stored on a display that is gone would open the window out of
// reach.
bool meetsADisplay (juce::Rectangle<int> bounds)
{
    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        if (display.userArea.intersects (bounds))
            return true;
    return false;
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
    deviceManager.start (inputs, outputs, storedSetup.get());

    if (auto* editor = processor->createEditorIfNeeded())
        setContentOwned (editor, true);

    // Not shown yet: the window manager tells the size of the frame it will
    // put around the window, which takes room on the screen too.
    addToDesktop();
    const auto managed = windowframe::isManaged();
    const auto toldForWindow = managed ? windowframe::requestFrameExtents (*getPeer()) : juce::BorderSize<int> {};
    // A window manager that tells no frame for the window (fluxbox) would
    // frame it where the window first stands, at a place and size that
    // count no frame, and the window would move and shrink once shown.
    const auto frame = managed && toldForWindow.isEmpty() && ! windowframe::frameExtents (*getPeer())
                           ? windowframe::requestNewWindowFrame (*getPeer())
                           : toldForWindow;
    if (managed)
        // The window manager may enter or leave full screen without moving
        // the window: it gives back, on leaving, the place and size it kept,
        // which may be the ones the window has. And JUCE writes the window's
        // size hints anew, without their limits, whenever it sends its bounds.
        stateWatch = std::make_unique<WindowStateWatch> (
            *getPeer(), [this] { follow (WindowPlacement::Event::stateHeard); }, [this] { tellSizeLimits(); },
            [this] { follow (WindowPlacement::Event::shown); });
    placeWindow (managed, frame);
    // A frame not told for the window is none the window manager puts where
    // the window stands: the window stands where its own area is to be.
    if (managed)
        windowmanager::placeInsideFrame (*getPeer(), toldForWindow);
    tellSizeLimits();
}

StandaloneAppWindow::~StandaloneAppWindow()
{
    stateWatch.reset();
    stopTimer();
    placement.reset();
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

void StandaloneAppWindow::placeWindow (bool managed, juce::BorderSize<int> frame)
{
    const auto fullScreen = preferences::getFullScreen (preferences);
    const auto stored = getBounds().withPosition (preferences::getWindowPosition (preferences));
    const auto atStoredPlace = preferences::hasWindowPosition (preferences) && meetsADisplay (stored);

    // The zoom stored stays the user's until the window stands at a size of
    // the user's own: the sizes the window manager gives while it takes the
    // window in are its steps. And a stored zoom too large for the screen the
    // window opens on opens at the largest that fits.
    if (auto* editor = getEditor())
    {
        editor->holdStoredScale (true);
        fitEditorToRoom (atStoredPlace ? stored : getBounds(), frame);
        editor->restoreUiScale();
    }

    const auto size = getBounds();
    if (! atStoredPlace)
        centreWithSize (size.getWidth(), size.getHeight());
    const auto wanted = atStoredPlace ? size.withPosition (stored.getPosition()) : getBounds();
    placement = std::make_unique<WindowPlacement> (managed, smallestWindowSize());
    apply (placement->open (wanted, fullScreen, frame, see()));
}

void StandaloneAppWindow::fitEditorToRoom (juce::Rectangle<int> windowBounds, juce::BorderSize<int> frame)
{
    const auto border = getContentComponentBorder();
    const auto room = ScreenRoom (windowBounds, frame).largestWindowSize();
    if (auto* editor = getEditor())
        editor->setLargestSize ({ room.x - border.getLeftAndRight(), room.y - border.getTopAndBottom() });
}

juce::Point<int> StandaloneAppWindow::smallestWindowSize()
{
    const auto border = getContentComponentBorder();
    const auto smallest = EditorBase::sizeAtScale (EditorBase::minScale);
    return { smallest.x + border.getLeftAndRight(), smallest.y + border.getTopAndBottom() };
}

void StandaloneAppWindow::tellSizeLimits()
{
    auto* peer = getPeer();
    if (stateWatch == nullptr || placement == nullptr || peer == nullptr)
        return;
    const auto smallest = EditorBase::sizeAtScale (EditorBase::minScale);
    windowmanager::SizeLimits limits;
    limits.minimum = smallestWindowSize();
    // Full screen is the window manager's, which keeps a window within its
    // largest size there too: the panel shows centred in a window larger
    // than its largest zoom.
    limits.maximum = ScreenRoom (getBounds(), placement->getFrame()).displaySize();
    // The panel's sizes are truncated to whole pixels, so their ratio lies
    // within a pixel of the panel's own, the most at the smallest zoom: a
    // window manager held to the exact ratio would take a pixel off the
    // width the user chose.
    limits.narrowest = { smallest.x - 1, smallest.y };
    limits.widest = { smallest.x, smallest.y - 1 };
    limits.shaped = placement->holdsToPanelShape();
    // A window manager that tells its frame only as it shows the window
    // (fluxbox) frames it where the window stands: where JUCE put it, its
    // own area, as it knows no frame.
    const auto known = peer->getFrameSizeIfPresent();
    limits.ownArea = ! known || known->isEmpty();
    windowmanager::setSizeLimits (*peer, limits);
}

EditorBase* StandaloneAppWindow::getEditor() const
{
    return dynamic_cast<EditorBase*> (getContentComponent());
}

WindowPlacement::Sight StandaloneAppWindow::see()
{
    WindowPlacement::Sight sight;
    sight.bounds = getBounds();
    const auto room = ScreenRoom::around (sight.bounds);
    sight.workArea = room.getWorkArea();
    sight.displayArea = room.getDisplayArea();
    sight.minimised = isMinimised();
    sight.visible = isVisible();
    sight.fullScreen = isKioskMode() || isFullScreen();
    auto* peer = getPeer();
    if (peer == nullptr || stateWatch == nullptr)
        return sight;
    sight.fullScreen = sight.fullScreen || windowmanager::isFullScreen (*peer);
    sight.viewable = windowmanager::isViewable (*peer);
    sight.onScreen = windowmanager::boundsOnScreen (*peer);
    sight.frame = windowframe::frameExtents (*peer);
    const auto known = peer->getFrameSizeIfPresent();
    sight.frameKnown = known && ! known->isEmpty();
    return sight;
}

void StandaloneAppWindow::follow (WindowPlacement::Event event, juce::Point<int> size)
{
    if (applying || placement == nullptr)
        return;
    const auto shaped = placement->holdsToPanelShape();
    const auto answer = placement->step (event, see(), size);
    apply (answer);
    // Told right after the bounds asked, which JUCE sends with hints of its
    // own: the window manager reads whichever are there when it gets to
    // them.
    if (placement->holdsToPanelShape() != shaped)
        tellSizeLimits();
    if (answer.refit)
        follow (WindowPlacement::Event::refitted, refitPanel());
}

juce::Point<int> StandaloneAppWindow::refitPanel()
{
    // The window keeps its size meanwhile: the placement asks for the new
    // one with the place that suits it, in one request, which the window
    // manager answers once.
    const juce::ScopedValueSetter<bool> refittingNow (refitting, true);
    fitEditorToRoom (placement->getPlace(), placement->getFrame());
    auto* editor = getEditor();
    if (editor == nullptr)
        return { getWidth(), getHeight() };
    editor->restoreUiScale();
    const auto border = getContentComponentBorder();
    return { editor->getWidth() + border.getLeftAndRight(), editor->getHeight() + border.getTopAndBottom() };
}

void StandaloneAppWindow::apply (const WindowPlacement::Answer& answer)
{
    using Ask = WindowPlacement::FullScreenAsk;
    const juce::ScopedValueSetter<bool> applyingNow (applying, true);
    auto* editor = getEditor();
    // Held before any size it asks for reaches the panel; let go after.
    if (editor != nullptr && answer.holdZoom == true)
        editor->holdStoredScale (true);
    auto* peer = getPeer();
    if ((answer.fullScreen == Ask::enter || answer.fullScreen == Ask::leave) && peer != nullptr)
        windowmanager::requestFullScreen (*peer, answer.fullScreen == Ask::enter);
    else if (answer.fullScreen == Ask::coverDisplay)
        juce::Desktop::getInstance().setKioskModeComponent (this, false);
    else if (answer.fullScreen == Ask::uncoverDisplay)
        juce::Desktop::getInstance().setKioskModeComponent (nullptr);
    if (answer.bounds)
    {
        // JUCE sends no bounds the window has already as it knows them, which
        // the window manager may have changed meanwhile; and until it has
        // read the frame, which fluxbox tells as it shows the window, it
        // sends the window's own area for the frame's corner: the window
        // would stand lower by the title bar.
        const auto known = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
        const auto sent = *answer.bounds != getBounds();
        setBounds (*answer.bounds);
        if (peer != nullptr && stateWatch != nullptr && (! known || known->isEmpty()))
            clientareaplacement::keepWhereAsked (*this);
        else if (peer != nullptr && stateWatch != nullptr && ! sent)
            windowmanager::placeInsideFrame (*peer, placement->getFrame());
    }
    if (answer.topLeft)
        setTopLeftPosition (*answer.topLeft);
    if (editor != nullptr && answer.holdZoom == false)
        editor->holdStoredScale (false);
    if (editor != nullptr && answer.storeChosenZoom)
        editor->storeChosenScale();
    if (preferences != nullptr && answer.storePosition)
        preferences::setWindowPosition (preferences, *answer.storePosition);
    if (preferences != nullptr && answer.storeFullScreen)
        preferences::setFullScreen (preferences, *answer.storeFullScreen);
    if (answer.timerMs)
    {
        if (*answer.timerMs > 0)
            startTimer (*answer.timerMs);
        else
            stopTimer();
    }
}

void StandaloneAppWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();
    if (isShowing())
        follow (WindowPlacement::Event::shown);
}

void StandaloneAppWindow::broughtToFront()
{
    juce::DocumentWindow::broughtToFront();
    // JUCE tells of the window being mapped this way.
    follow (WindowPlacement::Event::shown);
}

void StandaloneAppWindow::prepareForZoom (int contentWidth, int contentHeight)
{
    const auto border = getContentComponentBorder();
    follow (WindowPlacement::Event::zoomChosen,
            { contentWidth + border.getLeftAndRight(), contentHeight + border.getTopAndBottom() });
}

void StandaloneAppWindow::timerCallback()
{
    follow (WindowPlacement::Event::timer);
}

void StandaloneAppWindow::resized()
{
    // Before the panel takes the new size: a full-screen size, or one the
    // window manager keeps, must not become its zoom.
    follow (WindowPlacement::Event::resized);
    juce::DocumentWindow::resized();
}

void StandaloneAppWindow::childBoundsChanged (juce::Component* child)
{
    // Full screen keeps the window's size: the size a zoom gives the panel
    // meanwhile is the one to come back at. Asked of a full-screen window,
    // it would only move the window to where it stands, the screen's corner,
    // and come back there, or, were the window manager to give it just that
    // place and size, never tell that it left.
    if (refitting && child != nullptr && child == getContentComponent())
        return;
    if (placement != nullptr && placement->keepsWindowSize() && child != nullptr && child == getContentComponent())
    {
        child->setBoundsInset (getContentComponentBorder());
        return;
    }
    juce::DocumentWindow::childBoundsChanged (child);
}

void StandaloneAppWindow::moved()
{
    juce::DocumentWindow::moved();
    follow (WindowPlacement::Event::moved);
    if (placement == nullptr)
        return;
    // The window may stand on another display now.
    fitEditorToRoom (placement->getPlace(), placement->getFrame());
    tellSizeLimits();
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

PreferencesStore* StandaloneAppWindow::getPreferencesStore() const
{
    return dynamic_cast<PreferencesStore*> (preferences);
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
