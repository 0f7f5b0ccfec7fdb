#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <vector>

class ActionHandler;
class EditorBase;
class ParameterChanger;
class ParameterListenerMap;
class ParameterReader;
class ProcessCoreCallback;
class UICommandHandler;
class UndoHandler;
class Widget;
class WidgetFactories;

// One per editor: creates widgets by type id through the editor's
// factories, fills their collaborator mix-ins, binds their parameters,
// registers them under a widget id, places them and adds them to a parent.
// The collaborators are borrowed and must outlive the builder. The registry
// does not own the widgets; each unregisters itself when destroyed, and the
// builder detaches the ones still registered when it goes first.
//
// Message thread only.
class WidgetBuilder
{
public:
    WidgetBuilder() = default;
    ~WidgetBuilder();

    // The editor may be null (a panel built outside an editor). Restarts the
    // automatic ids, so that the next one is 30001.
    void setContext (EditorBase* editor, WidgetFactories* factories, ParameterListenerMap* listenerMap,
                     ParameterChanger* changer, ParameterReader* reader, UICommandHandler* commandHandler,
                     ProcessCoreCallback* processCallback, UndoHandler* undoHandler, ActionHandler* actionHandler);

    int nextWidgetId() noexcept { return ++lastAutomaticId; }

    Widget* findWidget (int widgetId) const;

    // The parent is the widget registered under parentWidgetId; 0 names
    // none. The widget is owned by the caller (normally through its parent).
    Widget* createWidget (int parentWidgetId, int typeId, int widgetId, const std::vector<int>& parameterIndices, int x,
                          int y, bool visible);

    // Null when the factories know no such type id.
    Widget* createWidgetIn (juce::Component* parent, int typeId, int widgetId, const std::vector<int>& parameterIndices,
                            int x, int y, bool visible);

    // Wires, registers, places and initialises the widget, then adds it to
    // the parent when there is one and only then sets its visibility. An id
    // already registered keeps its first widget.
    Widget* attachWidget (juce::Component* parent, Widget* widget, int widgetId,
                          const std::vector<int>& parameterIndices, int x, int y, bool visible);

    // Called by a widget being destroyed: drops its registration, and only
    // its own, not that of another widget registered under the same id.
    void unregisterWidget (const Widget& widget);

    UndoHandler* getUndoHandler() const noexcept { return undoHandler; }

private:
    EditorBase* editor = nullptr;
    WidgetFactories* factories = nullptr;
    ParameterListenerMap* listenerMap = nullptr;
    ParameterChanger* changer = nullptr;
    ParameterReader* reader = nullptr;
    UICommandHandler* commandHandler = nullptr;
    ProcessCoreCallback* processCallback = nullptr;
    UndoHandler* undoHandler = nullptr;
    ActionHandler* actionHandler = nullptr;
    int lastAutomaticId = 30000;
    std::map<int, Widget*> widgets;

    JUCE_DECLARE_NON_COPYABLE (WidgetBuilder)
};
