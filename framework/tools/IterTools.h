#pragma once

#include "engine/core/Exceptions.h"

#include <vector>

namespace Quorvanel::Common {

class IterTools {
public:
    // Every sequence of length n drawn from the list with repetition, the last position varying
    // fastest: {1, 2} with n = 2 gives [1,1], [1,2], [2,1], [2,2].
    template <typename T>
    static std::vector<std::vector<T>> CartesianProduct(const std::vector<T>& list, int n) {
        if (n < 0) {
            throw Engine::ArgumentOutOfRangeException("n must not be negative. (Parameter 'n')");
        }
        std::vector<std::vector<T>> sequences(1);
        for (int length = 0; length < n; ++length) {
            std::vector<std::vector<T>> longer;
            longer.reserve(sequences.size() * list.size());
            for (const auto& sequence : sequences) {
                for (const auto& element : list) {
                    auto next = sequence;
                    next.push_back(element);
                    longer.push_back(std::move(next));
                }
            }
            sequences = std::move(longer);
        }
        return sequences;
    }

    // Every subset of exactly subsetSize elements, keeping the list's order, in lexicographic order
    // of positions ({0,1}, {0,2}, ..., {1,2}, ...). Too large a size gives none; 0 gives one empty.
    template <typename T>
    static std::vector<std::vector<T>> GetSubsets(const std::vector<T>& list, int subsetSize) {
        std::vector<std::vector<T>> subsets;
        if (subsetSize < 0 || static_cast<size_t>(subsetSize) > list.size()) {
            return subsets;
        }
        std::vector<T> current;
        current.reserve(static_cast<size_t>(subsetSize));
        GenerateSubsets(list, current, 0, static_cast<size_t>(subsetSize), subsets);
        return subsets;
    }

    template <typename T>
    static void GenerateSubsets(const std::vector<T>& list, std::vector<T>& current, size_t start,
                                size_t subsetSize, std::vector<std::vector<T>>& output) {
        if (current.size() == subsetSize) {
            output.push_back(current);
            return;
        }
        for (size_t position = start; position < list.size(); ++position) {
            current.push_back(list[position]);
            GenerateSubsets(list, current, position + 1, subsetSize, output);
            current.pop_back();
        }
    }
};

} // namespace Quorvanel::Common
