#include "support/UiTest.h"
#include "support/XServer.h"

#include <memory>

// The Cut/Copy/Paste menu of JUCE's text editor, as the build patches it:
// drawn at the scale the editor is seen at, as every other menu of a zoomed
// editor is, and opened where the pointer is, as JUCE opened it before.
namespace
{
class JuceTextEditorMenuTest : public UiWindowTest
{
protected:
    void SetUp() override
    {
        UiWindowTest::SetUp();
        if (! IsSkipped() && ! xserver::canFakeInput())
            GTEST_SKIP() << "the X server or this build has no XTEST";
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
        UiWindowTest::TearDown();
    }

    static bool pointerAt (juce::Point<int> point)
    {
        xserver::movePointer (point.x, point.y);
        return pumpUntil ([point] { return juce::Desktop::getMousePosition() == point; });
    }

    static juce::Component* shownMenu()
    {
        juce::Component* menu = nullptr;
        pumpUntil (
            [&menu]
            {
                menu = juce::Component::getCurrentlyModalComponent();
                return menu != nullptr && menu->getName() == "menu" && menu->isShowing();
            });
        return menu != nullptr && menu->getName() == "menu" ? menu : nullptr;
    }
};

// A text editor drawn at a zoom, as the editor's content draws its fields.
struct ZoomedField : juce::Component
{
    explicit ZoomedField (float zoom)
    {
        setSize (600, 300);
        field.setText ("Tape echo");
        field.setBounds (20, 20, 200, 30);
        field.setTransform (juce::AffineTransform::scale (zoom));
        addAndMakeVisible (field);
    }

    juce::TextEditor field;
};
} // namespace

// A menu below full size keeps full size, as the look and feel wants for
// every menu; the menu's first item starts at the pointer, below the
// menu's border, in the window's place or with the field off the desktop.
TEST_F (JuceTextEditorMenuTest, TheMenuFollowsTheZoomAndOpensAtThePointer)
{
    struct Case
    {
        float zoom;
        bool onDesktop;
        float menuScale;
    };
    for (const auto& c : { Case { 0.5f, true, 1.0f }, Case { 1.0f, true, 1.0f }, Case { 1.4f, true, 1.4f },
                           Case { 2.0f, true, 2.0f }, Case { 1.4f, false, 1.4f } })
    {
        SCOPED_TRACE (juce::String (c.zoom) + (c.onDesktop ? " on the desktop" : " off the desktop"));
        auto holder = std::make_unique<ZoomedField> (c.zoom);
        auto& field = holder->field;
        const juce::Point<float> inField { 30.0f, 12.0f };
        juce::Point<int> pointer { 400, 300 };
        if (c.onDesktop)
        {
            openWindow (*holder);
            pointer = field.localPointToGlobal (inField).roundToInt();
            ASSERT_TRUE (pointerAt (pointer));
            mouseDown (holder->getLocalPoint (&field, inField), Source::mouse, juce::ModifierKeys::rightButtonModifier);
        }
        else
        {
            ASSERT_TRUE (pointerAt (pointer));
            field.mouseDown (mouseEvent (field, inField, juce::ModifierKeys::rightButtonModifier));
        }

        auto* menu = shownMenu();
        ASSERT_NE (menu, nullptr);
        EXPECT_NEAR (menu->getDesktopScaleFactor() / juce::Desktop::getInstance().getGlobalScaleFactor(), c.menuScale,
                     0.01);
        ASSERT_NE (menu->getPeer(), nullptr);
        const auto topLeft = menu->getPeer()->getBounds().getTopLeft();
        const auto border = float (menu->getLookAndFeel().getPopupMenuBorderSize()) * c.menuScale;
        EXPECT_NEAR (topLeft.x, pointer.x, 2);
        EXPECT_NEAR (float (topLeft.y) + border, float (pointer.y), 2.0f);

        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        if (c.onDesktop)
            mouseUp (holder->getLocalPoint (&field, inField));
    }
}

// The field and its open menu as the screen shows them, at 100 % and at
// 140 %, for a person to check that the menu grows with the field and
// opens at the pointer; only when $ECHOLITH_SCREENSHOT_DIR is set.
TEST_F (JuceTextEditorMenuTest, ScreenshotsOfTheMenuAtTheZoom)
{
    if (! screenshotsWanted())
        GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
    for (const auto zoom : { 1.0f, 1.4f })
    {
        ZoomedField holder (zoom);
        openWindow (holder);
        const juce::Point<float> inField { 30.0f, 12.0f };
        ASSERT_TRUE (pointerAt (holder.field.localPointToGlobal (inField).roundToInt()));
        mouseDown (holder.getLocalPoint (&holder.field, inField), Source::mouse,
                   juce::ModifierKeys::rightButtonModifier);
        auto* menu = shownMenu();
        ASSERT_NE (menu, nullptr);
        pumpUntil ([] { return false; }, 200);
        const auto area = holder.getScreenBounds().getUnion (menu->getPeer()->getBounds());
        const auto image = captureScreen (area);
        ASSERT_TRUE (image.isValid());
        saveScreenshot (image, "text-editor-menu-" + juce::String (juce::roundToInt (zoom * 100)));
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        mouseUp (holder.getLocalPoint (&holder.field, inField));
    }
}
