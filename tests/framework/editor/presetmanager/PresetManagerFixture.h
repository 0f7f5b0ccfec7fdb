/*
 * Sets up a preset manager on a test processor and editor, and gives the tests short ways to write
 * presets, select folders and presets, and answer alerts. A test prepares files, document state
 * and preferences first, then calls open, which replaces any earlier manager, attaches the
 * recorder and returns once the search has ended. The helpers that reach into the manager
 * dereference it, so they need open before them, and those for alerts run the message loop because
 * an alert appears and goes by message. The members depend on each other, so their order matters.
 */
#pragma once

#include "framework/editor/PopupAlerts.h"
#include "framework/editor/presetmanager/FoundPresetsList.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/editor/presetmanager/PresetManagerContents.h"
#include "framework/editor/presetmanager/PresetManagerLists.h"
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "framework/editor/presetmanager/PresetTreeViewItem.h"
#include "framework/editor/presetmanager/TextProperty.h"
#include "framework/presets/DocumentState.h"
#include "framework/presets/RecentPresetList.h"
#include "framework/presets/presetfinder/FindPresets.h"
#include "support/UiTest.h"
#include "tests/framework/core/TemporaryHome.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>
#include <vector>

// A menu's item texts in order, "-" for a separator.
inline juce::StringArray menuTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;
    // next has to run before getItem can be read, and it returns false after the last item. The
    // iterator stays at the top level: a submenu adds its own title but not its items.
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        texts.add (items.getItem().isSeparator ? juce::String ("-") : items.getItem().text);
    return texts;
}

// Hears every close of a manager.
struct CloseRecorder : PresetManagerComponent::Listener
{
    void presetManagerClosed (PresetManagerComponent&, bool accepted) override { closes.push_back (accepted); }
    std::vector<bool> closes;
};

// A processor with its own empty library and preferences, an editor, and
// a manager opened on them. Alerts need a window, so the manager gets one.
class PresetManagerFixture : public UiWindowTest
{
protected:
    // The preferences outlive the test: what the manager reads starts empty.
    PresetManagerFixture()
    {
        for (auto key : { "RecentPresets", "Favourites", "PresetBrowserMode", "PresetBrowserFolders",
                          "DeletedFactoryPresets", "PresetCategories", "PresetBrowserListView" })
            core.getProperties()->removeValue (key);
    }

    ~PresetManagerFixture() override
    {
        // Alerts go while the manager still exists, since they may have been opened over it.
        cancelAllModalComponents();
        manager.reset();
    }

    // Passing false for withPreferences gives the manager null preferences; the processor keeps
    // its own.
    PresetManagerComponent& open (int mode, const juce::String& currentUrl = {}, bool withPreferences = true)
    {
        // Released before the new one is built, as the assignment alone would have both alive for
        // a moment. A manager still open reports a cancelled close to the recorder here.
        manager.reset();
        manager = std::make_unique<PresetManagerComponent> (
            editor, mode, core.getDocumentState(), core.getPresetStore(), core, core.getFactoryPresets(),
            core.getFileSystem(), currentUrl, withPreferences ? core.getProperties() : nullptr, 250, nullptr,
            core.getRecentPresets());
        // Never removed again: the recorder is declared before the manager and so outlives it.
        manager->addListener (&recorder);
        manager->setSize (EditorBase::baseWidth, EditorBase::baseHeight);
        waitForSearch();
        return *manager;
    }

    // Needed before a test expects an alert; call open first.
    void show() { openWindow (*manager); }

    void waitForSearch()
    {
        // Running the message loop, not just sleeping, lets messages be delivered while the
        // finder's thread works. On a timeout it simply returns.
        pumpUntil ([this] { return ! manager->getFinder().isThreadRunning(); });
    }

    juce::File presetsFolder() { return juce::File (core.getFileSystem().getDataFolder ("Presets")); }

    // Makes missing folders, so "Pads/Warm.xml" also creates "Pads", and replaces a file already
    // there. The name goes into the XML as it is, so it must not hold quotes, "&" or "<".
    juce::File writePreset (const juce::String& relativePath, const juce::String& name)
    {
        // Joined as text: getChildFile would read a leading "~" as a home.
        const juce::File file (presetsFolder().getFullPathName() + "/" + relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<Program Version=\"3\" Application=\"Echolith\" Name=\"" + name
                              + "\"><Parameters Mix=\"0.5\"/></Program>");
        return file;
    }

    juce::String selectedFolder() { return manager->getSelectedFolderUrl(); }

    void selectFolder (const juce::String& url)
    {
        juce::StringArray parts;
        // Splits "[User]/Pads" into "[User]" and "Pads", one part for each level of the tree.
        // Selecting a folder starts a search, hence the wait before returning.
        parts.addTokens (url, "/", {});
        manager->getContents().getLists().getRoot().selectPath (parts);
        waitForSearch();
    }

    PresetView& view() { return manager->getFoundPresetsList().getView(); }

    // The addresses of the found presets, sorted.
    juce::StringArray listedUrls()
    {
        juce::StringArray urls;
        for (int i = 0; i < manager->getPresets().size(); ++i)
            urls.add (manager->getPresets().getPreset (i).url);
        // Sorting, with case respected, makes the result independent of the order in which the
        // finder delivers.
        urls.sort (false);
        return urls;
    }

    // The recent presets as the preferences now hold them, newest first.
    juce::StringArray recentUrls()
    {
        auto& recents = core.getRecentPresets();
        // Drops what the list holds in memory in favour of the stored state.
        recents.load (core.getProperties());
        juce::StringArray urls;
        for (int i = 0; i < recents.size(); ++i)
            urls.add (recents.get (i));
        return urls;
    }

    juce::String currentUrl() { return core.getDocumentState().getAttributes().getUrl(); }

    void selectFound (const std::vector<juce::String>& urls) { view().selectUrls (urls); }

    // The name must be that of an existing field, since the pointer is dereferenced unchecked.
    TextProperty& field (const char* name) { return *manager->getContents().getField (name); }

    static juce::AlertWindow* openAlert()
    {
        juce::AlertWindow* alert = nullptr;
        pumpUntil (
            [&alert]
            {
                // Index 0 is the frontmost modal component; if that is something else than an
                // alert, the cast gives null and the wait goes on for up to a second.
                alert = dynamic_cast<juce::AlertWindow*> (
                    juce::ModalComponentManager::getInstance()->getModalComponent (0));
                return alert != nullptr && alert->isShowing();
            },
            1000);
        return alert;
    }

    static juce::String alertText()
    {
        auto* alert = openAlert();
        // The alert's description reads its title, ". " and its message.
        return alert != nullptr ? alert->getDescription().fromFirstOccurrenceOf (alert->getName() + ". ", false, false)
                                : juce::String();
    }

    // Sends the key to the alert and waits until no modal component is left, so that the alert's
    // result has been dealt with when it returns.
    static void answer (const juce::KeyPress& key)
    {
        if (auto* alert = openAlert())
            static_cast<juce::Component*> (alert)->keyPressed (key);
        pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
    }

    // Built in this order and destroyed in reverse: the temporary home is there before the
    // processor looks for its folders, the editor refers to the processor, and the manager goes
    // first because it uses all the others.
    TemporaryHome home;
    TestProcessor core;
    TestEditor editor { core };
    CloseRecorder recorder;
    std::unique_ptr<PresetManagerComponent> manager;
};
