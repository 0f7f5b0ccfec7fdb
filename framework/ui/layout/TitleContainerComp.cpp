/*
 * Stacks a title bar over a content component and takes the content out of the component tree when
 * the height is less than the bar's.
 */
#include "framework/ui/layout/TitleContainerComp.h"

TitleContainerComp::TitleContainerComp (std::unique_ptr<juce::Component> ownedContent)
    : content (std::move (ownedContent))
{
    addAndMakeVisible (header);
    // The content must not be null.
    addAndMakeVisible (*content);
}

void TitleContainerComp::setHeaderHeight (int height)
{
    if (height == headerHeight)
        return;
    headerHeight = height;
    // The component's own size has not changed, so JUCE would not call this.
    resized();
}

void TitleContainerComp::resized()
{
    const auto width = getWidth();
    const auto height = getHeight();
    header.setBounds (0, 0, width, headerHeight);
    if (height < headerHeight)
    {
        // Only detached: the content stays owned and is added back once there is height again.
        removeChildComponent (content.get());
        return;
    }
    addAndMakeVisible (*content);
    content->setBounds (0, headerHeight, width, height - headerHeight);
}
