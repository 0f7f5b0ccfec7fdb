/*
 * Turns key presses, header button clicks and numbered commands into actions on the editor. Most
 * keys and buttons only send a number to the core, while undo, redo, new and the size reset are
 * called directly. Commands arriving at the editor are sorted in one switch: some run at once,
 * those that open a dialog or browser first pass a check for modal components, and the rest go to
 * the product. The presets' save path can turn into save as along the way.
 */
#include "framework/editor/EditorBase.h"

#include "framework/core/commands/Shortcuts.h"
#include "framework/core/midi/MidiMappings.h"
#include "framework/core/platform/DesktopLauncher.h"
#include "framework/core/platform/ProductInfo.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/AboutDialogComponent.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/PresetNavigator.h"
#include "framework/ui/keyboard/KeyPredicates.h"

#include <functional>
#include <utility>

// The UI commands, the keys and the header's text buttons.

namespace editorcommands
{
// Numbers in the gaps belong to the product: 1003, for example, matches no case in handleUICommand
// and ends in handleProductCommand.
constexpr int previousPreset = 1001;
constexpr int nextPreset = 1002;
constexpr int preferences = 1007;
constexpr int aboutBox = 1012;
constexpr int userManual = 1014;
constexpr int productPage = 1015;
constexpr int makerSite = 1017;
constexpr int browsePresets = 1019;
constexpr int save = 1020;
constexpr int saveAs = 1021;
constexpr int programChangeList = 1022;
constexpr int openPartset = 1023;
constexpr int savePartset = 1024;

// These are the mode values showPresetManager takes, so they must stay in step with its
// declaration.
constexpr int browseMode = 0;
constexpr int saveMode = 1;
constexpr int programListMode = 2;
}

bool EditorBase::handleUICommand (int commandId, int argument)
{
    namespace ids = editorcommands;
    switch (commandId)
    {
        case ids::previousPreset:
        case ids::nextPreset:
        {
            // Stepping through presets does not stop for an open dialog as the guarded commands
            // do: it first brings the body back and cancels what is modal, then loads.
            showMainContent();
            cancelAllModalComponents();
            auto& navigator = core.getPresetNavigator();
            const auto current = presetAttributes.getUrl();
            loadPreset (commandId == ids::previousPreset ? navigator.getPrevious (current)
                                                         : navigator.getNext (current),
                        false);
            return true;
        }
        case ids::userManual: openManual(); return true;
        case ids::productPage: openProductPage(); return true;
        case ids::makerSite: openMakerSite(); return true;
        case ids::save:
            // Only a preset with a user URL is written in place; for any other, 1020 becomes 1021.
            if (filesystem::isUserUrl (presetAttributes.getUrl()))
            {
                // Only an exception leads on to save as. A false from savePreset is returned to
                // the caller as it is.
                try
                {
                    return core.savePreset();
                }
                catch (const std::exception&)
                {
                    // Falls through to save as, so that the changes can still go somewhere.
                }
            }
            // Goes back through the virtual handler, so save as still meets the modal check and an
            // override sees it too.
            return handleUICommand (ids::saveAs, argument);
        case ids::programChangeList:
            // Without program-change support in the core, 1022 is left to the product.
            if (! core.handlesProgramChanges())
                break;
            return handleGuardedCommand (commandId, argument);
        case ids::preferences:
        case ids::aboutBox:
        case ids::browsePresets:
        case ids::saveAs:
        case ids::openPartset:
        case ids::savePartset: return handleGuardedCommand (commandId, argument);
        default: break;
    }
    return handleProductCommand (commandId, argument);
}

bool EditorBase::handleGuardedCommand (int commandId, int argument)
{
    namespace ids = editorcommands;
    // A dialog, alert or hover box is up: the product decides, and the
    // tape-echo panel declines, so nothing opens over it or is queued.
    if (! noModalComponents())
        return handleProductCommand (commandId, argument);

    // Each command sent here by handleUICommand needs its own case. One without it would assert in
    // a debug build and otherwise return true with nothing opened.
    switch (commandId)
    {
        // The plug-in has no "Devices" page, so there the dialog opens on its first page.
        case ids::preferences: showPreferences ("Devices"); break;
        case ids::aboutBox: showAboutBox(); break;
        case ids::browsePresets: showPresetManager (ids::browseMode); break;
        case ids::saveAs: showPresetManager (ids::saveMode); break;
        case ids::programChangeList: showPresetManager (ids::programListMode); break;
        case ids::openPartset: openPartsetBrowser (argument); break;
        case ids::savePartset: savePartset (argument); break;
        default: jassertfalse; break;
    }
    return true;
}

void EditorBase::showAboutBox()
{
    openAboutBox (*this);
}

bool EditorBase::sendUICommand (int commandId)
{
    return core.handleUICommand (commandId, 0);
}

bool EditorBase::keyPressed (const juce::KeyPress& key)
{
    namespace ids = editorcommands;
    // During a mouse drag no shortcut runs, and the key is passed on unused, delete keys included.
    if (juce::Desktop::getInstance().getNumDraggingMouseSources() > 0)
        return false;

    // Searched from top to bottom, so if two commands share a key, the upper one wins.
    const std::pair<const char*, std::function<void()>> bindings[] = {
        { "menu--reset-ui-size", [this] { resetToDefaultSize(); } },
        { "file--save-as", [this] { sendUICommand (ids::saveAs); } },
        { "file--save", [this] { sendUICommand (ids::save); } },
        { "file--open", [this] { sendUICommand (ids::browsePresets); } },
        { "edit--undo", [this] { core.undo(); } },
        { "edit--redo", [this] { core.redo(); } },
        { "file--new", [this] { newPreset(); } },
        { "file--prev", [this] { sendUICommand (ids::previousPreset); } },
        { "file--next", [this] { sendUICommand (ids::nextPreset); } },
        { "menu--options", [this] { sendUICommand (ids::preferences); } },
        { "edit--ab", [this] { sendUICommand (uicommand::toggleCompare); } },
    };
    for (const auto& [commandName, action] : bindings)
    {
        if (shortcuts.matches (commandName, key))
        {
            action();
            // The key counts as used whatever the action achieved.
            return true;
        }
    }

    // Kept out of the table because the command depends on the current state: in learn mode the
    // key sends stop, otherwise start.
    auto* mappings = core.getMidiMappings();
    if (core.supportsMidiLearn() && mappings != nullptr && shortcuts.matches ("menu--toggle-midi-learn", key))
    {
        sendUICommand (mappings->isLearnMode() ? uicommand::stopMidiLearn : uicommand::startMidiLearn);
        return true;
    }

    // Kept from the host, which would otherwise act on them (some delete
    // the plug-in's track).
    return keyboard::isDeleteKey (key);
}

void EditorBase::buttonClicked (ukit::PushButton* button)
{
    namespace ids = editorcommands;
    if (button == optionsButton.get())
        showOptionsMenu();
    else if (button == newButton.get())
        newPreset();
    else if (button == abButton.get())
        sendUICommand (uicommand::toggleCompare);
    else if (button == saveButton.get())
        sendUICommand (ids::save);
    else if (button == saveAsButton.get())
        sendUICommand (ids::saveAs);
}

void EditorBase::askToSaveChanges (PopupAlertDialogCallback* callback)
{
    if (! noModalComponents())
    {
        // The callback is owned here, so it is deleted even though no question is shown; the
        // caller must not use it afterwards.
        delete callback;
        return;
    }
    constexpr auto questionIcon = juce::MessageBoxIconType::QuestionIcon;
    showQuestionAlert (questionIcon, "Do you want to save the changes you made to " + presetAttributes.getName() + "?",
                       "Save", "Don't Save", "Cancel", callback, this);
}

void EditorBase::openManual()
{
    // Tries the paths in order and stops at the first that opens; if none does, nothing is
    // reported.
    for (const auto* path : productinfo::manualPaths)
        if (DesktopLauncher::openDocument (path))
            return;
}

void EditorBase::openProductPage()
{
    DesktopLauncher::openWebPage (productinfo::productPageUrl);
}

void EditorBase::openMakerSite()
{
    DesktopLauncher::openWebPage (productinfo::makerSiteUrl);
}
