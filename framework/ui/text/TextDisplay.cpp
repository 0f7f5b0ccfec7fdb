/*
 * Shows a text that can be edited in place. Changes of text, font or indents go through layout(),
 * which in multi-line mode rebuilds the glyph arrangement and decides whether a scroll bar is
 * needed; paint() then draws that arrangement shifted by the bar's position, while a single line
 * is drawn straight from the text. showEditor() lays a modal TextEditor over the display; Return,
 * Escape and a click outside all end in hideEditor(), the one place that notifies the listeners.
 */
#include "framework/ui/text/TextDisplay.h"

#include "framework/ui/resources/FontHolder.h"

#include <algorithm>
#include <cmath>

namespace
{
// Posted to the display once the editor has the focus, to select its text.
constexpr int selectAllMessage = 4096;
// In pixels, since the bar's range is measured in pixels of the laid-out text.
constexpr double scrollStep = 16.0;
constexpr float wheelSteps = 8.0f;
const juce::Colour caretColour { 0xff202020 };
}

TextDisplay::TextDisplay()
    : font (FontHolder::getInstance()->getRegularFont())
{
}

TextDisplay::~TextDisplay()
{
    if (editor != nullptr)
        editor->removeListener (this);
}

// Listeners are not told. An open editor keeps its own text, so a later commit can still replace
// the text set here.
void TextDisplay::setText (const juce::String& newText)
{
    text = newText;
    layout();
    repaint();
}

void TextDisplay::setTextWhenEmpty (const juce::String& newText)
{
    if (newText == textWhenEmpty)
        return;

    textWhenEmpty = newText;

    if (text.isEmpty())
    {
        layout();
        repaint();
    }
}

void TextDisplay::setFont (const juce::Font& newFont)
{
    if (newFont == font)
        return;

    font = newFont;
    layout();
    repaint();
}

void TextDisplay::setJustification (juce::Justification newJustification)
{
    if (newJustification == justification)
        return;

    justification = newJustification;
    layout();
    repaint();
}

void TextDisplay::setIndents (int left, int top)
{
    leftIndent = left;
    topIndent = top;
    layout();
    repaint();
}

void TextDisplay::setTextColour (juce::Colour colour)
{
    if (colour == textColour)
        return;

    textColour = colour;
    repaint();
}

void TextDisplay::setBackgroundColour (juce::Colour colour)
{
    if (colour == backgroundColour)
        return;

    backgroundColour = colour;
    repaint();
}

void TextDisplay::setScrollBarAllowed (bool allowed)
{
    if (allowed == scrollBarAllowed)
        return;

    scrollBarAllowed = allowed;
    layout();
}

juce::Rectangle<int> TextDisplay::getTextArea() const
{
    auto area = getLocalBounds();
    area.removeFromLeft (std::min (leftIndent, area.getWidth()));

    if (multiLine)
    {
        area.removeFromTop (std::min (topIndent, area.getHeight()));
        return area;
    }

    // A band of the font's height, centred; a font taller than the display
    // keeps the whole height.
    const auto margin = std::max (0, (getHeight() - int (std::floor (font.getHeight()))) / 2);
    // With a height of 30 and a font height of 14.5, the margin is (30 - 14) / 2 = 8, which leaves
    // a band 14 px high.
    area.removeFromTop (std::min (area.getHeight(), margin));
    area.removeFromBottom (std::min (area.getHeight(), margin));
    return area;
}

// Refills the arrangement and returns the bottom of the text in unscrolled display coordinates,
// top indent included. The ascent is added because addJustifiedText() takes the baseline of the
// first line, not its top.
float TextDisplay::layOutGlyphs (float maxLineWidth)
{
    glyphs.clear();
    glyphs.addJustifiedText (font, shownText(), float (leftIndent), float (topIndent) + font.getAscent(), maxLineWidth,
                             juce::Justification::left);
    return glyphs.getBoundingBox (0, -1, true).getBottom();
}

// Measures at full width first, and only a text that overflows gets a bar and a second pass. A
// single line needs neither, as paint() draws it without the arrangement.
void TextDisplay::layout()
{
    if (scrollBar != nullptr && ! scrollBarAllowed)
        scrollBar.reset();

    if (! multiLine)
    {
        scrollBar.reset();
        return;
    }

    const auto area = getTextArea();
    auto bottom = layOutGlyphs (float (area.getWidth()));

    if (bottom <= float (area.getBottom()))
    {
        scrollBar.reset();
        return;
    }

    if (scrollBar == nullptr && scrollBarAllowed)
    {
        scrollBar = std::make_unique<juce::ScrollBar> (true);
        scrollBar->setSingleStepSize (scrollStep);
        scrollBar->addListener (this);
        addAndMakeVisible (*scrollBar);
    }

    // The text overflows but no bar is allowed: the full-width arrangement stays and is cut off at
    // the bottom.
    if (scrollBar == nullptr)
        return;

    const auto barWidth = std::min (area.getWidth(), getLookAndFeel().getDefaultScrollbarWidth());
    scrollBar->setBounds (area.getRight() - barWidth, area.getY(), barWidth, area.getHeight());
    // The bar takes width from the lines, so they may wrap earlier and end lower; the range must
    // use this second bottom.
    bottom = layOutGlyphs (float (area.getWidth() - barWidth));
    scrollBar->setRangeLimits (0.0, double (bottom), juce::sendNotificationAsync);
    // Keeps the scroll position as far as the new limits allow. With a height of 100, a top indent
    // of 3 and a bottom of 200, the visible size is 97 and the furthest start 103, so the last
    // line ends 3 px above the lower edge.
    scrollBar->setCurrentRange (scrollBar->getCurrentRangeStart(), double (area.getHeight()),
                                juce::sendNotificationAsync);
}

void TextDisplay::paint (juce::Graphics& g)
{
    if (! backgroundColour.isTransparent())
        g.fillAll (backgroundColour);

    g.setColour (textColour);
    g.setFont (font);

    if (! multiLine)
    {
        g.drawText (shownText(), getTextArea(), justification, true);
        return;
    }

    const auto scrolled = scrollBar != nullptr ? float (scrollBar->getCurrentRangeStart()) : 0.0f;
    glyphs.draw (g, juce::AffineTransform::translation (0.0f, -scrolled));
}

void TextDisplay::resized()
{
    layout();

    if (editor != nullptr)
        editor->setBounds (getLocalBounds());
}

void TextDisplay::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (scrollBar == nullptr || wheel.deltaY == 0.0f)
        return;

    // A positive delta moves towards the start: 0.25 gives -2 steps, or 32 px up. Small deltas
    // that round to 0 still move one step, so slow scrolling is not lost.
    auto steps = juce::roundToInt (-wheelSteps * wheel.deltaY);

    if (steps == 0)
        steps = wheel.deltaY > 0.0f ? -1 : 1;

    scrollBar->moveScrollbarInSteps (steps, juce::sendNotificationAsync);
}

void TextDisplay::scrollBarMoved (juce::ScrollBar*, double)
{
    repaint();
}

void TextDisplay::showEditor()
{
    // An editor that is already open is dropped without a commit, and its edit is lost.
    if (editor != nullptr)
        editor->removeListener (this);

    editor.reset();
    editor = std::make_unique<juce::TextEditor> (getName());
    editor->setColour (juce::TextEditor::backgroundColourId, backgroundColour);
    editor->setColour (juce::TextEditor::textColourId, textColour);
    editor->setColour (juce::CaretComponent::caretColourId, caretColour);
    editor->getProperties().set ("has-no-highlight", true);
    editor->setIndents (leftIndent - 1, topIndent - 1);
    editor->setMultiLine (multiLine, true);
    editor->setFont (font);
    editor->setScrollbarsShown (false);
    // Comes after the font and colours, which TextEditor applies to text inserted later.
    editor->setText (text, false);

    editor->setBounds (getLocalBounds());
    addAndMakeVisible (*editor);
    editor->grabKeyboardFocus();
    // While the display is modal, a click outside it arrives in inputAttemptWhenModal(), which
    // commits.
    enterModalState (false, nullptr, false);
    editor->grabKeyboardFocus();
    postCommandMessage (selectAllMessage);
    editor->addListener (this);
}

void TextDisplay::hideEditor (bool commit)
{
    if (editor == nullptr)
        return;

    editor->removeListener (this);
    exitModalState (0);

    const auto edited = editor->getText();
    // The editor goes before anyone hears of the change: a listener may
    // delete this display, and nothing here may be touched after that.
    editor.reset();

    // Cancelling, or committing an unchanged text, ends here without a notification.
    if (! commit || edited == text)
        return;

    text = edited;
    layout();
    repaint();

    // Lets the list stop once a listener has deleted the display. The text passed on is the local
    // copy, so it outlives the display.
    const juce::Component::SafePointer<TextDisplay> self (this);
    listeners.callChecked ([&self] { return self == nullptr; },
                           [this, &edited] (Listener& listener) { listener.textDisplayChanged (this, edited); });
}

void TextDisplay::inputAttemptWhenModal()
{
    hideEditor (true);
}

void TextDisplay::handleCommandMessage (int commandId)
{
    // The message is posted, so the editor may have been closed before it arrives.
    if (commandId == selectAllMessage && editor != nullptr)
        editor->selectAll();
}

void TextDisplay::textEditorReturnKeyPressed (juce::TextEditor&)
{
    hideEditor (true);
}

void TextDisplay::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    hideEditor (false);
}
