#pragma once

#include "framework/editor/keys/ShortcutEditor.h"
#include "framework/ui/ukit/SvgPushButton.h"

namespace comp
{
// The controls over a command row: a key cap per key and the add button.
// Clicks on the row itself pass through to the tree.
class ShortcutEditor::TargetComponent : public juce::Component,
                                        public ukit::PushButton::Listener,
                                        public Broadcaster::Listener
{
public:
    TargetComponent (const juce::String& commandId, keyboard::Shortcuts& table, ShortcutEditor& editor, Target& row);
    ~TargetComponent() override;

    int getNumKeyCaps() const noexcept { return static_cast<int> (keyCaps.size()); }
    KeyPressComponent& getKeyCap (int index) const { return *keyCaps[static_cast<std::size_t> (index)]; }
    // Null for a command whose keys are fixed.
    ukit::SvgPushButton* getAddButton() const noexcept { return addButton.get(); }

    void resized() override;
    void buttonClicked (ukit::PushButton* button) override;
    void broadcasterChanged (Broadcaster& source) override;

private:
    void rebuildKeyCaps();

    const juce::String commandId;
    keyboard::Shortcuts& table;
    std::vector<std::unique_ptr<KeyPressComponent>> keyCaps;
    std::unique_ptr<ukit::SvgPushButton> addButton;
    ShortcutEditor& editor;
    Target& row;
};

// One key of a command, in a pill with a remove button, or plain when the
// key cannot be removed.
class ShortcutEditor::KeyPressComponent : public juce::Component, public ukit::PushButton::Listener
{
public:
    KeyPressComponent (const juce::KeyPress& key, bool fixed, ShortcutEditor& editor, const juce::String& commandId);
    ~KeyPressComponent() override;

    // The width a key cap of the command's key takes.
    static int widthFor (const keyboard::Shortcuts& table, const juce::String& commandId, const juce::KeyPress& key);

    const juce::KeyPress& getKeyPress() const noexcept { return key; }
    bool isFixed() const noexcept { return fixed; }
    // Null for a fixed key.
    ukit::SvgPushButton* getRemoveButton() const noexcept { return removeButton.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (ukit::PushButton* button) override;
    void handleCommandMessage (int commandId) override;

private:
    const juce::Font font;
    const juce::KeyPress key;
    const juce::String text;
    const bool fixed;
    ShortcutEditor& editor;
    const juce::String commandId;
    std::unique_ptr<ukit::SvgPushButton> removeButton;
};
}
