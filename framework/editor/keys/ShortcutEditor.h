#pragma once

#include "framework/core/commands/Shortcuts.h"
#include "framework/ui/trees/WexTreeView.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace comp
{
// The processor's command table as a tree of categories and commands, where
// the user adds and removes the keys of each command, as far as its assign
// mode allows. Changes go straight into the running table, which then
// broadcasts so that every view of the bindings follows; nothing is stored.
//
// Message thread only. The table must outlive the editor.
class ShortcutEditor : public juce::Component
{
public:
    static constexpr int rowHeight = 22;
    // Posted to a key cap whose remove button was clicked: the removal
    // rebuilds the key caps, which must not happen inside the click.
    static constexpr int removeKeyMessage = 543;

    class Target;
    class TargetComponent;
    class NewShortcutDialog;

    // The hidden root: one row per category that passes the filter.
    class Root : public juce::TreeViewItem
    {
    public:
        Root (keyboard::Shortcuts& table, ShortcutEditor& editor);

        bool mightContainSubItems() override { return true; }
        void paintItem (juce::Graphics&, int, int) override {}
        void itemOpennessChanged (bool isNowOpen) override;
        int getItemHeight() const override { return rowHeight; }

        void setFilter (const juce::String& text) { filter = text; }

    private:
        bool categoryPasses (int categoryIndex) const;

        keyboard::Shortcuts& table;
        const juce::Font categoryFont;
        juce::String filter;
        ShortcutEditor& editor;
    };

    explicit ShortcutEditor (keyboard::Shortcuts& table);
    ~ShortcutEditor() override;

    // Shows the categories whose name matches the text, and the commands
    // whose title or keys match it, ignoring case; all for an empty text.
    void setFilter (const juce::String& text);
    void selectPreviousRow();
    void selectNextRow();
    std::vector<juce::String> getSelectedCommandIds() const;

    // Opens the "New Key Binding" dialog over the editor for a command whose
    // keys may change; nothing for any other.
    void showNewKeyBindingDialog (const juce::String& commandId);
    // Null when no dialog is open.
    juce::Component* getKeyBindingDialogBox() const { return dialogBox.get(); }

    WexTreeView& getTree() noexcept { return *tree; }
    keyboard::Shortcuts& getTable() noexcept { return table; }

    // Selects only the command's row.
    void selectCommand (const juce::String& commandId);

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

    static bool filterMatches (const juce::String& filter, const juce::String& text);

private:
    class Group;
    class KeyPressComponent;

    keyboard::Shortcuts& table;
    std::unique_ptr<Root> root;
    std::unique_ptr<WexTreeView> tree;
    juce::WeakReference<juce::Component> dialogBox;

    JUCE_DECLARE_NON_COPYABLE (ShortcutEditor)
};
}
