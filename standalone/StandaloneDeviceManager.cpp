/*
 * Keeps a choice of JACK that cannot be opened yet and opens it once JACK's list shows it. The
 * start, the device page's calls and a change of type each build a Wanted and hand it to want(),
 * which records the manager's state beside it and steps the wish. perform() carries out the
 * effects of each step and may feed the outcome back as a further event, while later events come
 * from the timer and from the JACK type's list callback. The wish holds the state of the wait and
 * wanted holds its subject, so perform() clears wanted once the wish is back at none.
 */
#include "standalone/StandaloneDeviceManager.h"

#include "standalone/JackDeviceType.h"

#include <utility>

StandaloneDeviceManager::StandaloneDeviceManager()
{
    // Taking from the front keeps the order of the types, and removeAndReturn gives up ownership
    // without deleting, so each type has one owner throughout.
    juce::OwnedArray<juce::AudioIODeviceType> types;
    createAudioDeviceTypes (types);
    while (! types.isEmpty())
        addAudioDeviceType (std::unique_ptr<juce::AudioIODeviceType> (types.removeAndReturn (0)));
    // The manager listens to itself: changes made through JUCE's own calls reach noticeChange()
    // this way, later and as a message.
    addChangeListener (this);
}

StandaloneDeviceManager::~StandaloneDeviceManager()
{
    removeChangeListener (this);
}

void StandaloneDeviceManager::setDeviceLostNotice (DeviceLostNotice notice)
{
    deviceLostNotice = std::move (notice);
}

void StandaloneDeviceManager::createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types)
{
    // The array may hold types already; only those the base class appends are looked at.
    const auto first = types.size();
    juce::AudioDeviceManager::createAudioDeviceTypes (types);

    for (int i = first; i < types.size(); ++i)
    {
        if (types[i]->getTypeName() != "JACK")
            continue;

        // The wrapper goes back in at the index it came from, so the order of preference stays.
        // The array owns it from then on, and jackType is only a pointer to it, null where JUCE
        // offers no JACK type.
        std::unique_ptr<juce::AudioIODeviceType> jack (types.removeAndReturn (i));
        jackType =
            new JackDeviceType (std::move (jack), [this] (juce::AudioIODeviceType& type) { jackListChanged (type); });
        types.insert (i, jackType);
    }
}

juce::String StandaloneDeviceManager::start (int inputChannels, int outputChannels, const juce::XmlElement* storedSetup)
{
    const auto type = storedSetup != nullptr ? storedSetup->getStringAttribute ("deviceType") : juce::String();
    const auto jackWanted = storedSetup == nullptr || type.isEmpty() || type == "JACK";
    // The hold must be set before initialise, which scans the types, and it ends straight after,
    // so JACK can still be picked later.
    if (jackType != nullptr)
        jackType->holdScans (! jackWanted);
    const auto error = initialise (inputChannels, outputChannels, storedSetup, true);
    if (jackType == nullptr)
        return error;
    jackType->holdScans (false);
    // Noted now, so that the change message initialise leaves behind is not taken for a change of
    // type.
    typeSeen = getCurrentAudioDeviceType();
    // Without a type stored, JACK is the default only where no type listed
    // before it has a device.
    const auto missed = type.isEmpty() ? getCurrentAudioDevice() == nullptr : ! isOnJack();
    if (! jackWanted || ! missed)
        return error;

    auto choice = std::make_unique<Wanted>();
    choice->start = std::make_unique<Wanted::Start>();
    choice->start->inputChannels = inputChannels;
    choice->start->outputChannels = outputChannels;
    if (storedSetup != nullptr)
    {
        // Copied, because the retry may come long after the caller's element is gone.
        choice->start->storedSetup = std::make_unique<juce::XmlElement> (*storedSetup);
        // One shared name stands for both directions; without it each direction has its own
        // attribute.
        const auto both = storedSetup->getStringAttribute ("audioDeviceName");
        choice->outputName = both.isNotEmpty() ? both : storedSetup->getStringAttribute ("audioOutputDeviceName");
        choice->inputName = both.isNotEmpty() ? both : storedSetup->getStringAttribute ("audioInputDeviceName");
    }
    want (std::move (choice));
    return error;
}

void StandaloneDeviceManager::typeChosen()
{
    if (jackType != nullptr && getCurrentAudioDeviceType() == jackType->getTypeName()
        && getCurrentAudioDevice() == nullptr)
        want (std::make_unique<Wanted>());
    else if (wanted != nullptr)
        drop();
}

void StandaloneDeviceManager::devicesChosen (const juce::String& outputName, const juce::String& inputName)
{
    // Picking no device in either direction is no choice to wait for, so two empty names end a
    // wait instead of beginning one.
    if (jackType != nullptr && getCurrentAudioDeviceType() == jackType->getTypeName()
        && getCurrentAudioDevice() == nullptr && (outputName.isNotEmpty() || inputName.isNotEmpty()))
    {
        auto choice = std::make_unique<Wanted>();
        choice->outputName = outputName;
        choice->inputName = inputName;
        want (std::move (choice));
    }
    else if (wanted != nullptr)
    {
        drop();
    }
}

void StandaloneDeviceManager::devicesLookedFor()
{
    // A choice already waiting is left alone, since a list-only one would replace it and nothing
    // would be opened.
    if (jackType == nullptr || wanted != nullptr || getCurrentAudioDeviceType() != jackType->getTypeName()
        || getCurrentAudioDevice() != nullptr)
        return;
    auto looked = std::make_unique<Wanted>();
    looked->listOnly = true;
    want (std::move (looked));
}

bool StandaloneDeviceManager::isLookingForDevicesOf (const juce::String& typeName) const
{
    return jackType != nullptr && typeName == jackType->getTypeName() && wish.isLooking();
}

void StandaloneDeviceManager::want (std::unique_ptr<Wanted> choice)
{
    // Callers have made sure that jackType is not null. The state is recorded before perform(),
    // which may use wanted at once and which later changes are compared against.
    choice->type = getCurrentAudioDeviceType();
    choice->setup = getAudioDeviceSetup();
    choice->hadDevice = getCurrentAudioDevice() != nullptr;
    typeSeen = choice->type;
    wanted = std::move (choice);
    // A choice the type lists and that did not open waits for the retry as
    // well: the list may be one a late scan has not yet brought up to date.
    perform (
        wish.step (jackType->isScanning() ? JackWish::Event::wantedWhileScanning : JackWish::Event::wantedAfterScan));
}

void StandaloneDeviceManager::drop()
{
    perform (wish.step (JackWish::Event::otherChosen));
}

bool StandaloneDeviceManager::isOnJack()
{
    auto* device = getCurrentAudioDevice();
    return device != nullptr && device->getTypeName() == jackType->getTypeName() && device->isOpen();
}

bool StandaloneDeviceManager::listsWanted() const
{
    if (wanted == nullptr)
        return false;
    const auto outputs = jackType->getDeviceNames (false);
    const auto inputs = jackType->getDeviceNames (true);
    if (wanted->outputName.isEmpty() && wanted->inputName.isEmpty())
        return ! outputs.isEmpty() || ! inputs.isEmpty();
    // One match is enough: with output A and input B wanted, a list that has only A counts as
    // listing the choice.
    return (wanted->outputName.isNotEmpty() && outputs.contains (wanted->outputName))
           || (wanted->inputName.isNotEmpty() && inputs.contains (wanted->inputName));
}

void StandaloneDeviceManager::openWanted()
{
    if (const auto* start = wanted->start.get())
    {
        initialise (start->inputChannels, start->outputChannels, start->storedSetup.get(), true);
        return;
    }
    const auto defaults = wanted->outputName.isEmpty() && wanted->inputName.isEmpty();
    const auto name = [this, defaults] (bool input)
    {
        // With one name given, the other stays empty and that direction gets no device; defaults
        // apply only when both are empty.
        if (! defaults)
            return input ? wanted->inputName : wanted->outputName;
        // A default index outside the list, such as -1 for an empty one, gives an empty name, as
        // StringArray checks its range.
        return jackType->getDeviceNames (input)[jackType->getDefaultDeviceIndex (input)];
    };
    auto setup = getAudioDeviceSetup();
    setup.outputDeviceName = name (false);
    setup.inputDeviceName = name (true);
    setup.useDefaultInputChannels = true;
    setup.useDefaultOutputChannels = true;
    setAudioDeviceSetup (setup, true);
}

void StandaloneDeviceManager::perform (JackWish::Effects effects)
{
    if (effects.disarmRetry)
        stopTimer();
    if (effects.armRetry)
        startTimer (JackWish::retryIntervalMs);
    // This message also comes back to noticeChange(), which drops nothing as long as the state
    // still matches what wanted recorded.
    if (effects.lookingChanged)
        sendChangeMessage();
    if (effects.scan)
    {
        jackType->scanWithoutWaiting();
        // A scan already finished gives its result here; one still running reports through
        // jackListChanged().
        if (! jackType->isScanning())
            perform (wish.step (listsWanted() ? JackWish::Event::scanListsChoice : JackWish::Event::scanMissesChoice));
    }
    if (effects.open)
    {
        // The list reached the page with the type's own word.
        if (wanted->listOnly)
        {
            perform (wish.step (JackWish::Event::opened));
            return;
        }
        openWanted();
        const auto opened = isOnJack();
        if (! opened)
        {
            // What the failed open left stands for the choice now.
            wanted->type = typeSeen = getCurrentAudioDeviceType();
            wanted->setup = getAudioDeviceSetup();
            wanted->hadDevice = getCurrentAudioDevice() != nullptr;
        }
        perform (wish.step (opened ? JackWish::Event::opened : JackWish::Event::openFailed));
    }
    if (wish.getState() == JackWish::State::none)
        wanted.reset();
}

void StandaloneDeviceManager::noticeChange()
{
    const auto type = getCurrentAudioDeviceType();
    const auto typeChanged = type != typeSeen;
    typeSeen = type;
    if (jackType == nullptr)
        return;
    // want() sets typeSeen too, so a pick that typeChosen() has handled does not start a second
    // wait when its change message arrives.
    if (typeChanged && type == jackType->getTypeName() && getCurrentAudioDevice() == nullptr)
    {
        want (std::make_unique<Wanted>());
        return;
    }
    if (wanted != nullptr
        && (type != wanted->type || (getCurrentAudioDevice() != nullptr) != wanted->hadDevice
            || getAudioDeviceSetup() != wanted->setup))
        drop();
}

void StandaloneDeviceManager::timerCallback()
{
    // Makes the timer fire once; only an effect that arms the retry starts it again.
    stopTimer();
    perform (wish.step (listsWanted() ? JackWish::Event::scanListsChoice : JackWish::Event::retryDue));
}

void StandaloneDeviceManager::jackListChanged (juce::AudioIODeviceType& jack)
{
    // The order matters: a lost device is closed first so that noticeChange() sees it gone, and a
    // choice the user has moved away from is dropped before the new list could open it.
    closeDeviceThatLeft (jack);
    noticeChange();
    perform (wish.step (listsWanted() ? JackWish::Event::scanListsChoice : JackWish::Event::scanMissesChoice));
}

void StandaloneDeviceManager::closeDeviceThatLeft (juce::AudioIODeviceType& jack)
{
    auto* device = getCurrentAudioDevice();
    if (device == nullptr || device->getTypeName() != jack.getTypeName())
        return;

    // JUCE's manager looks the device up by name; a device that closed itself
    // (its server went away and came back before the type looked again) is
    // lost as well.
    const auto listed = jack.getDeviceNames (false).contains (device->getName())
                        || jack.getDeviceNames (true).contains (device->getName());
    if (listed && device->isOpen())
        return;

    // Read before closing, which deletes the device and leaves the pointer dangling.
    const auto reason = device->getLastError();
    closeAudioDevice();
    if (deviceLostNotice)
        deviceLostNotice (reason);
}
