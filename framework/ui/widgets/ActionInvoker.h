#pragma once

class ActionHandler;

// The mix-in of a widget that performs undoable actions; the widget
// builder fills it with the processor's action handler.
class ActionInvoker
{
public:
    virtual ~ActionInvoker() = default;

    void setActionHandler (ActionHandler* handler) noexcept { actionHandler = handler; }
    ActionHandler* getActionHandler() const noexcept { return actionHandler; }

private:
    ActionHandler* actionHandler = nullptr;
};
