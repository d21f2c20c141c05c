// The windows' font, and the reading of the system's font configuration that it needs.
#include "WindowFont.h"

#include <dlfcn.h>

#include <system_error>

QFont WindowFont(int pixelSize, bool bold) {
    // Liberation Sans has the narrow metrics the fixed layout was drawn for.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

TFontConfigLoader::TFontConfigLoader() {
    // Qt's font database on Linux is fontconfig, already loaded with Qt's own libraries: it is
    // looked up there rather than linked, and where Qt does without it nothing is done. The
    // first FcInit reads the configuration; Qt's own call, made once a window measures text,
    // then finds it read.
    using TFcInit = int (*)();
    const auto fcInit = reinterpret_cast<TFcInit>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (fcInit == nullptr) {
        return;
    }
    try {
        Loader = std::thread(fcInit);
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself, as it would without us.
    }
}

TFontConfigLoader::~TFontConfigLoader() {
    Wait();
}

void TFontConfigLoader::Wait() {
    if (Loader.joinable()) {
        Loader.join();
    }
}
