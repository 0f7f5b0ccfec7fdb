/*
 * Hands the save command to the base and makes the button as a Widget.
 */
#include "framework/ui/commands/PartsetSave.h"

PartsetSave::PartsetSave()
    : PartsetButton (command)
{
}

std::unique_ptr<Widget> PartsetSave::create()
{
    return std::make_unique<PartsetSave>();
}
