#pragma once
// Settings of the outside services that are not ads: the install-attribution API key and the address of
// the app's store page (the page address, then the package name). Read from
// assets/settings/Services.json; keys live in configuration, never in code.
#include <string>

struct ServiceSettings {
    std::string attributionApiKey;                          // 32 upper-case letters and digits
    std::string storePageAddress = "market://details?id=";  // followed directly by the package name
    std::string packageName = "com.pairlink.puzzle";

    // The app's store page.
    std::string StorePageUrl() const { return storePageAddress + packageName; }

    // Reads the file; every fault is one error line naming the file and the field, and the faulty field
    // keeps its default. False when the file could not be read or had a fault.
    bool LoadFromFile(const std::string& path);

    // The settings the game was started with (defaults until the main scene loads them).
    static ServiceSettings& Current();
};
