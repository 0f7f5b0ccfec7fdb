#include "DesktopWindowTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The main window on a laptop's 1366 x 768 screen, bare and under openbox:
// no zoom takes it past the screen's edge, a window manager learns the sizes
// it takes, and a size of another shape shows the whole panel.
namespace
{
constexpr int laptopWidth = 1366;
constexpr int laptopHeight = 768;
constexpr int laptopShownTimeoutMs = UiTest::starvedMachineTimeoutMs;

struct BareLaptop
{
    static constexpr auto manager = DesktopSession::WindowManager::none;
};

struct OpenboxLaptop
{
    static constexpr auto manager = DesktopSession::WindowManager::openbox;
};

template <typename Screen>
class SmallScreenWindowTest : public DesktopWindowTest<Screen::manager, laptopWidth, laptopHeight>
{
protected:
    using Desktop = DesktopWindowTest<Screen::manager, laptopWidth, laptopHeight>;
    using Desktop::editor;
    using Desktop::pumpUntil;
    using Desktop::session;

    unsigned long handle() { return this->windowHandle(); }

    juce::Rectangle<int> shown()
    {
        const auto b = this->shownBounds();
        return { b.x, b.y, b.width, b.height };
    }

    programwindows::Frame frame() { return programwindows::frameExtents (handle(), session->getDisplay()); }

    // The window with its frame lies on the screen.
    bool wholeOnScreen()
    {
        const auto f = frame();
        const auto b = shown();
        return b.getWidth() > 0 && b.getX() - f.left >= 0 && b.getY() - f.top >= 0
               && b.getRight() + f.right <= laptopWidth && b.getBottom() + f.bottom <= laptopHeight;
    }

    // The largest panel that fits the screen with the window's frame.
    juce::Point<int> largestFitting()
    {
        const auto f = frame();
        const auto room = juce::Point<double> (laptopWidth - f.left - f.right, laptopHeight - f.top - f.bottom);
        return EditorBase::sizeAtScale (std::min (room.x / EditorBase::baseWidth, room.y / EditorBase::baseHeight));
    }

    // Waits until the window shows with the size, whole on the screen, once
    // it and the window manager are idle.
    void expectShownWholeAt (juce::Point<int> size)
    {
        expectShownWholeAtSizeOf ([size] { return size; });
    }

    // The same at the largest size that fits with the frame the window has
    // then: full screen has none.
    void expectShownWholeAtLargest()
    {
        expectShownWholeAtSizeOf ([this] { return largestFitting(); });
    }

    void expectShownWholeAtSizeOf (const std::function<juce::Point<int>()>& size)
    {
        const auto met = [this, &size]
        { return shown().getWidth() == size().x && shown().getHeight() == size().y && wholeOnScreen(); };
        EXPECT_TRUE (this->awaitSettled (met)) << shown().toString();
    }

    // Where the panel's corners land in the editor.
    juce::Rectangle<float> panelArea()
    {
        auto& content = editor()->getContent();
        return { editor()->getLocalPoint (&content, juce::Point<float>()),
                 editor()->getLocalPoint (&content,
                                          juce::Point<float> (EditorBase::baseWidth, EditorBase::baseHeight)) };
    }
};

class LaptopNames
{
public:
    template <typename Screen>
    static std::string GetName (int)
    {
        return DesktopSession::nameOf (Screen::manager);
    }
};

using Laptops = testing::Types<BareLaptop, OpenboxLaptop>;
}

TYPED_TEST_SUITE (SmallScreenWindowTest, Laptops, LaptopNames);

// 200 % stored on a larger screen opens at the largest zoom that fits, the
// window and its title bar whole on the screen. The 200 % stays stored, for
// the larger screen, until the user zooms or resizes here.
TYPED_TEST (SmallScreenWindowTest, AStoredZoomTooLargeOpensAtTheLargestThatFits)
{
    struct Change
    {
        const char* what;
        // Whether it was made.
        std::function<bool()> make;
        // The zoom stored after it; none: the one shown then.
        double stored;
    };
    const Change changes[] = {
        { "none", [] { return true; }, 2.0 },
        { "100 % chosen",
          [this]
          {
              this->editor()->handleOptionsMenuResult (12);
              return true;
          },
          1.0 },
        { "resized by another client",
          [this]
          {
              return programwindows::resizeWindow (this->handle(), 1000, 485, this->session->getDisplay())
                     && this->pumpUntil ([this] { return this->window->getWidth() != this->largestFitting().x; },
                                         laptopShownTimeoutMs);
          },
          0.0 },
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.what);
        this->storePreferences (
            [] (juce::PropertySet& p)
            {
                p.setValue ("WindowX", 287);
                p.setValue ("WindowY", 192);
                p.setValue ("AppUiScale", 2.0);
            });
        this->openMainWindow();
        ASSERT_TRUE (this->pumpUntil ([this] { return ! this->shown().isEmpty(); }, laptopShownTimeoutMs));
        this->expectShownWholeAtLargest();
        EXPECT_DOUBLE_EQ (this->windowPreferences().getDoubleValue ("AppUiScale"), 2.0);

        // The options button, the way back to a smaller zoom, is on the screen.
        auto* options = this->editor()->headerParts().back();
        EXPECT_TRUE (juce::Rectangle<int> (0, 0, laptopWidth, laptopHeight).contains (options->getScreenBounds()))
            << options->getScreenBounds().toString();

        ASSERT_TRUE (change.make()) << "not made within " << laptopShownTimeoutMs << " ms";
        const auto shownScale = this->editor()->getScale();
        this->window.reset();
        EXPECT_DOUBLE_EQ (preferences::open()->getDoubleValue ("AppUiScale"),
                          change.stored > 0.0 ? change.stored : shownScale);
    }
}

// A place left on a larger screen, partly off this one, opens the window
// whole on it, moved the least it takes: the title bar and the options
// button within reach.
TYPED_TEST (SmallScreenWindowTest, AStoredPlacePartlyOffTheScreenOpensWholeOnIt)
{
    struct Place
    {
        int x, y;
    };
    for (const auto& place : { Place { 1200, 600 }, Place { 1000, 500 }, Place { -300, 100 }, Place { 400, -200 } })
    {
        SCOPED_TRACE (juce::String (place.x) + ", " + juce::String (place.y));
        this->storePreferences (
            [&place] (juce::PropertySet& p)
            {
                p.setValue ("WindowX", place.x);
                p.setValue ("WindowY", place.y);
                p.setValue ("AppUiScale", 1.0);
            });
        this->openMainWindow();
        ASSERT_TRUE (this->pumpUntil ([this] { return ! this->shown().isEmpty(); }, laptopShownTimeoutMs));
        const auto f = this->frame();
        const auto x = juce::jlimit (f.left, laptopWidth - f.right - 792, place.x);
        const auto y = juce::jlimit (f.top, laptopHeight - f.bottom - 384, place.y);
        this->expectShownWholeAt ({ 792, 384 });
        EXPECT_EQ (this->shown(), juce::Rectangle<int> (x, y, 792, 384));
        this->window.reset();
    }
}

// A zoom step too large for the screen is fitted, and the window grows no
// further than the screen's edge: it moves back in where it would.
TYPED_TEST (SmallScreenWindowTest, AZoomStepTooLargeIsFittedAndKeptOnTheScreen)
{
    this->openMainWindow();
    this->expectShownWholeAt ({ 792, 384 });

    struct Step
    {
        const char* name;
        int menuResult;
    };
    for (const auto& step : { Step { "180%", 20 }, Step { "100%", 12 }, Step { "200%", 22 }, Step { "190%", 21 } })
    {
        SCOPED_TRACE (step.name);
        this->editor()->handleOptionsMenuResult (step.menuResult);
        const auto expected = step.menuResult == 12 ? juce::Point<int> (792, 384) : this->largestFitting();
        this->expectShownWholeAt (expected);
        EXPECT_EQ (this->window->getBounds().getWidth(), expected.x);
        EXPECT_DOUBLE_EQ (this->windowPreferences().getDoubleValue ("AppUiScale"),
                          expected.x / double (EditorBase::baseWidth));
    }
}

// Another client asks for sizes of other shapes: a window manager holds the
// window to the sizes it told, and whatever the size, the whole panel shows.
TYPED_TEST (SmallScreenWindowTest, ResizesOfOtherShapesShowTheWholePanel)
{
    this->openMainWindow();
    this->expectShownWholeAt ({ 792, 384 });

    struct Resize
    {
        int width, height;
    };
    for (const auto& resize : { Resize { 3000, 1500 }, Resize { 1000, 300 }, Resize { 300, 150 }, Resize { 700, 600 } })
    {
        // Without a window manager nothing keeps a window from a size below
        // the smallest zoom.
        if (! this->managed() && resize.width < 396)
            continue;
        SCOPED_TRACE (juce::String (resize.width) + " x " + juce::String (resize.height));
        ASSERT_TRUE (
            programwindows::resizeWindow (this->handle(), resize.width, resize.height, this->session->getDisplay()));
        // The window manager's own steps, and the window's answers to them,
        // done: the window has the size the X server shows.
        ASSERT_TRUE (this->awaitSettled (
            [this] { return this->window->getBounds().withPosition (0, 0) == this->shown().withPosition (0, 0); }));

        const auto size = this->shown();
        if (this->managed())
        {
            EXPECT_GE (size.getWidth(), 396);
            EXPECT_GE (size.getHeight(), 192);
        }
        // No larger than the screen, the frame included, and on it.
        EXPECT_TRUE (this->wholeOnScreen()) << size.toString();
        EXPECT_EQ (this->editor()->getLocalBounds(), this->window->getLocalBounds());
        const auto panel = this->panelArea();
        // The sizes are whole pixels, the panel's truncated to them: it may reach
        // a fraction of a pixel further.
        EXPECT_TRUE (this->editor()->getLocalBounds().toFloat().expanded (0.999f).contains (panel))
            << panel.toString() << " in " << size.toString();
        EXPECT_GE (this->editor()->getScale(), EditorBase::minScale);
    }
}

// The window manager hears the sizes the window takes, and hears them
// again after JUCE moved or resized the window, which writes the hints anew.
TYPED_TEST (SmallScreenWindowTest, TellsTheWindowManagerItsSizes)
{
    if (! this->managed())
        GTEST_SKIP() << "no window manager to tell";
    this->openMainWindow();
    this->expectShownWholeAt ({ 792, 384 });

    for (const auto* when : { "shown", "zoomed" })
    {
        SCOPED_TRACE (when);
        if (std::string (when) == "zoomed")
        {
            this->editor()->handleOptionsMenuResult (17);
            this->expectShownWholeAt ({ 1188, 576 });
        }
        // The window tells them again once JUCE wrote the hints without them.
        programwindows::SizeHints hints;
        EXPECT_TRUE (this->pumpUntil (
            [this, &hints]
            {
                hints = programwindows::sizeHints (this->handle(), this->session->getDisplay());
                return hints.hasMinimum && hints.hasMaximum && hints.hasAspect;
            },
            laptopShownTimeoutMs));
        EXPECT_EQ (hints.minWidth, 396);
        EXPECT_EQ (hints.minHeight, 192);
        EXPECT_EQ (hints.maxWidth, laptopWidth);
        EXPECT_EQ (hints.maxHeight, laptopHeight);
        // Every size of the panel's, truncated to whole pixels, lies within
        // the ratios, and little else.
        for (const auto scale : { 0.5, 1.0, 1.1, 871.0 / 792.0, 1.7, 2.0 })
        {
            const auto panel = EditorBase::sizeAtScale (scale);
            EXPECT_GE (panel.x * hints.narrowestY, panel.y * hints.narrowestX) << scale;
            EXPECT_LE (panel.x * hints.widestY, panel.y * hints.widestX) << scale;
        }
        EXPECT_NEAR (hints.narrowestX / double (hints.narrowestY), 792.0 / 384.0, 0.02);
        EXPECT_NEAR (hints.widestX / double (hints.widestY), 792.0 / 384.0, 0.02);
    }
}

// Full screen shows the panel centred, with the resize corner on it, and
// the dark bands above and below.
TYPED_TEST (SmallScreenWindowTest, FullScreenShowsThePanelCentred)
{
    this->storePreferences (
        [] (juce::PropertySet& p)
        {
            p.setValue ("WindowX", 200);
            p.setValue ("WindowY", 150);
            p.setValue ("FullScreen", true);
        });
    this->openMainWindow();
    const juce::Rectangle<int> screen (0, 0, laptopWidth, laptopHeight);
    ASSERT_TRUE (this->pumpUntil ([this, &screen]
                                  { return this->shown() == screen && this->editor()->getBounds() == screen; },
                                  laptopShownTimeoutMs))
        << this->shown().toString();

    const auto scale = double (laptopWidth) / EditorBase::baseWidth;
    const auto panelSize = EditorBase::sizeAtScale (scale);
    const auto top = (laptopHeight - panelSize.y) / 2;
    const auto panel = this->panelArea();
    EXPECT_NEAR (panel.getX(), 0.0f, 1e-3);
    EXPECT_NEAR (panel.getY(), float (top), 1e-3);
    EXPECT_NEAR (panel.getWidth(), float (laptopWidth), 1e-3);
    EXPECT_NEAR (panel.getHeight(), float (EditorBase::baseHeight * scale), 1e-3);

    juce::Component* corner = nullptr;
    for (auto* child : this->editor()->getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            corner = child;
    ASSERT_NE (corner, nullptr);
    EXPECT_EQ (corner->getRight(), panelSize.x);
    EXPECT_EQ (corner->getBottom(), top + panelSize.y);

    const auto image = this->paint (*this->editor());
    // The bands are the editor's own dark fill; the panel's header starts
    // right below the upper one.
    EXPECT_TRUE (coloursNear (image.getPixelAt (laptopWidth / 2, top / 2), juce::Colour (0xff101010)));
    EXPECT_TRUE (
        coloursNear (image.getPixelAt (laptopWidth / 2, top + panelSize.y + top / 2), juce::Colour (0xff101010)));
    EXPECT_FALSE (coloursNear (image.getPixelAt (laptopWidth / 2, top + panelSize.y / 2), juce::Colour (0xff101010)));
    // A zoom too large for the screen, chosen there, leaves full screen at
    // the largest zoom that fits, whole on the screen.
    this->editor()->handleOptionsMenuResult (22);
    this->expectShownWholeAtLargest();
    EXPECT_FALSE (this->windowPreferences().getBoolValue ("FullScreen", true));

    if (this->screenshotsWanted())
        this->saveScreenshot (image, juce::String ("standalone-full-screen-1366x768-")
                                         + (this->managed() ? "openbox" : "bare"));
}

// A zoom chosen from the menu in full screen leaves it for the place kept
// from before, at that zoom, which is stored to the digit, and the place
// with it: the next start opens there at that size.
TYPED_TEST (SmallScreenWindowTest, AZoomChosenInFullScreenIsStoredForTheNextStart)
{
    this->storePreferences (
        [] (juce::PropertySet& p)
        {
            p.setValue ("WindowX", 100);
            p.setValue ("WindowY", 100);
            p.setValue ("AppUiScale", 1.2);
            p.setValue ("FullScreen", true);
        });
    this->openMainWindow();
    const juce::Rectangle<int> screen (0, 0, laptopWidth, laptopHeight);
    ASSERT_TRUE (this->pumpUntil ([this, &screen] { return this->shown() == screen; }, laptopShownTimeoutMs))
        << this->shown().toString();

    // 150 %.
    this->editor()->handleOptionsMenuResult (17);
    const juce::Rectangle<int> zoomed (100, 100, 1188, 576);
    EXPECT_TRUE (this->awaitSettled ([this, &zoomed] { return this->shown() == zoomed; })) << this->shown().toString();
    // Under a window manager, once the window is sure it is back.
    EXPECT_TRUE (this->pumpUntil ([this] { return this->windowPreferences().getDoubleValue ("AppUiScale") == 1.5; }))
        << this->windowPreferences().getValue ("AppUiScale");
    EXPECT_EQ (this->windowPreferences().getIntValue ("WindowX"), 100);
    EXPECT_EQ (this->windowPreferences().getIntValue ("WindowY"), 100);
    EXPECT_FALSE (this->windowPreferences().getBoolValue ("FullScreen", true));

    this->window.reset();
    this->openMainWindow();
    EXPECT_TRUE (this->awaitSettled ([this, &zoomed] { return this->shown() == zoomed; })) << this->shown().toString();
}
