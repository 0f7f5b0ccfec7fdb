/*
 * Creates the editor's header and footer bars, places their parts and gives the header's controls
 * their tooltips. buildHeader makes the controls, hands their pointers to headerLayout and sets
 * the Tab order from headerParts. layOutHeaderAndFooter then places everything at each resize, and
 * setHeaderTooltips needs the controls to exist already. buildFooter makes only what the options
 * and the wrapper type call for, so the layout checks for parts that are null. Coordinates are
 * those of the unzoomed panel, as the zoom is a transform on the content that holds both bars.
 */
#include "framework/editor/EditorBase.h"

#include "framework/core/commands/Shortcuts.h"
#include "framework/ui/commands/SvgCommandButton.h"
#include "framework/ui/commands/UndoRedoButton.h"
#include "framework/ui/gfx/FillGroupAction.h"
#include "framework/ui/gfx/Recolouring.h"
#include "framework/ui/resources/SvgResourceHolder.h"

// The header bar with the preset controls, and the footer.

namespace
{
constexpr int svgCommandButtonType = 3;
constexpr int cpuMeterType = 5;
constexpr int undoRedoButtonType = 13;
constexpr int cpuMeterId = 1009;
// Indexed by button state, 0 to 2. The loop that sets the images of optionsButton counts to 3 by
// hand, so both have to change together.
constexpr juce::uint32 iconColours[] = { 0xffd8d8d8, 0xffc8c8c8, 0xffc0c0c0 };

// Recolours just the element named "icon"; the rest of the drawing keeps its own colours.
std::shared_ptr<juce::Drawable> filledIcon (const juce::String& path, juce::Colour colour)
{
    std::shared_ptr<juce::Drawable> drawing = SvgResourceHolder::getInstance()->getDrawable (path);
    gfx::FillGroupAction fill (colour);
    gfx::applyToElement (drawing.get(), "icon", fill);
    return drawing;
}

RowLayout::Item item (int width, int height, int before, int after)
{
    return RowLayout::Item (width, height).setMarginBefore (before).setMarginAfter (after);
}
}

// The builder returns a raw pointer, which the unique_ptr takes over. It is dereferenced at once,
// so typeId must be a type the builder can create.
std::unique_ptr<Widget> EditorBase::createHeaderWidget (int typeId, int widgetId)
{
    std::unique_ptr<Widget> widget (builder.createWidget (0, typeId, widgetId, {}, 0, 0, true));
    header->addAndMakeVisible (*widget);
    return widget;
}

void EditorBase::buildHeader()
{
    header =
        std::make_unique<HeaderComponent> (options.headerShadow(), options.headerColour(), options.headerDivider());
    content->getBody().addAndMakeVisible (*header);
    header->setBounds (0, 0, baseWidth, options.headerHeight());
    header->setAlwaysOnTop (true);

    newButton = std::make_unique<TopMenuButton> ("New");
    header->addAndMakeVisible (*newButton);
    previousButton = createHeaderWidget (svgCommandButtonType, 1001);
    header->addAndMakeVisible (programName);
    nextButton = createHeaderWidget (svgCommandButtonType, 1002);
    undoButton = createHeaderWidget (undoRedoButtonType, 1025);
    redoButton = createHeaderWidget (undoRedoButtonType, 1026);
    // Undo and redo come from the same widget type, and this flag alone makes the second one redo.
    // The cast is unchecked: it relies on the builder giving an UndoRedoButton for
    // undoRedoButtonType.
    static_cast<UndoRedoButton&> (*redoButton).setRedo (true);
    abButton = std::make_unique<TopMenuButton> ("A/B");
    saveButton = std::make_unique<TopMenuButton> ("Save");
    saveAsButton = std::make_unique<TopMenuButton> ("Save as...");
    for (auto* button : { abButton.get(), saveButton.get(), saveAsButton.get() })
        header->addAndMakeVisible (*button);
    optionsButton = std::make_unique<ukit::SvgPushButton> ("framework/settings.svg");
    optionsButton->setPadding (3.0f);
    header->addAndMakeVisible (*optionsButton);
    // Only the five buttons made directly here report their clicks to the editor. The four widgets
    // from the builder get no listener here.
    const std::initializer_list<ukit::PushButton*> textAndOptionButtons = { newButton.get(), abButton.get(),
                                                                            saveButton.get(), saveAsButton.get(),
                                                                            optionsButton.get() };
    for (auto* button : textAndOptionButtons)
        button->addListener (this);

    for (auto* arrow : { previousButton.get(), nextButton.get() })
    {
        // Unchecked as well: both arrows must have been created with svgCommandButtonType.
        auto& button = static_cast<SvgCommandButton&> (*arrow);
        button.setImageInsets (5, 3, 5, 3);
        const auto path = arrow == previousButton.get() ? "framework/prev.svg" : "framework/next.svg";
        button.setImages (filledIcon (path, juce::Colour (iconColours[0])),
                          filledIcon (path, juce::Colour (iconColours[1])),
                          filledIcon (path, juce::Colour (iconColours[2])));
    }
    for (auto* button : { undoButton.get(), redoButton.get() })
        static_cast<CommandButtonBase&> (*button).setImageInsets (2, 2, 2, 2);
    for (int state = 0; state < 3; ++state)
        optionsButton->setImage (state, gfx::createIcon ("framework/settings.svg", juce::Colour (iconColours[state])));

    // The layout keeps these pointers and uses them at each layOut call, so the parts must live as
    // long as it is used. A part that is replaced later has to be added again.
    headerLayout.setPadding (8);
    headerLayout.add (newButton.get(), item (32, 22, 8, 8));
    headerLayout.add (previousButton.get(), item (14, 22, 8, 4));
    headerLayout.add (&programName, item (240, 28, 4, 4));
    headerLayout.add (nextButton.get(), item (14, 22, 4, 4));
    headerLayout.add (undoButton.get(), item (22, 22, 12, 3));
    headerLayout.add (redoButton.get(), item (22, 22, 3, 12));
    headerLayout.add (abButton.get(), item (26, 22, 8, 8));
    headerLayout.add (saveButton.get(), item (40, 22, 8, 8));
    headerLayout.add (saveAsButton.get(), item (52, 22, 8, 8));
    headerLayout.add (optionsButton.get(), item (22, 22, 2, 2).setAlignEnd (true));

    // JUCE reads an explicit focus order of 0 as none set, so the count starts at 1. New gets 1,
    // the previous arrow 2, the program name 3, and so on to 9 for "Save as..."; 1000 keeps the
    // options button last, even if more parts are put in before it.
    int order = 1;
    for (juce::Component* part : headerParts())
        part->setExplicitFocusOrder (part == optionsButton.get() ? 1000 : order++);
}

// The sequence matters, as buildHeader numbers the Tab order from it. The const_cast is needed
// because programName is a direct member and so is const in this method, while the objects behind
// the other pointers are not. Before buildHeader has run, the other entries are null.
std::vector<juce::Component*> EditorBase::headerParts() const
{
    return { newButton.get(),    previousButton.get(), const_cast<ProgramNameComponent*> (&programName),
             nextButton.get(),   undoButton.get(),     redoButton.get(),
             abButton.get(),     saveButton.get(),     saveAsButton.get(),
             optionsButton.get() };
}

void EditorBase::buildFooter()
{
    // Without a footer, cpuMeter, midiIndicator and tempoWidget stay null too;
    // layOutHeaderAndFooter stops at the null footer before it reaches them.
    if (! options.hasFooter())
        return;
    footer = std::make_unique<juce::Component>();
    content->getBody().addAndMakeVisible (*footer);
    footer->setAlwaysOnTop (true);
    // Holds only until layOutHeaderAndFooter gives the footer the full width.
    footer->setBounds (1, baseHeight - options.footerHeight(), baseWidth - 2, options.footerHeight());

    cpuMeter.reset (builder.createWidget (0, cpuMeterType, cpuMeterId, {}, 0, 0, true));
    footer->addAndMakeVisible (*cpuMeter);
    // The two tests overlap: a standalone program gets both the MIDI indicator and the tempo
    // widget, a VST3 neither, and other plug-in formats the indicator alone.
    if (core.wrapperType != juce::AudioProcessor::wrapperType_VST3)
    {
        midiIndicator = std::make_unique<MidiIndicator> (options.lightText(), perFrame);
        footer->addAndMakeVisible (*midiIndicator);
    }
    if (core.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
    {
        tempoWidget = std::make_unique<TempoWidget> (options.lightText(), perFrame);
        footer->addAndMakeVisible (*tempoWidget);
    }
}

// Called from resized, which returns early only while content is null. The header must therefore
// be built before any resize that comes after content is set.
void EditorBase::layOutHeaderAndFooter()
{
    header->setBounds (0, 0, baseWidth, options.headerHeight());
    headerLayout.layOut (header->getLocalBounds());
    if (footer == nullptr)
        return;

    footer->setBounds (0, baseHeight - options.footerHeight(), baseWidth, options.footerHeight());
    const int width = footer->getWidth();
    // Works from the right edge inwards, x being the right edge of the CPU meter. At a width of
    // 792 with the indicator, that one spans 762 to 784, x becomes 761, the meter spans 699 to 761
    // and the tempo widget 632 to 696. Without the indicator x stays 784 and the meter moves into
    // its place.
    int x = width - 8;
    if (midiIndicator != nullptr)
    {
        midiIndicator->setBounds (width - 30, 0, 22, 22);
        x = width - 31;
    }
    cpuMeter->setBounds (x - 62, 0, 62, 22);
    if (tempoWidget != nullptr)
        tempoWidget->setBounds (x - 129, 0, 64, 22);
}

void EditorBase::setHeaderTooltips()
{
    struct Tip
    {
        juce::SettableTooltipClient* part;
        const char* text;
        const char* commandId;
    };
    // The four builder widgets are held as plain Widget pointers, so whether they accept a tooltip
    // is found out at run time. A failed cast gives null, and the loop below passes over that
    // entry.
    const Tip tips[] = {
        { newButton.get(), "Creates a new preset", "file--new" },
        { dynamic_cast<juce::SettableTooltipClient*> (previousButton.get()), "Loads the previous preset",
          "file--prev" },
        { &programName, "The name of the currently loaded preset. Click to open a different preset.", "file--open" },
        { dynamic_cast<juce::SettableTooltipClient*> (nextButton.get()), "Loads the next preset", "file--next" },
        { abButton.get(), "Toggles between the current and the saved preset states", "edit--ab" },
        { dynamic_cast<juce::SettableTooltipClient*> (undoButton.get()), "Undoes the most recent change",
          "edit--undo" },
        { dynamic_cast<juce::SettableTooltipClient*> (redoButton.get()), "Redoes the most recent undone change",
          "edit--redo" },
        { saveButton.get(), "Saves the current preset with the same details", "file--save" },
        { saveAsButton.get(), "Saves the current preset with different details", "file--save-as" },
        { optionsButton.get(), "Show the options", "menu--options" },
    };
    // The text is made once, from the shortcuts as they are now. After a change of key bindings
    // this method has to run again.
    for (const auto& tip : tips)
        if (tip.part != nullptr)
            tip.part->setTooltip (keyboard::makeTooltip (tip.text, shortcuts, tip.commandId));
}
