/*
 * Draws popup menus and measures their items. JUCE asks getIdealPopupMenuItemSize for sizes when
 * it lays a menu out, then has the background, the items and the section headers painted into the
 * resulting areas. Measuring and drawing both start from getPopupMenuFont, so a change of font
 * reaches the two together. Colours come from the look and feel's own scheme, unless an item
 * brings its own text colour.
 */
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"

void WexLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (juce::Colour (0xff101010));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, float (width), float (height)), 1.0f);
}

void WexLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                        bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                        const juce::String& text, const juce::String& shortcutKeyText,
                                        const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // In an area 10 high the line is one pixel at an offset of 5. The jmin keeps it within an
        // area that has no height left.
        auto line = area;
        line.removeFromTop (line.getHeight() / 2);
        g.setColour (findColour (juce::PopupMenu::backgroundColourId).darker (0.25f));
        g.fillRect (line.removeFromTop (juce::jmin (1, line.getHeight())));
        return;
    }

    auto r = area.reduced (1);
    // An item's own colour replaces the menu's text colour, but the highlight colour overrides
    // both so that the text stays readable on the highlighted background.
    auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
    }
    // The order matters: setColour would undo an opacity set before it. The tick, the arrow and
    // the texts below all use this colour.
    g.setColour (colour);
    if (! isActive)
        g.setOpacity (0.4f);

    // Items squeezed below the menu's own height get a smaller font.
    auto font = getPopupMenuFont();
    // An item 13 high allows a font height of 10, one 26 high allows 20.
    const auto maxFontHeight = float (area.getHeight()) / 1.3f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);
    g.setFont (font);

    // The column is cut off even when there is neither icon nor tick, so the texts of all items
    // line up. An item 28 high leaves 26 after the inset, which makes the column 32 wide and the
    // icon area 20 by 14.
    const auto iconArea = r.removeFromLeft (juce::jmin (r.getWidth(), (r.getHeight() * 5) / 4)).reduced (6).toFloat();
    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
    }
    else if (isTicked)
    {
        // The size passed here does not matter, as the transform scales the path to the icon area.
        // An item that has an icon shows no tick.
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (2.0f), true));
    }

    if (hasSubMenu)
    {
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto strip = r.removeFromRight (juce::jmin (int (arrowHeight), r.getWidth()));
        // The arrow starts two pixels left of its strip. The text area below ends three pixels
        // left of it, so the two do not touch.
        const auto x = float (strip.getX() - 2);
        const auto centreY = float (r.getY() + r.getHeight() / 2);
        juce::Path arrow;
        arrow.addTriangle (x, centreY - arrowHeight / 2.0f, x, centreY + arrowHeight / 2.0f, x + 0.6f * arrowHeight,
                           centreY);
        g.fillPath (arrow);
    }

    const juce::Rectangle<int> textArea (r.getX(), r.getY(), juce::jmax (0, r.getWidth() - 3), r.getHeight());
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // Starts from the font chosen above, so the shortcut shrinks along with the text of a
        // squeezed item.
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, textArea, juce::Justification::centredRight, true);
    }
}

void WexLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                 const juce::String& sectionName)
{
    g.setFont (theme::boldFont (-1));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    g.drawFittedText (sectionName.toUpperCase(), area.getX() + 12, area.getY(), area.getWidth() - 16, area.getHeight(),
                      juce::Justification::left, 1);
}

juce::Font WexLookAndFeel::getPopupMenuFont()
{
    return theme::regularFont (1);
}

void WexLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = 10;
        return;
    }
    // The doubled height leaves room for the icon column and a submenu arrow: text 100 wide at the
    // minimum height of 28 gives 100 + 56 = 156.
    idealHeight = juce::jmax (standardMenuItemHeight, 28);
    idealWidth = getPopupMenuFont().getStringWidth (text) + idealHeight * 2;
}

bool WexLookAndFeel::shouldPopupMenuScaleWithTargetComponent (const juce::PopupMenu::Options& options)
{
    // The factor includes the scaling of the target's parents. At 1.5 the menu grows with the
    // target, at 0.8 it keeps its own size, and without a target the answer is true.
    const auto* target = options.getTargetComponent();
    return target == nullptr || juce::Component::getApproximateScaleFactorForComponent (target) >= 1.0f;
}
