#pragma once

class ProcessCoreCallback;

// The mix-in of a widget that reads the processor (meters read the load and
// the voice count through it); the widget builder fills it.
class UsesProcessCoreCallback
{
public:
    virtual ~UsesProcessCoreCallback() = default;

    void setProcessCoreCallback (ProcessCoreCallback* callback) noexcept { processCallback = callback; }
    ProcessCoreCallback* getProcessCoreCallback() const noexcept { return processCallback; }

private:
    ProcessCoreCallback* processCallback = nullptr;
};
