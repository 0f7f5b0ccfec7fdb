/*
 * Shows the current device's channels as rows and writes each switch back to the device manager.
 * refresh() turns the channel names into rows, while isItemOn() and switchItem() read the
 * manager's setup afresh, so the list keeps names but no on or off state of its own. A switch
 * edits a copy of that setup, lets flipChannelBit() apply the limits and hands the copy back. The
 * constructor already reads from the manager, so the details must carry one by then.
 */
#include "framework/ui/devices/ChannelSelectorListBox.h"

namespace wex
{
namespace
{
// Switches one channel, keeping the number of active ones within the
// limits: at the maximum, switching one on switches another off.
void flipChannelBit (juce::BigInteger& channels, int index, int minNumber, int maxNumber)
{
    const auto active = channels.countNumberOfSetBits();
    if (channels[index])
    {
        // At the minimum the request is ignored: with a minimum of 1, the last active channel
        // stays on.
        if (active > minNumber)
            channels.setBit (index, false);
        return;
    }
    if (active >= maxNumber)
    {
        // A channel above the lowest active one replaces that one; a channel below it replaces the
        // highest. With 2 and 3 on and a maximum of 2, switching on 5 leaves 3 and 5, while
        // switching on 0 leaves 0 and 2.
        const auto first = channels.findNextSetBit (0);
        channels.clearBit (index > first ? first : channels.getHighestBit());
    }
    channels.setBit (index, true);
}
}

AudioDeviceSettingsPanel::ChannelSelectorListBox::ChannelSelectorListBox (const AudioDeviceSetupDetails& details,
                                                                          Kind listKind, const juce::String& text)
    : ToggleListBox (text),
      setup (details),
      kind (listKind)
{
    refresh();
}

juce::String AudioDeviceSettingsPanel::ChannelSelectorListBox::nameForPair (const juce::String& first,
                                                                            const juce::String& second)
{
    juce::String common;
    for (int j = 0; j < first.length(); ++j)
        if (first.substring (0, j).equalsIgnoreCase (second.substring (0, j)))
            common = first.substring (0, j);
    // Only whole words: "input 11" and "input 12" must not give "input 11 + 2".
    while (common.isNotEmpty() && ! juce::CharacterFunctions::isWhitespace (common.getLastCharacter()))
        common = common.dropLastCharacters (1);
    return first.trim() + " + " + second.substring (common.length()).trim();
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::refresh()
{
    names.clear();
    if (auto* device = setup.manager->getCurrentAudioDevice())
    {
        const auto channels = kind == inputChannels ? device->getInputChannelNames() : device->getOutputChannelNames();
        if (setup.useStereoPairs)
        {
            // With an odd count the last channel gets a row of its own: 5 channels make 3 rows.
            for (int i = 0; i < channels.size(); i += 2)
                names.add (i + 1 < channels.size() ? nameForPair (channels[i], channels[i + 1]) : channels[i].trim());
        }
        else
        {
            names = channels;
        }
    }
    updateContent();
    repaint();
}

int AudioDeviceSettingsPanel::ChannelSelectorListBox::getBestHeight (int maxHeight)
{
    const auto rows = getRowHeight();
    // At a row height of 25, 100 / 25 allows 4 rows, so 10 channels with an outline of 1 give 25 *
    // 4 + 2 = 102 pixels.
    const auto count = getNumRows() < 4 ? 4 : juce::jmin (getNumRows(), juce::jmax (2, 100 / rows));
    return juce::jmin (rows * count + getOutlineThickness() * 2, maxHeight);
}

bool AudioDeviceSettingsPanel::ChannelSelectorListBox::isItemOn (int row) const
{
    const auto config = setup.manager->getAudioDeviceSetup();
    const auto& channels = kind == inputChannels ? config.inputChannels : config.outputChannels;
    // In pairs, row 1 stands for channels 2 and 3 and counts as on when either of them is.
    return setup.useStereoPairs ? channels[row * 2] || channels[row * 2 + 1] : channels[row];
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::switchItem (int row)
{
    if (! juce::isPositiveAndBelow (row, names.size()))
        return;

    auto config = setup.manager->getAudioDeviceSetup();
    const auto input = kind == inputChannels;
    // A choice made by hand has to clear the default flag as well, or the manager would put its
    // default channels in place of the chosen ones.
    auto& channels = input ? config.inputChannels : config.outputChannels;
    (input ? config.useDefaultInputChannels : config.useDefaultOutputChannels) = false;
    const auto minimum = input ? setup.minNumInputChannels : setup.minNumOutputChannels;
    const auto maximum = input ? setup.maxNumInputChannels : setup.maxNumOutputChannels;

    if (setup.useStereoPairs)
    {
        juce::BigInteger pairs;
        for (int i = 0; i < 256; i += 2)
            pairs.setBit (i / 2, channels[i] || channels[i + 1]);
        // Rounded up, so that a minimum of one channel keeps one pair on.
        flipChannelBit (pairs, row, (minimum + 1) / 2, maximum / 2);
        // Both channels take their pair's bit, so a pair that was half on ends fully on or fully
        // off, even when another row was switched.
        for (int i = 0; i < 256; ++i)
            channels.setBit (i, pairs[i / 2]);
    }
    else
    {
        flipChannelBit (channels, row, minimum, maximum);
    }
    setup.manager->setAudioDeviceSetup (config, true);
}

void AudioDeviceSettingsPanel::ChannelSelectorListBox::paint (juce::Graphics& g)
{
    ListBox::paint (g);
    if (! names.isEmpty())
        return;
    g.setColour (juce::Colour (0xff808080));
    g.setFont (13.0f);
    g.drawText (getEmptyText(), 0, 0, getWidth(), getHeight() / 2, juce::Justification::centred, true);
}
}
