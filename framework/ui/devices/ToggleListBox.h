#pragma once

#include "framework/ui/lists/ListBox.h"

namespace wex
{
// The rows of the device settings' lists: a tick icon that tells whether the
// item is on, and its name. A click on the icon, a double-click or Return
// switches the item; a click elsewhere only selects the row.
//
// Message thread only.
class ToggleListBox : public ListBox, public juce::ListBoxModel
{
public:
    static constexpr int rowHeight = 25;

    explicit ToggleListBox (const juce::String& emptyText);

    const juce::StringArray& getNames() const noexcept { return names; }
    const juce::String& getEmptyText() const noexcept { return emptyText; }

    int getNumRows() override { return names.size(); }
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& event) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int row) override;

protected:
    virtual bool isItemOn (int row) const = 0;
    virtual void switchItem (int row) = 0;

    juce::StringArray names;

private:
    const juce::String emptyText;
};
}
