#pragma once

#include "product/vst2abi/pluginterfaces/vst2.x/aeffectx.h"

#include <string>
#include <vector>

// A minimal VST 2 host: loads a plug-in library, creates its effect through
// the exported entry point and drives it through the dispatcher, as a
// sequencer would. It answers the host callback with a fixed transport.
class VstHost
{
public:
    explicit VstHost (const std::string& path);
    ~VstHost();

    VstHost (const VstHost&) = delete;
    VstHost& operator= (const VstHost&) = delete;

    // The threads of this process now, from /proc: hosts see a plug-in that
    // leaves threads behind as one that leaks.
    static int processThreadCount();

    // How often a plug-in has asked any host in this process to refresh its
    // display of the plug-in's parameters and programs.
    static int displayUpdates();

    bool isLoaded() const noexcept { return library != nullptr; }
    bool exports (const char* symbol) const;

    // Creates and opens the effect; null when the library gives none.
    AEffect* open (double sampleRate, int blockSize);
    void close();

    VstIntPtr dispatch (VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                        float opt = 0.0f);
    std::string text (VstInt32 opcode, VstInt32 index);
    // Renders one block of the given channels in place through processReplacing.
    void process (std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs);

    AEffect* effect = nullptr;

private:
    static VstIntPtr VSTCALLBACK callback (AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float);

    void* library = nullptr;
};
