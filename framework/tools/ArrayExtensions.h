#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

#include <span>
#include <utility>
#include <vector>

namespace Quorvanel::Common {

// Array helpers over the engine's shared random generator (integer draws exclude the maximum).
class ArrayExtensions {
public:
    // In place: element i swaps with a uniform index in [i, length), for i from 0 up.
    template <typename T>
    static std::span<T> Shuffle(std::span<T> array) {
        const int length = static_cast<int>(array.size());
        for (int i = 0; i < length; ++i) {
            const int other = Engine::Random::Range(i, length);
            std::swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(other)]);
        }
        return array;
    }
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& array) {
        Shuffle(std::span<T>(array));
        return array;
    }

    // An element at a uniform index; an empty array throws Engine::ArgumentOutOfRangeException.
    template <typename T>
    static const T& RandomValue(std::span<const T> array) {
        if (array.empty()) {
            throw Engine::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
        }
        return array[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(array.size())))];
    }
    template <typename T>
    static const T& RandomValue(const std::vector<T>& array) {
        return RandomValue(std::span<const T>(array));
    }
};

} // namespace Quorvanel::Common
