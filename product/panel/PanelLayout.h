#pragma once

// Where everything on the tape-echo panel sits, in the background panel's
// own units: the controls the editor places and the marks the plate art
// paints around them. The editor, the art tool and the panel's tests read
// this one set of numbers, so that no mark can drift under a control
// unnoticed.
namespace panel_layout
{
struct Box
{
    float x, y, width, height;

    constexpr float right() const noexcept { return x + width; }
    constexpr float bottom() const noexcept { return y + height; }
    constexpr float centreX() const noexcept { return x + 0.5f * width; }
    constexpr float centreY() const noexcept { return y + 0.5f * height; }
};

// The plate, and where the body holds it. The body shows 500 of its units
// across the editor's 792 pixels, so the plate keeps 8 units clear on
// either side.
constexpr int plateX = 8;
constexpr int plateY = 27;
constexpr int plateWidth = 484;
constexpr int plateHeight = 158;

// Knobs: the widget's box, the dial at its top.
constexpr int knobY = 24;
constexpr int knobWidth = 48;
constexpr int knobHeight = 70;
constexpr int dialSize = 48;
constexpr int noiseX = 24;
constexpr int flutterX = 79;
constexpr int timeX = 146;
constexpr int feedbackX = 202;
constexpr int highpassX = 256;
constexpr int mixX = 324;
constexpr int volumeX = 374;
constexpr int knobXs[] = { noiseX, flutterX, timeX, feedbackX, highpassX, mixX, volumeX };

// The two switches, each with its caption to its left.
constexpr int switchY = 97;
constexpr int switchWidth = 38;
constexpr int switchHeight = 20;
constexpr int tempoSyncX = 173;
constexpr int reverseX = 278;
constexpr int switchCaptionY = 99;
constexpr int switchCaptionWidth = 60;
constexpr int switchCaptionHeight = 16;
constexpr int syncCaptionX = 152;
constexpr int reverseCaptionX = 244;

constexpr Box freezeButton { 316, 79, 16, 16 };
constexpr Box leftMeter { 432, 27, 7, 64 };
constexpr Box rightMeter { 442, 27, 7, 64 };

// The logo is placed by its top-right corner; its height follows the
// drawing's proportions.
constexpr int logoRight = 457;
constexpr int logoTop = 100;
constexpr int logoWidth = 105;

// The plate art's marks.
//
// A well under each dial, concentric with it, small enough that the two
// closest knobs (Mix and Volume, 50 units apart) keep a gap between theirs.
constexpr float wellRadius = 24.0f;

// The recess of the meters: the same margin beside both meters, and its
// right edge where the logo below it ends.
constexpr float housingMargin = 8.0f;
constexpr Box housing { leftMeter.x - housingMargin, leftMeter.y - 6.0f,
                        rightMeter.right() + housingMargin - (leftMeter.x - housingMargin), leftMeter.height + 12.0f };
static_assert (housing.right() == static_cast<float> (logoRight));

// Dividers between the groups noise and flutter | time, feedback, highpass
// | mix, volume, meters: each halfway between the knobs either side of it,
// down to above the switches and the freeze button.
constexpr float dividerTop = 14.0f;
constexpr float dividerBottom = 74.0f;
constexpr float dividerStroke = 1.0f;
constexpr float dividerHighlight = 0.75f;
constexpr float dividerXs[] = { 0.5f * static_cast<float> (flutterX + knobWidth + timeX),
                                0.5f * static_cast<float> (highpassX + knobWidth + mixX) };

// The lower band of the plate with its vent slots, and the corner screws.
constexpr float bandTop = 128.0f;
constexpr int ventSlots = 14;
constexpr float ventX = 30.0f;
constexpr float ventPitch = 7.0f;
constexpr Box ventSlot { ventX, bandTop + 9.0f, 2.5f, 12.0f };
constexpr float screwInset = 11.0f;
constexpr float screwRadius = 4.0f;
} // namespace panel_layout
