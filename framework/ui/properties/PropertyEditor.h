#pragma once

#include "framework/core/events/Broadcaster.h"
#include "framework/ui/properties/PropertyObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// One row of the properties form: a name the form may show as a label, an
// editor component the row owns, and the size the row would like. The form
// hands the row its label and editor rectangles; subclasses place their
// components when told in boundsChanged. A broadcast tells the form that
// the row changed.
class PropertyEditor : public Broadcaster, public PropertyObject
{
public:
    // Bit 0 of the flags: the form shows the name in its label column.
    enum Flags
    {
        labelled = 1
    };

    PropertyEditor (const juce::String& name, int flags, juce::Component* editor, int preferredWidth,
                    int preferredHeight, bool labelSpansRow);

    int getFlags() const noexcept { return flags; }
    bool isLabelled() const noexcept { return (flags & labelled) != 0; }
    juce::Point<int> getPreferredSize() const noexcept { return { preferredWidth, preferredHeight }; }
    bool getLabelSpansRow() const noexcept { return labelSpansRow; }
    juce::Rectangle<int> getEditorBounds() const noexcept { return editorBounds; }
    juce::Rectangle<int> getLabelBounds() const noexcept { return labelBounds; }
    int getExtraSpaceBelow() const noexcept { return extraSpaceBelow; }

    void setEditorBounds (juce::Rectangle<int> bounds);
    void setLabelBounds (juce::Rectangle<int> bounds);
    PropertyEditor& setExtraSpaceBelow (int space);

    virtual int getNumComponents() const { return 1; }
    virtual juce::Component* getComponent (int index) const;

protected:
    juce::Component* getEditor() const noexcept { return editor.get(); }
    // After the label or the editor rectangle changed.
    virtual void boundsChanged() {}

private:
    int flags;
    int preferredWidth, preferredHeight;
    std::unique_ptr<juce::Component> editor;
    juce::Rectangle<int> editorBounds, labelBounds;
    bool labelSpansRow;
    int extraSpaceBelow = 0;
};
