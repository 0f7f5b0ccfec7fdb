#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace wex
{
// A table header whose column menu is drawn at the scale of the view the
// header is in, as every other menu of the editor is: JUCE opens it with no
// component to take the scale from, at 100 % whatever the zoom.
//
// Message thread only.
class TableHeader : public juce::TableHeaderComponent
{
public:
    TableHeader() = default;

    void showColumnChooserMenu (int columnIdClicked) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableHeader)
};
}
