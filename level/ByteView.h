#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>

namespace LevelEditor {

// Views a byte array as the unsigned bytes the codecs work on, without copying it. The view is
// valid while the array lives and keeps its size; the constant one never makes Qt detach.
inline std::span<std::uint8_t> BytesOf(QByteArray& array) {
    return {reinterpret_cast<std::uint8_t*>(array.data()), static_cast<std::size_t>(array.size())};
}

inline std::span<const std::uint8_t> BytesOf(const QByteArray& array) {
    return {reinterpret_cast<const std::uint8_t*>(array.constData()),
            static_cast<std::size_t>(array.size())};
}

}  // namespace LevelEditor
