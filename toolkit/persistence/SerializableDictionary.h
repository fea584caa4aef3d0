#pragma once
// A dictionary that can be stored as a record: in memory a map from K to V that keeps its entries in the
// order they were added; in storage two lists, `keys` and `values`, of equal length, entry i of one
// belonging to entry i of the other. OnBeforeSerialize fills the lists from the entries and
// OnAfterDeserialize rebuilds the entries from the lists (see SerializationCallbacks), refusing lists of
// different lengths and repeated keys.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pelk::Toolkit {

template <class K, class V, class Hash = std::hash<K>>
class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;

    std::size_t Count() const { return entries_.size(); }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    /// The value of `key`, or null when it is absent.
    const V* Find(const K& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    /// Adds the entry; false, with nothing changed, when the key is already present.
    bool Add(const K& key, V value) {
        if (!index_.emplace(key, entries_.size()).second) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    /// The value of `key`, added as V{} when absent.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        Add(key, V{});
        return entries_.back().second;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    /// Entries in the order they were added.
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    /// The stored form.
    template <class Vis>
    void Fields(Vis& v) {
        v("keys", keys);
        v("values", values);
    }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : entries_) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    /// False with `error` set when the lists differ in length or a key repeats; the dictionary is then
    /// left empty.
    bool OnAfterDeserialize(std::string& error) {
        Clear();
        if (keys.size() != values.size()) {
            error =
                "there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                " values after deserialization. Make sure that both key and value types are serializable.";
            return false;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!Add(keys[i], values[i])) {
                error = "keys/" + std::to_string(i) + " repeats an earlier key";
                Clear();
                return false;
            }
        }
        return true;
    }

private:
    std::vector<K> keys;
    std::vector<V> values;
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Pelk::Toolkit
