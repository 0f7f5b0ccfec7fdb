#pragma once

#include "framework/ui/controls/AbstractRotary.h"

namespace theme
{
// A flat horizontal slider: a thin track, a green bar up to the value, a
// round thumb and the value's text box at the right. A click in the track
// sets the value where it lands.
class FlatSlider : public AbstractRotary
{
public:
    // A value text width of -1 gives 58.
    FlatSlider (const LexicalConverter<double>* converter, int valueTextWidth);

    void resized() override;

protected:
    void drawDial (juce::Graphics& g) override;

private:
    int valueTextWidth;
};
}
