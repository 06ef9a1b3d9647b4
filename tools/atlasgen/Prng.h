#pragma once

#include <cstdint>

namespace LevelEditor::AtlasGen {

// SplitMix64: a tiny generator of our own, so the same seed gives the same picture on every
// machine and with every standard library.
class Prng {
public:
    explicit Prng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in [low, high].
    int Between(int low, int high) {
        const auto span = static_cast<std::uint64_t>(high - low + 1);
        return low + static_cast<int>(Next() % span);
    }

private:
    std::uint64_t state_;
};

// A repeatable value in [0, 1) for a position, so a pixel's grain depends only on where it is.
inline double GrainAt(int x, int y, std::uint64_t salt) {
    Prng prng(salt * 0x100000001B3ull ^ (static_cast<std::uint64_t>(x) << 32) ^
              static_cast<std::uint64_t>(y));
    return static_cast<double>(prng.Next() >> 11) / static_cast<double>(1ull << 53);
}

}  // namespace LevelEditor::AtlasGen
