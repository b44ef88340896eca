#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/json/Json.h"

namespace TovixCore {

// A map kept in a configuration asset as two parallel lists: the value of the key at position i
// is at position i of the values. Keys may repeat; every operation finds the first occurrence
// (compared with ==). A key the map does not hold fails with std::out_of_range, on reading,
// setting and removing alike: callers test ContainsKey first. Enumeration yields the keys.
// In JSON the lists are "_Keys" and "_Values".
template <class TKey, class TValue>
class SerializableDictionary {
public:
    const TValue& operator[](const TKey& key) const { return values_.at(PositionOf(key)); }
    // Replaces the value of a present key; never adds.
    void Set(const TKey& key, TValue value) { values_.at(PositionOf(key)) = std::move(value); }

    int Count() const { return static_cast<int>(keys_.size()); }

    // The live lists.
    std::vector<TKey>& Keys() { return keys_; }
    const std::vector<TKey>& Keys() const { return keys_; }
    std::vector<TValue>& Values() { return values_; }
    const std::vector<TValue>& Values() const { return values_; }

    // No duplicate test.
    void Add(TKey key, TValue value) {
        keys_.push_back(std::move(key));
        values_.push_back(std::move(value));
    }

    void Clear() {
        keys_.clear();
        values_.clear();
    }

    bool ContainsKey(const TKey& key) const {
        return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
    }

    // Copies the values, in order, into `array` from `index` on.
    void CopyTo(std::span<TValue> array, int index) const {
        if (index < 0 || static_cast<std::size_t>(index) + values_.size() > array.size()) {
            throw std::out_of_range("destination array is too small");
        }
        std::copy(values_.begin(), values_.end(), array.begin() + index);
    }

    // Removes the value, then the key, of the first occurrence.
    void Remove(const TKey& key) {
        const std::size_t position = PositionOf(key);
        if (position >= values_.size()) {
            throw std::out_of_range("key has no value");
        }
        values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(position));
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(position));
    }

    typename std::vector<TKey>::const_iterator begin() const { return keys_.begin(); }
    typename std::vector<TKey>::const_iterator end() const { return keys_.end(); }

    friend void to_json(engine::json::Json& json, const SerializableDictionary& map) {
        json = engine::json::Json{{"_Keys", map.keys_}, {"_Values", map.values_}};
    }
    friend void from_json(const engine::json::Json& json, SerializableDictionary& map) {
        engine::json::detail::RequireObject(json);
        engine::json::detail::ReadField(json, "_Keys", map.keys_, std::vector<TKey>{});
        engine::json::detail::ReadField(json, "_Values", map.values_, std::vector<TValue>{});
    }

private:
    std::size_t PositionOf(const TKey& key) const {
        auto it = std::find(keys_.begin(), keys_.end(), key);
        if (it == keys_.end()) {
            throw std::out_of_range("key not found in the dictionary");
        }
        return static_cast<std::size_t>(it - keys_.begin());
    }

    std::vector<TKey> keys_;
    std::vector<TValue> values_;
};

} // namespace TovixCore
