#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/json/Json.h"

namespace TovixCore {

// A list kept in a configuration asset. A position outside the list fails with
// std::out_of_range. In JSON the list is "Entries_".
template <class T>
class SerializableList {
public:
    T& operator[](int index) { return Entries_[Checked(index)]; }
    const T& operator[](int index) const { return Entries_[Checked(index)]; }

    int Count() const { return static_cast<int>(Entries_.size()); }

    // First position of the element, -1 when absent.
    int IndexOf(const T& element) const {
        auto it = std::find(Entries_.begin(), Entries_.end(), element);
        return it == Entries_.end() ? -1 : static_cast<int>(it - Entries_.begin());
    }

    void Add(T element) { Entries_.push_back(std::move(element)); }

    // `index` may be Count, which appends.
    void Insert(int index, T element) {
        if (index < 0 || static_cast<std::size_t>(index) > Entries_.size()) {
            throw std::out_of_range("insert position outside the list");
        }
        Entries_.insert(Entries_.begin() + index, std::move(element));
    }

    // Removes the first occurrence; false, and nothing changed, when absent.
    bool Remove(const T& element) {
        auto it = std::find(Entries_.begin(), Entries_.end(), element);
        if (it == Entries_.end()) {
            return false;
        }
        Entries_.erase(it);
        return true;
    }

    void RemoveAt(int index) {
        Entries_.erase(Entries_.begin() + static_cast<std::ptrdiff_t>(Checked(index)));
    }

    // Copies the entries, in order, into `array` from `index` on.
    void CopyTo(std::span<T> array, int index) const {
        if (index < 0 || static_cast<std::size_t>(index) + Entries_.size() > array.size()) {
            throw std::out_of_range("destination array is too small");
        }
        std::copy(Entries_.begin(), Entries_.end(), array.begin() + index);
    }

    typename std::vector<T>::iterator begin() { return Entries_.begin(); }
    typename std::vector<T>::iterator end() { return Entries_.end(); }
    typename std::vector<T>::const_iterator begin() const { return Entries_.begin(); }
    typename std::vector<T>::const_iterator end() const { return Entries_.end(); }

    friend void to_json(engine::json::Json& json, const SerializableList& list) {
        json = engine::json::Json{{"Entries_", list.Entries_}};
    }
    friend void from_json(const engine::json::Json& json, SerializableList& list) {
        engine::json::detail::RequireObject(json);
        engine::json::detail::ReadField(json, "Entries_", list.Entries_, std::vector<T>{});
    }

private:
    std::size_t Checked(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= Entries_.size()) {
            throw std::out_of_range("position outside the list");
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<T> Entries_;
};

} // namespace TovixCore
