#pragma once

#include "framework/ui/trees/WexTreeView.h"

class PartsetBrowserComponent;

// The partset browser's tree: Return accepts the browser, Delete and
// Backspace ask to remove the selected partsets.
class PartsetTreeView : public WexTreeView
{
public:
    explicit PartsetTreeView (PartsetBrowserComponent& browser);

    bool keyPressed (const juce::KeyPress& key) override;

private:
    PartsetBrowserComponent& browser;
};
