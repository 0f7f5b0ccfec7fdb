#pragma once

#include "framework/ui/commands/CommandButtonBase.h"
#include "framework/ui/widgets/PerFrame.h"

#include <memory>

class UndoHandler;

// The undo or the redo button. It polls the history once per frame and
// repaints only when the availability changed; a click or Return asks the
// handler whatever the polled state, and the handler decides. Not buffered.
//
// Message thread only.
class UndoRedoButton : public CommandButtonBase, public PerFrame::Listener
{
public:
    UndoRedoButton (PerFrame& frame, UndoHandler& handler);
    ~UndoRedoButton() override;

    // Called once, before the first paint, which makes the drawings.
    void setRedo (bool redo) noexcept { isRedo = redo; }

    bool isAvailable() const noexcept { return enabled; }

    void invoke() override;
    void perFrameUpdate() override;
    void paint (juce::Graphics& g) override;

private:
    UndoHandler& undoHandler;
    PerFrame& perFrame;
    bool isRedo = false;
    bool enabled = false;
    bool paintedEnabled = false;
    bool drawingsMade = false;
    std::unique_ptr<juce::Drawable> disabledDrawing, normalDrawing, overDrawing;
};
