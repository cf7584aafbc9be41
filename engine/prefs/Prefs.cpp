/*
 * Forwards the static calls to the store of the current runtime, which is looked up anew on each
 * call, so no store is cached here and a change of runtime takes effect at the next call.
 */
#include "engine/prefs/PrefsStore.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void Prefs::SetInt(std::string_view key, int value) {
    Runtime::Current().Prefs().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Runtime::Current().Prefs().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Runtime::Current().Prefs().SetString(key, value);
}
int Prefs::GetInt(std::string_view key, int fallback) {
    return Runtime::Current().Prefs().GetInt(key, fallback);
}
float Prefs::GetFloat(std::string_view key, float fallback) {
    return Runtime::Current().Prefs().GetFloat(key, fallback);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return Runtime::Current().Prefs().GetString(key, fallback);
}
bool Prefs::HasKey(std::string_view key) {
    return Runtime::Current().Prefs().HasKey(key);
}
bool Prefs::HoldsInt(std::string_view key) {
    // Any other kind gives back the fallback, whichever it is.
    const PrefsStore& store = Runtime::Current().Prefs();
    // Two different fallbacks are needed because a stored int may equal one of them: a stored 0
    // fails the first test but gives 0 != 1 in the second. A float entry gives 0, then 1, and
    // fails both.
    return store.HasKey(key) && (store.GetInt(key, 0) != 0 || store.GetInt(key, 1) != 1);
}
void Prefs::DeleteKey(std::string_view key) {
    Runtime::Current().Prefs().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Runtime::Current().Prefs().DeleteAll();
}
void Prefs::Flush() {
    Runtime::Current().Prefs().Flush();
}

}  // namespace engine
