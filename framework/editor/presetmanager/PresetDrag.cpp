/*
 * Reads a drag text back into addresses with their copy or move marks, refusing the whole text as
 * soon as one line does not fit.
 */
#include "framework/editor/presetmanager/PresetDrag.h"

#include "framework/presets/LibraryAddress.h"

namespace
{
// The locations a found preset can have.
bool isDraggablePresetUrl (const juce::String& url)
{
    using namespace filesystem;
    // The prefix alone, with nothing after it, is refused.
    return url.length() > prefixLength
           && (isUserUrl (url) || isUserBankUrl (url) || isUserFxpUrl (url) || isUserFxbUrl (url) || isFactoryUrl (url)
               || isCurrentBankUrl (url));
}
} // namespace

std::optional<PresetDrag> PresetDrag::parse (const juce::String& text)
{
    if (! text.endsWithChar ('\n'))
        return std::nullopt;
    juce::StringArray lines;
    lines.addTokens (text.dropLastCharacters (1), "\n", {});
    // One origin plus a pair per preset makes an odd count: two presets give 5 lines.
    if (lines.size() < 3 || lines.size() % 2 == 0)
        return std::nullopt;

    PresetDrag drag;
    drag.origin = lines[0];
    for (int i = 1; i < lines.size(); i += 2)
    {
        const auto& mode = lines[i + 1];
        if (! isDraggablePresetUrl (lines[i]) || (mode != "copy" && mode != "move"))
            return std::nullopt;
        drag.entries.push_back ({ lines[i], mode == "copy" });
    }
    return drag;
}
