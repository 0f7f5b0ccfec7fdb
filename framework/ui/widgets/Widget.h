#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EditorBase;
class WidgetBuilder;

// The base of the panel controls that are bound to parameters or to the
// processor. The editor's WidgetBuilder creates, wires, places and
// registers them under a widget id; the component that holds a widget owns
// it. A widget unregisters itself from its builder when it is destroyed.
//
// Message thread only.
class Widget : public juce::Component
{
public:
    Widget();
    ~Widget() override;

    int getWidgetId() const noexcept { return widgetId; }
    void setWidgetId (int id) noexcept { widgetId = id; }

    // May be null: a widget built outside an editor, as in tests.
    EditorBase* getOwnerEditor() const noexcept { return ownerEditor; }
    void setOwnerEditor (EditorBase* editor) noexcept { ownerEditor = editor; }

    WidgetBuilder* getBuilder() const noexcept { return builder; }
    void setBuilder (WidgetBuilder* widgetBuilder) noexcept { builder = widgetBuilder; }

    // Called once by the builder after wiring and placing, before the
    // widget has a parent.
    virtual void initialise();

private:
    int widgetId = 0;
    EditorBase* ownerEditor = nullptr;
    WidgetBuilder* builder = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Widget)
};
