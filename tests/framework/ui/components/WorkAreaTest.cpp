#include "framework/ui/components/WorkArea.h"
#include "support/UiTest.h"
#include "support/XServer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{
// A root property as a window manager may leave it.
struct Property
{
    const char* type;
    int format;
    std::vector<long> items;
};

struct Published
{
    const char* what;
    std::optional<Property> workArea;
    std::optional<Property> currentDesktop;
    // None: the whole display.
    std::optional<juce::Rectangle<int>> expected;
};

// The harness's display, 1280 x 1024 unless the runner made it otherwise,
// with the root properties the case writes. A malformed or missing work
// area is no work area, read without an X error, which the fixture would
// report.
class WorkAreaTest : public UiWindowTest
{
protected:
    void TearDown() override
    {
        xserver::deleteRootProperty ("_NET_WORKAREA");
        xserver::deleteRootProperty ("_NET_CURRENT_DESKTOP");
        UiWindowTest::TearDown();
    }

    static void publish (const char* name, const std::optional<Property>& property)
    {
        if (property)
            xserver::setRootProperty (name, property->type, property->format, property->items);
        else
            xserver::deleteRootProperty (name);
    }
};

Property cardinals (std::vector<long> items)
{
    return { "CARDINAL", 32, std::move (items) };
}
}

TEST_F (WorkAreaTest, IsTheCurrentDesktopsPublishedAreaWithinTheDisplayOrTheWholeDisplay)
{
    if (IsSkipped())
        return;
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto whole = display->totalArea;
    const auto w = long (whole.getWidth());
    const auto h = long (whole.getHeight());
    // The largest number a 32-bit cardinal holds, as Xlib hands it over: a
    // 32-bit system's long holds it as -1.
    const auto allBits = static_cast<long> (std::numeric_limits<std::uint32_t>::max());

    const Published cases[] = {
        { "none published", std::nullopt, std::nullopt, std::nullopt },
        { "a dock at the top", cardinals ({ 0, 40, w, h - 40 }), std::nullopt,
          juce::Rectangle<int> (0, 40, int (w), int (h - 40)) },
        { "the second desktop's", cardinals ({ 0, 0, w, h, 50, 0, w - 50, h }), cardinals ({ 1 }),
          juce::Rectangle<int> (50, 0, int (w - 50), int (h)) },
        { "partly beyond the display", cardinals ({ 100, 0, w + 500, h }), cardinals ({ 0 }),
          juce::Rectangle<int> (100, 0, int (w - 100), int (h)) },
        { "a desktop past the areas", cardinals ({ 0, 40, w, h - 40 }), cardinals ({ 1 }), std::nullopt },
        { "a desktop beyond any count", cardinals ({ 0, 40, w, h - 40 }), cardinals ({ allBits }), std::nullopt },
        { "three numbers", cardinals ({ 0, 40, w }), std::nullopt, std::nullopt },
        { "no numbers", cardinals ({}), std::nullopt, std::nullopt },
        { "atoms, not numbers", Property { "ATOM", 32, { 0, 40, w, h - 40 } }, std::nullopt, std::nullopt },
        { "16-bit numbers", Property { "CARDINAL", 16, { 0, 40, w, h - 40 } }, std::nullopt, std::nullopt },
        { "no width", cardinals ({ 0, 40, 0, h - 40 }), std::nullopt, std::nullopt },
        { "beside the display", cardinals ({ w + 10, 0, 300, 300 }), std::nullopt, std::nullopt },
        { "past what an int holds", cardinals ({ 0, 0, allBits, h }), std::nullopt, std::nullopt },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        publish ("_NET_WORKAREA", c.workArea);
        publish ("_NET_CURRENT_DESKTOP", c.currentDesktop);
        const auto area = workarea::ofDisplay (*display);
        EXPECT_EQ (area, c.expected.value_or (display->userArea)) << area.toString();
        EXPECT_EQ (workarea::around (whole.withSizeKeepingCentre (100, 100)), area);
    }
}

// Moved the least it takes for the window and its frame to lie in the area,
// the top left corner first where it is larger.
TEST (WorkAreaKeepInside, MovesTheFramedWindowTheLeastItTakes)
{
    const juce::Rectangle<int> area (0, 40, 1000, 700);
    const juce::BorderSize<int> frame (20, 1, 1, 1);
    struct Case
    {
        const char* what;
        juce::Rectangle<int> window, expected;
    };
    const Case cases[] = {
        { "inside", { 100, 100, 400, 300 }, { 100, 100, 400, 300 } },
        { "title bar above the area", { 100, 50, 400, 300 }, { 100, 60, 400, 300 } },
        { "past the bottom", { 100, 600, 400, 300 }, { 100, 439, 400, 300 } },
        { "past the left", { -50, 100, 400, 300 }, { 1, 100, 400, 300 } },
        { "past the right", { 800, 100, 400, 300 }, { 599, 100, 400, 300 } },
        { "taller than the area", { 100, 300, 400, 900 }, { 100, 60, 400, 900 } },
        { "wider than the area", { 300, 100, 1200, 300 }, { 1, 100, 1200, 300 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (workarea::keepInside (c.window, frame, area), c.expected);
    }
    EXPECT_EQ (workarea::keepInside ({ -50, -50, 10, 10 }, frame, {}), juce::Rectangle<int> (-50, -50, 10, 10));
}
