/*
 * Turns a type id into a wired, registered and placed widget. The create calls narrow down to
 * attachWidget, which hands over the collaborators stored by setContext, so the context must be
 * set before widgets are made. The registry holds plain pointers: a widget's destructor calls
 * unregisterWidget, and the builder's destructor cuts that link for widgets that remain.
 */
#include "framework/ui/widgets/WidgetBuilder.h"

#include "framework/ui/widgets/ActionInvoker.h"
#include "framework/ui/widgets/UsesParameters.h"
#include "framework/ui/widgets/UsesProcessCoreCallback.h"
#include "framework/ui/widgets/UsesUICommandHandler.h"
#include "framework/ui/widgets/Widget.h"
#include "framework/ui/widgets/WidgetFactories.h"

#include <iostream>
#include <memory>

WidgetBuilder::~WidgetBuilder()
{
    // Normally empty: every widget leaves when it is destroyed. One that
    // outlives the editor's builder is listed, and must not call back here.
    for (const auto& [id, widget] : widgets)
    {
        std::cout << static_cast<const void*> (widget) << std::endl;
        // With no builder set, the widget's destructor skips unregisterWidget.
        widget->setBuilder (nullptr);
    }
}

void WidgetBuilder::setContext (EditorBase* ownerEditor, WidgetFactories* widgetFactories, ParameterListenerMap* map,
                                ParameterChanger* parameterChanger, ParameterReader* parameterReader,
                                UICommandHandler* handler, ProcessCoreCallback* callback, UndoHandler* undo,
                                ActionHandler* actions)
{
    editor = ownerEditor;
    factories = widgetFactories;
    listenerMap = map;
    changer = parameterChanger;
    reader = parameterReader;
    commandHandler = handler;
    processCallback = callback;
    undoHandler = undo;
    actionHandler = actions;
    lastAutomaticId = 30000;
}

Widget* WidgetBuilder::findWidget (int widgetId) const
{
    const auto found = widgets.find (widgetId);
    return found != widgets.end() ? found->second : nullptr;
}

Widget* WidgetBuilder::createWidget (int parentWidgetId, int typeId, int widgetId,
                                     const std::vector<int>& parameterIndices, int x, int y, bool visible)
{
    // An unknown parent id also gives null: the widget is still made and registered, but has no
    // parent, and the caller must take care of it.
    auto* parent = parentWidgetId != 0 ? findWidget (parentWidgetId) : nullptr;
    return createWidgetIn (parent, typeId, widgetId, parameterIndices, x, y, visible);
}

Widget* WidgetBuilder::createWidgetIn (juce::Component* parent, int typeId, int widgetId,
                                       const std::vector<int>& parameterIndices, int x, int y, bool visible)
{
    if (factories == nullptr)
        return nullptr;

    auto widget = factories->createWidget (typeId);

    if (widget == nullptr)
        return nullptr;

    // The unique_ptr keeps hold during the wiring, so a widget whose initialise throws is deleted
    // and leaves the registry by its destructor.
    attachWidget (parent, widget.get(), widgetId, parameterIndices, x, y, visible);
    return widget.release();
}

Widget* WidgetBuilder::attachWidget (juce::Component* parent, Widget* widget, int widgetId,
                                     const std::vector<int>& parameterIndices, int x, int y, bool visible)
{
    widget->setWidgetId (widgetId);
    widget->setOwnerEditor (editor);
    widget->setBuilder (this);

    // The mix-ins are not related to Widget, so each is found by a cast at run time; a widget
    // without one is passed over.
    if (auto* user = dynamic_cast<UsesUICommandHandler*> (widget))
        user->setUICommandHandler (commandHandler);

    if (auto* invoker = dynamic_cast<ActionInvoker*> (widget))
        invoker->setActionHandler (actionHandler);

    if (auto* user = dynamic_cast<UsesProcessCoreCallback*> (widget))
        user->setProcessCoreCallback (processCallback);

    if (auto* user = dynamic_cast<UsesParameters*> (widget))
    {
        // Access goes first, because addIndices enters the widget in the map it has been given.
        user->setParameterAccess (listenerMap, changer, reader);
        user->addIndices (parameterIndices);
    }

    // emplace leaves an existing entry alone, so a second widget with the same id is wired and
    // placed but findWidget keeps returning the first.
    widgets.emplace (widgetId, widget);
    widget->setTopLeftPosition (x, y);
    widget->initialise();

    if (parent != nullptr)
    {
        // Adds the child without showing it, so that the visible flag alone decides.
        parent->addChildComponent (widget);
        widget->setVisible (visible);
    }

    return widget;
}

void WidgetBuilder::unregisterWidget (const Widget& widget)
{
    const auto found = widgets.find (widget.getWidgetId());

    // The pointer is compared as well as the id: if two widgets share id 7, destroying the second
    // leaves the first registered.
    if (found != widgets.end() && found->second == &widget)
        widgets.erase (found);
}
