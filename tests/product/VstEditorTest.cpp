#include "VstHost.h"

#include "framework/core/platform/PreferencesFile.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

// The plug-in's editor inside a host's own X11 window, as a Linux host
// embeds it: the host asks for the size, hands over its window, and then
// drives the editor only through effEditIdle.
namespace
{
struct StoredZoom
{
    double scale;
    int width, height;
};

class VstEditorWindow : public ::testing::TestWithParam<StoredZoom>
{
protected:
    void SetUp() override
    {
        // Xvfb resets itself when its last client leaves, as the previous
        // test's connections just did, and refuses connections meanwhile.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (3);
        while ((display = XOpenDisplay (nullptr)) == nullptr && std::getenv ("DISPLAY") != nullptr
               && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        if (display == nullptr)
            GTEST_SKIP() << "no X display";
        const int screen = DefaultScreen (display);
        parent = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, 1300, 700, 0, 0,
                                      BlackPixel (display, screen));
        XMapWindow (display, parent);
        XSync (display, False);
    }

    void TearDown() override
    {
        if (display == nullptr)
            return;
        XDestroyWindow (display, parent);
        XCloseDisplay (display);
    }

    // Gives the plug-in idle time until the condition holds, for up to a
    // time that a machine starved of processor time meets.
    bool idleUntil (VstHost& host, const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        while (std::chrono::steady_clock::now() < end)
        {
            host.dispatch (effEditIdle);
            XSync (display, False);
            if (condition())
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
        return condition();
    }

    Window embeddedChild()
    {
        Window root = 0, parentOfParent = 0, *children = nullptr;
        unsigned int count = 0;
        Window child = 0;
        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) != 0 && count > 0)
            child = children[0];
        if (children != nullptr)
            XFree (children);
        return child;
    }

    bool viewable (Window window, XWindowAttributes& attributes)
    {
        return window != 0 && XGetWindowAttributes (display, window, &attributes) != 0
               && attributes.map_state == IsViewable;
    }

    unsigned long pixelAt (int x, int y)
    {
        XImage* image = XGetImage (display, parent, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        const auto pixel = XGetPixel (image, 0, 0) & 0xffffff;
        XDestroyImage (image);
        return pixel;
    }

    void saveScreenshot (int width, int height)
    {
        const char* folder = std::getenv ("ECHOLITH_SCREENSHOT_DIR");
        if (folder == nullptr || *folder == 0)
            return;
        XImage* shot = XGetImage (display, parent, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
        ASSERT_NE (shot, nullptr);
        juce::Image image (juce::Image::RGB, width, height, false);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) (0xff000000 | XGetPixel (shot, x, y))));
        XDestroyImage (shot);
        const auto file = juce::File (folder).getChildFile ("vst-host-window.png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out));
    }

    Display* display = nullptr;
    Window parent = 0;
};

// The names of the process's threads, to tell which one stayed.
std::string threadNames()
{
    std::string names;
    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        std::ifstream comm (task.path() / "comm");
        std::string name;
        std::getline (comm, name);
        names += " " + name;
    }
    return names;
}

// The editor's zoom factor is the plug-in's own preference: stored before the
// plug-in starts, it sizes the editor the host is asked to make room for.
TEST_P (VstEditorWindow, OpensInTheHostWindowAtItsStoredZoomAndClosesCleanly)
{
    const auto zoom = GetParam();
    {
        PreferencesStore stored (preferences::getPreferencesFile(), -1);
        stored.setValue ("UiScale", zoom.scale);
        ASSERT_TRUE (stored.save());
    }

    VstHost host (ECHOLITH_VST_PLUGIN);
    auto* effect = host.open (48000.0, 256);
    ASSERT_NE (effect, nullptr);
    EXPECT_NE (effect->flags & effFlagsHasEditor, 0);

    int threadsAfterFirst = -1;
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE (cycle);
        ERect* rect = nullptr;
        ASSERT_NE (host.dispatch (effEditGetRect, 0, 0, &rect), 0);
        ASSERT_NE (rect, nullptr);
        EXPECT_EQ (rect->right - rect->left, zoom.width);
        EXPECT_EQ (rect->bottom - rect->top, zoom.height);

        ASSERT_EQ (host.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (parent)), 1);
        XWindowAttributes attributes {};
        ASSERT_TRUE (idleUntil (host, [&] { return viewable (embeddedChild(), attributes); }));
        EXPECT_EQ (attributes.width, zoom.width);
        EXPECT_EQ (attributes.height, zoom.height);

        // The header's colour at the top, the body's grey below the plate.
        const auto at = [&] (int x, int y)
        { return pixelAt (static_cast<int> (x * zoom.scale), static_cast<int> (y * zoom.scale)); };
        EXPECT_TRUE (idleUntil (host, [&] { return at (396, 4) == 0x222530 && at (396, 352) == 0xd8d8d8; }))
            << std::hex << at (396, 4) << " " << at (396, 352);
        if (cycle == 0 && zoom.scale == 1.0)
            saveScreenshot (zoom.width, zoom.height);

        host.dispatch (effEditClose);
        EXPECT_TRUE (idleUntil (host, [&] { return embeddedChild() == 0; }));
        if (cycle == 0)
            threadsAfterFirst = VstHost::processThreadCount();
    }
    // A closed editor's threads may take a moment to leave the process on a
    // loaded machine, so the count is awaited; a thread left behind by each
    // editor still shows.
    EXPECT_TRUE (idleUntil (host, [&] { return VstHost::processThreadCount() <= threadsAfterFirst; }))
        << VstHost::processThreadCount() << " threads, " << threadsAfterFirst
        << " after the first editor:" << threadNames();

    // The processor still runs after its editors have come and gone.
    std::vector<std::vector<float>> inputs (2, std::vector<float> (256, 0.1f));
    std::vector<std::vector<float>> outputs (2, std::vector<float> (256, 0.0f));
    host.process (inputs, outputs);
    host.close();
}

INSTANTIATE_TEST_SUITE_P (Zooms, VstEditorWindow,
                          ::testing::Values (StoredZoom { 1.0, 792, 384 }, StoredZoom { 1.5, 1188, 576 }));
} // namespace
