/*
 * Each picture starts from a manager that lists the folder Pads, with Slapback and Dub Echo
 * selected. The tests call the tree's drag methods themselves, with details made by overLeads(),
 * so no mouse is needed. One stops while the drag hovers and paints the manager, the other drops
 * and paints the question that follows.
 */
#include "framework/editor/presetmanager/PresetTreeView.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

// Pictures of presets dragged onto the folder tree, for a person to check;
// they run only when $ECHOLITH_SCREENSHOT_DIR is set.
namespace
{
class PresetMoveScreenshots : public PresetManagerFixture
{
protected:
    void SetUp() override
    {
        if (! screenshotsWanted())
            GTEST_SKIP() << "ECHOLITH_SCREENSHOT_DIR is not set";
        PresetManagerFixture::SetUp();
        // A skip or a fatal failure in the base only returns from the base, so it has to be
        // checked here before the rest relies on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (auto name : { "Warm Tape", "Slapback", "Dub Echo" })
            writePreset ("Pads/" + juce::String (name) + ".xml", name);
        // The second Slapback lies in Leads, so moving the one from Pads there meets a taken name
        // and brings up the question.
        writePreset ("Leads/Slapback.xml", "Slapback");
        presetsFolder().getChildFile ("Pads/Soft").createDirectory();
        core.getDocumentState().setFolderUrl ("[User]/Pads");
        open (PresetManagerComponent::kBrowse);
        show();
        selectFound ({ "[User]/Pads/Slapback.xml", "[User]/Pads/Dub Echo.xml" });
    }

    PresetTreeView& tree() { return manager->getContents().getLists().getTree(); }

    // The Leads folder, the sub-item of User after Pads.
    juce::DragAndDropTarget::SourceDetails overLeads()
    {
        auto* user = manager->getContents().getLists().getRoot().getSubItem (3);
        juce::TreeViewItem* leads = nullptr;
        for (int i = 0; i < user->getNumSubItems(); ++i)
            if (dynamic_cast<PresetTreeViewItem*> (user->getSubItem (i))->getName() == "Leads")
                leads = user->getSubItem (i);
        pumpUntil (
            [this, leads] {
                return tree().getItemAt (leads->getItemPosition (true).withHeight (leads->getItemHeight()).getCentreY())
                       == leads;
            });
        return { "[User]/Pads\n[User]/Pads/Slapback.xml\nmove\n[User]/Pads/Dub Echo.xml\nmove\n", &view(),
                 leads->getItemPosition (true).withHeight (leads->getItemHeight()).getCentre() };
    }
};
} // namespace

TEST_F (PresetMoveScreenshots, TreeDragHighlight)
{
    tree().itemDragEnter (overLeads());
    // The condition never holds, so this just runs the message loop up to its limit before the
    // picture is taken.
    pumpUntil ([] { return false; }, 200);
    saveScreenshot (paint (*manager, 2.0f), "tree-drag-highlight-100");
}

TEST_F (PresetMoveScreenshots, ReplaceQuestion)
{
    tree().itemDropped (overLeads());
    saveScreenshot (paint (*openAlert(), 2.0f), "move-replace-question-100");
}
