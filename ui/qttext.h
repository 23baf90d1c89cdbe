// Crossing the Qt boundary: the game's Latin-1 texts and twips.
#pragma once

#include <QString>
#include <string>

#include "core/types.h"

namespace wl {

inline int px(int twips) {
    return twips / kTwipsPerPixel;
}

inline QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string fromQt(const QString& s) {
    QByteArray b = s.toLatin1();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

}  // namespace wl
