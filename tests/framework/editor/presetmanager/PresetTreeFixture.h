#pragma once

#include "framework/core/platform/Preferences.h"
#include "tests/framework/editor/dialogs/DialogTestSupport.h"
#include "tests/framework/editor/presetmanager/PresetManagerFixture.h"

#include <filesystem>
#include <map>
#include <string>

// A manager in a window, with the tree's nodes found by address and its
// name dialogs driven as a user would.
class PresetTreeFixture : public PresetManagerFixture
{
protected:
    ~PresetTreeFixture() override { closeAllDialogs(); }

    PresetTreeViewItem& root() { return manager->getContents().getLists().getRoot(); }

    // The node of that address among the open ones, or null.
    PresetTreeViewItem* item (const juce::String& url) { return find (root(), url); }

    // A node made by hand, as the tree would never make it.
    PresetTreeViewItem* addNode (PresetTreeViewItem& parent, const juce::String& name, const juce::String& url,
                                 int kind)
    {
        auto* node = new PresetTreeViewItem (name, url, kind, *manager, manager->getEditor(), manager->getPresets(),
                                             manager->getFinder(), core.getRecentPresets());
        parent.addSubItem (node);
        return node;
    }

    static WexModalDialogWindow* dialogWindow()
    {
        pumpUntil ([] { return findModal<WexModalDialogWindow>() != nullptr; });
        return findModal<WexModalDialogWindow>();
    }

    static juce::String windowTitle()
    {
        auto* window = dialogWindow();
        return window != nullptr ? window->getName() : juce::String();
    }

    static GenericNameDialog* nameDialog() { return nameDialogIn (dialogWindow()); }

    // Types the name into the open name dialog, presses OK and waits until
    // the dialog closed or an alert came.
    static void enterName (const juce::String& name)
    {
        auto* dialog = nameDialog();
        ASSERT_NE (dialog, nullptr);
        dialog->getEditor().setText (name, true);
        dialog->getOkButton().triggerClick();
        pumpUntil (
            [] { return findModal<WexModalDialogWindow>() == nullptr || findModal<juce::AlertWindow>() != nullptr; });
    }

    // Answers the alert on top and waits until it is gone, when the next
    // alert may already be showing.
    static void reply (const juce::KeyPress& key)
    {
        juce::Component::SafePointer<juce::Component> alert (openAlert());
        if (alert == nullptr)
            return;
        alert->keyPressed (key);
        pumpUntil ([&alert] { return alert == nullptr; });
    }

    // Every path below the temporary home with its content, its link target
    // or "folder": what a change on disk must leave alone. The preferences
    // and the log are left out; they change as the manager is used.
    std::map<std::string, std::string> snapshot() const
    {
        namespace fs = std::filesystem;
        const fs::path base (home.folder.getFullPathName().toStdString());
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator (base))
        {
            const auto path = fs::relative (entry.path(), base).string();
            if (path.rfind (".config", 0) == 0)
                continue;
            if (entry.is_symlink())
                entries[path] = "-> " + fs::read_symlink (entry.path()).string();
            else if (entry.is_directory())
                entries[path] = "folder";
            else
                entries[path] = juce::File (entry.path().string()).loadFileAsString().toStdString();
        }
        return entries;
    }

private:
    static PresetTreeViewItem* find (PresetTreeViewItem& node, const juce::String& url)
    {
        for (int i = 0; i < node.getNumSubItems(); ++i)
        {
            auto* child = dynamic_cast<PresetTreeViewItem*> (node.getSubItem (i));
            if (child == nullptr)
                continue;
            if (child->getUrl() == url)
                return child;
            if (auto* found = find (*child, url))
                return found;
        }
        return nullptr;
    }
};
