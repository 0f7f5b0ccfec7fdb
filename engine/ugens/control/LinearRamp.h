#pragma once

// A value that walks to its target by a fixed step per sample and lands on it
// exactly. Used by UGState to glide the tempo outputs.
class LinearRamp
{
public:
    void jumpTo (float value) noexcept;
    void aimAt (float newTarget) noexcept;
    void setRate (float newRate) noexcept;
    float next() noexcept;
    bool isIdle() const noexcept { return state == idle; }
    float getCurrent() const noexcept { return current; }

private:
    enum State : int
    {
        idle,
        rising,
        falling
    };

    void finish() noexcept;

    int state = idle;
    float current = 0.0f;
    float rate = 1.0f;
    float target = 0.0f;
    float step = 0.0f;
};
