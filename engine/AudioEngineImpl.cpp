/*
 * Renders audio blocks through modules held in chains: a global chain, one chain per voice and an
 * output chain. Patch calls fill the chains and leave flags such as rebuildPending, which the
 * render path works off before the next slice sounds. process queues timed messages, cuts the
 * block into slices at their offsets and renders each slice in the order global, voices, output,
 * so that later chains can read what earlier ones made. Voice chains are numbered from 0, and a
 * negative index marks a chain that is not a voice.
 */
#include "engine/AudioEngineImpl.h"

#include "engine/BuiltinModules.h"
#include "engine/FastMemory.h"
#include "engine/Module.h"
#include "engine/SliceListener.h"
#include "engine/VoiceManager.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

namespace
{
std::string describe (int chain, int moduleId)
{
    return "module " + std::to_string (moduleId) + " of chain " + std::to_string (chain);
}
} // namespace

AudioEngineImpl::AudioEngineImpl()
    : globalChain (std::make_unique<Chain> (this, engine::globalChainIndex)),
      outputChain (std::make_unique<Chain> (this, engine::outputChainIndex))
{
    // One slice of silence. If the allocation fails the destructor does not run, but the two
    // chains are members and are still destroyed.
    zeroBuffer = static_cast<float*> (allocateAligned (sizeof (float) * engine::maxSliceLength));
    if (zeroBuffer == nullptr)
        throw std::bad_alloc();
    fillFloats (zeroBuffer, 0.0f, engine::maxSliceLength);
    // renderSlices skips an inactive chain. These two carry the parts of the patch that belong to
    // no voice, so they start switched on.
    globalChain->setActive (true);
    outputChain->setActive (true);
    registerBuiltinModules (registry);
}

AudioEngineImpl::~AudioEngineImpl()
{
    // Modules go before the pool and the zero buffer they point into.
    voiceChains.clear();
    outputChain.reset();
    globalChain.reset();
    freeAligned (zeroBuffer);
}

// Visits the chains in the order in which they are rendered. Being noexcept, it ends the program
// if the callback throws.
template <class Function>
void AudioEngineImpl::forEachChain (Function&& function) noexcept
{
    function (*globalChain);
    for (auto& chain : voiceChains)
        function (*chain);
    function (*outputChain);
}

// Tries the two special indices first, then the range of the voices. With eight voices, 7 gives
// the last chain and 8 gives null. The pointer is borrowed.
Chain* AudioEngineImpl::getChain (int index) const noexcept
{
    if (index == engine::globalChainIndex)
        return globalChain.get();
    if (index == engine::outputChainIndex)
        return outputChain.get();
    if (index >= 0 && index < getNumVoiceChains())
        return voiceChains[static_cast<std::size_t> (index)].get();
    return nullptr;
}

// For the patch calls, which may throw. The noexcept paths use getChain and test for null
// themselves.
Chain& AudioEngineImpl::chainOrThrow (int index) const
{
    Chain* const chain = getChain (index);
    if (chain == nullptr)
        throw std::out_of_range ("There is no chain " + std::to_string (index));
    return *chain;
}

Module* AudioEngineImpl::getModule (int chain, int moduleId) const noexcept
{
    const Chain* const found = getChain (chain);
    return found != nullptr ? found->getModule (moduleId) : nullptr;
}

void* AudioEngineImpl::getMeterData (int chain, int moduleId) const noexcept
{
    Module* const module = getModule (chain, moduleId);
    return module != nullptr ? module->getMeterData() : nullptr;
}

int AudioEngineImpl::getActiveVoiceCount() const noexcept
{
    return voiceManager != nullptr ? voiceManager->countActiveVoices() : 0;
}

// Replaces all voice chains by fresh ones, one per voice, or by none for a null manager. Links and
// modules of the old chains go with them, so linkChains and addModule for voices come after this
// call.
void AudioEngineImpl::setVoiceManager (VoiceManager* manager)
{
    // The new chains are built aside, so that a failed allocation leaves the manager and the old
    // chains in place.
    std::vector<std::unique_ptr<Chain>> chains;
    const int n = manager != nullptr ? manager->getNumVoices() : 0;
    chains.reserve (static_cast<std::size_t> (n));
    for (int i = 0; i < n; ++i)
        chains.push_back (std::make_unique<Chain> (this, i));
    voiceManager = manager;
    // The old chains now sit in the local vector and die when the function returns. By then the
    // lists below have lost their plain pointers into them.
    voiceChains.swap (chains);
    const auto inVoiceChain = [] (const ModuleRef& ref) { return ref.chainIndex >= 0; };
    for (auto* list : { &blockModules, &blockEndModules, &sampleRateModules, &sinkModules })
        list->erase (std::remove_if (list->begin(), list->end(), inVoiceChain), list->end());
    // Modules that fed only the old voices may still be switched on; the next slice works out
    // afresh what has to run.
    rebuildPending = true;
}

void AudioEngineImpl::registerModuleType (int typeId, ModuleRegistry::Factory factory)
{
    registry.registerType (typeId, std::move (factory));
}

// Throws or does nothing, so addModule can ask it about several chains before it changes one. A
// taken id gives std::invalid_argument, the same type as an unregistered module type; only the
// text tells the two apart.
void AudioEngineImpl::checkCanAdd (int typeId, const Chain& chain, int moduleId) const
{
    if (moduleId < 0 || moduleId > engine::maxModuleId)
        throw std::out_of_range ("Module id " + std::to_string (moduleId) + " is outside 0.."
                                 + std::to_string (engine::maxModuleId));
    if (chain.getModule (moduleId) != nullptr)
        throw std::invalid_argument (describe (chain.getIndex(), moduleId) + " already exists");
    if (chain.getNumModules() >= engine::maxModulesPerChain)
        throw std::length_error ("Chain " + std::to_string (chain.getIndex()) + " already holds "
                                 + std::to_string (engine::maxModulesPerChain) + " modules");
    if (! registry.contains (typeId))
        throw std::invalid_argument ("No module type " + std::to_string (typeId) + " is registered");
}

int AudioEngineImpl::addModule (int typeId, int chainIndex, int moduleId)
{
    Chain& chain = chainOrThrow (chainIndex);
    const int id = moduleId == -1 ? lastModuleId + 1 : moduleId;

    // Every chain the module goes into is checked first, so that a refusal
    // leaves the patch as it was.
    std::vector<Chain*> targets;
    // A module for a voice chain is also made in the chains linked to it. Only this chain's own
    // links are followed, one step deep: with 0 linked to 1 and 1 to 2, adding to 0 reaches 0 and
    // 1.
    if (chainIndex >= 0)
        for (const int linked : chain.getLinks())
            targets.push_back (&chainOrThrow (linked));
    targets.push_back (&chain);
    for (const Chain* target : targets)
        checkCanAdd (typeId, *target, id);

    // The counter moves only after the checks, so a refused automatic id is offered again next
    // time.
    if (moduleId == -1)
        lastModuleId = id;
    for (Chain* target : targets)
        createModule (typeId, *target, id);
    return id;
}

// Makes one module, hands it to its chain and enters it in the lists that match what it asks for.
// It relies on checkCanAdd having passed for this chain and id.
Module* AudioEngineImpl::createModule (int typeId, Chain& chain, int moduleId)
{
    std::unique_ptr<Module> module = registry.create (typeId);
    if (module == nullptr)
        throw std::invalid_argument ("The factory of module type " + std::to_string (typeId) + " made nothing");
    // Linked voice chains may render in step, each one's outputs held
    // while the other runs: they share no output buffer.
    if (isLinkedVoiceChain (chain.getIndex()))
        for (int output = 0; output < module->getNumOutputs(); ++output)
            bufferPool.makePrivate (moduleId, output);
    module->init (this, &chain, chain.getIndex(), moduleId);
    // Kept because the chain takes over the owner below; from then on the lists refer to the
    // module by this plain pointer.
    Module* const added = module.get();

    // Room in the lists first, so that nothing can fail once the chain owns it.
    blockModules.reserve (blockModules.size() + 1);
    blockEndModules.reserve (blockEndModules.size() + 1);
    sampleRateModules.reserve (sampleRateModules.size() + 1);
    sinkModules.reserve (sinkModules.size() + 1);
    // A binding row may name an id before its module exists, so the ports have to be looked up
    // again now that one is being filled.
    inputBindings.forgetPorts();
    outputBindings.forgetPorts();
    chain.addModule (module, moduleId);

    const ModuleRef ref { chain.getIndex(), moduleId, added };
    if (added->getWantsBlockCalls())
    {
        blockModules.push_back (ref);
        blockEndModules.push_back (ref);
        // The newcomer has not yet been asked whether it needs endBlock. Until dropIdleBlockEnds
        // asks, at the end of the next rendered block, it gets the call.
        blockEndsKnown = false;
    }
    if (added->getIsSink())
        sinkModules.push_back (ref);
    if (added->getWantsSampleRate())
    {
        sampleRateModules.push_back (ref);
        // A rate of 0 means that none is set yet; setSampleRate will then reach the module through
        // the list.
        if (sampleRate > 0.0f)
            added->setSampleRate (sampleRate);
    }
    return added;
}

// Takes a module out of this one chain and answers false if it is not there. Links are not
// followed, unlike in addModule.
bool AudioEngineImpl::removeModule (int chainIndex, int moduleId)
{
    Chain* const chain = getChain (chainIndex);
    Module* const module = chain != nullptr ? chain->getModule (moduleId) : nullptr;
    if (module == nullptr)
        return false;
    for (auto* list : { &blockModules, &blockEndModules, &sampleRateModules, &sinkModules })
    {
        const auto found =
            std::find_if (list->begin(), list->end(), [&] (const ModuleRef& ref) { return ref.module == module; });
        if (found != list->end())
            list->erase (found);
    }
    // Inputs in every chain may read from the module, so all are searched and those that name it
    // are unplugged. Otherwise they would go on using a source that is gone.
    forEachChain (
        [&] (Chain& each)
        {
            for (int position = 0; position < each.getNumModules(); ++position)
            {
                ModuleInputPorts& inputs = each.getModuleAt (position)->getInputPorts();
                for (int i = 0; i < inputs.getCount(); ++i)
                {
                    const ModuleInputPorts::Source source = inputs.getSource (i);
                    if (source.chain == chainIndex && source.module == moduleId)
                    {
                        inputs.setSource (i, engine::unconnectedChain, 0, 0);
                        inputs.markForResolve();
                    }
                }
            }
        });
    // Modules that fed only this one may now be idle, which only a full rebuild finds out.
    rebuildPending = true;
    inputBindings.forgetPorts();
    outputBindings.forgetPorts();
    // The chain lets go last, when no list entry or input names the module any more.
    return chain->removeModule (moduleId);
}

void AudioEngineImpl::connect (int sourceChain, int sourceModule, int sourceOutput, int destinationChain,
                               int destinationModule, int destinationInput)
{
    Module* const destination = chainOrThrow (destinationChain).getModule (destinationModule);
    if (destination == nullptr)
        throw std::out_of_range ("Cannot connect to " + describe (destinationChain, destinationModule)
                                 + ": it does not exist");
    if (destinationInput < 0 || destinationInput >= destination->getNumInputs())
        throw std::out_of_range (describe (destinationChain, destinationModule) + " has no input "
                                 + std::to_string (destinationInput));
    // Only the ranges are checked: the source module need not exist yet, so connections can be
    // made before their sources are added.
    if (sourceModule < 0 || sourceModule > engine::maxModuleId || sourceOutput < 0)
        throw std::out_of_range ("Cannot connect from " + describe (sourceChain, sourceModule) + ", output "
                                 + std::to_string (sourceOutput));

    connectInput (sourceChain, sourceModule, sourceOutput, destinationChain, destinationModule, destinationInput);
    if (destinationChain < 0)
        return;
    // Linked chains get the same connection among their own modules. With 0 linked to 1,
    // connecting module 5 to 6 in chain 0 also connects 5 to 6 in chain 1. A source outside the
    // voices is shared and keeps its chain.
    for (const int linked : getChain (destinationChain)->getLinks())
        connectInput (sourceChain < 0 ? sourceChain : linked, sourceModule, sourceOutput, linked, destinationModule,
                      destinationInput);
}

// Sets one input and chooses the cheapest update that keeps the render order right: none, a
// reordering of the two chains, or a full rebuild. False means that the destination or its input
// does not exist; true covers a connection that was already there.
bool AudioEngineImpl::connectInput (int sourceChain, int sourceModule, int sourceOutput, int destinationChain,
                                    int destinationModule, int destinationInput) noexcept
{
    Chain* const chain = getChain (destinationChain);
    Module* const destination = chain != nullptr ? chain->getModule (destinationModule) : nullptr;
    if (destination == nullptr || destinationInput < 0 || destinationInput >= destination->getNumInputs())
        return false;

    ModuleInputPorts& inputs = destination->getInputPorts();
    const ModuleInputPorts::Source old = inputs.getSource (destinationInput);
    // Repeating a connection costs no reordering or rebuild.
    if (old.chain == sourceChain && old.module == sourceModule && old.output == sourceOutput)
        return true;
    inputs.setSource (destinationInput, sourceChain, sourceModule, sourceOutput);
    inputs.markForResolve();
    chain->releaseHeldModules();
    // A pending rebuild covers this change as well, and an inactive destination needs nothing from
    // its sources for now.
    if (rebuildPending || ! destination->isActive())
        return true;

    Chain* const newSourceChain = getChain (sourceChain);
    Module* const newSource = getModule (sourceChain, sourceModule);
    const auto reorder = [&]
    {
        if (newSourceChain != nullptr)
            newSourceChain->setNeedsOrder();
        chain->setNeedsOrder();
    };
    Module* const oldSource = old.chain != engine::unconnectedChain ? getModule (old.chain, old.module) : nullptr;
    if (oldSource != nullptr)
    {
        // An active old source may just have lost its last listener, so what runs must be worked
        // out again from the outputs. An idle one leaves only the order to settle.
        if (oldSource->isActive())
            rebuildPending = true;
        else
            reorder();
    }
    else if (newSource == nullptr || newSource->isActive())
    {
        // The input was free and the new source is already running or missing, so no module has to
        // be switched on; only the order can change.
        reorder();
    }
    else
    {
        // The new source is idle and must be switched on together with whatever feeds it.
        rebuildPending = true;
    }
    return true;
}

int AudioEngineImpl::configureModule (int chainIndex, int moduleId, const void* record)
{
    Chain& chain = chainOrThrow (chainIndex);
    Module* const module = chain.getModule (moduleId);
    if (module == nullptr)
        throw std::out_of_range ("Cannot configure " + describe (chainIndex, moduleId) + ": it does not exist");
    // The linked copies get the same record first, and a linked chain without the module is
    // skipped. The result returned is that of the named chain alone.
    if (chainIndex >= 0)
        for (const int linked : chain.getLinks())
            if (Module* const mirrored = getModule (linked, moduleId))
                mirrored->configure (record);
    return module->configure (record);
}

void AudioEngineImpl::setPrivateOutputBuffer (int moduleId, int output)
{
    bufferPool.makePrivate (moduleId, output);
}

bool AudioEngineImpl::setNumInputs (int n)
{
    inputBindings.setCount (n);
    return true;
}

bool AudioEngineImpl::setNumOutputs (int n)
{
    outputBindings.setCount (n);
    return true;
}

void AudioEngineImpl::bindInput (int channel, int moduleId, int output)
{
    inputBindings.bind (channel, moduleId, output);
}

void AudioEngineImpl::bindOutput (int channel, int moduleId, int output)
{
    outputBindings.bind (channel, moduleId, output);
    // Output rows are starting points of rebuildActivation, so a new row can change which modules
    // run. Input rows are not, which is why bindInput asks for no rebuild.
    rebuildPending = true;
}

int AudioEngineImpl::getOutputBindingModule (int channel) const noexcept
{
    return channel >= 0 && channel < outputBindings.getCount() ? outputBindings.getRow (channel).moduleId : -1;
}

void AudioEngineImpl::linkChains (int chain, int linkedChain)
{
    // Looked up only for its check: both indices must be valid before the link is stored.
    chainOrThrow (linkedChain);
    chainOrThrow (chain).addLink (linkedChain);
}

void AudioEngineImpl::releaseBuffer (int moduleId, int output, float* buffer) noexcept
{
    bufferPool.release (moduleId, output, buffer);
}

void AudioEngineImpl::setSampleRate (float rate)
{
    // Written as a negation so that NaN is refused along with zero and negative rates. A rate that
    // is practically the same is ignored, which spares the modules a needless update.
    if (! (rate > 0.0f) || std::fabs (rate - sampleRate) <= 0.00004f)
        return;
    sampleRate = rate;
    // The fraction is cut off: 48000 gives 19 samples (from 19.2) and 44100 gives 17 (from 17.64).
    controlInterval = static_cast<int> (rate / 2500.0f);
    for (const ModuleRef& ref : sampleRateModules)
        ref.module->setSampleRate (rate);
    // The result of getChain is not tested, so each index from the global chain's up to the last
    // voice must name a chain.
    for (int index = engine::globalChainIndex; index < getNumVoiceChains(); ++index)
        getChain (index)->releaseHeldModules();
}

void AudioEngineImpl::setTimeSignature (int numerator, int denominator) noexcept
{
    transport.timeSigNumerator = numerator;
    transport.timeSigDenominator = denominator;
}

void AudioEngineImpl::setPlayState (bool playing, bool recording) noexcept
{
    transport.playing = playing;
    transport.recording = recording;
}

void AudioEngineImpl::setLoop (bool looping, double loopStart, double loopEnd) noexcept
{
    transport.looping = looping;
    transport.loopStart = loopStart;
    transport.loopEnd = loopEnd;
}

void AudioEngineImpl::voiceReleased (int chainIndex) noexcept
{
    // A voice chain's index is also its voice number; the other chains have negative indices and
    // no voice to report.
    if (voiceManager != nullptr && chainIndex >= 0)
        voiceManager->markReleased (chainIndex);
}

// Frees the voice unless an active, voice-managed module in its chain is still unfinished. With
// two such modules, one finished and one not, the voice stays; with none at all it is freed at
// once.
void AudioEngineImpl::releaseVoiceIfFinished (int chainIndex) noexcept
{
    Chain* const chain = chainIndex >= 0 ? getChain (chainIndex) : nullptr;
    if (chain == nullptr || voiceManager == nullptr)
        return;
    for (int position = 0; position < chain->getNumModules(); ++position)
    {
        const Module* const module = chain->getModuleAt (position);
        if (module->isActive() && module->isVoiceManaged() && ! module->isVoiceFinished())
            return;
    }
    voiceManager->freeVoice (chainIndex);
    chain->setActive (false);
}

// Runs one block: queue the messages, carry out pending resets and voice releases, then render
// between the modules' beginBlock and endBlock calls.
void AudioEngineImpl::process (const float* const* inputs, float* const* outputs, int numSamples,
                               const EngineMessage* messages, int numMessages, bool addToOutputs) noexcept
{
    blockSize = numSamples;
    if (messages != nullptr && numMessages > 0)
    {
        pendingMessages.append (messages, numMessages);
        // The dispatcher walks the queue once from the front, so new messages must be merged with
        // those left from earlier blocks in order of offset.
        pendingMessages.sort();
    }
    // Returning here also skips advance, so messages that arrive while processing is off keep
    // their offsets until a block is rendered.
    if (! processingEnabled.load())
        return;

    if (resetAllPending)
    {
        globalChain->resetModules (false);
        outputChain->resetModules (false);
        for (auto& chain : voiceChains)
            chain->resetModules (false);
        resetAllPending = false;
    }

    for (const ModuleRef& ref : blockModules)
        ref.module->beginBlock();

    // Done before the first slice, so that a message in this same block can start a voice that is
    // not cut off again.
    if (releaseAllVoicesPending)
    {
        for (int i = 0; i < getNumVoiceChains(); ++i)
        {
            Chain& chain = *voiceChains[static_cast<std::size_t> (i)];
            if (! chain.isActive())
                continue;
            if (voiceManager != nullptr)
                voiceManager->freeVoice (i);
            chain.setActive (false);
        }
        releaseAllVoicesPending = false;
    }

    renderSlices (inputs, outputs, numSamples, addToOutputs);
    // Offsets count from the block start, so what is left has to move with it: after 256 samples,
    // a message at 300 is due at 44.
    if (pendingMessages.size() > 0)
        pendingMessages.advance (numSamples);

    for (const ModuleRef& ref : blockEndModules)
        ref.module->endBlock();
    if (! blockEndsKnown)
        dropIdleBlockEnds();
}

// Thins the endBlock list to the modules that want the call. The others are not put back later, so
// a module's endsBlocks answer must not turn from false to true. Erasing allocates nothing, which
// suits the audio path.
void AudioEngineImpl::dropIdleBlockEnds() noexcept
{
    const auto idle = [] (const ModuleRef& ref) { return ! ref.module->endsBlocks(); };
    blockEndModules.erase (std::remove_if (blockEndModules.begin(), blockEndModules.end(), idle),
                           blockEndModules.end());
    blockEndsKnown = true;
}

// Inlined into process, its one caller, whose frame and registers it then
// shares: a block of one slice pays for one call, not two.
[[gnu::always_inline]] inline void AudioEngineImpl::renderSlices (const float* const* inputs, float* const* outputs,
                                                                  int numSamples, bool addToOutputs) noexcept
{
    // Counts the messages already dispatched in this block and is carried from slice to slice, so
    // that each one is handled once.
    int next = 0;
    for (int start = 0; start < numSamples;)
    {
        int length = std::min (engine::maxSliceLength, numSamples - start);
        if (next < pendingMessages.size())
            length = dispatchMessagesAt (start, length, next);
        sliceLength = length;

        // Comes after the dispatch, since messages can change the patch, and before anything
        // renders, so that the change is heard from this very slice.
        if (rebuildPending)
        {
            rebuildActivation();
            rebuildPending = false;
        }
        inputBindings.copyInputs (*globalChain, inputs, start, length);
        if (ordersPending)
            orderChains();

        // The listener hears of the slice before any chain renders it, with its start counted from
        // the block start.
        if (sliceListener != nullptr)
            sliceListener->onSlice (start, length);

        if (globalChain->isActive())
            globalChain->renderSlice (length);
        renderVoiceChains (length);
        if (outputChain->isActive())
            outputChain->renderSlice (length);

        outputBindings.writeOutputs (*outputChain, outputs, start, length, addToOutputs);
        initialOrderPending = false;
        start += length;
    }
}

// Dispatches the pending messages due at the slice's start, from `next` on,
// and cuts the slice short where the first later one falls.
int AudioEngineImpl::dispatchMessagesAt (int start, int length, int& next) noexcept
{
    // Shortens the slice, never lengthens it. Messages at or before the start cut nothing, as the
    // loop below dispatches them, and one at the slice's end belongs to the next slice.
    const auto cut = [&]
    {
        if (next < pendingMessages.size())
        {
            const int offset = pendingMessages[next].sampleOffset;
            if (offset > start && offset < start + length)
                length = offset - start;
        }
    };
    cut();
    // With start 0, length 64 and offsets 0, 0 and 40, the first two go out and the length becomes
    // 40; the next call, at start 40, sends the third. The comparison also catches messages that
    // are already late.
    while (next < pendingMessages.size() && pendingMessages[next].sampleOffset <= start)
    {
        dispatchMessage (pendingMessages[next]);
        ++next;
        cut();
    }
    return length;
}

void AudioEngineImpl::orderChains() noexcept
{
    globalChain->order();
    outputChain->order();
    bool voicesReordered = false;
    // order() stands on the left of the || so that it runs for every chain, even after one has
    // reported a change.
    for (auto& chain : voiceChains)
        voicesReordered = chain->order() || voicesReordered;
    // Whether two chains can run in step depends on their module order, so the pairs are chosen
    // again.
    if (voicesReordered)
        pairVoiceChains();
    // An inactive voice chain waits to be ordered until it is switched on.
    ordersPending = false;
    forEachChain ([this] (Chain& chain) { ordersPending = ordersPending || chain.getNeedsOrder(); });
}

// Looks in both directions, because a link is stored on one chain only by linkChains: with 0
// linked to 1, both count as linked.
bool AudioEngineImpl::isLinkedVoiceChain (int index) const noexcept
{
    const Chain* const chain = index >= 0 ? getChain (index) : nullptr;
    if (chain == nullptr)
        return false;
    if (! chain->getLinks().empty())
        return true;
    return std::any_of (voiceChains.begin(), voiceChains.end(),
                        [index] (const std::unique_ptr<Chain>& other) { return other->isLinkedTo (index); });
}

// Each voice chain with the next one when the two are linked and can run
// in step, so that rendering them together keeps the chains' order.
void AudioEngineImpl::pairVoiceChains() noexcept
{
    for (auto& chain : voiceChains)
        chain->setInStepChain (nullptr);
    for (int i = 0; i + 1 < getNumVoiceChains(); ++i)
    {
        Chain& chain = *voiceChains[static_cast<std::size_t> (i)];
        Chain& next = *voiceChains[static_cast<std::size_t> (i + 1)];
        if ((chain.isLinkedTo (i + 1) || next.isLinkedTo (i)) && chain.canRunInStepWith (next))
        {
            chain.setInStepChain (&next);
            // The partner is taken and must not start a pair of its own: with 0, 1 and 2 linked in
            // a row, 0 pairs with 1 and 2 is left alone.
            ++i;
        }
    }
}

void AudioEngineImpl::renderVoiceChains (int length) noexcept
{
    for (std::size_t i = 0; i < voiceChains.size(); ++i)
    {
        Chain& chain = *voiceChains[i];
        // Activity is not tested here for a pair, so renderSliceInStep has to deal with either
        // chain being off. It stands for both chains, hence the extra step of i.
        if (chain.getInStepChain() != nullptr)
        {
            chain.renderSliceInStep (length);
            ++i;
        }
        else if (chain.isActive())
        {
            chain.renderSlice (length);
        }
    }
}

// Works out which modules run by going backwards from what is heard: everything is switched off,
// then each bound output and each sink switches on itself and what feeds it. Modules that nothing
// leads to stay off and cost no rendering.
void AudioEngineImpl::rebuildActivation() noexcept
{
    forEachChain ([] (Chain& chain) { chain.deactivateModules(); });
    for (int i = 0; i < outputBindings.getCount(); ++i)
    {
        Module* const module = outputChain->getModule (outputBindings.getRow (i).moduleId);
        // A module already reached from an earlier row needs no second walk, and a row whose
        // module does not exist is passed over.
        if (module != nullptr && ! module->isActive())
            module->activateUpstream();
    }
    for (const ModuleRef& ref : sinkModules)
        if (! ref.module->isActive())
            ref.module->activateUpstream();
    // Comes last, when the final set of active modules is known for all chains.
    forEachChain ([] (Chain& chain) { chain.syncActivation(); });
}

void AudioEngineImpl::dispatchMessage (const EngineMessage& message) noexcept
{
    router.dispatch (message);
}
