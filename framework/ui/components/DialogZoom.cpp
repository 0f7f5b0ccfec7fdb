/*
 * Finds a component's zoom by a cast at each step up the parent chain, so no component has to
 * register itself.
 */
#include "framework/ui/components/DialogZoom.h"

#include <juce_gui_basics/juce_gui_basics.h>

double DialogZoom::of (const juce::Component* component)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
        if (const auto* zoom = dynamic_cast<const DialogZoom*> (c))
            return zoom->getDialogZoom();
    return component != nullptr ? juce::Component::getApproximateScaleFactorForComponent (component) : 1.0;
}
