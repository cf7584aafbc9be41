#pragma once
// Random picks, weighted picks, partial and full shuffles. Integer picks use a generator of their own,
// seeded on first use from the millisecond of the wall clock; float draws use the engine's shared one.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/runtime/Random.h"

namespace framework {

class RandomTools {
public:
    RandomTools() = delete;

    // The integer generator, created and seeded on first use; tests may reseed it.
    static engine::RandomGenerator& Rand();

    // Uniform in [0, count).
    static int PickRandomIndex(int count) { return Rand().Range(0, count); }

    // An element at a uniform index; a default value for an empty collection.
    template <class Container>
    static auto PickRandomOne(const Container& values) {
        using T = std::decay_t<decltype(*std::begin(values))>;
        const int count = static_cast<int>(std::size(values));
        if (count == 0) return T{};
        return *(std::begin(values) + PickRandomIndex(count));
    }

    // An element picked with the given weights: index i with probability weight[i] / sum. When the walk
    // finds none (all weights 0) the first element is picked; the index is capped at the last element.
    template <class T>
    static T PickRandomOne(const std::vector<T>& values, const std::vector<int>& weights) {
        if (values.empty()) return T{};
        const size_t index = PickWeightedIndex(weights);
        return values[std::min(index, values.size() - 1)];
    }

    // `num_values` distinct elements in draw order; asking for all of them (or more) yields one fewer.
    template <class T>
    static std::vector<T> PickRandom(const std::vector<T>& values, int num_values) {
        const int count = static_cast<int>(values.size());
        std::vector<int> indices(values.size());
        for (int i = 0; i < count; ++i) indices[static_cast<size_t>(i)] = i;
        const int picks = num_values < count ? num_values : count - 1;
        std::vector<T> result;
        for (int i = 0; i < picks; ++i) {
            const int pick = Rand().Range(i, count);
            std::swap(indices[static_cast<size_t>(i)], indices[static_cast<size_t>(pick)]);
            result.push_back(values[static_cast<size_t>(indices[static_cast<size_t>(i)])]);
        }
        return result;
    }

    // Fisher-Yates from the end, in place.
    template <class T>
    static void Shuffle(std::vector<T>& values) {
        int unshuffled = static_cast<int>(values.size());
        while (unshuffled > 1) {
            const int pick = Rand().Range(0, unshuffled);
            unshuffled -= 1;
            std::swap(values[static_cast<size_t>(pick)], values[static_cast<size_t>(unshuffled)]);
        }
    }

    // Uniform in [range.x, range.y] from the engine's generator.
    static float Random(engine::Vec2 range) { return engine::Random::Range(range.x, range.y); }
    // A sign draw from [0, 1] first, then a value of the range; negated when the sign draw is <= 0.5.
    static float RandomSign(engine::Vec2 range);

private:
    static size_t PickWeightedIndex(const std::vector<int>& weights);
};

}  // namespace framework
