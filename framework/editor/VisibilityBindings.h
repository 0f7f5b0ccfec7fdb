#pragma once

#include "framework/ui/widgets/Widget.h"
#include "framework/ui/widgets/WidgetBuilder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <vector>

// Shows or hides a panel's components by a test on an object of the panel's
// own: each binding names a key (what the panel updates by, such as a
// parameter index), a component, a member function of the target taking one
// int, its argument and the answer that makes the component visible. One
// bind call makes a group of bindings, one per key, that can be removed
// together. Any number of keys may be bound.
//
// The components are not owned and must outlive their bindings. Message
// thread only.
template <typename Target>
class VisibilityBindings
{
public:
    using Test = bool (Target::*) (int) const;

    VisibilityBindings (const Target& target, const WidgetBuilder& builder)
        : target (target),
          builder (builder)
    {
    }

    // The group id of the new bindings; a null component binds nothing.
    int bind (const std::vector<int>& keys, juce::Component* component, Test test, int argument, bool expected)
    {
        const int group = nextGroup++;
        if (component != nullptr)
            for (const int key : keys)
                bindings.push_back ({ group, key, component, test, argument, expected });
        return group;
    }

    // The same with the widget registered under the id.
    int bind (const std::vector<int>& keys, int widgetId, Test test, int argument, bool expected)
    {
        return bind (keys, builder.findWidget (widgetId), test, argument, expected);
    }

    void removeGroup (int group)
    {
        bindings.erase (
            std::remove_if (bindings.begin(), bindings.end(), [group] (const Binding& b) { return b.group == group; }),
            bindings.end());
    }

    void updateKey (int key)
    {
        update ([key] (const Binding& b) { return b.key == key; });
    }
    void updateGroup (int group)
    {
        update ([group] (const Binding& b) { return b.group == group; });
    }
    void updateAll()
    {
        update ([] (const Binding&) { return true; });
    }

private:
    struct Binding
    {
        int group;
        int key;
        juce::Component* component;
        Test test;
        int argument;
        bool expected;
    };

    template <typename Predicate>
    void update (Predicate concerned)
    {
        for (const auto& b : bindings)
            if (concerned (b))
                b.component->setVisible ((target.*b.test) (b.argument) == b.expected);
    }

    const Target& target;
    const WidgetBuilder& builder;
    int nextGroup = 1;
    std::vector<Binding> bindings;
};
