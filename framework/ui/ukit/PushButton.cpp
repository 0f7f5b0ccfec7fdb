/*
 * Turns the base button's three hooks into listener calls, through notify so that a pass stops
 * once a listener deletes the button.
 */
#include "framework/ui/ukit/PushButton.h"

namespace ukit
{
void PushButton::pressed()
{
    notify (listeners, [this] (Listener& listener) { listener.buttonPressed (this); });
}

void PushButton::clicked()
{
    notify (listeners, [this] (Listener& listener) { listener.buttonClicked (this); });
}

void PushButton::released()
{
    notify (listeners, [this] (Listener& listener) { listener.buttonReleased (this); });
}
}
