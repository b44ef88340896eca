#pragma once

#include <chrono>
#include <cstddef>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace TovixCore {

// Random picks from lists, drawn with the engine's generator so runs can be replayed.
class ListExtensions {
public:
    ListExtensions() = delete;

    // The item at an index drawn uniformly from [0, size). An empty list is std::out_of_range.
    template <class T>
    static const T& GetRandomItem(const std::vector<T>& givenList, engine::Random& random) {
        RequireItems(givenList.size());
        return givenList[static_cast<std::size_t>(random.Range(0, static_cast<int>(givenList.size())))];
    }

    // As above, but draws again while the index equals `ignoreIndex` (so the same sound is not
    // played twice in a row); `index` reports the index returned. A list whose only index is the
    // ignored one has nothing else to give: its item is returned.
    template <class T>
    static const T& GetRandomItem(const std::vector<T>& givenList, int& index, int ignoreIndex,
                                  engine::Random& random) {
        RequireItems(givenList.size());
        const int count = static_cast<int>(givenList.size());
        index = random.Range(0, count);
        while (index == ignoreIndex && count > 1) {
            index = random.Range(0, count);
        }
        return givenList[static_cast<std::size_t>(index)];
    }

    // Fills the list with 0 .. count - 1 and shuffles it with a generator seeded from the clock,
    // new on every call (two calls close together may give the same order).
    static void GenerateRandomSequence(std::vector<int>& givenList, int count) {
        givenList.clear();
        for (int i = 0; i < count; ++i) {
            givenList.push_back(i);
        }
        std::mt19937 generator(static_cast<std::mt19937::result_type>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        for (int i = count - 1; i >= 1; --i) {
            const int j = std::uniform_int_distribution<int>(0, i)(generator);
            std::swap(givenList[static_cast<std::size_t>(i)], givenList[static_cast<std::size_t>(j)]);
        }
    }

    // The same drawn with the engine's generator, so a seeded run replays its order.
    static void GenerateRandomSequence(std::vector<int>& givenList, int count, engine::Random& random) {
        givenList.clear();
        for (int i = 0; i < count; ++i) {
            givenList.push_back(i);
        }
        for (int i = count - 1; i >= 1; --i) {
            const int j = random.Range(0, i + 1);
            std::swap(givenList[static_cast<std::size_t>(i)], givenList[static_cast<std::size_t>(j)]);
        }
    }

private:
    static void RequireItems(std::size_t size) {
        if (size == 0) {
            throw std::out_of_range("cannot pick a random item from an empty list");
        }
    }
};

} // namespace TovixCore
