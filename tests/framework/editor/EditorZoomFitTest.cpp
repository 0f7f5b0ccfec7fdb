#include "support/UiTest.h"
#include "tests/framework/editor/TestEditor.h"

#include <cmath>
#include <functional>
#include <vector>

// The zoom that a window of another shape than the panel's, or a screen
// too small for the zoom chosen, leaves the panel.
namespace
{
class EditorZoomFitTest : public UiTest
{
protected:
    EditorZoomFitTest() { core.getProperties()->removeValue ("UiScale"); }
    ~EditorZoomFitTest() override { core.getProperties()->removeValue ("UiScale"); }

    static juce::Component* resizeCorner (EditorBase& editor)
    {
        for (auto* child : editor.getChildren())
            if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
                return child;
        return nullptr;
    }

    // Where the panel's corners land in the editor.
    static juce::Rectangle<float> panelArea (EditorBase& editor)
    {
        const auto topLeft = editor.getLocalPoint (&editor.getContent(), juce::Point<float>());
        const auto bottomRight = editor.getLocalPoint (
            &editor.getContent(), juce::Point<float> (EditorBase::baseWidth, EditorBase::baseHeight));
        return { topLeft, bottomRight };
    }

    // Drags the resize corner by the distance, as the mouse would.
    static void dragCorner (EditorBase& editor, juce::Point<float> distance)
    {
        auto* corner = resizeCorner (editor);
        ASSERT_NE (corner, nullptr);
        const juce::Point<float> start (2.0f, 2.0f);
        const auto now = juce::Time::getCurrentTime();
        corner->mouseDown (mouseEvent (*corner, start, juce::ModifierKeys::leftButtonModifier));
        const juce::MouseEvent drag (juce::Desktop::getInstance().getMainMouseSource(), start + distance,
                                     juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                                     juce::MouseInputSource::defaultOrientation,
                                     juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                     juce::MouseInputSource::defaultTiltY, corner, corner, now, start, now, 1, true);
        corner->mouseDrag (drag);
        corner->mouseUp (drag);
    }

    TestProcessor core;
};

struct ShapeCase
{
    int width, height;
    double scale;
    juce::Rectangle<float> panel;
};
}

// However a window sizes the editor, the whole panel shows, centred on whole
// pixels, at the legal zoom that fits; the resize corner sits on the
// panel's corner, and the zoom kept is the one shown.
TEST_F (EditorZoomFitTest, ASizeOfAnotherShapeShowsTheWholePanelCentred)
{
    TestEditor editor (core);
    const auto wide = 300.0 / 384.0;
    const auto screen = 1366.0 / 792.0;
    const auto large = 3000.0 / 792.0;
    for (const auto& c : { // A window manager's resizes: too flat, too tall, too large.
                           ShapeCase { 1000, 300, wide, { 191.0f, 0.0f, float (792 * wide), 300.0f } },
                           ShapeCase { 792, 1000, 1.0, { 0.0f, 308.0f, 792.0f, 384.0f } },
                           ShapeCase { 3000, 1500, large, { 0.0f, 23.0f, 3000.0f, float (384 * large) } },
                           ShapeCase { 5000, 2000, 4.0, { 916.0f, 232.0f, 3168.0f, 1536.0f } },
                           // Full screen on a 1366 x 768 display.
                           ShapeCase { 1366, 768, screen, { 0.0f, 53.0f, 1366.0f, float (384 * screen) } },
                           // The sizes the editor gives itself, truncated to whole pixels.
                           ShapeCase { 871, 422, 871.0 / 792.0, { 0.0f, 0.0f, 871.0f, float (384 * 871.0 / 792.0) } },
                           ShapeCase { 1584, 768, 2.0, { 0.0f, 0.0f, 1584.0f, 768.0f } } })
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        editor.setSize (c.width, c.height);
        EXPECT_DOUBLE_EQ (editor.getScale(), c.scale);
        EXPECT_NEAR (core.getProperties()->getDoubleValue ("UiScale"), c.scale, 1e-9);
        const auto panel = panelArea (editor);
        EXPECT_NEAR (panel.getX(), c.panel.getX(), 1e-3);
        EXPECT_NEAR (panel.getY(), c.panel.getY(), 1e-3);
        EXPECT_NEAR (panel.getWidth(), c.panel.getWidth(), 1e-3);
        EXPECT_NEAR (panel.getHeight(), c.panel.getHeight(), 1e-3);
        // The sizes are whole pixels, the panel's truncated to them: it may reach
        // a fraction of a pixel further.
        EXPECT_TRUE (editor.getLocalBounds().toFloat().expanded (0.999f).contains (panel)) << panel.toString();

        auto* corner = resizeCorner (editor);
        ASSERT_NE (corner, nullptr);
        const auto size = juce::roundToInt (12 * c.scale);
        const auto panelSize = EditorBase::sizeAtScale (c.scale);
        EXPECT_EQ (corner->getBounds(),
                   juce::Rectangle<int> (juce::roundToInt (panel.getX()) + panelSize.x - size,
                                         juce::roundToInt (panel.getY()) + panelSize.y - size, size, size));
    }
}

// Below the smallest zoom nothing fits: the panel keeps its top left corner,
// where its header starts.
TEST_F (EditorZoomFitTest, ASizeBelowTheSmallestZoomShowsThePanelFromItsCorner)
{
    TestEditor editor (core);
    editor.setSize (300, 150);
    EXPECT_DOUBLE_EQ (editor.getScale(), 0.5);
    EXPECT_EQ (panelArea (editor), juce::Rectangle<float> (0.0f, 0.0f, 396.0f, 192.0f));
}

// A window on a 1366 x 768 work area, less a frame: every zoom the editor
// gives itself fits that room, restored, chosen, reset or dragged.
TEST_F (EditorZoomFitTest, AZoomThatDoesNotFitTheRoomBecomesTheLargestThatDoes)
{
    const juce::Point<int> room (1364, 747);
    const auto largest = 1364.0 / 792.0;

    core.getProperties()->setValue ("UiScale", 2.0);
    TestEditor editor (core);
    editor.setLargestSize (room);
    editor.restoreUiScale();
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 1364, 661));
    EXPECT_DOUBLE_EQ (editor.getScale(), largest);

    struct Case
    {
        double chosen;
        int width, height;
    };
    for (const auto& c :
         { Case { 1.5, 1188, 576 }, Case { 1.8, 1364, 661 }, Case { 4.0, 1364, 661 }, Case { 0.5, 396, 192 } })
    {
        SCOPED_TRACE (c.chosen);
        editor.setScale (c.chosen);
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        EXPECT_DOUBLE_EQ (editor.getScale(), c.width / 792.0);
    }

    editor.resetToDefaultSize();
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 792, 384));

    // The corner stops where the room ends, in the panel's shape.
    dragCorner (editor, { 2000.0f, 2000.0f });
    EXPECT_LE (editor.getWidth(), room.x);
    EXPECT_LE (editor.getHeight(), room.y);
    EXPECT_GE (editor.getWidth(), room.x - 1);
    EXPECT_NEAR (editor.getWidth() / double (editor.getHeight()), 792.0 / 384.0, 0.01);

    // A size its window gives it is shown whatever the room.
    editor.setSize (1584, 768);
    EXPECT_DOUBLE_EQ (editor.getScale(), 2.0);
}

// A zoom restored at the largest that fits stays the stored one, for the
// larger screen it was chosen on, through closing and a full screen, and
// until the user zooms or resizes: then what the user chose is stored.
TEST_F (EditorZoomFitTest, ARestoredZoomFittedToTheRoomStaysStoredUntilTheUserZoomsOrResizes)
{
    const juce::Point<int> room (1364, 747);
    struct Case
    {
        const char* what;
        std::function<void (EditorBase&)> act;
        double stored;
    };
    const Case cases[] = {
        { "closed", [] (EditorBase&) {}, 2.0 },
        { "full screen and back",
          [] (EditorBase& e)
          {
              e.holdStoredScale (true);
              e.setSize (1366, 768);
              e.setSize (1364, 661);
              e.holdStoredScale (false);
          },
          2.0 },
        { "moved to a larger room",
          [] (EditorBase& e) {
              e.setLargestSize ({ 3000, 2000 });
          },
          2.0 },
        { "zoom chosen", [] (EditorBase& e) { e.setScale (1.5); }, 1.5 },
        { "zoom chosen as the dialog closes", [] (EditorBase& e) { e.setScaleTransformOnly (1.2); }, 1.2 },
        { "default size", [] (EditorBase& e) { e.resetToDefaultSize(); }, 1.0 },
        { "resized by the window", [] (EditorBase& e) { e.setSize (1000, 485); }, 1000.0 / 792.0 },
        { "corner dragged",
          [] (EditorBase& e) {
              dragCorner (e, { -300.0f, -300.0f });
          },
          0.0 },
    };
    // A host or a wrapper may place the editor anywhere in its parent.
    for (const auto& c : cases)
        for (const auto at : { juce::Point<int>(), juce::Point<int> (24, 40) })
        {
            SCOPED_TRACE (c.what + (" at " + at.toString()));
            core.getProperties()->setValue ("UiScale", 2.0);
            double shown = 0.0;
            {
                TestEditor editor (core);
                editor.setTopLeftPosition (at);
                editor.setLargestSize (room);
                editor.restoreUiScale();
                ASSERT_EQ (editor.getWidth(), room.x);
                EXPECT_DOUBLE_EQ (core.getProperties()->getDoubleValue ("UiScale"), 2.0);
                c.act (editor);
                shown = editor.getScale();
            }
            // The corner's drag gives a size of the panel's own, whatever it is.
            const auto expected = c.stored > 0.0 ? c.stored : shown;
            EXPECT_NE (expected, room.x / 792.0);
            EXPECT_DOUBLE_EQ (core.getProperties()->getDoubleValue ("UiScale"), expected);
        }
}

// A screen smaller than the smallest zoom still gets the smallest zoom.
TEST_F (EditorZoomFitTest, ARoomBelowTheSmallestZoomKeepsTheSmallest)
{
    TestEditor editor (core);
    editor.setLargestSize ({ 300, 150 });
    editor.setScale (1.0);
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 396, 192));
}

namespace
{
class EditorCornerZoomTest : public UiWindowTest
{
protected:
    EditorCornerZoomTest() { core.getProperties()->removeValue ("UiScale"); }
    ~EditorCornerZoomTest() override { core.getProperties()->removeValue ("UiScale"); }

    TestProcessor core;
};
}

// A zoom dragged with the corner is one the user chose, as the menu's: the
// standalone program hears of it and stores it also where the window
// manager keeps the window's size, and the zoom stored is not held.
TEST_F (EditorCornerZoomTest, AZoomDraggedWithTheCornerIsAChosenZoom)
{
    if (IsSkipped())
        return;
    std::vector<juce::Point<int>> chosen;
    EditorBase::setZoomHook ([&chosen] (int width, int height) { chosen.emplace_back (width, height); });
    TestEditor editor (core);
    editor.setScale (1.0);
    openWindow (editor);
    chosen.clear();
    const auto from = juce::Point<float> (EditorBase::baseWidth - 6.0f, EditorBase::baseHeight - 6.0f);
    const juce::Point<float> way (100.0f, 48.0f);
    mouseDown (from);
    mouseDrag (from + way * 0.5f);
    mouseDrag (from + way);
    mouseUp (from + way);
    EditorBase::setZoomHook ({});
    const auto dragged = (EditorBase::baseWidth + 100) / double (EditorBase::baseWidth);
    EXPECT_DOUBLE_EQ (editor.getScale(), dragged);
    EXPECT_NEAR (core.getProperties()->getDoubleValue ("UiScale"), dragged, 1e-9);
    EXPECT_EQ (chosen, std::vector<juce::Point<int>> { EditorBase::sizeAtScale (dragged) });
}
