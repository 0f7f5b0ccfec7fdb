#include "framework/editor/presetmanager/FoundPresetsList.h"

#include "framework/editor/EditorBase.h"
#include "framework/editor/presetmanager/PresetGridView.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/presets/presetfinder/Presets.h"

std::unique_ptr<PresetView> makePresetView (int, presetfinder::Presets& presets, URLs& favourites,
                                            keyboard::Shortcuts& shortcuts, PresetManagerComponent&, juce::PropertySet*)
{
    return std::make_unique<PresetGridView> (presets, favourites, shortcuts);
}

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
    std::vector<juce::String> urls;
    for (int i = 0; i < view->getNumSelected(); ++i)
        urls.push_back (view->getSelected (i).url);

    view = makePresetView (viewMode, presets, manager.getFavourites(), shortcuts, manager, preferences);
    view->addListener (this);
    addAndMakeVisible (*view);
    resized();
    view->selectUrls (urls);
}

void FoundPresetsList::selectWhenFound (const juce::String& url)
{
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
    pending = juce::String();
    manager.showProperties (preset);
    if (manager.getMode() == PresetManagerComponent::kBrowse)
        manager.getEditor().loadPreset (preset.url, false);
}

void FoundPresetsList::loadAndClose (const PresetDescriptor& preset)
{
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
    if (manager.getMode() == PresetManagerComponent::kBrowse)
    {
        if (view->getNumSelected() > 0)
            loadAndClose (view->getSelected (0));
    }
    else if (manager.getMode() == PresetManagerComponent::kSave)
        saveUnderName();
}
