/*
 * Fills its bounds with one colour and lets clicks through to what lies beneath.
 */
#include "framework/ui/components/Block.h"

namespace components
{
Block::Block (juce::Colour fill)
    : colour (fill)
{
    // JUCE skips painting behind an opaque component, so a translucent colour must not claim to be
    // one.
    setOpaque (colour.isOpaque());
    setInterceptsMouseClicks (false, true);
}

void Block::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}
}
