#include "framework/ui/components/WexAlertWindow.h"

#include "framework/ui/components/DialogFit.h"
#include "framework/ui/components/DialogZoom.h"
#include "framework/ui/components/WorkArea.h"

WexAlertWindow::WexAlertWindow (const juce::String& title, const juce::String& message,
                                juce::MessageBoxIconType iconType, juce::Component* associatedComponent)
    : juce::AlertWindow (title, message, iconType, associatedComponent),
      openedOver (associatedComponent != nullptr ? associatedComponent
                                                 : juce::TopLevelWindow::getActiveTopLevelWindow())
{
}

void WexAlertWindow::fitToWorkArea()
{
    const auto over = openedOver != nullptr && ! openedOver->getBounds().isEmpty() ? openedOver->getScreenBounds()
                                                                                   : juce::Rectangle<int>();
    const auto area = workarea::forWindowOver (over);
    // Its own units, which no zoom changes.
    const juce::Point<int> layout (getWidth(), getHeight());
    // An alert asks for no title bar, and window managers frame it with
    // none.
    zoom = dialogfit::scaleToFit (layout, DialogZoom::of (openedOver), {}, area);
    const juce::Rectangle<int> onScreen (juce::roundToInt (layout.x * zoom), juce::roundToInt (layout.y * zoom));
    const auto placed = dialogfit::placeOver (onScreen, over, {}, area);
    setBounds (juce::roundToInt (placed.getX() / zoom), juce::roundToInt (placed.getY() / zoom), layout.x, layout.y);
    // The window was sized at the zoom before, and JUCE resizes it only
    // when its bounds change, which at another zoom they need not.
    if (auto* peer = getPeer())
        peer->updateBounds();
}

float WexAlertWindow::getDesktopScaleFactor() const
{
    return static_cast<float> (zoom) * juce::Desktop::getInstance().getGlobalScaleFactor();
}
