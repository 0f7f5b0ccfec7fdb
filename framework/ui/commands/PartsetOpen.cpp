/*
 * Hands the open command to the base and makes the button as a Widget.
 */
#include "framework/ui/commands/PartsetOpen.h"

PartsetOpen::PartsetOpen()
    : PartsetButton (command)
{
}

std::unique_ptr<Widget> PartsetOpen::create()
{
    return std::make_unique<PartsetOpen>();
}
