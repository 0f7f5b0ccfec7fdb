#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The three drawings of an image command button, shared with whoever made
// them; any may be empty.
struct CommandButtonImages
{
    using Drawing = std::shared_ptr<juce::Drawable>;

    Drawing normal, down, over;

    // The down drawing while pressed, when there is one; else the over
    // drawing while hovered, when there is one; else the normal drawing.
    const juce::Drawable* choose (bool isDown, bool isOver) const noexcept;
};
