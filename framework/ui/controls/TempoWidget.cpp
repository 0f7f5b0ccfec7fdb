/*
 * Shows a tempo beside an icon and lets the mouse or keyboard change it. Drags and typed text send
 * a clamped value to the transport, while perFrameUpdate reads the transport back and repaints
 * when the shown value is out of date. A drag is measured from the tempo stored at the press, and
 * a release without movement opens the inline editor.
 */
#include "framework/ui/controls/TempoWidget.h"

#include "framework/ui/controls/TransportTempo.h"
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/resources/FontHolder.h"

#include "framework/core/util/NumericUtilities.h"
#include "framework/core/util/ProcessWidePointer.h"

#include <cmath>

namespace
{
constexpr int iconCellWidth = 22;
constexpr float iconInset = 2.0f;
const char* const iconResource = "framework/metronome.svg";

juce::String formatTempo (double bpm)
{
    return juce::String (bpm, 2);
}
}

TempoWidget::TempoWidget (bool light, PerFrame& frames)
    : perFrame (frames),
      lightText (light),
      font (FontHolder::getInstance()->getRegularFont().withPointHeight (11.0f)),
      normalIcon (gfx::createIcon (iconResource, juce::Colour (light ? 0xffb0b0b0 : 0xff202020))),
      overIcon (gfx::createIcon (iconResource, juce::Colour (light ? 0xffa0a0a0 : 0xff303030)))
{
    // The destructor unregisters again, so the PerFrame object must outlive this widget.
    perFrame.addListener (this);
}

TempoWidget::~TempoWidget()
{
    perFrame.removeListener (this);
}

void TempoWidget::setTransport (TransportTempo* newTransport)
{
    transport = newTransport;
}

TransportTempo* TempoWidget::getTransport() const noexcept
{
    return transport != nullptr ? transport : ProcessWidePointer<TransportTempo>::get();
}

void TempoWidget::perFrameUpdate()
{
    auto* const current = getTransport();
    if (current == nullptr)
        return;

    const auto currentTempo = current->getTempo();
    // Keeps the widget from repainting on every frame while the tempo stands still.
    if (! approximatelyEqualDouble (currentTempo, tempo))
    {
        tempo = currentTempo;
        repaint();
    }
}

void TempoWidget::textEntered (InlineEditor&, bool changed, const juce::String& text)
{
    if (! changed)
        return;

    // Text that does not start with a number reads as 0 and so becomes 30; 300 becomes 255.
    const auto value = juce::jlimit (minimumTypedTempo, maximumTypedTempo, text.getDoubleValue());
    // Stored here too, so the typed value shows even when there is no transport.
    tempo = value;
    if (auto* const current = getTransport())
        current->setTempo (value);
    repaint();
}

void TempoWidget::setOver (bool isOver)
{
    over = isOver;
    repaint();
}

void TempoWidget::mouseEnter (const juce::MouseEvent&)
{
    setOver (true);
}

void TempoWidget::mouseExit (const juce::MouseEvent&)
{
    setOver (false);
}

void TempoWidget::mouseDown (const juce::MouseEvent&)
{
    if (auto* const current = getTransport())
        dragStartTempo = current->getTempo();
}

void TempoWidget::mouseDrag (const juce::MouseEvent& event)
{
    // Up is positive: the distance counts downwards.
    const auto distance = event.getDistanceFromDragStartY();
    // Counted from the press, not from the last event, so rounding does not add up. From 120, 12
    // pixels up give 120 + 12 / 5 = 122.4, which is cut to 122 without Shift.
    auto value = juce::jlimit (minimumDragTempo, maximumDragTempo, dragStartTempo - distance / pixelsPerBpm);
    if (! event.mods.isShiftDown())
        value = std::trunc (value);

    // tempo is left alone here; the next perFrameUpdate picks up what the transport reports.
    if (auto* const current = getTransport())
        current->setTempo (value);
    repaint();
}

void TempoWidget::mouseUp (const juce::MouseEvent& event)
{
    if (event.getDistanceFromDragStart() > 0)
        return;

    // The field covers the whole widget, so the hover look is dropped as it opens.
    over = false;
    InlineEditor::Options options;
    options.font = font;
    inlineEditor.show (formatTempo (tempo), getLocalBounds(), false, *this, true, options);
    repaint();
}

void TempoWidget::paint (juce::Graphics& g)
{
    auto area = getLocalBounds();
    const auto iconCell = area.removeFromLeft (juce::jmin (iconCellWidth, area.getWidth())).toFloat();

    if (auto* icon = over ? overIcon.get() : normalIcon.get())
    {
        // The inset is capped at half the cell, so a cell 3 wide is reduced by 1.5 a side to
        // nothing, not past it.
        const auto iconArea = iconCell.reduced (juce::jmin (iconInset, iconCell.getWidth() / 2.0f),
                                                juce::jmin (iconInset, iconCell.getHeight() / 2.0f));
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::stretchToFit, 1.0f);
    }

    const auto textColour = lightText ? (over ? 0xffb0b0b0 : 0xfff0f0f0) : (over ? 0xff303030 : 0xff202020);
    g.setColour (juce::Colour (textColour));
    g.setFont (font);
    g.drawText (formatTempo (tempo), area, juce::Justification::centredLeft, false);
}
