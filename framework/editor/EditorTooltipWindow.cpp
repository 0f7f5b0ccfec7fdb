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
    if (! component.isShowing())
        return {};
    return juce::TooltipWindow::getTipFor (component);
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
