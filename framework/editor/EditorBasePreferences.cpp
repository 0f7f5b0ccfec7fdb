/*
 * Collects the pages of the preferences dialog and opens it. The list is made anew at each
 * opening, so the Devices and MIDI Learn pages appear only if their conditions hold at that
 * moment.
 */
#include "framework/editor/EditorBase.h"

#include "framework/core/util/ProcessWidePointer.h"
#include "framework/editor/StandaloneDevices.h"
#include "framework/editor/dialogs/ModalDialog.h"
#include "framework/editor/preferences/AppearanceDialog.h"
#include "framework/editor/preferences/DevicesPage.h"
#include "framework/editor/preferences/KeyBindingsDialog.h"
#include "framework/editor/preferences/LibraryDialog.h"
#include "framework/editor/preferences/MidiLearnDialog.h"
#include "framework/editor/preferences/PreferencesDialog.h"

// The preferences dialog and its pages.

std::vector<PreferencesPage> EditorBase::getPreferencesPages()
{
    std::vector<PreferencesPage> pages;
    // Only the standalone program publishes its devices, for the processor
    // it plays; a plug-in's devices are the host's.
    auto* devices = ProcessWidePointer<StandaloneDevices>::get();
    // The pointer is shared by the whole process, so an editor of another processor in the same
    // program can see it too. Comparing with core keeps the page out of that editor.
    if (devices != nullptr && devices->getProcessor() == &core)
        pages.push_back ({ "Devices", makeDevicesPreferencesPageFactory (devices) });
    pages.push_back ({ "Appearance", makeAppearancePreferencesPageFactory (*this) });
    pages.push_back ({ "Key Bindings", makeKeybindingsPreferencesPageFactory (shortcuts) });
    pages.push_back ({ "Author", makeLibraryPreferencesPageFactory (getProperties()) });
    // The null test matters, as the page factory is given the mappings by reference.
    if (core.supportsMidiLearn() && core.getMidiMappings() != nullptr)
        pages.push_back ({ "MIDI Learn", makeMidiMappingPreferencesPageFactory (*core.getMidiMappings()) });
    return pages;
}

void EditorBase::showPreferences (const juce::String& initialPage)
{
    // The dialog is given the editor's current zoom factor.
    showModalDialog ("Preferences", new PreferencesDialog (getPreferencesPages(), initialPage), this, scale, nullptr,
                     true, juce::DocumentWindow::closeButton);
}
