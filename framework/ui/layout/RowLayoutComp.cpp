/*
 * Runs the row layout from the component's own origin on each resize.
 */
#include "framework/ui/layout/RowLayoutComp.h"

void RowLayoutComp::resized()
{
    layout.layOut (getLocalBounds());
}
