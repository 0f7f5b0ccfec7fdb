/*
 * Puts badges, icon buttons and labels on one board with captions and saves it as a single
 * picture, to be judged by eye. Each part is built, sized and then passed to a local function that
 * places it, shows it on the board and keeps it alive until the shot is taken. The only states set
 * are those of the second group of buttons.
 */
#include "framework/ui/helpers/BadgeImage.h"
#include "framework/ui/helpers/IconButtons.h"
#include "framework/ui/helpers/Labels.h"

#include "framework/ui/resources/FontHolder.h"
#include "tests/framework/ui/ScreenshotBoard.h"

#include <cmath>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Draws a picture at its own size, for showing the badge images.
class Picture : public juce::Component
{
public:
    // The size is read from the member, as the parameter has already been moved from.
    explicit Picture (juce::Image picture)
        : image (std::move (picture))
    {
        setSize (image.getWidth(), image.getHeight());
    }
    void paint (juce::Graphics& g) override { g.drawImageAt (image, 0, 0); }

private:
    juce::Image image;
};

using HelpersScreenshots = ScreenshotTest;
} // namespace

TEST_F (HelpersScreenshots, BadgesIconButtonsAndLabels)
{
    ScreenshotBoard board;
    board.setSize (560, 330);
    std::vector<std::unique_ptr<juce::Component>> parts;
    // The board only refers to its children, while the vector owns them. The returned pointer
    // stays valid when the vector grows, since only the unique pointers move. As the vector is
    // declared after the board, the parts are destroyed first and take themselves off a board that
    // still exists.
    const auto add = [&] (std::unique_ptr<juce::Component> part, juce::Point<int> position)
    {
        part->setTopLeftPosition (position);
        board.addAndMakeVisible (*part);
        parts.push_back (std::move (part));
        return parts.back().get();
    };

    // The badge image is drawn at the scale it is made for, so the ×2 one
    // shows at twice its size on this board only through the shot's scale.
    board.addCaption ("Badge x1: \"3 presets\", empty; badge x2 (half size here)", { 10, 6, 540, 16 });
    add (std::make_unique<Picture> (makeBadgeImage ("3 presets", 1.0f)), { 10, 26 });
    add (std::make_unique<Picture> (makeBadgeImage ({}, 1.0f)), { 130, 26 });
    auto* doubled = add (std::make_unique<Picture> (makeBadgeImage ("3 presets", 2.0f)), { 200, 26 });
    // The fixed point of the scaling is the picture's own top left corner. Scaling about the
    // board's origin would also halve the position and move it to (100, 13).
    doubled->setTransform (juce::AffineTransform::scale (0.5f, 0.5f, 200.0f, 26.0f));

    board.addCaption ("Icon buttons: add, full add, remove, close, full close; then each under the mouse",
                      { 10, 76, 540, 16 });
    const std::function<std::unique_ptr<ukit::SvgPushButton>()> makers[] = { makeAddButton, makeFullAddButton,
                                                                             makeRemoveButton, makeCloseButton,
                                                                             makeFullCloseButton };
    // The second round repeats the five buttons in the same row with a gap of 20 more: its first
    // one is at 10 + 5 * 38 + 20 = 220.
    for (int over = 0; over < 2; ++over)
        for (int i = 0; i < 5; ++i)
        {
            auto button = makers[i]();
            button->setSize (28, 28);
            auto* added = add (std::move (button), { 10 + (over * 5 + i) * 38 + over * 20, 96 });
            if (over == 1)
                putInState (*added, 1);
        }

    board.addCaption ("Title labels at steps 0, 4 and 8; a plain label; a title cut off, not squeezed",
                      { 10, 136, 540, 16 });
    int y = 156;
    for (const auto step : { 0, 4, 8 })
    {
        auto label = makeTitleLabel ("Preferences", step);
        label->setColour (juce::Label::textColourId, theme::getColour (5));
        label->setSize (260, int (std::ceil (scaledFontHeight (step))) + 4);
        // The labels differ in height with their step, so each one starts 4 pixels below the
        // bottom of the last. The plain label further down goes on from the same y.
        y = add (std::move (label), { 10, y })->getBottom() + 4;
    }
    auto plain = makeLabel ("Audio device settings");
    plain->setColour (juce::Label::textColourId, theme::getColour (5));
    plain->setSize (260, 20);
    add (std::move (plain), { 10, y });
    // Its own column at x 300 keeps it clear of the labels at the left, which end at x 270.
    auto cut = makeTitleLabel ("A title far too long for its label", 4);
    cut->setColour (juce::Label::textColourId, theme::getColour (5));
    cut->setSize (200, 24);
    add (std::move (cut), { 300, 156 });

    openWindow (board);
    shoot (board, "helpers");
}
