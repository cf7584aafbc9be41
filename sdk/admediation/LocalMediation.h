#pragma once
// Our stand-in for the ad mediation SDK: deterministic, behaving as its MediationConfig says, logging
// what it does, and reporting through a ReportQueue (main thread, between frames, in real time). Its
// adverts are test adverts: a presenter installed by the app draws them, and the player's close button
// comes back through CloseShownAd().
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/admediation/AdMediation.h"
#include "sdk/admediation/MediationConfig.h"
#include "sdk/admediation/ReportQueue.h"

namespace sdk::admediation {

enum class AdKind { Banner, Interstitial, RewardedVideo };

// The full-screen advert on screen, in the runtime's real time.
struct FullScreenAd {
    AdKind kind = AdKind::Interstitial;
    std::string placementId;
    double shownAt = 0.0;
    double closableAt = 0.0;   // when the close button appears (a rewarded video's is there at once)
    double videoEndsAt = 0.0;  // a rewarded video's reward is earned from here on
};

// Draws the test adverts; every call comes from a show or close of the stand-in.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void ShowFullScreen(const FullScreenAd& ad) = 0;
    virtual void HideFullScreen() = 0;
    virtual void ShowBanner(const std::string& placementId) = 0;
    virtual void HideBanner(const std::string& placementId) = 0;
};

class LocalMediation final : public MediationSdk {
public:
    explicit LocalMediation(MediationConfig config = {});
    ~LocalMediation() override;
    LocalMediation(const LocalMediation&) = delete;
    LocalMediation& operator=(const LocalMediation&) = delete;

    void SetDebugLog(bool enabled) override;
    void GetUserLocation(LocationListener* listener) override;
    ConsentLevel GetConsentLevel() const override { return consent_; }
    void ShowConsentDialog() override;
    void Init(const std::string& appId, const std::string& appKey, InitListener* listener) override;
    void ForgetListener(const void* listener) override;

    BannerAds& Banner() override { return banner_; }
    InterstitialAds& Interstitial() override { return interstitial_; }
    RewardedVideoAds& RewardedVideo() override { return video_; }

    // The drawing of the test adverts, owned from now on; null draws nothing (tests).
    void SetPresenter(std::unique_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }
    const MediationConfig& Config() const { return config_; }
    bool IsStarted() const { return started_; }
    int ConsentDialogCount() const { return consentDialogs_; }

    // The full-screen advert on screen, or null.
    const FullScreenAd* Shown() const { return shown_ ? &*shown_ : nullptr; }
    // Whether the shown advert's close button is there now.
    bool CanClose() const;
    // Seconds until a rewarded video's reward (0 once earned) or an interstitial's close button.
    double SecondsLeft() const;
    // The player closes the shown advert; false when nothing is shown or its close button is not there yet.
    bool CloseShownAd();
    // The player taps the shown advert.
    void ClickShownAd();
    // The player taps the shown advert and leaves it for what it offers: the click and then the close are
    // reported (a video left before its end earns nothing), and `then` runs after both have been told.
    void LeaveShownAd(std::function<void()> then);
    // Whether a unit's banner is on screen.
    bool IsBannerVisible(const std::string& placementId) const;

private:
    struct UnitState {
        bool loading = false;
        bool ready = false;
        uint64_t retry = 0;  // pending reload report
    };
    struct BannerState : UnitState {
        BannerLoadOptions options;
        bool wanted = false;  // a show waits for the load
        bool visible = false;
        uint64_t refresh = 0;
    };

    class BannerSide final : public BannerAds {
    public:
        explicit BannerSide(LocalMediation& owner) : owner_(owner) {}
        void LoadBanner(const std::string& placementId, const BannerLoadOptions& options) override {
            owner_.LoadBanner(placementId, options);
        }
        BannerStatus CheckBannerStatus(const std::string& placementId) override {
            return owner_.CheckBannerStatus(placementId);
        }
        void ShowBanner(const std::string& placementId, BannerPosition) override {
            owner_.ShowBanner(placementId);
        }
        void HideBanner(const std::string& placementId) override { owner_.HideBanner(placementId); }

    private:
        LocalMediation& owner_;
    };
    template <class Base, AdKind kKind>
    class FullScreenSide final : public Base {
    public:
        explicit FullScreenSide(LocalMediation& owner) : owner_(owner) {}
        void AddAutoLoadPlacements(const std::vector<std::string>& placementIds) override {
            owner_.AddAutoLoad(kKind, placementIds);
        }
        bool IsReady(const std::string& placementId) override {
            return owner_.IsReadyFor(kKind, placementId);
        }
        void Show(const std::string& placementId) override { owner_.ShowFullScreen(kKind, placementId); }

    private:
        LocalMediation& owner_;
    };

    void LoadBanner(const std::string& placementId, const BannerLoadOptions& options);
    BannerStatus CheckBannerStatus(const std::string& placementId);
    void ShowBanner(const std::string& placementId);
    void HideBanner(const std::string& placementId);
    void AddAutoLoad(AdKind kind, const std::vector<std::string>& placementIds);
    bool IsReadyFor(AdKind kind, const std::string& placementId);
    void ShowFullScreen(AdKind kind, const std::string& placementId);

    // One advert format as the stand-in keeps it: its name in log lines, how it behaves, the SDK events
    // that every format has, its units and its loads and shows so far.
    struct KindRecord {
        const char* name;
        const FormatBehaviour& behaviour;
        SourceEvents& sources;
        FailureEvent& loadFailed;
        PlacementEvent& loaded;
        PlacementEvent& clicked;
        PlacementEvent* videoStarted = nullptr;             // full-screen formats only
        PlacementEvent* videoEnded = nullptr;               // full-screen formats only
        std::map<std::string, UnitState>* units = nullptr;  // full-screen formats; banners keep banners_
        int loads = 0;
        int shows = 0;
    };
    KindRecord& Record(AdKind kind) { return kinds_[static_cast<size_t>(kind)]; }
    // "<format> <placement id>", as the log lines name a unit.
    std::string Named(AdKind kind, const std::string& placementId);
    UnitState& State(AdKind kind, const std::string& placementId);
    // Whether the next load of this format fills (loads of a format fill evenly at its fill rate).
    bool NextLoadFills(AdKind kind);
    void StartLoad(AdKind kind, const std::string& placementId);
    void FinishLoad(AdKind kind, const std::string& placementId);
    void OnBannerLoaded(const std::string& placementId);
    void PresentBanner(const std::string& placementId);
    void ScheduleRefresh(const std::string& placementId);
    // A show that did not happen; `asConfigured`: the test configuration's failure (its report kind).
    void FailShow(AdKind kind, const std::string& placementId, const std::string& code,
                  const std::string& message, bool asConfigured);
    void CloseNow();
    // The runtime the reports belonged to is gone: back to a stand-in that was never started.
    void EndSession();
    // One information line per event: loaded, not filled, shown, not shown, closed, clicked, started.
    void Say(const std::string& line) const;
    // A step between the events (a load asked, a refresh, a close tapped too early): a debug line, and only
    // while the SDK's own debug logging is on.
    void Detail(const std::string& line) const;

    MediationConfig config_;
    BannerSide banner_{*this};
    FullScreenSide<InterstitialAds, AdKind::Interstitial> interstitial_{*this};
    FullScreenSide<RewardedVideoAds, AdKind::RewardedVideo> video_{*this};
    ReportQueue reports_{"AdMediation"};
    std::unique_ptr<AdPresenter> presenter_;
    bool debug_ = false;
    bool started_ = false;
    bool starting_ = false;
    ConsentLevel consent_;
    int consentDialogs_ = 0;
    std::set<const void*> listeners_;  // listeners that may still be told
    std::map<std::string, BannerState> banners_;
    std::map<std::string, UnitState> interstitials_;
    std::map<std::string, UnitState> videos_;
    std::optional<FullScreenAd> shown_;
    uint64_t videoEndReport_ = 0;  // the shown advert's timed reports
    uint64_t autoCloseReport_ = 0;
    std::array<KindRecord, 3> kinds_{{
        {"banner", config_.banner, banner_.Events.sources, banner_.Events.loadFailed, banner_.Events.loaded,
         banner_.Events.clicked},
        {"interstitial", config_.interstitial, interstitial_.Events.sources, interstitial_.Events.loadFailed,
         interstitial_.Events.loaded, interstitial_.Events.clicked, &interstitial_.Events.videoStarted,
         &interstitial_.Events.videoEnded, &interstitials_},
        {"rewarded video", config_.rewardedVideo, video_.Events.sources, video_.Events.loadFailed,
         video_.Events.loaded, video_.Events.clicked, &video_.Events.videoStarted, &video_.Events.videoEnded,
         &videos_},
    }};  // in AdKind order
};

}  // namespace sdk::admediation
