#pragma once

#include <functional>
#include <map>
#include <memory>

class Widget;

// The editor's table of widget makers by integer type id: plain functions,
// and bound makers that carry the constructor arguments a widget needs
// (the editor's PerFrame, the processor's AudioState, the undo handler).
// A type id keeps the first maker registered for it.
//
// Message thread only.
class WidgetFactories
{
public:
    using Factory = std::unique_ptr<Widget> (*)();
    using BoundFactory = std::function<std::unique_ptr<Widget>()>;

    void registerFactory (int typeId, Factory factory);
    void registerBoundFactory (int typeId, BoundFactory factory);

    // A new widget, or null for an unknown type id. Plain makers are looked
    // up first. A bound entry holding no callable throws
    // std::bad_function_call.
    std::unique_ptr<Widget> createWidget (int typeId) const;

private:
    std::map<int, Factory> factories;
    std::map<int, BoundFactory> boundFactories;
};
