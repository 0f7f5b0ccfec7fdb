#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace wex
{
// A list box whose model may paint selected rows differently with and
// without the keyboard focus. JUCE repaints a list when its selection
// changes but not when the focus leaves it or comes back, so the list
// watches the focus and repaints when its own focus state flips.
//
// Message thread only.
class ListBox : public juce::ListBox, public juce::FocusChangeListener
{
public:
    ListBox (const juce::String& componentName, juce::ListBoxModel* model);
    ~ListBox() override;

    void globalFocusChanged (juce::Component*) override;

private:
    bool focused = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ListBox)
};
}
