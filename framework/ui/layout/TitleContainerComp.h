#pragma once

#include "framework/ui/layout/TitleComp.h"

#include <memory>

// A title bar above one content component, both owned. Too short for more
// than the bar, it shows only the bar.
class TitleContainerComp : public juce::Component
{
public:
    explicit TitleContainerComp (std::unique_ptr<juce::Component> content);

    TitleComp& getTitleComp() noexcept { return header; }
    juce::Component& getContent() noexcept { return *content; }
    void setHeaderHeight (int height);

    void resized() override;

private:
    // The content goes before the header.
    TitleComp header;
    std::unique_ptr<juce::Component> content;
    int headerHeight = 30;
};
