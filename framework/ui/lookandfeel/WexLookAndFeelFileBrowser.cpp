/*
 * Styles the file browser: header text, rows, the go-up button and the placing of the controls. A
 * row that comes without a valid icon falls back on the default image methods, whose drawable is
 * recoloured as a copy before it is drawn. The layout uses fixed margins and row heights around a
 * list that takes the remaining space, and it copes with controls that are null.
 */
#include "framework/ui/resources/SvgResourceHolder.h"
#include "framework/ui/theme/Theme.h"
#include "framework/ui/lookandfeel/WexLookAndFeel.h"
#include "framework/ui/gfx/FillGroupAction.h"
#include "framework/ui/gfx/Recolouring.h"

const juce::Drawable* WexLookAndFeel::getDefaultFolderImage()
{
    // The caller does not own the returned drawable and must not alter it.
    return SvgResourceHolder::getInstance()->get ("framework/folder.svg");
}

const juce::Drawable* WexLookAndFeel::getDefaultDocumentFileImage()
{
    // Null means no picture: drawFileBrowserRow then leaves the icon area empty, and the name
    // still starts at x 32, in line with the other rows.
    return nullptr;
}

juce::AttributedString WexLookAndFeel::createFileChooserHeaderText (const juce::String& title,
                                                                    const juce::String& instructions)
{
    const auto colour = findColour (juce::FileChooserDialogBox::titleTextColourId);
    juce::AttributedString header;
    header.setJustification (juce::Justification::centred);
    header.append (title + "\n\n", theme::boldFont (2), colour);
    header.append (instructions, theme::regularFont (1), colour);
    return header;
}

void WexLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                         const juce::String& filename, juce::Image* icon,
                                         const juce::String& fileSizeDescription,
                                         const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                                         int, juce::DirectoryContentsDisplayComponent& list)
{
    if (isItemSelected)
    {
        // DirectoryContentsDisplayComponent is not itself a Component, so the cast looks for the
        // component side of the same object. Asking that component first lets a single list carry
        // its own highlight colour.
        const auto* const listComponent = dynamic_cast<juce::Component*> (&list);
        g.fillAll (listComponent != nullptr
                       ? listComponent->findColour (juce::DirectoryContentsDisplayComponent::highlightColourId)
                       : findColour (juce::DirectoryContentsDisplayComponent::highlightColourId));
    }

    // The icon area ends at x 28, four pixels before the name. Larger pictures shrink to fit it,
    // smaller ones keep their size.
    const juce::Rectangle<int> iconArea (4, 4, 24, height - 8);
    const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;
    if (icon != nullptr && icon->isValid())
    {
        g.drawImageWithin (*icon, iconArea.getX(), iconArea.getY(), iconArea.getWidth(), iconArea.getHeight(),
                           placement, false);
    }
    else if (const auto* const drawable = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
    {
        // The default drawable is shared and const, so the fill is applied to a copy made for this
        // paint.
        auto copy = drawable->createCopy();
        gfx::FillGroupAction fill (theme::getColour (isDirectory ? 15 : 9));
        gfx::applyToElement (copy.get(), "icon", fill);
        copy->drawWithin (g, iconArea.toFloat(), placement, 1.0f);
    }

    g.setColour (theme::getColour (5));
    g.setFont (theme::regularFont());
    // Folders and rows narrower than 451 pixels give the name the whole width and stop here.
    if (isDirectory || width < 451)
    {
        g.drawFittedText (filename, 32, 0, width - 32, height, juce::Justification::centredLeft, 1);
        return;
    }

    // Wide rows show the size and the date in columns of their own.
    const auto sizeX = juce::roundToInt (float (width) * 0.7f);
    // In a row 600 wide the name runs from 32 to 420, the size from 420 to 472 and the date from
    // 480 to 592. The 8 pixels taken off each of the last two keep the right-aligned texts apart
    // from what follows.
    const auto dateX = juce::roundToInt (float (width) * 0.8f);
    g.drawFittedText (filename, 32, 0, sizeX - 32, height, juce::Justification::centredLeft, 1);
    g.setColour (juce::Colour (0xffb0b0b0));
    g.setFont (theme::regularFont (-1));
    g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
    g.drawFittedText (fileTimeDescription, dateX, 0, width - dateX - 8, height, juce::Justification::centredRight, 1);
}

juce::Button* WexLookAndFeel::createFileBrowserGoUpButton()
{
    // The file browser takes ownership of the returned button.
    auto* const button = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);
    juce::Path arrowPath;
    // The line runs from y 100 up to y 0, so the arrow points upwards, with its head filling the
    // top half of a 100-unit square.
    arrowPath.addArrow ({ 50.0f, 100.0f, 50.0f, 0.0f }, 40.0f, 100.0f, 50.0f);
    juce::DrawablePath arrow;
    arrow.setFill (juce::Colour (0xffffffff));
    arrow.setPath (arrowPath);
    // setImages copies the drawable, so the local arrow may go out of scope.
    button->setImages (&arrow);
    return button;
}

void WexLookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                                 juce::DirectoryContentsDisplayComponent* list,
                                                 juce::FilePreviewComponent*, juce::ComboBox* currentPathBox,
                                                 juce::TextEditor* filenameBox, juce::Button* goUpButton)
{
    const auto w = browser.getWidth();
    const auto h = browser.getHeight();
    // Stands in for the list's bottom edge when there is no list component, which puts the
    // filename box at y 34.
    auto listBottom = 30;

    if (currentPathBox != nullptr)
    {
        currentPathBox->setEditableText (false);
        currentPathBox->setBounds (8, 4, w - 44, 22);
    }
    if (goUpButton != nullptr)
        goUpButton->setBounds (w - 30, 4, 22, 22);
    // The cast gives null both for a null list and for one that is not a component. In a browser
    // of 400 by 300 the list covers y 30 to 270, and the filename box below it y 274 to 296.
    if (auto* const listComponent = dynamic_cast<juce::Component*> (list))
    {
        listComponent->setBounds (8, 30, w - 16, h - 60);
        listBottom = listComponent->getBottom();
    }
    if (filenameBox != nullptr)
    {
        filenameBox->setBounds (58, listBottom + 4, w - 66, 22);
        filenameBox->setFont (theme::regularFont());
    }

    // The label is not among the arguments, so the first Label among the direct children is taken.
    // The label inside the path box is a child of that box and is not met here.
    for (auto* const child : browser.getChildren())
    {
        if (auto* const label = dynamic_cast<juce::Label*> (child))
        {
            label->setFont (theme::regularFont());
            label->setSize (label->getWidth(), 22);
            label->setText ("File:", juce::dontSendNotification);
            break;
        }
    }
}
