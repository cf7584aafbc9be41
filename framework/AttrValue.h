#pragma once
// Persisted attribute values: one value bound to one preferences key, cached in memory, written through
// to the current runtime's store on every set, with subscribers told of each change (after the write).
// The scalar kinds live here; the list kinds in ListAttrValue.h.
#include <string>
#include <string_view>
#include <utility>

#include "engine/prefs/PrefsStore.h"
#include "framework/Multicast.h"

namespace framework {

// The part every kind shares: the cached value, the subscribers, the key and the default.
template <class T, class DefaultT>
class AttrValue {
public:
    using ValueType = T;

    // Stores the key and the default; touches neither the store nor any subscriber.
    AttrValue(std::string_view name, DefaultT defaultValue) : Name(name), Default(std::move(defaultValue)) {}
    AttrValue(const AttrValue&) = delete;
    AttrValue& operator=(const AttrValue&) = delete;

    // The cached value; never reads the store.
    const T& Value() const { return m_value; }

    // Adds a change subscriber; the token unsubscribes it.
    SubscriptionToken Subscribe(typename Multicast<const T&>::Callback callback) {
        return onChanged.Subscribe(std::move(callback));
    }
    // Removes a change subscriber.
    void Unsubscribe(SubscriptionToken token) { onChanged.Unsubscribe(token); }
    // Adds a change subscriber for as long as the connection lives.
    engine::Connection Connect(typename Multicast<const T&>::Callback callback) {
        return onChanged.Connect(std::move(callback));
    }

protected:
    ~AttrValue() = default;

    T m_value{};

public:
    Multicast<const T&> onChanged;
    const std::string Name;
    const DefaultT Default;
};

namespace detail {

// How each scalar kind reads and writes its entry.
struct IntEntry {
    // An entry of another kind (a string typed by hand, a float) is not silently replaced.
    static int Read(std::string_view key, int fallback) {
        if (engine::Prefs::HasKey(key) && !engine::Prefs::HoldsInt(key)) WarnNotAnInt(key, fallback);
        return engine::Prefs::GetInt(key, fallback);
    }
    static void WarnNotAnInt(std::string_view key, int fallback);
    static void Write(std::string_view key, int value) { engine::Prefs::SetInt(key, value); }
};
struct BoolEntry {
    // Kept as an integer entry; any non-zero integer reads as true.
    static bool Read(std::string_view key, bool fallback) {
        if (engine::Prefs::HasKey(key) && !engine::Prefs::HoldsInt(key))
            IntEntry::WarnNotAnInt(key, fallback);
        return engine::Prefs::GetInt(key, fallback ? 1 : 0) != 0;
    }
    static void Write(std::string_view key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }
};
struct FloatEntry {
    static float Read(std::string_view key, float fallback) { return engine::Prefs::GetFloat(key, fallback); }
    static void Write(std::string_view key, float value) { engine::Prefs::SetFloat(key, value); }
};
struct StringEntry {
    static std::string Read(std::string_view key, const std::string& fallback) {
        return engine::Prefs::GetString(key, fallback);
    }
    static void Write(std::string_view key, const std::string& value) {
        engine::Prefs::SetString(key, value);
    }
};

}  // namespace detail

template <class T, class Entry>
class ScalarAttrValue : public AttrValue<T, T> {
public:
    using AttrValue<T, T>::AttrValue;

    // Loads the entry (Default when absent) and passes it through SetValue, so the key exists afterwards
    // and subscribers already present hear the loaded value. A second call reloads.
    void Init() { SetValue(Entry::Read(this->Name, this->Default)); }

    // Caches, writes the entry, then notifies: all three even when the value is unchanged.
    void SetValue(T value) {
        this->m_value = value;
        Entry::Write(this->Name, this->m_value);
        this->onChanged.Invoke(value);
    }

    // Notifies the subscribers with the cached value; no store access.
    void Refresh() {
        // A copy, so a subscriber that sets a new value does not change what the later ones hear.
        const T value = this->m_value;
        this->onChanged.Invoke(value);
    }

protected:
    ~ScalarAttrValue() = default;
};

class IntAttrValue final : public ScalarAttrValue<int, detail::IntEntry> {
public:
    using ScalarAttrValue::ScalarAttrValue;
};

class BoolAttrValue final : public ScalarAttrValue<bool, detail::BoolEntry> {
public:
    using ScalarAttrValue::ScalarAttrValue;
};

class FloatAttrValue final : public ScalarAttrValue<float, detail::FloatEntry> {
public:
    using ScalarAttrValue::ScalarAttrValue;
};

class StringAttrValue final : public ScalarAttrValue<std::string, detail::StringEntry> {
public:
    using ScalarAttrValue::ScalarAttrValue;
};

}  // namespace framework
