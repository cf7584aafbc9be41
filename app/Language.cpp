/*
 * Holds the language of the run in one shared state and switches it. StartLanguage has to come
 * first, because the catalogue paths are built from the folder it stores. Every switch goes
 * through UseLanguage, which replaces the texts, refreshes those already bound and tells the
 * listener; PickLanguage also stores the choice in the player's profile.
 */
#include "app/Language.h"

#include <filesystem>

#include "core/Game.h"
#include "core/User.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/text/BoundTexts.h"
#include "engine/text/Languages.h"
#include "engine/text/TextCatalogue.h"
#include "framework/AttrName.h"

namespace app {
namespace {

struct LanguageState {
    std::string folder;
    std::string current = "en";
    std::vector<LanguageChoice> choices;
    std::function<void(const std::string&)> listener;
};

LanguageState& State() {
    static LanguageState state;
    return state;
}

std::string CataloguePath(const std::string& code) {
    return (std::filesystem::path(State().folder) / (code + ".json")).string();
}

// The names of the languages whose catalogues are there, read from each file's "name".
std::vector<LanguageChoice> ReadChoices() {
    // Follows the order of LanguageCodes. A catalogue that is missing or cannot be read is left
    // out, and one without a text under "name" is listed by its code.
    std::vector<LanguageChoice> choices;
    for (std::string_view code : engine::LanguageCodes()) {
        const std::string path = CataloguePath(std::string(code));
        if (!std::filesystem::exists(path)) continue;
        engine::Json json;
        std::string error;
        if (!engine::ReadJsonFile(path, json, error)) continue;  // said when the language is loaded
        const engine::Json* name = json.is_object() && json.contains("name") ? &json["name"] : nullptr;
        choices.push_back({std::string(code), name != nullptr && name->is_string() ? name->get<std::string>()
                                                                                   : std::string(code)});
    }
    return choices;
}

}  // namespace

void StartLanguage(const std::string& folder, const std::string& runLanguage,
                   const std::string& systemLanguage) {
    LanguageState& state = State();
    state.folder = folder;
    // Needs the folder set just above.
    state.choices = ReadChoices();
    // The run's language goes before the stored pick, and that before the system's.
    std::string code = runLanguage;
    const std::string picked = engine::Prefs::GetString(framework::AttrName::Language);
    if (code.empty() && !picked.empty()) {
        if (engine::IsLanguageCode(picked))
            code = picked;
        else
            engine::Log::Warning("profile: stored \"Language\" is \"" + picked +
                                 "\", which the game is not written in; the system's language is used");
    }
    if (code.empty()) {
        code = systemLanguage;
        // A system language without a catalogue is an ordinary case, so it is noted as information
        // here and does not reach the error in UseLanguage.
        if (!std::filesystem::exists(CataloguePath(code))) {
            engine::Log::Info("language " + code + " of the system has no catalogue yet; English is used");
            code = "en";
        }
    }
    // English is the last resort, and is not tried twice. PickLanguage is not used, so a language
    // given for one run does not replace the stored pick.
    if (!UseLanguage(code) && code != "en") UseLanguage("en");
}

bool UseLanguage(const std::string& code) {
    LanguageState& state = State();
    engine::TextCatalogue catalogue;
    // A catalogue with faults still has its good texts; only one that cannot be read is refused.
    catalogue.Load(CataloguePath(code));
    // Refused before anything is changed, so the old texts and the old code stay together.
    if (catalogue.Empty()) {
        engine::Log::Error("language " + code + ": no texts to show; the language stays " + state.current);
        return false;
    }
    if (code != "en") {
        engine::TextCatalogue english;
        english.Load(CataloguePath("en"));
        catalogue.FillFrom(english);
    }
    // The order matters: texts and code are in place before the bound texts are refreshed and the
    // listener runs, so both find the new language.
    engine::Texts() = std::move(catalogue);
    state.current = code;
    engine::RefreshBoundTexts();
    engine::Log::Info("language " + code);
    if (state.listener) state.listener(code);
    return true;
}

bool PickLanguage(const std::string& code) {
    // The code is checked before it becomes part of a file name, and the profile is written only
    // once the language has loaded.
    if (!engine::IsLanguageCode(code) || !UseLanguage(code)) return false;
    GGame::Game::User().Language.SetValue(code);
    return true;
}

const std::string& CurrentLanguage() {
    return State().current;
}

const std::vector<LanguageChoice>& LanguageChoices() {
    return State().choices;
}

// Keeps a single listener, replacing the one before; an empty function removes it. A new one is
// called at once, so it need not be set before StartLanguage.
void SetLanguageListener(std::function<void(const std::string&)> listener) {
    State().listener = std::move(listener);
    if (State().listener) State().listener(State().current);
}

}  // namespace app
