/*
 * Runs the plug-in editor: it sets up the widgets, keeps the controls in step with the core and
 * swaps the main body for a substitute page on request. A timer delivers the broadcasters' pending
 * notices to asyncBroadcasterChanged, which polls the parameter monitor or passes on MIDI activity
 * and the preset name. Parameter changes go through parameterChanged to the product's hook and
 * then the listener map. The timer slows when nothing moves and stops while the editor is hidden
 * or minimised, so showingChanged has to start it again. The destructor takes back the
 * registrations before deleting what they use.
 */
#include "framework/editor/EditorBase.h"

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/TooltipPresence.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/ui/commands/PartsetOpen.h"
#include "framework/ui/commands/PartsetSave.h"
#include "framework/ui/commands/SvgCommandButton.h"
#include "framework/ui/commands/UndoRedoButton.h"
#include "framework/ui/components/HoverBox.h"
#include "framework/ui/components/ShowingWatcher.h"
#include "framework/ui/components/WindowKeyHandOver.h"
#include "framework/ui/meters/CPUMeterWidget.h"
#include "framework/ui/meters/PolyMeterWidget.h"
#include "framework/ui/meters/WexVUMeter.h"
#include "framework/ui/panels/ScaledImagePanel.h"
#include "framework/ui/widgets/Widget.h"

#include <algorithm>
#include <utility>

namespace
{
// Used to start or restart the timer; after that timerCallback picks the interval itself at each
// tick.
constexpr int firstTickMs = 10;
constexpr int tickMs = 33;
// While nothing moves: often enough for a meter to notice the next sound.
constexpr int idleTickMs = 100;
// Whether the window is minimised is a round trip to the X server, which
// cost more than all the rest of a still tick: the tick asks that seldom.
// Hiding the editor or its window stops the tick at once (showingChanged).
constexpr juce::uint32 minimisedCheckMs = 1000;
}

// Holds the body and, at times, a substitute in its place. Only one of them is a child component
// at a time.
EditorBase::Content::Content (juce::Colour backgroundColour)
    : background (backgroundColour)
{
    setOpaque (true);
    show (body);
}

void EditorBase::Content::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void EditorBase::Content::resized()
{
    // The body is sized even while a substitute covers for it, so its layout is already right when
    // it comes back.
    body.setBounds (getLocalBounds());
    if (substitute != nullptr)
        substitute->setBounds (getLocalBounds());
}

void EditorBase::Content::show (juce::Component& child)
{
    // The old child is only taken out, not deleted; its owner decides when it goes. It must still
    // be alive here, which is why the callers release a substitute after this call.
    if (shown != nullptr)
        removeChildComponent (shown);
    shown = &child;
    addAndMakeVisible (child);
    child.setBounds (getLocalBounds());
    if (child.getWantsKeyboardFocus())
        child.grabKeyboardFocus();
}

// The size the corner was dragged to, from the pointer's way on the
// screen: the corner moves with the editor it resizes.
struct EditorBase::CornerRelease final : juce::MouseListener
{
    explicit CornerRelease (EditorBase& owner)
        : editor (owner)
    {
    }

    // The size at the press is kept because the editor may be resized during the drag, and mouseUp
    // adds the whole way to it.
    void mouseDown (const juce::MouseEvent&) override { start = { editor.getWidth(), editor.getHeight() }; }

    void mouseUp (const juce::MouseEvent& event) override
    {
        const auto way = (event.getScreenPosition() - event.getMouseDownScreenPosition());
        // A plain click on the corner is no resize. From 800 x 600, a way of 80, 60 reports 880 x
        // 660.
        if (! way.isOrigin())
            editor.cornerReleased (start + way);
    }

    EditorBase& editor;
    juce::Point<int> start;
};

EditorBase::EditorBase (PluginCore* processor, logging::InstanceLogger* log, Options editorOptions)
    : juce::AudioProcessorEditor (processor),
      core (*processor),
      logger (log),
      options (editorOptions),
      listenerMap (std::make_unique<ParameterListenerMap>()),
      document (core.getDocumentState()),
      presetAttributes (document.getAttributes()),
      programName (&core),
      parameterBroadcaster (core.getParameterBroadcaster()),
      statusBroadcaster (core.getStatusBroadcaster()),
      modifiedFlag (core.getModifiedFlag()),
      shortcuts (core.getShortcuts())
{
    monitor = std::make_unique<ParameterMonitor> (core);

    // Made before the header and footer, because addMidiReticle returns null as long as there are
    // no reticles. Without MIDI learn or mappings the pointer stays null and the callers cope with
    // that.
    if (core.supportsMidiLearn() && core.getMidiMappings() != nullptr)
        midiReticles =
            std::make_unique<MidiReticles> (*core.getMidiMappings(), perFrame, core, shortcuts, options.accentColour());

    if (logger != nullptr)
        logger->log ("Creating UI");

    setOpaque (true);
    setWantsKeyboardFocus (true);
    scale = 1.0;

    // From half to four times the base size, with the aspect ratio locked.
    constrainer.setSizeLimits (baseWidth / 2, baseHeight / 2, baseWidth * 4, baseHeight * 4);
    constrainer.setFixedAspectRatio (static_cast<double> (baseWidth) / baseHeight);

    content = std::make_unique<Content> (options.bodyBackground());
    content->setBounds (0, 0, baseWidth, baseHeight);
    addAndMakeVisible (*content);
    // Added after the content, so it lies on top and gets the mouse first.
    resizeCorner = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*resizeCorner);
    cornerRelease = std::make_unique<CornerRelease> (*this);
    resizeCorner->addMouseListener (cornerRelease.get(), false);

    // The lambdas capture the editor because these widgets need its frame ticker or the core, so
    // the factories must not be used after it is gone. The plain create functions further down
    // need neither.
    factories.registerBoundFactory (6, [this] { return std::unique_ptr<Widget> (new WexVUMeter (perFrame)); });
    factories.registerBoundFactory (8, [this] { return std::unique_ptr<Widget> (new PolyMeterWidget (perFrame)); });
    factories.registerBoundFactory (
        5, [this] { return std::unique_ptr<Widget> (new CPUMeterWidget (perFrame, *core.getAudioStatus())); });
    factories.registerBoundFactory (13,
                                    [this] { return std::unique_ptr<Widget> (new UndoRedoButton (perFrame, core)); });
    factories.registerFactory (3, SvgCommandButton::create);
    factories.registerFactory (23, ScaledImagePanel::create);
    factories.registerFactory (11, PartsetOpen::create);
    factories.registerFactory (12, PartsetSave::create);

    monitor->addListener (this);
    // Set before buildHeader and buildFooter, so that widgets created from there on find the
    // factories, the listener map and the core.
    builder.setContext (this, &factories, listenerMap.get(), &core, &core, &core, &core, &core, &core);
    buildHeader();
    buildFooter();

    parameterBroadcaster.addListener (this);
    statusBroadcaster.addListener (this);
    // The results are dropped, so activity from before the editor opened does not light the
    // indicators at the first status notice.
    core.takeMidiInActivity();
    core.takeMidiOutActivity();

    document.addListener (this);
    presetAttributes.addChangeListener (this);
    setPresetNameDisplay();

    // Started before the watcher exists, whose callback may stop it again if the editor is not
    // showing.
    startTimer (firstTickMs);
    showingWatcher = std::make_unique<ShowingWatcher> (*this, [this] { showingChanged(); });

    setHeaderTooltips();
    shortcuts.addListener (this);
    tooltipPresence = std::make_unique<TooltipPresence> (*this);
    // Keys go to the focused component and up, never down: the bindings
    // work only while the editor holds the focus, or gets the keys of a
    // window that took the focus on becoming active.
    keyHandOver = std::make_unique<WindowKeyHandOver> (*this, [this] { takeKeyboardFocusFromWindow(); });
}

EditorBase::~EditorBase()
{
    // Before anything goes: the dialogs' contents may store through the
    // editor and the core when they are deleted. Their close handlers are
    // not called for deleted windows.
    closing = true;
    keyHandOver.reset();
    // The entries turn null when their window is deleted elsewhere, and deleting null does
    // nothing, so windows already closed need no test.
    for (auto& window : dialogWindows)
        delete window.getComponent();
    dismissHoverBox();
    if (logger != nullptr)
        logger->log ("Closing UI");

    shortcuts.removeListener (this);
    monitor->removeListener (this);

    // Stored while the content and the renderer are still in place, before the teardown below.
    storeScale();
    storeRenderer();

    presetAttributes.removeChangeListener (this);
    document.removeListener (this);
    parameterBroadcaster.removeListener (this);
    statusBroadcaster.removeListener (this);

    cancelAllModalComponents();
    juce::PopupMenu::dismissAllActiveMenus();
    // The watcher goes before the timer stops: its callback ends in showingChanged, which could
    // start the timer again.
    showingWatcher.reset();
    stopTimer();

    // Puts the body back and lets go of the substitute while the content still exists.
    showMainContent();
    openGLContext.detach();

    midiReticles.reset();
    // The corner holds a plain pointer to its mouse listener, so it is deleted before
    // cornerRelease.
    resizeCorner.reset();
    cornerRelease.reset();
    content.reset();
}

Widget* EditorBase::createWidget (int parentWidgetId, int typeId, int widgetId,
                                  const std::vector<int>& parameterIndices, int x, int y, bool visible)
{
    return builder.createWidget (parentWidgetId, typeId, widgetId, parameterIndices, x, y, visible);
}

Widget* EditorBase::createWidgetIn (juce::Component* parent, int typeId, int widgetId,
                                    const std::vector<int>& parameterIndices, int x, int y, bool visible)
{
    return builder.createWidgetIn (parent, typeId, widgetId, parameterIndices, x, y, visible);
}

MidiReticles::MidiReticle* EditorBase::addMidiReticle (juce::Component* parent, int parameterIndex,
                                                       juce::Component* control)
{
    // Null means there is no reticle for this control, not an error.
    if (midiReticles == nullptr || parent == nullptr)
        return nullptr;
    return midiReticles->addReticle (*parent, parameterIndex, control);
}

void EditorBase::refreshMidiReticles()
{
    if (midiReticles != nullptr)
        midiReticles->updateVisibility();
}

void EditorBase::setSubstituteContent (std::shared_ptr<juce::Component> substitute)
{
    // Showing the same substitute again changes nothing, so it keeps its state and focus.
    if (substitute == nullptr || substitute.get() == content->getShownChild())
        return;
    // The one shown before is removed before it may be deleted.
    auto previous = std::exchange (content->substitute, std::move (substitute));
    content->show (*content->substitute);
    // The tip of the click that opened it would float over it.
    TooltipPresence::hideTip();
}

void EditorBase::showMainContent()
{
    if (content->getShownChild() == &content->getBody())
        return;
    // Shown before the substitute goes, so that the content never points
    // at a deleted child.
    auto released = std::move (content->substitute);
    content->show (content->getBody());
}

void EditorBase::handleCommandMessage (int commandId)
{
    // The message of a manager released early may arrive after the next
    // one opened: a manager still open stays.
    if (commandId != showMainContentMessage)
        return;
    // With no manager shown the main content is asked for as well, which does nothing when it is
    // already up.
    if (auto* manager = shownPresetManager(); manager == nullptr || manager->isClosed())
        showMainContent();
}

void EditorBase::showHoverBox (std::unique_ptr<juce::Component> hoverContent, juce::Rectangle<int> area,
                               bool dismissOnClickOutside)
{
    // There is one hover box at a time, so a new one replaces the last.
    dismissHoverBox();
    hoverBox = HoverBox::show (std::move (hoverContent), content->getBody(), area, dismissOnClickOutside);
}

void EditorBase::keepDialogWindow (juce::Component& window)
{
    TooltipPresence::hideTip();
    // Drops the entries of windows deleted since the last call, so the list does not grow with
    // every dialog opened.
    dialogWindows.erase (
        std::remove_if (dialogWindows.begin(), dialogWindows.end(), [] (const auto& kept) { return kept == nullptr; }),
        dialogWindows.end());
    dialogWindows.emplace_back (&window);
}

void EditorBase::dismissHoverBox()
{
    delete hoverBox.get();
    hoverBox = nullptr;
}

void EditorBase::addMidiIoListener (MidiIoIndicatorListener* listener)
{
    midiIoListeners.push_back (listener);
}

void EditorBase::removeMidiIoListener (MidiIoIndicatorListener* listener)
{
    if (midiIoDispatchDepth == 0)
    {
        midiIoListeners.erase (std::remove (midiIoListeners.begin(), midiIoListeners.end(), listener),
                               midiIoListeners.end());
        return;
    }
    // During a dispatch the entry is blanked, not erased. If the second of three listeners removed
    // itself by erasing, the third would move into its slot and the loop would skip it.
    std::replace (midiIoListeners.begin(), midiIoListeners.end(), listener,
                  static_cast<MidiIoIndicatorListener*> (nullptr));
    midiIoCompactionPending = true;
}

void EditorBase::notifyMidiIoListeners (void (MidiIoIndicatorListener::*seen)())
{
    ++midiIoDispatchDepth;
    // The count is fixed before the loop, so a listener added by a callback is first told at the
    // next dispatch. Indices are used because such an addition may move the vector's storage.
    const auto count = midiIoListeners.size();
    for (std::size_t i = 0; i < count; ++i)
        if (auto* listener = midiIoListeners[i])
            (listener->*seen)();
    // Only the outermost dispatch erases the blanks; a nested one would shift entries under the
    // loop that called it.
    if (--midiIoDispatchDepth == 0 && midiIoCompactionPending)
    {
        midiIoListeners.erase (std::remove (midiIoListeners.begin(), midiIoListeners.end(), nullptr),
                               midiIoListeners.end());
        midiIoCompactionPending = false;
    }
}

void EditorBase::pollParameters()
{
    // poll() stands first so that it runs even when a full refresh is wanted anyway.
    if (monitor->poll() || wantsFullRefresh())
    {
        refreshControls();
        refreshMidiReticles();
    }
}

bool EditorBase::flushParameterNotifications()
{
    // Each call has a statement of its own: joined directly by ||, the first true result would
    // keep the others from running.
    const bool parametersMoved = parameterBroadcaster.deliver();
    const bool statusMoved = statusBroadcaster.deliver();
    const bool framesWanted = perFrame.tick();
    return parametersMoved || statusMoved || framesWanted;
}

void EditorBase::timerCallback()
{
    // Notices are delivered before the visibility check, so the last tick before a stop still
    // brings the controls up to date.
    const bool moving = flushParameterNotifications();
    if (minimisedSinceLastLook())
        stopHiddenTicks();
    else
        startTimer (moving ? tickMs : idleTickMs);
}

bool EditorBase::minimisedSinceLastLook()
{
    const auto now = juce::Time::getMillisecondCounter();
    // Unsigned subtraction survives the wrap of the millisecond counter: from 4294967000 to 500
    // gives 796, still under the limit. False therefore also means that it was not yet time to
    // look.
    if (now - lastMinimisedCheck < minimisedCheckMs)
        return false;
    lastMinimisedCheck = now;
    return ! wantsTicks();
}

juce::TooltipWindow* EditorBase::getTooltipWindow() const noexcept
{
    return TooltipPresence::getWindow();
}

bool EditorBase::wantsTicks()
{
    // An editor without a window peer yet counts as wanting ticks, so its timer is not stopped
    // before it is placed in a window.
    return getPeer() == nullptr || isShowing();
}

void EditorBase::showingChanged()
{
    if (! wantsTicks())
        stopHiddenTicks();
    else if (! isTimerRunning())
        startTimer (firstTickMs);
}

void EditorBase::stopHiddenTicks()
{
    stopTimer();
    // The constructor makes the watcher before tooltipPresence, so a callback in between finds it
    // null.
    if (tooltipPresence != nullptr)
        tooltipPresence->editorHidden();
}

void EditorBase::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &presetAttributes)
        setPresetNameDisplay();
}

void EditorBase::broadcasterChanged (Broadcaster& source)
{
    if (&source == &document)
    {
        // The controls take the new values first, so documentChanged runs with the editor already
        // up to date.
        pollParameters();
        documentChanged();
    }
    else if (&source == &shortcuts)
    {
        setHeaderTooltips();
    }
}

void EditorBase::asyncBroadcasterChanged (AsyncBroadcaster& source)
{
    if (&source == &parameterBroadcaster)
    {
        pollParameters();
        return;
    }
    if (&source != &statusBroadcaster)
        return;
    // Asked once for each notice, and the one answer serves both the indicator and the listeners.
    if (core.takeMidiInActivity())
    {
        if (midiIndicator != nullptr)
            midiIndicator->signalMidiIn();
        notifyMidiIoListeners (&MidiIoIndicatorListener::midiInputSeen);
    }
    if (core.takeMidiOutActivity())
    {
        if (midiIndicator != nullptr)
            midiIndicator->signalMidiOut();
        notifyMidiIoListeners (&MidiIoIndicatorListener::midiOutputSeen);
    }
    // The name carries the modified mark, so it is rebuilt with each status notice.
    setPresetNameDisplay();
}

void EditorBase::setPresetNameDisplay()
{
    // A modified preset "Pad" shows as "Pad*"; without a modified flag the star never appears.
    const bool modified = modifiedFlag != nullptr && modifiedFlag->isModified();
    programName.setProgramName (presetAttributes.getName() + (modified ? "*" : ""));
}

void EditorBase::parameterChanged (int index, float value)
{
    // The product's hook runs before the widgets' listeners hear of the value.
    productParameterChanged (index, value);
    listenerMap->dispatch (index, value);
}

void EditorBase::loadPreset (const juce::String& url, bool remember)
{
    // An empty address or a failed load stops here, so neither the recent list nor the MIDI
    // program list changes.
    if (url.isEmpty() || ! core.loadPreset (url))
        return;
    if (remember)
        core.addRecentPreset (url);
    core.loadMidiProgramList (url);
}

void EditorBase::newPreset()
{
    // Open dialogs and a substitute page are closed first, so none of them stays up over the reset
    // state.
    cancelAllModalComponents();
    showMainContent();
    core.setDefaultState();
}

bool EditorBase::saveIfUserPreset()
{
    // False covers three cases the caller cannot tell apart: the preset is not a user one, the
    // save reported failure, or it threw a standard exception.
    if (! filesystem::isUserUrl (presetAttributes.getUrl()))
        return false;
    try
    {
        return core.savePreset();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool EditorBase::noModalComponents()
{
    // The manager is shared by the whole process, so a modal component of another editor counts
    // too.
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
}

void EditorBase::paint (juce::Graphics& g)
{
    // The editor is declared opaque, so it has to fill its whole area itself.
    g.fillAll (juce::Colour (0xff101010));
}
