#pragma once

#include "framework/editor/keys/ShortcutEditor.h"

namespace comp
{
// A category row; its commands are those that pass its filter.
class ShortcutEditor::Group : public juce::TreeViewItem
{
public:
    Group (int categoryIndex, keyboard::Shortcuts& table, const juce::Font& font, ShortcutEditor& editor);

    int getOrder() const noexcept { return categoryIndex; }
    const juce::String& getCategoryName() const noexcept { return name; }
    void setFilter (const juce::String& text) { filter = text; }

    // Rebuilds the command rows for the openness given.
    void fill (bool open);

    bool mightContainSubItems() override { return true; }
    int getItemWidth() const override;
    int getItemHeight() const override { return rowHeight; }
    juce::String getUniqueName() const override { return name; }
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemOpennessChanged (bool isNowOpen) override { fill (isNowOpen); }

private:
    bool commandPasses (const juce::String& id) const;

    const int categoryIndex;
    keyboard::Shortcuts& table;
    const juce::Font font;
    ShortcutEditor& editor;
    const juce::String name;
    juce::String filter;
};

// A command row. It reaches as far as its key caps and add button, so that
// the tree can scroll sideways to them.
class ShortcutEditor::Target : public juce::TreeViewItem, public Broadcaster::Listener
{
public:
    Target (const juce::String& commandId, int position, keyboard::Shortcuts& table, ShortcutEditor& editor);
    ~Target() override;

    const juce::String& getCommandId() const noexcept { return commandId; }
    int getOrder() const noexcept { return position; }

    bool mightContainSubItems() override { return false; }
    int getItemWidth() const override;
    int getItemHeight() const override { return rowHeight; }
    juce::String getUniqueName() const override { return commandId; }
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemDoubleClicked (const juce::MouseEvent& event) override;
    std::unique_ptr<juce::Component> createItemComponent() override;
    void broadcasterChanged (Broadcaster& source) override;

    // Measures the row again after its keys changed, and has the tree lay
    // itself out again when the width moved.
    void updateWidth();

private:
    const juce::String commandId;
    const int position;
    keyboard::Shortcuts& table;
    const juce::Font titleFont;
    mutable bool widthDirty = true;
    mutable int width = 0;
    ShortcutEditor& editor;
};

// Makes the parent's rows those of the indices 0 to count - 1 that pass, in
// index order: rows that no longer pass go, rows that pass get made where
// missing, and the others stay as they are. Rows are found by their unique
// name, and placed by bisection on their order.
template <typename Row, typename NameOf, typename Passes, typename Make>
void updateShortcutRows (juce::TreeViewItem& parent, int count, NameOf nameOf, Passes passes, Make make)
{
    for (int i = 0; i < count; ++i)
    {
        const juce::String name = nameOf (i);
        int existing = -1;
        for (int k = 0; k < parent.getNumSubItems() && existing < 0; ++k)
            if (parent.getSubItem (k)->getUniqueName() == name)
                existing = k;

        if (! passes (i))
        {
            if (existing >= 0)
                parent.removeSubItem (existing);
            continue;
        }
        if (existing >= 0)
            continue;

        int low = 0, high = parent.getNumSubItems();
        while (low < high)
        {
            const int middle = (low + high) / 2;
            if (static_cast<Row*> (parent.getSubItem (middle))->getOrder() < i)
                low = middle + 1;
            else
                high = middle;
        }
        parent.addSubItem (make (i).release(), low);
    }
}

// Paints a category or command row: its selection, then its text.
void paintShortcutRow (juce::TreeViewItem& item, juce::Graphics& g, int width, int height, const juce::Font& font,
                       const juce::String& text);
}
