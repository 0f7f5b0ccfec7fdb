#include "framework/editor/dialogs/ModalDialog.h"
#include "framework/editor/dialogs/NewFolderNameValidator.h"
#include "support/XServer.h"
#include "tests/framework/editor/TestEditor.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"

#include <functional>
#include <memory>
#include <string>

// Alerts over an editor at its zoom, and over its dialogs, on the screen:
// the window's size, and the text drawn at that zoom, not a 100 % drawing
// in a larger window.
namespace
{
// The box around the text of an alert, its title's, message's and
// button's: the pixels as bright as the white text's core; the buttons and
// the grey outline are darker.
juce::Rectangle<int> textOfZoomTest (const juce::Image& image)
{
    int left = image.getWidth(), top = image.getHeight(), right = 0, bottom = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > 0.7f)
            {
                left = std::min (left, x);
                top = std::min (top, y);
                right = std::max (right, x + 1);
                bottom = std::max (bottom, y + 1);
            }
    return right > left ? juce::Rectangle<int> (left, top, right - left, bottom - top) : juce::Rectangle<int>();
}

class PopupAlertZoomTest : public DialogTest
{
protected:
    PopupAlertZoomTest() { core.getProperties()->removeValue ("UiScale"); }

    void TearDown() override
    {
        xserver::deleteRootProperty ("_NET_WORKAREA");
        DialogTest::TearDown();
        editor.reset();
        core.getProperties()->removeValue ("UiScale");
    }

    void openEditorAt (double zoom)
    {
        editor = std::make_unique<TestEditor> (core);
        editor->setScale (zoom);
        openWindow (*editor);
    }

    // The dialog a name is typed into, over the editor at its zoom.
    WexModalDialogWindow* showNameDialog (GenericNameDialog::Validator* validator,
                                          std::shared_ptr<ModalDialogCallback> callback = nullptr)
    {
        return showModalDialog ("Name", new GenericNameDialog ({}, validator, "Name:"), editor.get(),
                                editor->getScale(), std::move (callback), true, juce::DocumentWindow::closeButton);
    }

    TestProcessor core;
    std::unique_ptr<TestEditor> editor;
    DialogResults results;
};

struct ZoomRow
{
    const char* what;
    double editorZoom;
    // The work area published on the root; the whole screen when empty.
    juce::Rectangle<int> workArea;
    std::function<void()> raise;
    // Drawn at this zoom; 0 where the alert fills the work area's width
    // less JUCE's margin, at a zoom below the editor's.
    double zoom;
};
} // namespace

TEST_F (PopupAlertZoomTest, AnAlertIsDrawnAtItsEditorsZoomAsFarAsTheWorkAreaAllows)
{
    const auto overBody = [this]
    {
        showMessageAlert (juce::MessageBoxIconType::WarningIcon, "Please specify a name for this preset", nullptr,
                          editor->getBodyComponent());
    };
    const ZoomRow rows[] = {
        { "100 %, over the editor's body", 1.0, {}, overBody, 1.0 },
        { "200 %, over the editor's body", 2.0, {}, overBody, 2.0 },
        { "200 %, asked by the editor itself", 2.0, {}, [this] { editor->askToSaveChanges (nullptr); }, 2.0 },
        // 600 x 400, of which 576 x 376 inside the margin: 351 pixels wide
        // at 100 %, the alert fits at 164 %.
        { "200 % in a work area too small for it", 2.0, { 100, 50, 600, 400 }, overBody, 0.0 },
        { "200 %, over a name dialog whose name is refused",
          2.0,
          {},
          [this]
          {
              auto* window = showNameDialog (new NewFolderNameValidator ("/tmp"));
              nameDialogIn (window)->getOkButton().triggerClick();
          },
          2.0 },
        // Told with no component, over the window JUCE centres it on: the
        // dialog, active as it closes.
        { "200 %, with no component, for a dialog that failed as it closed",
          2.0,
          {},
          [this]
          {
              auto* window = showNameDialog (
                  nullptr, std::make_shared<RecordingDialogCallback> (results, "The partset could not be written."));
              ASSERT_TRUE (pumpUntil ([window] { return window->isActiveWindow(); }));
              nameDialogIn (window)->getEditor().setText ("Dub", true);
              nameDialogIn (window)->getOkButton().triggerClick();
          },
          2.0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        if (! row.workArea.isEmpty())
            xserver::setRootProperty (
                "_NET_WORKAREA", "CARDINAL", 32,
                { row.workArea.getX(), row.workArea.getY(), row.workArea.getWidth(), row.workArea.getHeight() });
        openEditorAt (row.editorZoom);
        row.raise();
        ASSERT_TRUE (pumpUntil (
            []
            {
                auto* alert = findModal<juce::AlertWindow>();
                return alert != nullptr && alert->isShowing();
            }));
        auto& alert = *findModal<juce::AlertWindow>();

        // Laid out in its own units, at 100 %.
        const juce::Point<int> layout (alert.getWidth(), alert.getHeight());
        const auto shown = alert.getScreenBounds();
        const auto room =
            (row.workArea.isEmpty() ? juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea
                                    : row.workArea)
                .reduced (12);
        const auto zoom = row.zoom > 0.0 ? row.zoom : room.getWidth() / double (layout.x);
        if (row.zoom > 0.0)
            EXPECT_EQ (shown.getWidth(), juce::roundToInt (layout.x * zoom));
        else
            EXPECT_EQ (shown.getWidth(), room.getWidth());
        EXPECT_EQ (shown.getHeight(), juce::roundToInt (layout.y * zoom));
        // On whole pixels of its zoom: at most one of them into the margin.
        EXPECT_TRUE (room.expanded (juce::roundToInt (zoom)).contains (shown)) << shown.toString();

        const auto drawn = textOfZoomTest (paint (alert));
        const juce::Rectangle<int> expected (
            juce::roundToInt (drawn.getX() * zoom), juce::roundToInt (drawn.getY() * zoom),
            juce::roundToInt (drawn.getWidth() * zoom), juce::roundToInt (drawn.getHeight() * zoom));
        juce::Rectangle<int> onScreen;
        const auto tolerance = juce::roundToInt (zoom) + 1;
        const auto near = [&expected, &onScreen, tolerance]
        {
            return std::abs (onScreen.getX() - expected.getX()) <= tolerance
                   && std::abs (onScreen.getY() - expected.getY()) <= tolerance
                   && std::abs (onScreen.getRight() - expected.getRight()) <= tolerance
                   && std::abs (onScreen.getBottom() - expected.getBottom()) <= tolerance;
        };
        // The X server shows what the alert painted once it has it.
        EXPECT_TRUE (pumpUntil (
            [&]
            {
                onScreen = textOfZoomTest (captureScreen (shown));
                return near();
            }))
            << "text at " << onScreen.toString() << " on the screen, drawn at 100 % at " << drawn.toString();

        closeAllDialogs();
        editor.reset();
        xserver::deleteRootProperty ("_NET_WORKAREA");
    }
}
