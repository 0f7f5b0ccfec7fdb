#pragma once

#include "framework/core/processor/TestProcessor.h"
#include "framework/ui/widgets/ParameterListenerMap.h"
#include "framework/ui/widgets/Widget.h"
#include "framework/ui/widgets/WidgetBuilder.h"
#include "framework/ui/widgets/WidgetFactories.h"

#include "framework/core/actions/ActionHistory.h"
#include "framework/core/parameters/ParameterChanger.h"
#include "framework/core/parameters/ParameterManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// A held left button moved to the position in the window, as the harness
// sends presses; JUCE takes the keyboard modifiers from currentModifiers.
inline void dragTo (juce::ComponentPeer& peer, juce::Point<float> position)
{
    static juce::int64 time = juce::Time::currentTimeMillis();
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                           juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
}

// A finger of touch index 1, a second input source beside the mouse.
inline void touch (juce::ComponentPeer& peer, juce::Point<float> position, bool down)
{
    static juce::int64 time = juce::Time::currentTimeMillis();
    peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::touch, position,
                           down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time,
                           {}, 1);
}

// Keyboard modifiers held for the life of the object.
struct HeldKeys
{
    explicit HeldKeys (int flags) { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (flags); }
    ~HeldKeys() { juce::ModifierKeys::currentModifiers = {}; }
};

// Forwards to the processor and counts the host gestures that pass.
class SpyChanger : public ParameterChanger
{
public:
    explicit SpyChanger (ParameterChanger& forwardTo)
        : target (forwardTo)
    {
    }

    void setParameterNotifyingHost (int index, float normalized) override
    {
        ++sets;
        target.setParameterNotifyingHost (index, normalized);
    }
    void beginParameterChangeGesture (int index) override
    {
        ++begins;
        target.beginParameterChangeGesture (index);
    }
    void endParameterChangeGesture (int index) override
    {
        ++ends;
        target.endParameterChangeGesture (index);
    }
    void setParameterValue (int index, int sampleOffset, float normalized) override
    {
        target.setParameterValue (index, sampleOffset, normalized);
    }

    bool inGesture() const noexcept { return begins != ends; }

    int begins = 0;
    int ends = 0;
    int sets = 0;

private:
    ParameterChanger& target;
};

// A processor of two parameters (0 Mix, continuous; 1 Mode, two steps)
// with what an editor gives its widgets: the builder, the listener map and
// a spy between the widgets and the processor's changer.
struct ControlHost
{
    ControlHost()
    {
        builder.setContext (nullptr, &factories, &listeners, &changer, &processor, &processor, &processor, &processor,
                            &processor);
    }

    // Built and wired by the builder, at the position, inside the parent.
    template <typename WidgetType>
    std::unique_ptr<WidgetType> build (std::unique_ptr<WidgetType> widget, std::vector<int> indices,
                                       juce::Component* parent = nullptr, juce::Point<int> position = {})
    {
        builder.attachWidget (parent, widget.get(), builder.nextWidgetId(), indices, position.x, position.y, true);
        return widget;
    }

    // A value set from outside: the processor's value, then the editor's
    // poll reporting it to the widgets.
    void setFromOutside (int index, float value)
    {
        processor.setParameterNotifyingHost (index, value);
        listeners.dispatch (index, processor.getNormalized (index));
    }

    float value (int index) { return processor.getNormalized (index); }
    ActionHistory& history() { return *processor.getActionHistory(); }
    int undoEntries() { return history().cursorIndex(); }
    void lock (int index, bool locked) { processor.getParameterManager().setLocked (index, locked); }

    TestProcessor processor;
    SpyChanger changer { processor };
    ParameterListenerMap listeners;
    WidgetFactories factories;
    WidgetBuilder builder;
};
