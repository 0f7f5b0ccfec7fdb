#pragma once

#include <map>

class InMemorySample;

// A display model of one sample for waveform views: which frames the columns
// show, zooming around an anchor, and named cursors. Message thread only.
class SampleView
{
public:
    explicit SampleView (int columns);
    ~SampleView();

    SampleView (const SampleView&) = delete;
    SampleView& operator= (const SampleView&) = delete;

    // Takes a reference to the sample (null clears the view).
    void setSample (InMemorySample* sample);
    bool hasSample() const noexcept { return length > 0; }
    int getFirstFrame() const noexcept { return firstFrame; }
    float getFramesPerColumn() const noexcept { return framesPerColumn; }

    int frameAtColumn (int column) const noexcept;
    int framesBefore (int frame, int column) const noexcept;
    void beginZoom (int column) noexcept;
    // Dragging 40 units up halves the frames per column around the anchor;
    // dx scrolls by columns.
    void zoom (float dx, float dy) noexcept;
    // Fills `columns` values into each array: minima and maxima from a
    // summary level (returns true), or -peak and peak from the sample data.
    bool getColumnPeaks (int channel, float* firstOut, float* secondOut) const noexcept;

    int setCursorAtColumn (int id, int column);
    int setCursorPosition (int id, int frame);
    void setCursorFlag (int id, bool flag);
    // These three throw std::runtime_error("Invalid cursorId") for an unknown id.
    float getCursorColumn (int id) const;
    int getCursorPosition (int id) const;
    bool getCursorFlag (int id) const;
    bool hasCursor (int id) const { return cursors.count (id) != 0; }
    void removeCursor (int id) { cursors.erase (id); }

private:
    struct Cursor
    {
        int frame = 0;
        bool flag = false;
    };

    struct ZoomAnchor
    {
        int firstFrame = 0;
        float framesPerColumn = 64.0f;
        int column = 0;
        int frame = 0;
    };

    const Cursor& cursorOrThrow (int id) const;

    int columns;
    InMemorySample* sample = nullptr;
    int firstFrame = 0;
    float framesPerColumn = 64.0f;
    ZoomAnchor anchor;
    int length = 0;
    std::map<int, Cursor> cursors;
};
