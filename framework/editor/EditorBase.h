#pragma once

#include "framework/core/commands/UICommandHandler.h"
#include "framework/core/events/AsyncBroadcaster.h"
#include "framework/core/events/Broadcaster.h"
#include "framework/core/processor/PluginCore.h"
#include "framework/editor/MidiIoIndicatorListener.h"
#include "framework/editor/TopMenuButton.h"
#include "framework/editor/preferences/PreferencesPage.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/ui/components/DialogZoom.h"
#include "framework/ui/controls/TempoWidget.h"
#include "framework/ui/header/HeaderComponent.h"
#include "framework/ui/layout/RowLayout.h"
#include "framework/ui/meters/MidiIndicator.h"
#include "framework/ui/ukit/SvgPushButton.h"
#include "framework/ui/header/ProgramNameComponent.h"
#include "framework/ui/midilearn/MidiReticles.h"
#include "framework/ui/widgets/ParameterListenerMap.h"
#include "framework/ui/widgets/ParameterMonitor.h"
#include "framework/ui/widgets/PerFrame.h"
#include "framework/ui/widgets/WidgetBuilder.h"
#include "framework/ui/widgets/WidgetFactories.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_opengl/juce_opengl.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DocumentState;
class PartsetBrowserComponent;
class PopupAlertDialogCallback;
class PresetAttributes;
class ShowingWatcher;
class TooltipPresence;
class Widget;
class WindowKeyHandOver;

namespace keyboard
{
class Shortcuts;
}

// The framework's editor frame and the base of every product panel. It shows
// a fixed 792 x 384 canvas, the body, scaled as a whole by one zoom factor:
// the zoom is the content's transform, so widgets that choose their pictures
// by their approximate scale factor see it. It keeps the panel in step with
// the processor through a tick and the core's broadcasters, can show a
// substitute (the in-window preset manager) in place of the body, and keeps
// the zoom factor and the rendering engine in the preferences.
//
// The tick comes every 33 ms while something moves (a meter shows a level,
// a light fades, parameters change), every 100 ms while all is still, and
// not at all while the editor's window is hidden or minimised (noticed at
// once when hidden, within a second when minimised).
//
// Message thread only. The core's broadcasters are raised from other
// threads only through their atomic pending flags, read here in the tick.
class EditorBase : public juce::AudioProcessorEditor,
                   public juce::ChangeListener,
                   public Broadcaster::Listener,
                   public AsyncBroadcaster::Listener,
                   public UICommandHandler,
                   public juce::Timer,
                   public juce::DragAndDropContainer,
                   public ukit::PushButton::Listener,
                   public ParameterMonitor::Listener,
                   public PresetManagerComponent::Listener,
                   public DialogZoom
{
public:
    static constexpr int baseWidth = 792;
    static constexpr int baseHeight = 384;
    static constexpr double minScale = 0.5;
    static constexpr double maxScale = 4.0;
    // Posted by the preset manager when it closes, so that it is not deleted
    // inside its own callback.
    static constexpr int showMainContentMessage = 10000;

    class Options
    {
    public:
        Options& setHasFooter (bool b) { return set (hasFooterValue, b); }
        Options& setHeaderHeight (int h) { return set (headerHeightValue, h); }
        Options& setFooterHeight (int h) { return set (footerHeightValue, h); }
        Options& setHeaderShadow (bool b) { return set (headerShadowValue, b); }
        Options& setHeaderColour (juce::Colour c) { return set (headerColourValue, c); }
        Options& setBodyBackground (juce::Colour c) { return set (bodyBackgroundValue, c); }
        Options& setPresetPropertiesWidth (int w) { return set (presetPropertiesWidthValue, w); }
        Options& setHeaderDivider (bool b) { return set (headerDividerValue, b); }
        Options& setLightText (bool b) { return set (lightTextValue, b); }
        Options& setAccentColour (juce::Colour c) { return set (accentColourValue, c); }

        bool hasFooter() const noexcept { return hasFooterValue; }
        int headerHeight() const noexcept { return headerHeightValue; }
        int footerHeight() const noexcept { return footerHeightValue; }
        bool headerShadow() const noexcept { return headerShadowValue; }
        juce::Colour headerColour() const noexcept { return headerColourValue; }
        juce::Colour bodyBackground() const noexcept { return bodyBackgroundValue; }
        int presetPropertiesWidth() const noexcept { return presetPropertiesWidthValue; }
        bool headerDivider() const noexcept { return headerDividerValue; }
        bool lightText() const noexcept { return lightTextValue; }
        juce::Colour accentColour() const noexcept { return accentColourValue; }

    private:
        template <typename T>
        Options& set (T& field, T value)
        {
            field = value;
            return *this;
        }

        bool hasFooterValue = true;
        int headerHeightValue = 30;
        int footerHeightValue = 24;
        bool headerShadowValue = true;
        juce::Colour headerColourValue { 0xff1b1b23 };
        juce::Colour bodyBackgroundValue { 0xffd8d8d8 };
        int presetPropertiesWidthValue = 250;
        bool headerDividerValue = false;
        bool lightTextValue = false;
        juce::Colour accentColourValue { 0xff1976d2 };
    };

    // The zoomed canvas: always baseWidth x baseHeight in its own
    // coordinates, showing the body or a substitute over its whole area.
    class Content : public juce::Component
    {
    public:
        explicit Content (juce::Colour background);

        void paint (juce::Graphics& g) override;
        void resized() override;

        juce::Component& getBody() noexcept { return body; }
        juce::Component* getShownChild() const noexcept { return shown; }

        // Makes the component the one shown, in place of the current one.
        void show (juce::Component& child);

        std::shared_ptr<juce::Component> substitute;

    private:
        juce::Component body;
        juce::Component* shown = nullptr;
        juce::Colour background;
    };

    EditorBase (PluginCore* core, logging::InstanceLogger* log, Options options);
    ~EditorBase() override;

    // The product's 792 x 384 canvas.
    juce::Component* getBodyComponent() noexcept { return &content->getBody(); }
    Content& getContent() noexcept { return *content; }

    Widget* createWidget (int parentWidgetId, int typeId, int widgetId, const std::vector<int>& parameterIndices, int x,
                          int y, bool visible = false);
    Widget* createWidgetIn (juce::Component* parent, int typeId, int widgetId, const std::vector<int>& parameterIndices,
                            int x, int y, bool visible = false);
    int nextWidgetId() noexcept { return builder.nextWidgetId(); }
    // The product registers its own widget types here, after the shell's.
    WidgetFactories& getWidgetFactories() noexcept { return factories; }
    Widget* findWidget (int widgetId) const { return builder.findWidget (widgetId); }
    const WidgetBuilder& getWidgetBuilder() const noexcept { return builder; }
    int findParameterByKey (ParameterKey key) { return core.findParameterByKey (key); }

    // Null when the core does not support MIDI learn.
    MidiReticles::MidiReticle* addMidiReticle (juce::Component* parent, int parameterIndex, juce::Component* control);
    void refreshMidiReticles();

    // Zoom. The editor is (int) (792 s) x (int) (384 s). The factor chosen
    // (from the menu, a key, the preferences, the resize corner) is kept and
    // stored as it is, to the digit, while the editor has its size; any other
    // size, a window's resize, shows the factor its width gives, or its
    // height where the width's would not show the whole panel.
    void restoreUiScale();
    double getScale() const noexcept { return scale; }
    // The alerts over the editor are drawn at its zoom.
    double getDialogZoom() const override { return scale; }
    void setScale (double newScale);
    // Clamps, stores and transforms the content without resizing the editor.
    void setScaleTransformOnly (double newScale);
    // The largest size the editor gives itself for a zoom (restored, chosen,
    // reset or dragged with the corner): the room its window has on the
    // screen. A zoom that does not fit there becomes the largest that does;
    // a restored one stays the stored factor until the user zooms or
    // resizes. A size the window gives the editor is shown whatever it is, the panel
    // whole and centred when the shape is another. Until set, only the zoom
    // limits hold: in a host, the host decides its window.
    void setLargestSize (juce::Point<int> size);
    // The editor's size at a zoom factor.
    static juce::Point<int> sizeAtScale (double s);
    void applyScale();
    void resetToDefaultSize();
    // "AppUiScale" in the standalone program, "UiScale" in the plug-in.
    juce::String getScaleKey() const;
    // While held, the sizes a window gives the editor (full screen) zoom the
    // panel without becoming the stored factor, which stays the user's own.
    // Let go, the factor shown is the user's again and is stored.
    void holdStoredScale (bool hold);
    // Stores the factor the user chose last, whatever the hold: a zoom
    // chosen while a window holds the stored factor (full screen) is the
    // user's all the same.
    void storeChosenScale();
    // What the standalone program does before a zoom the user chose (the
    // options menu, its key, the Appearance page) sizes the editor to width
    // x height: a full-screen window leaves full screen for the place kept
    // from before it, at that size. Process-wide; none in the plug-in.
    static void setZoomHook (std::function<void (int width, int height)> hook);

    // Rendering engines: the peer's, then "OpenGL Renderer".
    juce::StringArray getRendererNames() const;
    int getCurrentRendererIndex() const;
    void setRendererIndex (int index);
    bool isOpenGLAttached() const { return openGLContext.isAttached(); }

    void setSubstituteContent (std::shared_ptr<juce::Component> substitute);
    void showMainContent();

    // Closes the hover box already shown, then shows the content in one over
    // the body.
    void showHoverBox (std::unique_ptr<juce::Component> hoverContent, juce::Rectangle<int> area,
                       bool dismissOnClickOutside);
    void dismissHoverBox();

    // A dialog window opened over this editor: deleted with the editor if it
    // is still open then, while the editor and its processor still live.
    void keepDialogWindow (juce::Component& window);
    // True while the editor is being deleted: what its dialogs store then
    // must not resize it.
    bool isClosing() const noexcept { return closing; }

    void addMidiIoListener (MidiIoIndicatorListener* listener);
    void removeMidiIoListener (MidiIoIndicatorListener* listener);

    void pollParameters();
    // Delivers the core's broadcasters and ticks the frame listeners; true
    // when anything moved or a listener asked for the next frame.
    bool flushParameterNotifications();
    bool saveIfUserPreset();
    static bool noModalComponents();

    // Shows the preset's name, with "*" while the document is modified; the
    // header places it.
    ProgramNameComponent& getProgramNameDisplay() noexcept { return programName; }

    PluginCore& getCore() noexcept { return core; }
    logging::InstanceLogger* getLogger() noexcept { return logger; }
    PerFrame& getPerFrame() noexcept { return perFrame; }
    ModifiedFlag* getModifiedFlag() noexcept { return modifiedFlag; }
    ParameterListenerMap& getParameterListenerMap() noexcept { return *listenerMap; }
    ParameterChanger& getParameterChanger() noexcept { return core; }
    ParameterReader& getParameterReader() noexcept { return core; }
    UndoHandler& getUndoHandler() noexcept { return core; }
    ActionHandler& getActionHandler() noexcept { return core; }
    ParameterMonitor& getParameterMonitor() noexcept { return *monitor; }
    StateSections& getStateSections() noexcept { return core.getStateSections(); }
    UICommandHandler& getUICommandHandler() noexcept { return core; }
    keyboard::Shortcuts& getShortcuts() noexcept { return shortcuts; }
    filesystem::FileSystem& getFileSystem() noexcept { return core.getFileSystem(); }
    juce::PropertySet* getProperties() { return core.getProperties(); }
    const Options& getOptions() const noexcept { return options; }
    // The tooltip window the open editors share, null while the pointer is
    // over none of them.
    juce::TooltipWindow* getTooltipWindow() const noexcept;

    // The header's parts in focus order: New, previous, preset name, next,
    // undo, redo, A/B, Save, Save as... and the options button.
    std::vector<juce::Component*> headerParts() const;
    HeaderComponent& getHeader() noexcept { return *header; }
    // Null without a footer.
    juce::Component* getFooter() noexcept { return footer.get(); }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void broadcasterChanged (Broadcaster& source) override;
    void asyncBroadcasterChanged (AsyncBroadcaster& source) override;
    // True when the editor takes care of the standalone program's quit
    // request itself; false lets the program quit at once.
    virtual bool handleQuitRequest() { return false; }
    virtual void loadPreset (const juce::String& url, bool remember);
    virtual void newPreset();
    // The shell's commands 1001 to 1024; what the shell does not handle, and
    // the commands that meet a modal component, go on to the product.
    bool handleUICommand (int commandId, int argument) override;
    void buttonClicked (ukit::PushButton* button) override;
    virtual void parameterChanged (int index, float value);
    virtual void refreshControls() {}
    virtual bool handleProductCommand (int commandId, int argument) = 0;
    virtual void productParameterChanged (int index, float value) = 0;
    virtual void documentChanged() = 0;
    virtual void extendOptionsMenu (juce::PopupMenu&) {}
    void timerCallback() override;
    virtual bool wantsFullRefresh() { return false; }
    // True while the tick runs: always for an editor not on the screen yet
    // (no window), otherwise while it shows.
    bool wantsTicks();
    void showingChanged();

    // What the commands open.
    // mode: 0 browse, 1 save, 2 MIDI program-change list. The manager
    // replaces the body until it closes.
    virtual void showPresetManager (int mode);
    // OK keeps what the manager chose; Cancel in browse mode puts back the
    // state from before it opened.
    void presetManagerClosed (PresetManagerComponent& manager, bool accepted) override;
    // Opens the preferences dialog on the page of that title, or on the
    // first page when there is none.
    virtual void showPreferences (const juce::String& initialPage);
    // "Devices" (standalone program only), "Appearance", "Key Bindings",
    // "Author" and "MIDI Learn" (when the core supports MIDI learn), made
    // anew for every dialog.
    virtual std::vector<PreferencesPage> getPreferencesPages();
    virtual void showAboutBox();
    virtual void openPartsetBrowser (int partsetId);
    virtual void savePartset (int partsetId);
    // OK keeps the factory partsets the user hid; Cancel puts back the
    // state from before the browser opened.
    void partsetBrowserClosed (PartsetBrowserComponent& browser, bool accepted);

    // The options menu under the header's settings button. The menu is
    // built apart from showing it, and its result handled apart, so that
    // both can be driven without a mouse.
    void showOptionsMenu();
    juce::PopupMenu createOptionsMenu();
    void handleOptionsMenuResult (int result);

    // What the standalone program's "Quit Echolith" item runs; without one
    // the running JUCE application is asked to quit. Process-wide.
    static void setQuitHook (std::function<void()> hook);

    void openManual();
    void openProductPage();
    void openMakerSite();

    // Asks whether to save the changes to the current preset: the callback
    // hears 1 "Save", 2 "Don't Save" or 0 "Cancel". Nothing is asked while a
    // modal component is up. Takes the callback in either case.
    void askToSaveChanges (PopupAlertDialogCallback* callback);

    void parameterValueChanged (int index, float value) override { parameterChanged (index, value); }

    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics&) override {}
    void resized() override;
    void handleCommandMessage (int commandId) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    // Nothing of a hidden or minimised editor wakes the process.
    void stopHiddenTicks();
    // Whether the tick finds the window minimised, looked at no more than
    // once a second.
    bool minimisedSinceLastLook();
    bool sendUICommand (int commandId);
    bool handleGuardedCommand (int commandId, int argument);
    void saveCurrentPreset (int argument);
    bool isStandalone() const noexcept;
    static std::function<void()>& quitHook();
    static std::function<void (int, int)>& zoomHook();
    void setPresetNameDisplay();
    PresetManagerComponent* shownPresetManager() const;
    // The window around the editor took the keyboard focus for itself: the
    // editor takes it, or, while the preset manager shows, the component
    // the manager starts with.
    void takeKeyboardFocusFromWindow();
    void storeProgramLinks (const PresetManagerComponent& manager);
    void notifyMidiIoListeners (void (MidiIoIndicatorListener::*seen)());
    void storeScale();
    // A size dragged with the resize corner is a zoom the user chose, also
    // in a window whose size its window manager keeps, where the window's
    // size is not the editor's own.
    void cornerReleased (juce::Point<int> size);
    void storeRenderer();
    void transformContent();
    // The editor's size at the zoom factor.
    juce::Point<int> sizeForScale() const;
    // The largest zoom whose size fits the largest size.
    double largestScale() const;
    void buildHeader();
    void buildFooter();
    void layOutHeaderAndFooter();
    void setHeaderTooltips();
    std::unique_ptr<Widget> createHeaderWidget (int typeId, int widgetId);

    PluginCore& core;
    logging::InstanceLogger* logger;
    const Options options;
    std::unique_ptr<ParameterListenerMap> listenerMap;
    WidgetFactories factories;
    DocumentState& document;
    PresetAttributes& presetAttributes;
    PerFrame perFrame;
    double scale = 1.0;
    // The factor the user chose, which is stored: the one shown, or the one
    // a held or fitted size stands in for.
    double chosenScale = 1.0;
    bool storedScaleHeld = false;
    // The size a restored zoom too large for the room was fitted to: the
    // stored factor stays the user's until a zoom is chosen or the editor
    // is given another size.
    std::optional<juce::Point<int>> fittedSize;
    juce::Point<int> largestSize { baseWidth * 4, baseHeight * 4 };
    std::unique_ptr<ParameterMonitor> monitor;
    juce::ComponentBoundsConstrainer constrainer;
    std::unique_ptr<juce::ResizableCornerComponent> resizeCorner;
    struct CornerRelease;
    std::unique_ptr<CornerRelease> cornerRelease;
    WidgetBuilder builder;
    std::unique_ptr<Content> content;
    ProgramNameComponent programName;
    std::unique_ptr<HeaderComponent> header;
    std::unique_ptr<TopMenuButton> newButton, abButton, saveButton, saveAsButton;
    std::unique_ptr<ukit::SvgPushButton> optionsButton;
    std::unique_ptr<Widget> previousButton, nextButton, undoButton, redoButton;
    std::unique_ptr<juce::Component> footer;
    std::unique_ptr<MidiIndicator> midiIndicator;
    std::unique_ptr<Widget> cpuMeter;
    std::unique_ptr<TempoWidget> tempoWidget;
    AsyncBroadcaster& parameterBroadcaster;
    AsyncBroadcaster& statusBroadcaster;
    ModifiedFlag* modifiedFlag;
    std::vector<MidiIoIndicatorListener*> midiIoListeners;
    int midiIoDispatchDepth = 0;
    bool midiIoCompactionPending = false;
    keyboard::Shortcuts& shortcuts;
    RowLayout headerLayout;
    juce::WeakReference<juce::Component> hoverBox;
    std::vector<juce::Component::SafePointer<juce::Component>> dialogWindows;
    bool rendererChosen = false;
    bool closing = false;
    std::unique_ptr<MidiReticles> midiReticles;
    std::unique_ptr<ShowingWatcher> showingWatcher;
    std::unique_ptr<TooltipPresence> tooltipPresence;
    std::unique_ptr<WindowKeyHandOver> keyHandOver;
    juce::uint32 lastMinimisedCheck = 0;
    juce::OpenGLContext openGLContext;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorBase)
};
