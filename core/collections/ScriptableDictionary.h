#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/collections/CollectionErrors.h"
#include "engine/json/Json.h"

namespace TovixCore {

// One key/value record of a map kept in a configuration asset.
template <class TKey, class TValue>
struct ScriptableDictionaryEntry {
    ScriptableDictionaryEntry() = default;
    ScriptableDictionaryEntry(TKey key, TValue value) : key(std::move(key)), value(std::move(value)) {}

    const TKey& Key() const { return key; }
    void SetKey(TKey newKey) { key = std::move(newKey); }
    const TValue& Value() const { return value; }
    void SetValue(TValue newValue) { value = std::move(newValue); }

    TKey key{};
    TValue value{};

    friend void to_json(engine::json::Json& json, const ScriptableDictionaryEntry& entry) {
        json = engine::json::Json{{"key", entry.key}, {"value", entry.value}};
    }
    friend void from_json(const engine::json::Json& json, ScriptableDictionaryEntry& entry) {
        engine::json::detail::RequireObject(json);
        engine::json::detail::ReadField(json, "key", entry.key, TKey{});
        engine::json::detail::ReadField(json, "value", entry.value, TValue{});
    }
};

namespace detail {
// Key types that have a null value: only those can be refused as a null key.
template <class T>
struct IsNullableKey : std::is_pointer<T> {};
template <class T>
struct IsNullableKey<std::shared_ptr<T>> : std::true_type {};
} // namespace detail

// An editable map over an ordered list of entries that a concrete map supplies through
// Content(). Every lookup walks the list from the start and acts on the first entry whose key
// equals the searched one (`searched == entry.key`); nothing hashes or sorts.
//
// Keyed-dictionary operations as members:
// - operator[](key) reads a value (KeyNotFoundError when missing); Set(key, value) replaces the
//   value of a present key and ignores a missing one.
// - begin()/end() enumerate (key, value) pairs of a copy taken at begin(); Entries() is the
//   untyped enumeration: the entry records of Content() themselves.
// Content() may build a fresh list on every call (the app's read-only maps do), so no operation
// can be const. A null pointer key is refused with std::invalid_argument naming "key".
template <class TKey, class TValue>
class ScriptableDictionary {
public:
    using Entry = ScriptableDictionaryEntry<TKey, TValue>;
    using Pair = std::pair<TKey, TValue>;

    // Walks a snapshot of the pairs, so changing the map while enumerating is harmless.
    class PairIterator {
    public:
        using value_type = Pair;
        using difference_type = std::ptrdiff_t;

        PairIterator() = default;
        explicit PairIterator(std::shared_ptr<const std::vector<Pair>> pairs) : pairs_(std::move(pairs)) {}

        const Pair& operator*() const { return (*pairs_)[index_]; }
        const Pair* operator->() const { return &(*pairs_)[index_]; }
        PairIterator& operator++() {
            ++index_;
            return *this;
        }
        void operator++(int) { ++index_; }
        friend bool operator==(const PairIterator& it, std::default_sentinel_t) {
            return it.pairs_ == nullptr || it.index_ >= it.pairs_->size();
        }

    private:
        std::shared_ptr<const std::vector<Pair>> pairs_;
        std::size_t index_ = 0;
    };

    ScriptableDictionary() = default;
    ScriptableDictionary(const ScriptableDictionary&) = default;
    ScriptableDictionary& operator=(const ScriptableDictionary&) = default;
    virtual ~ScriptableDictionary() = default;

    // The entries every operation works on.
    virtual std::vector<Entry>& Content() = 0;

    TValue operator[](const TKey& key) {
        TValue value{};
        if (!TryGetValue(key, value)) {
            throw KeyNotFoundError("key not found in the dictionary");
        }
        return value;
    }

    void Set(const TKey& key, const TValue& value) { TrySetValue(key, value); }

    std::vector<TKey> Keys() {
        std::vector<TKey> keys;
        for (const Entry& entry : Content()) {
            keys.push_back(entry.key);
        }
        return keys;
    }

    std::vector<TValue> Values() {
        std::vector<TValue> values;
        for (const Entry& entry : Content()) {
            values.push_back(entry.value);
        }
        return values;
    }

    bool ContainsKey(const TKey& key) {
        int index = -1;
        return TryGetIndex(key, index);
    }

    void Add(const TKey& key, const TValue& value) { Add(Pair(key, value)); }
    // The key with the empty value.
    void Add(const TKey& key) { Add(key, TValue{}); }

    // Removes the first entry with that key.
    bool Remove(const TKey& key) {
        int index = -1;
        if (!TryGetIndex(key, index)) {
            return false;
        }
        auto& content = Content();
        content.erase(content.begin() + index);
        return true;
    }

    bool TryGetValue(const TKey& key, TValue& value) {
        int index = -1;
        if (!TryGetIndex(key, index)) {
            value = TValue{};
            return false;
        }
        value = Content()[static_cast<std::size_t>(index)].value;
        return true;
    }

    int Count() { return static_cast<int>(Content().size()); }
    bool IsReadOnly() const { return false; }

    // Appends unless the key is present; a present key keeps its value.
    void Add(const Pair& pair) {
        if (ContainsKey(pair.first)) {
            return;
        }
        Content().emplace_back(pair.first, pair.second);
    }

    void Clear() { Content().clear(); }

    bool Contains(const Pair& pair) {
        TValue value{};
        return TryGetValue(pair.first, value) && value == pair.second;
    }

    [[noreturn]] void CopyTo(std::span<Pair> /*array*/, int /*arrayIndex*/) {
        throw NotImplementedError("ScriptableDictionary::CopyTo is not implemented");
    }

    bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }

    PairIterator begin() {
        auto pairs = std::make_shared<std::vector<Pair>>();
        for (const Entry& entry : Content()) {
            pairs->emplace_back(entry.key, entry.value);
        }
        return PairIterator(std::move(pairs));
    }
    std::default_sentinel_t end() const { return {}; }

    std::vector<Entry>& Entries() { return Content(); }

    bool TryGetIndex(const TKey& key, int& index) {
        RequireKey(key);
        const auto& content = Content();
        for (std::size_t i = 0; i < content.size(); ++i) {
            if (key == content[i].key) {
                index = static_cast<int>(i);
                return true;
            }
        }
        index = -1;
        return false;
    }

    bool TrySetValue(const TKey& key, const TValue& value) {
        int index = -1;
        if (!TryGetIndex(key, index)) {
            return false;
        }
        Content()[static_cast<std::size_t>(index)] = Entry(key, value);
        return true;
    }

private:
    static void RequireKey([[maybe_unused]] const TKey& key) {
        if constexpr (detail::IsNullableKey<TKey>::value) {
            if (key == nullptr) {
                throw std::invalid_argument("key must not be null");
            }
        }
    }
};

} // namespace TovixCore
