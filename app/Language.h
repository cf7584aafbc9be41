#pragma once
// Which language the session plays in, and changing it. A run starts in --language's language when
// given, else the player's pick stored in the profile, else the system's; a change reads the language's
// catalogue and writes every bound text again at once, in every live scene.
#include <functional>
#include <string>
#include <vector>

namespace app {

struct LanguageChoice {
    std::string code;  // "es"
    std::string name;  // the language named in itself: "Español"
};

// Chooses and loads the session's language from `folder` (assets/text): `runLanguage` (the command
// line's, empty for none), else the profile's "Language", else `systemLanguage`. Reads the choices' names.
void StartLanguage(const std::string& folder, const std::string& runLanguage,
                   const std::string& systemLanguage);
// Loads `code`'s catalogue and writes every bound text again; false (logged, nothing changed) when the
// catalogue cannot be read.
bool UseLanguage(const std::string& code);
// The player's pick: stored in the profile (it wins over the system's from now on) and in use at once.
bool PickLanguage(const std::string& code);
// The language in play ("en").
const std::string& CurrentLanguage();
// Every language the game has a catalogue for, in the order of engine::LanguageCodes().
const std::vector<LanguageChoice>& LanguageChoices();
// Called with the language's code at the start and after every change (the page's <html lang>).
void SetLanguageListener(std::function<void(const std::string&)> listener);

}  // namespace app
