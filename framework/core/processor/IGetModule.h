#pragma once

class Module;

// Meter widgets and the product reach engine modules through this; both
// return null for a slot that holds no module.
class IGetModule
{
public:
    virtual ~IGetModule() = default;

    virtual Module* getModule (int chain, int moduleId) = 0;
    virtual void* getMeterData (int chain, int moduleId) = 0;
};
