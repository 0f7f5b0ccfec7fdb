/*
 * Fills the author field from the preferences in the constructor and writes it back in the
 * destructor. Nothing is stored in between, so typing alone does not touch the preferences.
 */
#include "framework/editor/preferences/LibraryDialog.h"

#include "framework/core/platform/Preferences.h"
#include "framework/ui/helpers/Labels.h"

LibraryDialog::LibraryDialog (juce::PropertySet* properties)
    : preferences (properties),
      title (makeTitleLabel ("Default Author Name", 1)),
      authorField (ukit::createStyledTextEditor())
{
    help.setText ("The name specified below will be used as the default author for any new presets.");
    authorField->setText (preferences::getAuthor (preferences), false);
    addAndMakeVisible (*title);
    addAndMakeVisible (help);
    addAndMakeVisible (*authorField);
}

LibraryDialog::~LibraryDialog()
{
    if (preferences != nullptr)
        preferences::setAuthor (preferences, authorField->getText());
}

void LibraryDialog::resized()
{
    title->setBounds (8, 8, 200, 20);
    // The help text's height follows from its width, so it is fitted first; the field then sits 4
    // below its bottom edge.
    help.fitToWidth (juce::jmax (0, getWidth() - 16));
    help.setTopLeftPosition (8, 32);
    authorField->setBounds (8, help.getBottom() + 4, 200, 22);
}

std::function<juce::Component*()> makeLibraryPreferencesPageFactory (juce::PropertySet* preferences)
{
    return [preferences] { return new LibraryDialog (preferences); };
}
