/*
 * Sends a fixed command with the partset id as its argument, bypassing the command taken from the
 * widget id, and paints the drawing that fits the press and hover state.
 */
#include "framework/ui/commands/PartsetButton.h"

#include "framework/core/commands/UICommandHandler.h"

PartsetButton::PartsetButton (int partsetCommand)
    : command (partsetCommand)
{
    // JUCE then repeats the cached image until a repaint, so both setImages overloads ask for one.
    setBufferedToImage (true);
}

void PartsetButton::invoke()
{
    if (auto* handler = getUICommandHandler())
        handler->handleUICommand (command, partsetId);
}

void PartsetButton::setImages (const Drawing& normal, const Drawing& down, const Drawing& over)
{
    images = { normal, down, over };
    repaint();
}

void PartsetButton::setImages (Drawing&& normal, Drawing&& down, Drawing&& over)
{
    images = { std::move (normal), std::move (down), std::move (over) };
    repaint();
}

void PartsetButton::paint (juce::Graphics& g)
{
    drawInImageArea (g, images.choose (isDown(), isOver()));
}
