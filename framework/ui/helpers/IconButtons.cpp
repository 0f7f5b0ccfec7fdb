/*
 * Builds each icon button through one helper, so they share the same two theme colours and differ
 * only in the drawing they name. Each call makes a new button.
 */
#include "framework/ui/helpers/IconButtons.h"

#include "framework/ui/theme/Theme.h"

namespace
{
std::unique_ptr<ukit::SvgPushButton> makeIconButton (const char* resource)
{
    // The theme is read on each call, so it must be ready before the first button is made.
    return std::make_unique<ukit::SvgPushButton> (resource, theme::getColour (9), theme::getColour (10));
}
}

std::unique_ptr<ukit::SvgPushButton> makeAddButton()
{
    return makeIconButton ("framework/add.svg");
}

std::unique_ptr<ukit::SvgPushButton> makeFullAddButton()
{
    return makeIconButton ("framework/full-add.svg");
}

std::unique_ptr<ukit::SvgPushButton> makeRemoveButton()
{
    return makeIconButton ("framework/remove.svg");
}

std::unique_ptr<ukit::SvgPushButton> makeCloseButton()
{
    return makeIconButton ("framework/close.svg");
}

std::unique_ptr<ukit::SvgPushButton> makeFullCloseButton()
{
    return makeIconButton ("framework/full-close.svg");
}
