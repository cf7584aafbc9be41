#pragma once
// The list attribute values: an ordered list kept as one string entry ("3|0|4"). Only the list
// operations persist; a list handed to SetValue, or changed through Value(), reaches the store with the
// next operation that saves.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "framework/AttrValue.h"
#include "framework/ListEncoding.h"

namespace framework {

namespace detail {

struct IntPiece {
    static int Parse(std::string_view piece) { return ParseIntPiece(piece); }
    static void Append(std::string& out, int value) { AppendIntPiece(out, value); }
};
struct StringPiece {
    // Kept as written, white space and all.
    static std::string Parse(std::string_view piece) { return std::string(piece); }
    static void Append(std::string& out, const std::string& value) { out += value; }
};

}  // namespace detail

template <class E, class Piece>
class ListAttrValue : public AttrValue<std::vector<E>, std::string> {
    using Base = AttrValue<std::vector<E>, std::string>;

public:
    using Base::Base;
    using Base::Value;

    // The cached list itself, shared with the caller; changes persist only with the next save.
    std::vector<E>& Value() { return this->m_value; }

    // Replaces the list and notifies; the store is not written.
    void SetValue(std::vector<E> list) {
        this->m_value = std::move(list);
        Refresh();
    }

    // Loads the entry (Default when absent), skipping blank pieces, then saves the normalised form.
    void Init() {
        this->m_value.clear();
        const std::string text = engine::Prefs::GetString(this->Name, this->Default);
        ForEachListPiece(text, [this](std::string_view piece) {
            if (!IsBlankPiece(piece)) this->m_value.push_back(Piece::Parse(piece));
        });
        Save();
    }

    // Appends `value`, then saves.
    void Add(E value) {
        this->m_value.push_back(std::move(value));
        Save();
    }

    // Empties the list, then saves.
    void Clear() {
        this->m_value.clear();
        Save();
    }

    // Removes the first element equal to `value` if there is one; saves either way.
    void Remove(const E& value) {
        auto& list = this->m_value;
        if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
        Save();
    }

    // Keeps the first occurrence of each element, in order, then saves.
    void RemoveDuplicate() {
        auto& list = this->m_value;
        auto kept = list.begin();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (std::find(list.begin(), kept, *it) != kept) continue;
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
        list.erase(kept, list.end());
        Save();
    }

    // Writes the encoded list as a string entry, then notifies.
    void Save() {
        std::string text;
        for (size_t i = 0; i < this->m_value.size(); ++i) {
            if (i > 0) text += kListSeparator;
            Piece::Append(text, this->m_value[i]);
        }
        engine::Prefs::SetString(this->Name, text);
        Refresh();
    }

    // Notifies the subscribers with the list itself; no store access.
    void Refresh() { this->onChanged.Invoke(this->m_value); }

protected:
    ~ListAttrValue() = default;
};

class IntListAttrValue final : public ListAttrValue<int, detail::IntPiece> {
public:
    using ListAttrValue::ListAttrValue;
};

class StringListAttrValue final : public ListAttrValue<std::string, detail::StringPiece> {
public:
    using ListAttrValue::ListAttrValue;
};

}  // namespace framework
