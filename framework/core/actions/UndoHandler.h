#pragma once

// The undo and redo buttons and commands.
class UndoHandler
{
public:
    virtual ~UndoHandler() = default;

    virtual bool canUndo() = 0;
    virtual bool canRedo() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
};
