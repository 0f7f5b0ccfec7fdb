#pragma once

#include "framework/editor/partsets/PartsetTreeView.h"
#include "framework/ui/layout/TitleContainerComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>

class EditorBase;
class PartsetDescriptor;
class PresetLoader;
class RootPartsetTreeViewItem;

namespace filesystem
{
class FileSystem;
}

// The box that browses one partset group over the panel: a tree of the
// group's factory partsets and the user's partset files. Selecting one
// loads it at once; OK keeps the result, Cancel and Escape have the editor
// put back the state from before the box opened. Factory partsets the user
// removes are only hidden, in a list that the editor keeps on OK; user
// files go to the desktop trash at once.
//
// Lives in a HoverBox; message thread only.
class PartsetBrowserComponent : public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int width = 230;
    static constexpr int height = 300;
    static constexpr const char* trashFailedMessage =
        "The partset could not be moved to the trash. Please ensure that the trash folder can be written.";

    // The factory partsets element is copied and may be null.
    PartsetBrowserComponent (const PartsetDescriptor& partset, const juce::StringArray& deletedFactoryPartsets,
                             const juce::XmlElement* factoryPartsets, int partsetId, PresetLoader& loader,
                             filesystem::FileSystem& fileSystem, EditorBase& editor);
    ~PartsetBrowserComponent() override;

    const PartsetDescriptor& getPartset() const noexcept { return partset; }
    int getPartsetId() const noexcept { return partsetId; }
    juce::StringArray getDeletedFactoryPartsets() const { return deletedFactoryPartsets; }

    PartsetTreeView& getTree() noexcept { return *tree; }
    juce::Button& getOkButton() noexcept { return okButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }

    // The group's user folder, made when missing; empty when it cannot be.
    juce::String getUserFolder() const;
    // The visible factory partsets and the user's files, as (name, address).
    juce::Array<std::pair<juce::String, juce::String>> collectPartsets() const;

    juce::Drawable& getFolderIcon() const noexcept { return *folderIcon; }
    juce::Drawable& getDocumentIcon() const noexcept { return *documentIcon; }

    void loadPartset (const juce::String& address);
    // Asks, then removes the selected partsets; only the root selected asks nothing.
    void askToRemoveSelected();
    void removeSelected();
    void restoreFactoryPartsets();
    void showDirectory();
    // Tells the editor, then closes the hover box; outside one it does nothing.
    void close (bool accepted);

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void buttonClicked (juce::Button* button) override;

private:
    void rebuildTree();

    EditorBase& editor;
    const PartsetDescriptor& partset;
    juce::StringArray deletedFactoryPartsets;
    std::unique_ptr<juce::XmlElement> factoryPartsets;
    const int partsetId;
    PresetLoader& loader;
    filesystem::FileSystem& fileSystem;
    std::unique_ptr<juce::Drawable> folderIcon, documentIcon;
    std::unique_ptr<RootPartsetTreeViewItem> root;
    std::unique_ptr<TitleContainerComp> treeContainer;
    PartsetTreeView* tree = nullptr;
    juce::TextButton okButton { "OK" }, cancelButton { "Cancel" };

    JUCE_DECLARE_NON_COPYABLE (PartsetBrowserComponent)
};
