/*
 * Picks the drawing for a button's state, press before hover; the result may be null.
 */
#include "framework/ui/commands/CommandButtonImages.h"

const juce::Drawable* CommandButtonImages::choose (bool isDown, bool isOver) const noexcept
{
    if (isDown && down != nullptr)
        return down.get();
    if (isOver && over != nullptr)
        return over.get();
    return normal.get();
}
