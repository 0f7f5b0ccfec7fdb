/*
 * Connects a replaceable preset view to the preset manager. Clicks, keys and selection changes
 * arrive from the view as listener calls and become loading, saving, linking or favourites
 * actions, mostly chosen by the manager's mode. In the other direction, a broadcast of the found
 * presets retries the pending selection, a URL kept until a preset with it turns up. The list must
 * be registered with the found presets after its view, which is why both the constructor and
 * setViewMode() build the view first.
 */
#include "framework/editor/presetmanager/FoundPresetsList.h"

#include "framework/core/commands/Shortcuts.h"
#include "framework/core/platform/Preferences.h"
#include "framework/core/platform/DesktopLauncher.h"
#include "framework/editor/EditorBase.h"
#include "framework/editor/presetmanager/PresetGridView.h"
#include "framework/editor/presetmanager/PresetListView.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/presets/FileSystem.h"
#include "framework/presets/LibraryAddress.h"
#include "framework/presets/URLs.h"
#include "framework/presets/presetfinder/Presets.h"
#include "framework/ui/keyboard/KeyPredicates.h"

std::unique_ptr<PresetView> makePresetView (int viewMode, presetfinder::Presets& presets, URLs& favourites,
                                            keyboard::Shortcuts& shortcuts, PresetManagerComponent&,
                                            juce::PropertySet* preferences)
{
    if (viewMode != 0)
        return std::make_unique<PresetListView> (presets, favourites, preferences);
    return std::make_unique<PresetGridView> (presets, favourites, shortcuts);
}

// Members are initialised in the order of their declaration, and the view comes before the
// preferences member. The view is therefore built from the preferencesToUse parameter; the member
// has no value yet at that point.
FoundPresetsList::FoundPresetsList (presetfinder::Presets& presetsToShow, PresetManagerComponent& managerToUse,
                                    juce::PropertySet* preferencesToUse, bool offerDefaultAction,
                                    keyboard::Shortcuts& shortcutsToUse, int viewMode)
    : shortcuts (shortcutsToUse),
      presets (presetsToShow),
      manager (managerToUse),
      view (makePresetView (viewMode, presets, manager.getFavourites(), shortcuts, manager, preferencesToUse)),
      preferences (preferencesToUse),
      offerDefault (offerDefaultAction)
{
    addAndMakeVisible (*view);
    view->addListener (this);
    presets.addListener (this);
}

FoundPresetsList::~FoundPresetsList()
{
    presets.removeListener (this);
    view->removeListener (this);
    pending.reset();
}

void FoundPresetsList::setViewMode (int viewMode)
{
    view->removeListener (this);
    // The selection is carried over by URL, read before the old view is deleted, since positions
    // in a sorted list need not match those in the grid.
    std::vector<juce::String> urls;
    for (int i = 0; i < view->getNumSelected(); ++i)
        urls.push_back (view->getSelected (i).url);

    view = makePresetView (viewMode, presets, manager.getFavourites(), shortcuts, manager, preferences);
    // A list view refreshes its sorted copy on the found presets' broadcast:
    // the pending selection must come after it, so this list hears last.
    presets.removeListener (this);
    presets.addListener (this);
    view->addListener (this);
    addAndMakeVisible (*view);
    resized();
    view->selectUrls (urls);
}

void FoundPresetsList::selectWhenFound (const juce::String& url)
{
    // A new URL replaces one still waiting. It is tried at once, because the preset may already be
    // among those found and no further broadcast need follow.
    pending = url;
    applyPendingSelection();
}

void FoundPresetsList::applyPendingSelection()
{
    if (! pending || pending->isEmpty())
        return;
    for (int i = 0; i < presets.size(); ++i)
    {
        if (presets.getPreset (i).url != *pending)
            continue;
        view->selectUrls ({ *pending });
        view->scrollToIndex (i);
        // Cleared once found, so that later broadcasts do not bring this selection back after the
        // user has moved on.
        pending.reset();
        return;
    }
}

void FoundPresetsList::deselectAll()
{
    view->deselectAll();
}

std::vector<std::pair<juce::String, juce::String>> FoundPresetsList::getSelectedPresets()
{
    std::vector<std::pair<juce::String, juce::String>> result;
    for (int i = 0; i < view->getNumSelected(); ++i)
        result.emplace_back (view->getSelected (i).name, view->getSelected (i).url);
    return result;
}

void FoundPresetsList::resized()
{
    view->setBounds (getLocalBounds());
}

void FoundPresetsList::broadcasterChanged (Broadcaster&)
{
    applyPendingSelection();
}

void FoundPresetsList::selectionChanged (PresetView&, const PresetDescriptor& preset)
{
    if (manager.getMode() == PresetManagerComponent::kSave)
    {
        manager.setSaveName (preset.name);
        return;
    }
    // The user's own choice cancels a waiting selection. The pending value becomes an empty
    // string, not an empty optional: getPendingUrl() still returns a value, but
    // applyPendingSelection() ignores it. In save mode the early return above leaves the pending
    // URL alone.
    pending = juce::String();
    manager.showProperties (preset);
    if (manager.getMode() == PresetManagerComponent::kBrowse)
        manager.getEditor().loadPreset (preset.url, false);
}

void FoundPresetsList::loadAndClose (const PresetDescriptor& preset)
{
    // Selecting in browse mode has already called loadPreset() with false; this call passes true,
    // and the manager is told of the load before it closes.
    manager.getEditor().loadPreset (preset.url, true);
    manager.setPresetLoaded();
    manager.close (true);
}

void FoundPresetsList::saveUnderName()
{
    manager.save (std::make_unique<PresetSavedCallbackImpl> (manager));
}

void FoundPresetsList::presetDoubleClicked (PresetView&, const PresetDescriptor& preset, const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    switch (manager.getMode())
    {
        case PresetManagerComponent::kBrowse: loadAndClose (preset); break;
        case PresetManagerComponent::kSave:
            manager.setSaveName (preset.name);
            saveUnderName();
            break;
        default: manager.addProgramLink (preset.name, preset.url);
    }
}

void FoundPresetsList::returnKeyPressed (PresetView&)
{
    // Browsing needs a selected preset and takes the first one; saving goes ahead without any
    // selection. In other modes the key does nothing.
    if (manager.getMode() == PresetManagerComponent::kBrowse)
    {
        if (view->getNumSelected() > 0)
            loadAndClose (view->getSelected (0));
    }
    else if (manager.getMode() == PresetManagerComponent::kSave)
        saveUnderName();
}

juce::PopupMenu FoundPresetsList::createPresetMenu (const PresetDescriptor& preset) const
{
    // The item ids are the cases of menuItemChosen(); 0 is not used, as JUCE reports it for a
    // dismissed menu. For a user preset outside a bank that is no favourite, with the default
    // action on offer, the ids run 3, 1, 2, 5.
    juce::PopupMenu menu;
    if (manager.getFavourites().contains (preset.url))
        menu.addItem (4, "Remove from Favourites");
    else
        menu.addItem (3, "Add to Favourites");
    if (offerDefault)
        menu.addItem (1, "Set as Default");
    if (! preset.inBank)
    {
        menu.addSeparator();
        keyboard::addMenuItem (menu, 2, "Delete", shortcuts.getKeysDescription ("edit--delete"), true, false);
    }
    if (filesystem::isUserUrl (preset.url))
    {
        menu.addSeparator();
        menu.addItem (5, filesystem::getShowDirectoryText());
    }
    return menu;
}

void FoundPresetsList::presetClicked (PresetView&, const PresetDescriptor& preset, const juce::MouseEvent& event)
{
    if (! event.mods.isPopupMenu())
        return;
    // The menu answers later, when this list may be gone, so the callback holds a weak pointer to
    // it and its own copy of the preset.
    juce::Component::SafePointer<FoundPresetsList> self (this);
    // Drawn at the zoom of the editor the list is in.
    createPresetMenu (preset).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                                             [self, preset] (int item)
                                             {
                                                 if (self != nullptr && item != 0)
                                                     self->menuItemChosen (item, preset);
                                             });
}

void FoundPresetsList::menuItemChosen (int item, const PresetDescriptor& preset)
{
    // Items 1 and 5 act on the clicked preset, but 2, 3 and 4 on the whole selection, even though
    // the clicked preset alone decided whether adding or removing was offered.
    switch (item)
    {
        case 1: preferences::setDefaultPreset (preferences, preset.url); break;
        case 2: deleteSelected(); break;
        case 3: addSelectedToFavourites(); break;
        case 4: removeSelectedFromFavourites(); break;
        case 5:
        {
            const auto path = manager.getFileSystem().resolveUrl (preset.url);
            // An empty path gives an empty File, which does not exist, so an unresolved URL opens
            // nothing.
            const auto file = path.isNotEmpty() ? juce::File (path) : juce::File();
            if (file.exists())
                DesktopLauncher::openFolder (file.getParentDirectory());
            break;
        }
        default: break;
    }
}

void FoundPresetsList::addSelectedToFavourites()
{
    auto& favourites = manager.getFavourites();
    for (int i = 0; i < view->getNumSelected(); ++i)
    {
        const auto url = view->getSelected (i).url;
        // Presets that are already favourites are skipped: with three selected and one of them a
        // favourite, two are added and two repainted.
        if (! favourites.contains (url))
        {
            favourites.addIfNotAlreadyThere (url);
            view->repaintPreset (url);
        }
    }
}

void FoundPresetsList::removeSelectedFromFavourites()
{
    auto& favourites = manager.getFavourites();
    for (int i = 0; i < view->getNumSelected(); ++i)
    {
        const auto url = view->getSelected (i).url;
        // In a mixed selection only the favourites are removed and repainted; the others stay as
        // they are.
        if (favourites.contains (url))
        {
            favourites.removeString (url);
            view->repaintPreset (url);
        }
    }
}
