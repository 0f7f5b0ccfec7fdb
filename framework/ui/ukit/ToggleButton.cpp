/*
 * Keeps the on/off state and reports it, storing the new value before listeners hear of it.
 */
#include "framework/ui/ukit/ToggleButton.h"

namespace ukit
{
void ToggleButton::setState (bool shouldBeOn, bool shouldNotify)
{
    if (shouldBeOn == on)
        return;
    on = shouldBeOn;
    repaint();
    if (shouldNotify)
        notify (listeners, [this] (Listener& listener) { listener.toggleStateChanged (this, on); });
}

void ToggleButton::clicked()
{
    // A listener may delete the button during the click report; the toggle is then skipped.
    const SafePointer<ToggleButton> self (this);
    notify (listeners, [this] (Listener& listener) { listener.toggleButtonClicked (this); });
    if (self != nullptr && clickingToggles)
        setState (! on, true);
}
}
