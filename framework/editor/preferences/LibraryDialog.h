#pragma once

#include "framework/ui/text/Paragraph.h"
#include "framework/ui/text/StyledTextEditor.h"

#include <functional>
#include <memory>

// The "Author" page: the name that new presets carry as their author,
// stored in the preferences when the page is deleted. Without preferences
// the field starts empty and nothing is stored.
//
// Message thread only. The preferences must outlive the page.
class LibraryDialog : public juce::Component
{
public:
    explicit LibraryDialog (juce::PropertySet* preferences);
    ~LibraryDialog() override;

    juce::TextEditor& getAuthorField() noexcept { return *authorField; }

    void resized() override;

private:
    juce::PropertySet* preferences;
    std::unique_ptr<juce::Label> title;
    Paragraph help;
    std::unique_ptr<ukit::StyledTextEditor> authorField;

    JUCE_DECLARE_NON_COPYABLE (LibraryDialog)
};

// The preferences may be null.
std::function<juce::Component*()> makeLibraryPreferencesPageFactory (juce::PropertySet* preferences);
