/*
 * Checks which renderers an editor offers, which one it uses, and how the "GfxEngine" property
 * carries the choice from one editor to the next. A test stores a name, opens a TestEditor in a
 * window, and looks at the renderer list, the current index and whether OpenGL is attached. The
 * name is applied once the editor is on a window and written back when the editor is destroyed, so
 * write-back checks come after the editor's inner scope.
 */
#include "support/UiTest.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>

namespace
{
class EditorRendererTest : public UiWindowTest
{
protected:
    // Mesa's software GL driver keeps the buffers of every context it made
    // after it is unloaded, where the leak checker cannot name it; the
    // tests that attach a context run in the other trees.
    static bool glLeaksUnsuppressible()
    {
#if defined(__SANITIZE_ADDRESS__)
        return true;
#else
        return false;
#endif
    }

    // The property would otherwise outlive the test and choose the renderer for the next one's
    // editor.
    ~EditorRendererTest() override
    {
        core.getProperties()->removeValue ("GfxEngine");
    }

    TestProcessor core;
};

TEST_F (EditorRendererTest, WithoutAPeerOnlyOpenGLIsListed)
{
    TestEditor editor (core);
    EXPECT_EQ (editor.getRendererNames(), juce::StringArray ("OpenGL Renderer"));
    EXPECT_EQ (editor.getCurrentRendererIndex(), -1);
}

TEST_F (EditorRendererTest, TheStoredOpenGLRendererIsAttachedAndWrittenBack)
{
    if (glLeaksUnsuppressible())
        GTEST_SKIP() << "the GL driver's own leaks";
    core.getProperties()->setValue ("GfxEngine", "OpenGL Renderer");
    {
        TestEditor editor (core);
        openWindow (editor);
        EXPECT_EQ (editor.getRendererNames(), juce::StringArray ("Software Renderer", "OpenGL Renderer"));
        EXPECT_TRUE (editor.isOpenGLAttached());
        EXPECT_EQ (editor.getCurrentRendererIndex(), 1);
        // Emptied while the editor is open, so the check after the scope passes only if closing
        // writes the name again.
        core.getProperties()->setValue ("GfxEngine", "");
    }
    EXPECT_EQ (core.getProperties()->getValue ("GfxEngine"), "OpenGL Renderer");
}

TEST_F (EditorRendererTest, AnUnknownRendererChangesNothingAndTheCurrentOneIsWritten)
{
    // A name missing from the list leaves index 0 in use, and closing replaces the stored name
    // with that renderer's.
    core.getProperties()->setValue ("GfxEngine", "Direct2D");
    {
        TestEditor editor (core);
        openWindow (editor);
        EXPECT_FALSE (editor.isOpenGLAttached());
        EXPECT_EQ (editor.getCurrentRendererIndex(), 0);
    }
    EXPECT_EQ (core.getProperties()->getValue ("GfxEngine"), "Software Renderer");
}

TEST_F (EditorRendererTest, SelectingTheSoftwareRendererDetachesOpenGL)
{
    if (glLeaksUnsuppressible())
        GTEST_SKIP() << "the GL driver's own leaks";
    TestEditor editor (core);
    openWindow (editor);
    editor.setRendererIndex (1);
    EXPECT_TRUE (editor.isOpenGLAttached());
    // With two renderers listed, -1 and 2 are out of range and 1 is already current, so none of
    // them may detach OpenGL.
    for (int ignored : { -1, 2, 1 })
    {
        editor.setRendererIndex (ignored);
        EXPECT_TRUE (editor.isOpenGLAttached());
    }
    editor.setRendererIndex (0);
    EXPECT_FALSE (editor.isOpenGLAttached());
    EXPECT_EQ (editor.getCurrentRendererIndex(), 0);
}

TEST_F (EditorRendererTest, TheStoredChoiceIsAppliedOnce)
{
    if (glLeaksUnsuppressible())
        GTEST_SKIP() << "the GL driver's own leaks";
    TestEditor editor (core);
    // Stored after construction but before the window opens: the editor has to read it on reaching
    // the window.
    core.getProperties()->setValue ("GfxEngine", "OpenGL Renderer");
    openWindow (editor);
    EXPECT_TRUE (editor.isOpenGLAttached());
    editor.setRendererIndex (0);
    // A repeated hierarchy change must not bring back the stored renderer over the one picked
    // since.
    editor.parentHierarchyChanged();
    EXPECT_FALSE (editor.isOpenGLAttached());
}
}
