#pragma once
// What the skin editor's save and options tests share.
#include "canvasdisplay.h"

#include <QFile>
#include <QImage>
#include <QString>

namespace kit {

// Counts the switches instead of changing the mode of the test's screen.
struct NoSwitch : orv::CanvasDisplay
{
    int left = 0;
    bool enter() override { return true; }
    void leave() override { ++left; }
};

// A picture whose every pixel differs from its neighbours, so that a slot
// written from the wrong picture or at the wrong size shows.
inline QImage pattern(int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 7 + seed * 31) % 256, (y * 5 + seed * 17) % 256, (x + y * 3 + seed * 11) % 256));
    return img;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace kit
