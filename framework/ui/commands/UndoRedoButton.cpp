/*
 * Polls the undo handler each frame, draws the icon for what it finds, and passes clicks on as
 * undo or redo. The button listens to the frame source from construction to destruction, so that
 * source and the handler must outlive it.
 */
#include "framework/ui/commands/UndoRedoButton.h"

#include "framework/core/actions/UndoHandler.h"
#include "framework/ui/gfx/Recolouring.h"

UndoRedoButton::UndoRedoButton (PerFrame& frame, UndoHandler& handler)
    : undoHandler (handler),
      perFrame (frame)
{
    perFrame.addListener (this);
}

UndoRedoButton::~UndoRedoButton()
{
    perFrame.removeListener (this);
}

void UndoRedoButton::invoke()
{
    if (isRedo)
        undoHandler.redo();
    else
        undoHandler.undo();
}

void UndoRedoButton::perFrameUpdate()
{
    enabled = isRedo ? undoHandler.canRedo() : undoHandler.canUndo();
    // Compared with what was last painted, not last polled: a change that reverts before the paint
    // needs no further repaint, and one still unpainted asks again next frame.
    if (enabled != paintedEnabled)
        repaint();
}

void UndoRedoButton::paint (juce::Graphics& g)
{
    paintFocusFill (g);
    if (! drawingsMade)
    {
        // The icon choice is final from here, so a later setRedo would change the action but not
        // the picture.
        drawingsMade = true;
        const auto* resource = isRedo ? "framework/redo.svg" : "framework/undo.svg";
        disabledDrawing = gfx::createIcon (resource, juce::Colour (0x40d8d8d8));
        normalDrawing = gfx::createIcon (resource, juce::Colour (0xffd8d8d8));
        overDrawing = gfx::createIcon (resource, juce::Colour (0xffc0c0c0));
    }

    const auto* drawing = disabledDrawing.get();
    if (enabled)
        drawing = isOver() ? overDrawing.get() : normalDrawing.get();
    drawInImageArea (g, drawing);
    paintedEnabled = enabled;
}
