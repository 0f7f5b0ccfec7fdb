#pragma once

#include "framework/editor/StandaloneDevices.h"
#include "standalone/StandaloneDeviceManager.h"
#include "standalone/WindowPlacement.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class EditorBase;
class Player;
class PlayerTempo;
class PluginCore;
class PreferencesStore;
class WindowStateWatch;

// The standalone program's main window. It owns, in order of construction,
// the audio device manager, the player that feeds the processor from the
// device, the processor and, as its content, the processor's editor; the
// window takes the editor's size and follows it. It restores the device
// setup, its position and its full-screen state from the preferences and
// stores them again when they change. Full screen is the window manager's
// own, however it is set; without a window manager the window covers its
// display itself. Leaving it gives back the place and size from before it,
// which stay the stored ones meanwhile. It opens and zooms no larger than
// the work area of its display, and tells a window manager the sizes it
// takes. Where it stands and how large is decided by its WindowPlacement:
// the window tells it each event with what it sees, and does what it
// answers.
//
// While it lives it publishes itself (StandaloneDevices, for the device
// settings) and its player's tempo (TransportTempo, for the footer's tempo
// widget) as process-wide pointers, and withdraws both before the player
// goes.
//
// Threads: message thread. The device manager calls the player on the
// audio device's thread and its MIDI input thread.
class StandaloneAppWindow : public juce::DocumentWindow,
                            public juce::ChangeListener,
                            public StandaloneDevices,
                            private juce::Timer
{
public:
    using ProcessorFactory = std::function<juce::AudioProcessor*()>;
    using QuitAction = std::function<void()>;

    // The processor comes from createPluginFilter and quitting ends the
    // running JUCE application, unless a test gives its own.
    StandaloneAppWindow (const juce::String& title, juce::Colour background, ProcessorFactory makeProcessor = {},
                         QuitAction quit = {});
    ~StandaloneAppWindow() override;

    // Quits unless the editor takes care of the request itself.
    void requestQuit();

    // Where the processor keeps the preferences, which hold everything the
    // program keeps, for a quit to save on any thread while the window
    // lives; null without a processor.
    PreferencesStore* getPreferencesStore() const;

    // For a zoom the user chose, before the content takes its size: a
    // full-screen window leaves full screen for the place kept from before
    // it, at the size that fits the content of that size; any other window
    // moves back inside the screen's work area where that size would take it
    // past the edge. The zoom is stored, whatever size the window manager
    // then keeps the window at.
    void prepareForZoom (int contentWidth, int contentHeight);

    PluginCore* getProcessor() override { return processor.get(); }
    juce::AudioDeviceManager& getDeviceManager() override { return deviceManager; }
    Player& getPlayer() noexcept { return *player; }

    // The window that publishes itself now, if any.
    static StandaloneAppWindow* getMainWindow();

    // What the close button and the editor's Quit item do: the running
    // application's quit request, which asks the main window; without an
    // application (in a test) the main window is asked directly.
    static void requestProgramQuit();

    void moved() override;
    void resized() override;
    void childBoundsChanged (juce::Component* child) override;
    void visibilityChanged() override;
    void broughtToFront() override;
    void closeButtonPressed() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // The line logged for a device setup: "AUDIO", the output and input
    // devices with their active channel counts (each only when named), the
    // sample rate and the buffer size.
    static juce::String describeAudioSetup (const juce::AudioDeviceManager::AudioDeviceSetup& setup, int activeOutputs,
                                            int activeInputs);

private:
    void placeWindow (bool managed, juce::BorderSize<int> frame);
    // The editor gives itself no larger size than the room the window has
    // on the display of those bounds, with that frame around it.
    void fitEditorToRoom (juce::Rectangle<int> windowBounds, juce::BorderSize<int> frame);
    // Tells the window manager the sizes the window takes: from the panel's
    // smallest to the display's, of about the panel's shape.
    void tellSizeLimits();
    juce::Point<int> smallestWindowSize();
    // What the window sees now, read once for the event.
    WindowPlacement::Sight see();
    // The placement's step for an event, and what it answers done; the
    // window's own requests re-enter as moves and resizes that are effects
    // of the answer, no events of their own.
    void follow (WindowPlacement::Event event, juce::Point<int> size = {});
    // Fits the panel to the room at the placement's place and frame, the
    // window kept at its size; gives the window's size for the panel.
    juce::Point<int> refitPanel();
    void apply (const WindowPlacement::Answer& answer);
    void quitNow();
    EditorBase* getEditor() const;
    void timerCallback() override;

    // The first member, so that it is destroyed last.
    StandaloneDeviceManager deviceManager;
    std::unique_ptr<Player> player;
    std::unique_ptr<PlayerTempo> playerTempo;
    std::unique_ptr<PluginCore> processor;
    juce::PropertySet* preferences = nullptr;
    QuitAction quitAction;
    // From the window's placement on the desktop until it goes.
    std::unique_ptr<WindowPlacement> placement;
    bool applying = false;
    bool refitting = false;
    // Under a window manager, while the window is on the desktop.
    std::unique_ptr<WindowStateWatch> stateWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneAppWindow)
};
