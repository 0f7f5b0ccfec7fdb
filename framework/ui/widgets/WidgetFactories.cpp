/*
 * Looks up a maker by type id and calls it, handing the new widget to the caller.
 */
#include "framework/ui/widgets/WidgetFactories.h"

#include "framework/ui/widgets/Widget.h"

void WidgetFactories::registerFactory (int typeId, Factory factory)
{
    factories.emplace (typeId, factory);
}

void WidgetFactories::registerBoundFactory (int typeId, BoundFactory factory)
{
    boundFactories.emplace (typeId, std::move (factory));
}

std::unique_ptr<Widget> WidgetFactories::createWidget (int typeId) const
{
    // A plain entry decides the result even when its function is null, so a bound maker under the
    // same id is not tried.
    if (const auto plain = factories.find (typeId); plain != factories.end())
        return plain->second != nullptr ? plain->second() : nullptr;

    if (const auto bound = boundFactories.find (typeId); bound != boundFactories.end())
        return bound->second();

    return nullptr;
}
