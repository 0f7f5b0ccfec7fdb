#include "standalone/StandaloneAppWindow.h"

#include "framework/core/platform/Preferences.h"
#include "framework/core/processor/PluginCore.h"
#include "framework/core/util/ProcessWidePointer.h"
#include "framework/editor/EditorBase.h"
#include "framework/ui/controls/TransportTempo.h"
#include "standalone/Player.h"
#include "standalone/PlayerTempo.h"
#include "standalone/WindowManagerHints.h"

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

    // A setup that no longer opens falls back to the default device; the
    // error is not shown.
    const auto storedSetup = preferences::getAudioSetup (preferences);
    deviceManager.initialise (inputs, outputs, storedSetup.get(), true);

    if (auto* editor = processor->createEditorIfNeeded())
        setContentOwned (editor, true);

    placeWindow();
    addToDesktop();
    if (windowmanager::isManaged())
        windowmanager::placeInsideFrame (*getPeer());
}

StandaloneAppWindow::~StandaloneAppWindow()
{
    deviceManager.removeChangeListener (this);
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
    const auto size = getBounds();
    const auto stored = size.withPosition (preferences::getWindowPosition (preferences));
    if (preferences::hasWindowPosition (preferences) && meetsADisplay (stored))
        setBoundsConstrained (stored);
    else
        centreWithSize (size.getWidth(), size.getHeight());
    restoredPosition = getScreenPosition();
}

void StandaloneAppWindow::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();
    // Once shown: a window takes the bounds that leaving full screen returns
    // to only while it shows, and would come back small in a corner.
    if (fullScreenWhenShown && isShowing())
    {
        fullScreenWhenShown = false;
        setFullScreen (true);
    }
}

void StandaloneAppWindow::moved()
{
    juce::DocumentWindow::moved();
    if (preferences == nullptr)
        return;

    const auto fullScreen = isFullScreen();
    if (! fullScreen && ! isMinimised())
        restoredPosition = getScreenPosition();
    preferences::setWindowPosition (preferences, restoredPosition);
    preferences::setFullScreen (preferences, fullScreen || fullScreenWhenShown);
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
