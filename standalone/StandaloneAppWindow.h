#pragma once

#include "framework/editor/StandaloneDevices.h"
#include "standalone/StandaloneDeviceManager.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>

class EditorBase;
class Player;
class PlayerTempo;
class PluginCore;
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
// takes.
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

    // For a zoom the user chose, before the content takes its size: a
    // full-screen window leaves full screen for the place kept from before
    // it, at the size that fits the content of that size; any other window
    // moves back inside the screen's work area where that size would take it
    // past the edge.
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
    void placeWindow();
    // The editor gives itself no larger size than the room the window has
    // on the display of those bounds.
    void fitEditorToRoom (juce::Rectangle<int> windowBounds);
    // Tells the window manager the sizes the window takes: from the panel's
    // smallest to the display's, of about the panel's shape.
    void tellSizeLimits();
    // The window's bounds moved and, past the room, shrunk at their shape
    // the least it takes to lie whole in the work area with the frame.
    juce::Rectangle<int> keptInsideRoom();
    bool passesRoom();
    // A size from outside: the user's, or one the window manager keeps.
    void followSizeFromOutside();
    void endImposedSize();
    // The frame as the window manager has it now, outside full screen.
    void readFrame();
    // The zoom stays the user's while full screen, coming back from it, or
    // a size the window manager keeps, zooms the panel.
    void updateScaleHold();
    void quitNow();
    EditorBase* getEditor() const;
    // Full screen as the window manager keeps it, or, on a desktop without
    // one, JUCE's kiosk mode: the window covers its display.
    bool showsFullScreen();
    bool isShownByManager();
    bool isAtAPlaceOfItsOwn();
    void followFullScreen();
    void askManagerForFullScreen();
    void startComeback();
    void comeBackFromFullScreen();
    void endComeback();
    void timerCallback() override;

    // The first member, so that it is destroyed last.
    StandaloneDeviceManager deviceManager;
    std::unique_ptr<Player> player;
    std::unique_ptr<PlayerTempo> playerTempo;
    std::unique_ptr<PluginCore> processor;
    juce::PropertySet* preferences = nullptr;
    QuitAction quitAction;
    // Where the window was when last not full screen: its position is
    // stored, and leaving full screen brings it back.
    juce::Rectangle<int> restoredBounds;
    // The frame the window manager puts around the window, as it last told
    // outside full screen, which has none.
    juce::BorderSize<int> frame;
    // The frame before the window manager last told of none. Openbox drops
    // its frame for full screen before its state says full screen: a move
    // heard in between reads no frame, and the window would come back from
    // full screen fitted without one, past the work area. Full screen heard
    // next brings this frame back.
    std::optional<juce::BorderSize<int>> droppedFrame;
    // A size from outside that the window asked once to leave, and the
    // bounds it asked for instead. A window manager that gives that size
    // again keeps the window at it: the window takes it, showing the whole
    // panel centred as in full screen, and asks no more.
    std::optional<juce::Rectangle<int>> imposedBounds;
    std::optional<juce::Rectangle<int>> fitAsked;
    bool scaleHeld = false;
    bool fullScreenWhenShown = false;
    bool fullScreenShown = false;
    bool fullScreenFromManager = false;
    // Whether the window manager has shown the window yet.
    bool shownByManager = false;
    // The window asked the window manager to leave full screen, which has
    // not shown that it did yet.
    bool leaveAsked = false;
    int frameChecks = 0;
    // Tries left to bring the window back from full screen; none once it is
    // back or was never away.
    int comebackTries = 0;
    // Under a window manager, while the window is on the desktop.
    std::unique_ptr<WindowStateWatch> stateWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneAppWindow)
};
