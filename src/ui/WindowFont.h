// The windows' font, and the reading of the system's font configuration that it needs.
#pragma once

#include <QFont>

#include <thread>

// The sans-serif of the windows at the given pixel height.
QFont WindowFont(int pixelSize, bool bold = false);

// Reads the system's font configuration on a thread of its own, so that the reading overlaps
// the application's connecting to the display. Without it the first text the window measures
// reads the configuration on the window's thread, the largest single step of start-up. Wait()
// returns once it is read; it is called before any window exists, so the thread has ended
// before the first font is used and no thread of ours ever runs beside the window's.
class TFontConfigLoader {
public:
    TFontConfigLoader();
    ~TFontConfigLoader();
    TFontConfigLoader(const TFontConfigLoader&) = delete;
    TFontConfigLoader& operator=(const TFontConfigLoader&) = delete;

    void Wait();

private:
    std::thread Loader;
};
