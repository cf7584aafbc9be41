#pragma once
// Opening a URL with the system (the store page, a help page). On the desktop the system's opener
// (xdg-open) gets the URL as one argument, never through a shell; where there is none, or in a session
// without a window, the request is one log line. Every request is recorded for tests.
#include <string>
#include <string_view>
#include <vector>

namespace sdk::url {

enum class OpenMode {
    LogOnly,  // headless sessions and tests: nothing is launched
    System,   // the desktop: the system's URL opener
};

void SetOpenMode(OpenMode mode);

// Asks the system to open `url`. Only http, https and market addresses are accepted; anything else is
// refused with a log line. Returns whether the request was handed on (or logged in LogOnly mode).
bool OpenURL(std::string_view url);

// Every URL accepted so far, oldest first.
const std::vector<std::string>& Opened();
void ClearOpened();

}  // namespace sdk::url
