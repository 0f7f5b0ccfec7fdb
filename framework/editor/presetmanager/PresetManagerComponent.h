#pragma once

#include "framework/editor/presetmanager/MidiProgramsListBox.h"
#include "framework/presets/PresetDescriptor.h"
#include "framework/presets/URLs.h"
#include "framework/ui/events/NotificationList.h"
#include "framework/ui/search/SearchComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

class DocumentState;
class EditorBase;
class FactoryPresets;
class FoundPresetsList;
class PresetLoader;
class PresetStore;
class RecentPresetList;

namespace components
{
class Block;
}
namespace filesystem
{
class FileSystem;
}
namespace presetfinder
{
class FindPresets;
class Presets;
}

// Told once that a save went through.
class PresetSavedCallback
{
public:
    virtual ~PresetSavedCallback() = default;
    virtual void presetSaved() = 0;
};

class PresetManagerComponent;

// Closes the manager, as accepted, once the save went through; nothing when
// the manager is gone.
class PresetSavedCallbackImpl : public PresetSavedCallback
{
public:
    explicit PresetSavedCallbackImpl (PresetManagerComponent& manager);
    void presetSaved() override;

private:
    juce::Component::SafePointer<PresetManagerComponent> manager;
};

// The preset manager, shown by the editor in place of its body: it browses
// and loads presets, saves the current one into a user folder, or links
// presets to MIDI program numbers, by its mode. Its bottom bar holds the
// search field, OK and Cancel; above it sit the folder tree, the found
// presets and the properties or programs panel.
//
// Message thread only. The search thread fills the found presets only
// under the message-manager lock.
class PresetManagerComponent : public juce::Component,
                               public juce::Button::Listener,
                               public SearchComponent::Listener,
                               public MidiProgramsListBox::Owner
{
public:
    enum Mode
    {
        kBrowse = 0,
        kSave = 1,
        kProgramList = 2
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void presetManagerClosed (PresetManagerComponent& manager, bool accepted) = 0;
    };

    class CloseCallback
    {
    public:
        virtual ~CloseCallback() = default;
        virtual void closed (bool accepted) = 0;
    };

    class UiState;
    class UiConfig;
    class Contents;
    class Lists;

    PresetManagerComponent (EditorBase& editor, int mode, DocumentState& document, PresetStore& presetStore,
                            PresetLoader& loader, FactoryPresets& factoryPresets, filesystem::FileSystem& fileSystem,
                            const juce::String& currentUrl, juce::PropertySet* preferences, int propertiesWidth,
                            std::unique_ptr<CloseCallback> closeCallback, RecentPresetList& recentPresets);
    ~PresetManagerComponent() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    EditorBase& getEditor() noexcept { return editor; }
    int getMode() const noexcept { return mode; }
    juce::PropertySet* getPreferences() noexcept { return preferences; }
    filesystem::FileSystem& getFileSystem() noexcept { return fileSystem; }
    PresetStore& getPresetStore() noexcept { return presetStore; }
    URLs& getFavourites() noexcept { return favourites; }
    FoundPresetsList& getFoundPresetsList();
    presetfinder::Presets& getPresets() noexcept { return *presets; }
    presetfinder::FindPresets& getFinder() noexcept { return *finder; }
    Contents& getContents() noexcept { return *contents; }
    UiState& getUiState() noexcept { return *viewState; }
    UiConfig& getUiConfig() noexcept { return *panelState; }
    juce::TextButton& getOkButton() noexcept { return *okButton; }
    juce::TextButton& getCancelButton() noexcept { return *cancelButton; }
    // Null in the save mode.
    SearchComponent* getSearchField() noexcept { return searchField.get(); }
    const std::optional<PresetDescriptor>& getSelectedPreset() const noexcept { return selected; }
    bool isClosed() const noexcept { return closedFlag; }

    // Gives the keyboard focus to where the mode starts: in the save mode
    // the Name field, with its text selected, so that typing replaces the
    // name and Return saves under the typed one; otherwise the folder tree.
    // Nothing while the manager is not on the screen.
    void focusStartComponent();
    void showProperties (const PresetDescriptor& descriptor);
    void clearProperties();
    void setSaveName (const juce::String& name);
    void addProgramLink (const juce::String& name, const juce::String& url);
    void setPresetLoaded() { presetLoaded = true; }
    void okPressed();
    void save (std::unique_ptr<PresetSavedCallback> callback);
    void close (bool accepted);
    void updateOkButton();
    void restoreFactoryPresets();
    // A user preset or folder moved from one address to another, or was
    // deleted (an empty `to`): the favourites, the recent presets and the
    // current document follow it, and a selected preset it covered is no
    // longer selected, so that OK cannot bring back what is gone.
    void libraryItemMoved (const juce::String& from, const juce::String& to);
    juce::String getSelectedFolderUrl() const;
    URLs getFoundUrls() const;

    void setProgramLink (int row, const juce::String& name, const juce::String& url);
    bool hasProgramLink (int row) const;
    juce::String getProgramLinkName (int row) const;
    juce::String getProgramLinkUrl (int row) const;

    // The names and addresses of the presets selected in the found list go
    // to consecutive program rows from the selected one.
    void assignSelectedToPrograms() override;
    // Drags that carry presets of this manager's own views.
    bool isOwnPresetDrag (const juce::DragAndDropTarget::SourceDetails& details) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void handleCommandMessage (int commandId) override;
    void visibilityChanged() override;
    void buttonClicked (juce::Button* button) override;

    void searchReturnKeyPressed (SearchComponent&) override;
    void searchButtonClicked (SearchComponent&) override;
    void searchEscapeKeyPressed (SearchComponent&) override;

private:
    friend class ConfirmPresetOverwriteCallback;

    void chooseStartFolder();
    void runSearch();
    juce::NamedValueSet collectSaveProperties (const juce::String& folderUrl) const;
    void commitSave (const juce::NamedValueSet& properties, std::unique_ptr<PresetSavedCallback> callback);
    MidiProgramsListBox* getProgramList() const;
    void selectProgramRow (int row);

    NotificationList<Listener> listeners;
    std::unique_ptr<UiState> viewState;
    EditorBase& editor;
    const int mode;
    std::unique_ptr<presetfinder::Presets> presets;
    std::unique_ptr<presetfinder::FindPresets> finder;
    DocumentState& document;
    PresetStore& presetStore;
    std::unique_ptr<UiConfig> panelState;
    PresetLoader& loader;
    filesystem::FileSystem& fileSystem;
    std::unique_ptr<components::Block> bar;
    std::unique_ptr<Contents> contents;
    std::unique_ptr<juce::TextButton> okButton, cancelButton;
    std::unique_ptr<SearchComponent> searchField;
    std::optional<PresetDescriptor> selected;
    juce::PropertySet* preferences;
    const juce::String currentUrl;
    URLs favourites;
    bool closedFlag = false;
    bool presetLoaded = false;
    std::unique_ptr<CloseCallback> closeCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerComponent)
};
