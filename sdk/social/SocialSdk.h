#pragma once
// The social network's app-events SDK as the game uses it: is it started, start it, report an app
// activation, allow advertiser tracking. The SDK itself lives outside the program; LocalSocialSdk.h is our
// local stand-in behind exactly these operations.
#include <functional>
#include <memory>
#include <string>

namespace sdk::social {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the SDK. `onInitComplete` is called once, on the main thread, when the start has ended (well
    // or not: ask IsInitialized); `onHideUnity` whenever the game is hidden (false) or shown (true).
    // May throw std::runtime_error when the SDK refuses the call itself.
    virtual void Init(std::function<void()> onInitComplete,
                      std::function<void(bool isGameShown)> onHideUnity) = 0;
    // Reports that the app was activated (opened or brought back).
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    // The app id the SDK was configured with.
    virtual std::string AppId() const = 0;
    // The host tells the SDK that the game went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
};

// The installed SDK; before Install, a LocalSocialSdk with its defaults.
SocialSdk& Service();
// Installs the process-wide SDK; nullptr goes back to a fresh default one.
void Install(std::unique_ptr<SocialSdk> sdk);

}  // namespace sdk::social
