#include "framework/editor/dialogs/ModalDialog.h"

#include "framework/editor/EditorBase.h"
#include "framework/editor/PopupAlerts.h"
#include "framework/editor/dialogs/ScaledContentComponent.h"
#include "framework/ui/components/DialogFit.h"
#include "framework/ui/components/DialogWindowHints.h"
#include "framework/ui/components/ClientAreaPlacement.h"
#include "framework/ui/components/FirstImage.h"
#include "framework/ui/components/WindowManagerFrame.h"
#include "framework/ui/components/WorkArea.h"
#include "framework/ui/components/XlibEventQueue.h"
#include "framework/ui/theme/Theme.h"

#include <exception>

namespace
{
// JUCE passes a null window when the window was deleted before its modal
// state ended (its editor closed): nothing is told then, as what the
// callback would act on may be gone with the editor.
void modalDialogEnded (int result, WexModalDialogWindow* window)
{
    if (window == nullptr)
        return;

    window->setVisible (false);
    const auto callback = window->getCallback();
    if (callback == nullptr)
        return;

    try
    {
        callback->dialogClosed (result > 0);
    }
    catch (const std::exception& e)
    {
        showMessageAlert (juce::MessageBoxIconType::WarningIcon, e.what(), nullptr, nullptr);
    }
}

EditorBase* editorOfDialogParent (juce::Component* parent)
{
    if (auto* editor = dynamic_cast<EditorBase*> (parent))
        return editor;
    return parent != nullptr ? parent->findParentComponentOfClass<EditorBase>() : nullptr;
}
}

WexModalDialogWindow* showModalDialog (const juce::String& title, juce::Component* content, juce::Component* parent,
                                       double scale, std::shared_ptr<ModalDialogCallback> callback,
                                       bool escapeKeyCloses, int titleBarButtons)
{
    std::unique_ptr<juce::Component> ownedContent (content);
    const juce::Point<int> contentSize (content->getWidth(), content->getHeight());
    auto* window = new WexModalDialogWindow (title, theme::getColour (0), escapeKeyCloses, std::move (callback), scale);

    window->setUsingNativeTitleBar (true);
    window->setTitleBarButtonsRequired (titleBarButtons, false);
    window->setConstrainer (nullptr);
    window->setResizable (false, false);

    auto* editor = editorOfDialogParent (parent);
    const auto over = editor != nullptr && editor->isShowing() ? editor->getScreenBounds() : juce::Rectangle<int>();
    const auto area = workarea::forWindowOver (over);

    // At the editor's zoom as far as the work area allows: at a large zoom
    // on a small screen the dialog would reach past the screen's edge.
    auto wrapper = std::make_unique<ScaledContentComponent> (std::move (ownedContent),
                                                             dialogfit::scaleToFit (contentSize, scale, {}, area));
    auto& scaled = *wrapper;
    auto& shownContent = wrapper->getContent();
    window->setContentOwned (wrapper.release(), true);

    window->setBounds (dialogfit::placeOver (window->getBounds(), over, {}, area));
    // Only now, sized and placed: JUCE maps a window on the desktop whenever
    // it changes the window's style, and did so at its first size, 128 x 128
    // in the screen's corner, which a window manager may keep.
    window->addToDesktop();
    // Before the window manager first sees it mapped, when it decides
    // whether to float the window over its owner or tile it.
    dialogwindowhints::markAsModalDialog (*window, parent);
    // The window manager puts its frame around the window where it stands
    // (below), so the frame, title bar and all, is made room for now.
    if (windowframe::isManaged())
        if (auto* peer = window->getPeer())
        {
            auto frame = windowframe::requestFrameExtents (*peer);
            // fluxbox tells a window its frame only once it has mapped it;
            // a dialog's frame is then taken to be the one around its owner.
            if (frame.isEmpty() && parent != nullptr)
                if (auto* ownerPeer = parent->getPeer(); ownerPeer != nullptr && ownerPeer != peer)
                    frame = windowframe::frameExtents (*ownerPeer).value_or (frame);
            scaled.setScale (dialogfit::scaleToFit (contentSize, scale, frame, area));
            window->setBounds (dialogfit::placeOver (window->getBounds(), over, frame, area));
        }
    // Its content centred as an alert's is, the window manager's frame
    // around it.
    clientareaplacement::keepWhereAsked (*window);
    window->setVisible (true);
    firstimage::paintNow (*window);
    window->toFront (true);
    // The window manager's focusing of the dialog reaches it only this way
    // when it came while JUCE asked the server where the focus was.
    xlibevents::dispatchHeldEvents();

    if (editor != nullptr)
        editor->keepDialogWindow (*window);

    window->enterModalState (false, juce::ModalCallbackFunction::forComponent (modalDialogEnded, window), true);
    shownContent.grabKeyboardFocus();
    return window;
}
