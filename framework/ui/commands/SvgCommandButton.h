#pragma once

#include "framework/ui/commands/CommandButtonBase.h"
#include "framework/ui/commands/CommandButtonImages.h"

#include <memory>

// A command button drawn from three shared drawings (normal, down, over),
// with the focus colour behind them when the focus came by Tab. It draws
// from a cached image of itself between changes.
class SvgCommandButton : public CommandButtonBase
{
public:
    using Drawing = CommandButtonImages::Drawing;

    SvgCommandButton();

    static std::unique_ptr<Widget> create();

    void setImages (const Drawing& normal, const Drawing& down, const Drawing& over);

    void paint (juce::Graphics& g) override;

private:
    CommandButtonImages images;
};
