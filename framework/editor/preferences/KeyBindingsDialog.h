#pragma once

#include "framework/editor/keys/ShortcutEditor.h"
#include "framework/ui/search/SearchComponent.h"

#include <functional>

namespace keyboard
{
class Shortcuts;
}

// The "Key Bindings" page: the key-binding editor under a search field
// that filters it, and buttons that put the default keys back. Key changes
// go into the running command table at once, which then broadcasts, so the
// editor's tooltips and menus show the new keys.
//
// Message thread only. The table must outlive the page.
class KeyBindingsDialog : public juce::Component,
                          public SearchComponent::Listener,
                          public juce::Button::Listener,
                          private juce::AsyncUpdater
{
public:
    explicit KeyBindingsDialog (keyboard::Shortcuts& shortcuts);
    ~KeyBindingsDialog() override;

    SearchComponent& getSearch() noexcept { return search; }
    comp::ShortcutEditor& getShortcutEditor() noexcept { return editor; }
    juce::TextButton& getAllToDefaultButton() noexcept { return allToDefault; }
    juce::TextButton& getSelectedToDefaultButton() noexcept { return selectedToDefault; }

    void resized() override;
    void searchTextChanged (SearchComponent&, const juce::String&) override { triggerAsyncUpdate(); }
    void searchUpKeyPressed (SearchComponent&) override { editor.selectPreviousRow(); }
    void searchDownKeyPressed (SearchComponent&) override { editor.selectNextRow(); }
    void buttonClicked (juce::Button* button) override;

private:
    void handleAsyncUpdate() override;
    void resetToDefaults (const std::vector<juce::String>& commandIds);

    keyboard::Shortcuts& shortcuts;
    SearchComponent search;
    comp::ShortcutEditor editor;
    juce::TextButton allToDefault { "Set All to Default" }, selectedToDefault { "Set Selected to Default" };

    JUCE_DECLARE_NON_COPYABLE (KeyBindingsDialog)
};

std::function<juce::Component*()> makeKeybindingsPreferencesPageFactory (keyboard::Shortcuts& shortcuts);
