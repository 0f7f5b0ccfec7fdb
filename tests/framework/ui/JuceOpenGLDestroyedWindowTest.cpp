#include "support/UiTest.h"
#include "support/XServer.h"

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <thread>

// An OpenGL context drawing a component inside another client's window,
// which that client destroys, and with it the component's window and the
// context's own, as a plug-in host may before it closes the editor: as the
// build patches JUCE, the context asks the X server nothing more about its
// window, and keeps its promises all the same: it draws the frames asked
// for, from any thread, runs the work it is given, tells its renderer that
// it closes, and lets go of the window without an X error.
namespace
{
class JuceOpenGLDestroyedWindowTest : public UiWindowTest
{
};

// What the context tells its renderer, on its render thread.
struct CountingRenderer : juce::OpenGLRenderer
{
    void newOpenGLContextCreated() override { ++created; }
    void renderOpenGL() override { ++frames; }
    void openGLContextClosing() override { ++closing; }

    std::atomic<int> created { 0 }, frames { 0 }, closing { 0 };
};

struct PaintedComponent : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::darkred);
        ++paints;
    }

    std::atomic<int> paints { 0 };
};
} // namespace

TEST_F (JuceOpenGLDestroyedWindowTest, TheContextLetsGoOfAWindowTheServerDestroyed)
{
    if (IsSkipped())
        return;
    const auto hostWindow = xserver::createWindow (0, 0, 400, 300);
    ASSERT_NE (hostWindow, 0u);
    PaintedComponent editor;
    editor.setOpaque (true);
    editor.setBounds (0, 0, 200, 100);
    editor.addToDesktop (0, reinterpret_cast<void*> (hostWindow));
    editor.setVisible (true);
    CountingRenderer renderer;
    juce::OpenGLContext context;
    context.setRenderer (&renderer);
    context.attachTo (editor);
    ASSERT_TRUE (pumpUntil ([&] { return editor.paints > 0 && renderer.frames > 0; })) << "no OpenGL frame";
    EXPECT_EQ (renderer.created, 1);

    xserver::destroyWindow (hostWindow);

    // A frame asked for from another thread, drawn with the window gone.
    const auto framesBefore = renderer.frames.load();
    std::thread ([&] { context.triggerRepaint(); }).join();
    EXPECT_TRUE (pumpUntil ([&] { return renderer.frames > framesBefore; })) << "no frame after the window went";

    // Work from another thread, which waits until the render thread did it.
    std::atomic<bool> worked { false };
    std::thread worker ([&] { context.executeOnGLThread ([&] (juce::OpenGLContext&) { worked = true; }, true); });
    EXPECT_TRUE (pumpUntil ([&] { return worked.load(); })) << "the work was never done";
    worker.join();

    // The context follows the component.
    editor.setBounds (5, 5, 150, 80);
    context.detach();
    EXPECT_EQ (renderer.closing, 1);
    // The fixture fails the test on any X error, which the window's going
    // waits to hear of.
    editor.removeFromDesktop();
}
