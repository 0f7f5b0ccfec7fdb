#include "framework/editor/EditorTooltipWindow.h"

#include "framework/editor/EditorBase.h"

EditorTooltipWindow::EditorTooltipWindow (int delayMs)
    : juce::TooltipWindow (nullptr, delayMs)
{
}

juce::String EditorTooltipWindow::getTipFor (juce::Component& component)
{
    // Asked for the component under the mouse just before JUCE sizes a tip
    // for it.
    tipSource = &component;
    if (! isOnShow (component))
        return {};
    return juce::TooltipWindow::getTipFor (component);
}

bool EditorTooltipWindow::isOnShow (const juce::Component& component)
{
    // Not isShowing(): that asks the X server whether the window is
    // minimised, a round trip eight times a second, and the pointer is over
    // no minimised window anyway.
    for (auto* part = &component; part != nullptr; part = part->getParentComponent())
        if (! part->isVisible())
            return false;
    return component.getPeer() != nullptr;
}

float EditorTooltipWindow::getDesktopScaleFactor() const
{
    auto* source = tipSource.get();
    auto* editor = dynamic_cast<EditorBase*> (source);
    if (editor == nullptr && source != nullptr)
        editor = source->findParentComponentOfClass<EditorBase>();
    if (editor == nullptr)
        return juce::TooltipWindow::getDesktopScaleFactor();
    return juce::Component::getApproximateScaleFactorForComponent (&editor->getContent());
}
