#pragma once

class UICommandHandler;

// The mix-in of a widget that sends UI commands; the widget builder fills
// it with the editor's command handler.
class UsesUICommandHandler
{
public:
    virtual ~UsesUICommandHandler() = default;

    void setUICommandHandler (UICommandHandler* handler) noexcept { commandHandler = handler; }
    UICommandHandler* getUICommandHandler() const noexcept { return commandHandler; }

private:
    UICommandHandler* commandHandler = nullptr;
};
