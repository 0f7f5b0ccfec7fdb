#pragma once

namespace juce
{
// A transport that an audio device may carry beside its audio: the tempo,
// position and play state of a server the device is a client of. Devices
// without one (ALSA) do not implement it, which a caller treats as these
// defaults: no transport.
//
// Threads: a device that implements it answers on its own callback thread,
// before it calls its audio callback in the same cycle.
class AudioDeviceTransport
{
public:
    virtual ~AudioDeviceTransport() = default;

    virtual bool isTransportAvailable() const { return false; }
    virtual double getTransportBpm() const { return 0.0; }
    virtual double getTransportPpqPosition() const { return 0.0; }
    virtual bool isTransportPlaying() const { return false; }
};
}
