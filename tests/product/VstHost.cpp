/*
 * Loads a plug-in library, obtains its effect from the entry point and forwards calls to it. The
 * constructor loads, open() starts the effect, and dispatch(), text() and process() need that
 * effect. close() ends it but keeps the library, so open() can follow again. The plug-in's own
 * questions arrive in callback().
 */
#include "VstHost.h"

#include <dlfcn.h>

#include <atomic>
#include <fstream>
#include <string>

namespace
{
using EntryPoint = AEffect* (*) (audioMasterCallback);

// Plug-ins ask from their own message thread.
std::atomic<int> updateDisplayCalls { 0 };

// Static, because the plug-in gets a pointer to it that must outlive the callback. The position is
// marked valid and stays at 0.
VstTimeInfo& timeInfo()
{
    static VstTimeInfo info {};
    info.sampleRate = 48000.0;
    info.tempo = 120.0;
    info.timeSigNumerator = 4;
    info.timeSigDenominator = 4;
    info.flags = kVstTempoValid | kVstTimeSigValid | kVstPpqPosValid;
    return info;
}
}

// RTLD_NOW makes an unresolved symbol fail here, leaving library null, and not at a later call.
VstHost::VstHost (const std::string& path)
    : library (dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
}

VstHost::~VstHost()
{
    // The effect's code lives in the library, so it must be closed before dlclose.
    close();
    if (library != nullptr)
        dlclose (library);
}

bool VstHost::exports (const char* symbol) const
{
    return library != nullptr && dlsym (library, symbol) != nullptr;
}

AEffect* VstHost::open (double sampleRate, int blockSize)
{
    if (library == nullptr)
        return nullptr;

    // Older plug-ins export their entry point under its first name only.
    auto* symbol = dlsym (library, "VSTPluginMain");
    if (symbol == nullptr)
        symbol = dlsym (library, "main");
    auto entry = reinterpret_cast<EntryPoint> (symbol);
    if (entry == nullptr)
        return nullptr;
    // The plug-in may call back before this returns, while effect is not yet set; callback() uses
    // no host object.
    effect = entry (&callback);
    if (effect == nullptr || effect->magic != kEffectMagic)
        return effect;

    // Rate and block size are set between opening and switching on, while the effect is still
    // suspended.
    dispatch (effOpen);
    dispatch (effSetSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
    dispatch (effSetBlockSize, 0, blockSize);
    dispatch (effMainsChanged, 0, 1);
    return effect;
}

void VstHost::close()
{
    if (effect == nullptr)
        return;
    dispatch (effMainsChanged, 0, 0);
    dispatch (effClose);
    // Makes a second close() do nothing, such as the destructor's after an explicit one.
    effect = nullptr;
}

VstIntPtr VstHost::dispatch (VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    return effect->dispatcher (effect, opcode, index, value, ptr, opt);
}

std::string VstHost::text (VstInt32 opcode, VstInt32 index)
{
    char buffer[256] = {};
    dispatch (opcode, index, 0, buffer);
    return buffer;
}

void VstHost::process (std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs)
{
    std::vector<float*> in, out;
    for (auto& channel : inputs)
        in.push_back (channel.data());
    for (auto& channel : outputs)
        out.push_back (channel.data());
    // The first output channel gives the frame count, so there must be one, and every other
    // channel must be at least as long.
    effect->processReplacing (effect, in.data(), out.data(), static_cast<VstInt32> (outputs.front().size()));
}

VstIntPtr VSTCALLBACK VstHost::callback (AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    // The answers are fixed and don't follow open(): after open (44100.0, 128) they are still
    // 48000 and 512.
    switch (opcode)
    {
        case audioMasterVersion: return kVstVersion;
        case audioMasterGetSampleRate: return 48000;
        case audioMasterGetBlockSize: return 512;
        case audioMasterGetTime: return reinterpret_cast<VstIntPtr> (&timeInfo());
        case audioMasterUpdateDisplay: ++updateDisplayCalls; return 1;
        default: return 0;
    }
}

int VstHost::displayUpdates()
{
    // A running total that is never reset; compare it with an earlier reading.
    return updateDisplayCalls.load();
}

int VstHost::processThreadCount()
{
    std::ifstream status ("/proc/self/status");
    std::string line;
    // "Threads:" has 8 characters, so substr (8) leaves the number, and stoi skips the blanks
    // before it. Without such a line the result is -1.
    while (std::getline (status, line))
        if (line.rfind ("Threads:", 0) == 0)
            return std::stoi (line.substr (8));
    return -1;
}
