#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/editor/presetmanager/PresetManagerComponent.h"
#include "framework/ui/properties/PropertiesDisplay.h"
#include "framework/ui/ukit/RadioButton.h"
#include "framework/ui/ukit/SvgRadioButton.h"

class ProgramContainer;
class TextProperty;
class TitleContainerComp;

namespace keyboard
{
class Shortcuts;
}

// The radio buttons of the manager's title bars: a framework icon in the
// palette's idle, hover and selected colours.
std::unique_ptr<ukit::SvgRadioButton> createIconRadioButton (const juce::String& svgResource, int id);

// Everything of the preset manager above its bottom bar: the lists on the
// left and, on the right, a titled panel showing the preset properties or,
// in the program-list mode, the MIDI program list.
class PresetManagerComponent::Contents : public juce::Component,
                                         public Broadcaster::Listener,
                                         public ukit::RadioButton::Listener
{
public:
    // Shows one child it does not own over its whole area.
    class NonOwningContainer : public juce::Component
    {
    public:
        void setChild (juce::Component* newChild);
        juce::Component* getChild() const noexcept { return child; }
        void resized() override;

    private:
        juce::Component* child = nullptr;
    };

    Contents (PresetManagerComponent& manager, presetfinder::Presets& presets, presetfinder::FindPresets& finder,
              PresetStore& presetStore, juce::PropertySet* preferences, EditorBase& editor, int panelWidth,
              UiState& viewState, UiConfig& panelState, RecentPresetList& recentPresets);
    ~Contents() override;

    Lists& getLists() noexcept { return *lists; }
    PropertiesDisplay& getPropertiesDisplay() noexcept { return *properties; }
    TitleContainerComp& getPanel() noexcept { return *panel; }
    NonOwningContainer& getPanelContent() noexcept { return *panelContent; }
    // Null outside the program-list mode.
    ProgramContainer* getProgramContainer() noexcept { return programs.get(); }
    ukit::SvgRadioButton& getPanelButton (int id) noexcept { return id == 0 ? *propertiesButton : *programsButton; }

    // Null for Modified in the save mode.
    TextProperty* getField (const juce::String& name) const;
    juce::String getFieldText (const juce::String& name) const;

    void showDescriptor (const PresetDescriptor& descriptor);
    void showDocument (DocumentState& document, filesystem::FileSystem& fileSystem);
    void clearFields();
    void setSaveName (const juce::String& name);

    void resized() override;
    void broadcasterChanged (Broadcaster& source) override;
    void radioButtonSelected (ukit::RadioButton* button, int groupId, int id) override;

private:
    void showPanel();
    void setTitleFromName();
    void setField (TextProperty* field, const juce::String& text);

    PresetManagerComponent& manager;
    UiConfig& panelState;
    std::unique_ptr<Lists> lists;
    std::unique_ptr<ukit::SvgRadioButton> propertiesButton, programsButton;
    TextProperty *name = nullptr, *author = nullptr, *notes = nullptr, *tags = nullptr, *modified = nullptr;
    std::unique_ptr<ProgramContainer> programs;
    std::unique_ptr<PropertiesDisplay> properties;
    NonOwningContainer* panelContent = nullptr;
    std::unique_ptr<TitleContainerComp> panel;
    const int panelWidth;
};
