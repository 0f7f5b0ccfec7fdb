#pragma once

namespace juce
{
class Component;
}

// What gives the zoom of the alerts opened over a component. An editor's
// zoom lies on the content inside it, not on the editor, and a dialog is a
// window of its own that the work area may have made smaller than its
// editor's zoom: the scale JUCE sees either at is not the zoom the user
// chose. Each says it here: an editor its zoom, a dialog the zoom it was
// opened at, its editor's.
//
// Message thread only.
class DialogZoom
{
public:
    virtual ~DialogZoom() = default;

    virtual double getDialogZoom() const = 0;

    // The zoom of the nearest DialogZoom that is the component or holds it;
    // where none does, the scale JUCE sees the component at; 1 for no
    // component.
    static double of (const juce::Component* component);
};
