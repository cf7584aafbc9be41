#pragma once
// A runtime whose store records every write into the same event list the test's subscribers append to,
// so a test can see writes and notifications in the order they happened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefs.h"
#include "engine/runtime/Runtime.h"

namespace framework {

class RecordingPrefs final : public engine::PrefsStore {
public:
    explicit RecordingPrefs(std::vector<std::string>& events) : events_(events) {}

    void SetInt(std::string_view key, int value) override {
        events_.push_back("set " + std::string(key) + "=" + std::to_string(value));
        inner_.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        events_.push_back("set " + std::string(key) + "=" + std::to_string(value));
        inner_.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        events_.push_back("set " + std::string(key) + "='" + std::string(value) + "'");
        inner_.SetString(key, value);
    }
    int GetInt(std::string_view key, int fallback) const override { return inner_.GetInt(key, fallback); }
    float GetFloat(std::string_view key, float fallback) const override {
        return inner_.GetFloat(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_.GetString(key, fallback);
    }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    std::vector<engine::PrefsEntry> Entries() const override { return inner_.Entries(); }

    // Seeds an entry without recording it.
    engine::MemoryPrefs& Inner() { return inner_; }

private:
    std::vector<std::string>& events_;
    engine::MemoryPrefs inner_;
};

class AttrTest : public ::testing::Test {
protected:
    AttrTest() {
        auto prefs = std::make_unique<RecordingPrefs>(events);
        prefs_ = prefs.get();
        runtime_.SetPrefs(std::move(prefs));
    }

    // The entries as the store holds them, unrecorded.
    engine::MemoryPrefs& Stored() { return prefs_->Inner(); }
    // Returns the events so far and starts a new list.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;

private:
    engine::Runtime runtime_;
    RecordingPrefs* prefs_ = nullptr;
};

}  // namespace framework
