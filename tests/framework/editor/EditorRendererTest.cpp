#include "support/UiTest.h"
#include "tests/framework/editor/TestEditor.h"

#include <memory>

namespace
{
class EditorRendererTest : public UiWindowTest
{
protected:
    ~EditorRendererTest() override { core.getProperties()->removeValue ("GfxEngine"); }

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
    core.getProperties()->setValue ("GfxEngine", "OpenGL Renderer");
    {
        TestEditor editor (core);
        openWindow (editor);
        EXPECT_EQ (editor.getRendererNames(), juce::StringArray ("Software Renderer", "OpenGL Renderer"));
        EXPECT_TRUE (editor.isOpenGLAttached());
        EXPECT_EQ (editor.getCurrentRendererIndex(), 1);
        core.getProperties()->setValue ("GfxEngine", "");
    }
    EXPECT_EQ (core.getProperties()->getValue ("GfxEngine"), "OpenGL Renderer");
}

TEST_F (EditorRendererTest, AnUnknownRendererChangesNothingAndTheCurrentOneIsWritten)
{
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
    TestEditor editor (core);
    openWindow (editor);
    editor.setRendererIndex (1);
    EXPECT_TRUE (editor.isOpenGLAttached());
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
    TestEditor editor (core);
    core.getProperties()->setValue ("GfxEngine", "OpenGL Renderer");
    openWindow (editor);
    EXPECT_TRUE (editor.isOpenGLAttached());
    editor.setRendererIndex (0);
    editor.parentHierarchyChanged();
    EXPECT_FALSE (editor.isOpenGLAttached());
}
}
