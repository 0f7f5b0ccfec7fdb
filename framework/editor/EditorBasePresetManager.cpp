/*
 * Shows the preset manager in place of the editor's body and applies or undoes its outcome when it
 * closes. showPresetManager stores the document's state, fills the manager and listens to it;
 * presetManagerClosed keeps the result or restores that state. MIDI program links are edited as a
 * copy inside the manager and written back only on acceptance.
 */
#include "framework/editor/EditorBase.h"

#include "framework/editor/PopupAlerts.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/MidiPrograms.h"
#include "framework/presets/PresetNavigator.h"

// The preset manager, shown in place of the body.

namespace
{
constexpr int programCount = 128;
}

void EditorBase::showPresetManager (int mode)
{
    cancelAllModalComponents();
    showMainContent();
    // Must come before the manager gets the document: this is the state that a cancelled browse
    // returns to.
    document.storeCompareState();

    auto manager = std::make_shared<PresetManagerComponent> (
        *this, mode, document, core.getPresetStore(), core, core.getFactoryPresets(), core.getFileSystem(),
        presetAttributes.getUrl(), core.getProperties(), options.presetPropertiesWidth(), nullptr,
        core.getRecentPresets());

    auto* programs = core.getMidiPrograms();
    // Loads the existing links first, because storeProgramLinks later removes each program for
    // which the manager has no link.
    if (mode == PresetManagerComponent::kProgramList && core.handlesProgramChanges() && programs != nullptr)
        for (int program = 0; program < programCount; ++program)
            if (programs->hasProgram (program))
                manager->setProgramLink (program, programs->getProgramName (program),
                                         programs->getProgramUrl (program));

    // The manager has to be on screen before it is asked to take the focus, since JUCE gives none
    // to a component that is not showing.
    setSubstituteContent (manager);
    manager->addListener (this);
    // Escape and Return must reach the manager, not the header.
    manager->focusStartComponent();
}

void EditorBase::presetManagerClosed (PresetManagerComponent& manager, bool accepted)
{
    manager.removeListener (this);
    // Not the one shown: the editor is releasing it itself, for a new
    // manager, another preset, a host's state or its own destruction. What
    // comes next takes over, so nothing is kept, restored or posted.
    if (&manager != shownPresetManager())
        return;

    const auto mode = manager.getMode();
    if (accepted)
    {
        document.setFolderUrl (manager.getSelectedFolderUrl());
        if (mode == PresetManagerComponent::kBrowse)
        {
            const auto found = manager.getFoundUrls();
            juce::StringArray order;
            for (int i = 0; i < found.size(); ++i)
                order.add (found.get (i));
            // What the search found becomes the order in which the navigator steps through
            // presets.
            core.getPresetNavigator().setList (order);
        }
    }
    else if (mode == PresetManagerComponent::kBrowse)
    {
        // The audio thread never renders a half-restored state.
        core.suspendProcessing (true);
        document.restoreCompareState();
        core.pushStateToEngine();
        core.suspendProcessing (false);
        flushParameterNotifications();
    }
    setPresetNameDisplay();

    // After an accepted browse the program list is read again for the preset now loaded. An
    // accepted program list is instead written from the manager's links.
    if (accepted && core.handlesProgramChanges())
    {
        if (mode == PresetManagerComponent::kProgramList)
            storeProgramLinks (manager);
        else if (mode == PresetManagerComponent::kBrowse)
            core.loadMidiProgramList (presetAttributes.getUrl());
    }
    core.updateHostDisplay();

    // Posted rather than called, as the manager is still in the middle of its own close
    // notification and must not be swapped out beneath it.
    postCommandMessage (showMainContentMessage);
}

// Null while there is no content, while the normal body is showing, and when the substitute is
// some other component. presetManagerClosed relies on this to tell the manager on screen from one
// being released.
PresetManagerComponent* EditorBase::shownPresetManager() const
{
    if (content == nullptr || content->getShownChild() != content->substitute.get())
        return nullptr;
    return dynamic_cast<PresetManagerComponent*> (content->substitute.get());
}

void EditorBase::takeKeyboardFocusFromWindow()
{
    if (auto* manager = shownPresetManager())
        manager->focusStartComponent();
    else
        grabKeyboardFocus();
}

void EditorBase::storeProgramLinks (const PresetManagerComponent& manager)
{
    auto* programs = core.getMidiPrograms();
    if (programs == nullptr)
        return;
    // Goes through all programs, 0 to 127, so the manager's links replace the old list as a whole
    // instead of being merged into it.
    for (int program = 0; program < programCount; ++program)
    {
        if (manager.hasProgramLink (program))
            programs->setProgram (program, manager.getProgramLinkName (program), manager.getProgramLinkUrl (program));
        else
            programs->removeProgram (program);
    }
    // Once, after the loop, so that listeners hear of the finished list and not of 128 single
    // steps.
    programs->broadcast();
}
