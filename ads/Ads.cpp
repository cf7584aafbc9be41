/*
 * Runs advert requests from start-up to outcome. Awake publishes the settings, then Start runs
 * Init, which creates the providers and arms the reload poll. A show call links the units of a
 * placement into a chain and queues a task that walks it; the task stays in m_tasks until it
 * reports back through OnTaskCompleted. Pacing is separate from showing: CanPlayInterstitial only
 * answers, and its state changes through PlayedInterstitialAds and InitControl, so a caller has to
 * record a shown interstitial itself.
 */
#include "ads/Ads.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "ads/AdsRemoteConfig.h"
#include "ads/TopOn.h"
#include "analytics/GAWrapper.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "sdk/device/DeviceInfo.h"

namespace {

// Level differences are compared in wrapping 32-bit arithmetic.
int32_t WrappingSub(int32_t a, int32_t b) {
    // Unsigned subtraction wraps, where signed overflow would be undefined behaviour.
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

std::string Describe(const AdUnit* unit) {
    return unit != nullptr ? unit->Description() : "null";
}

}  // namespace

Ads::Ads() {
    ProviderKinds.push_back([] { return std::make_unique<TopOn>(); });
    // The factory reads the settings when StartProviders calls it, not here, because the scene's
    // asset is not yet assigned during construction.
    ParamFactories.push_back({Advertiser::TopOn, [this] { return CreateTopOnSDKParam(); }});
}

void Ads::Awake() {
    // AdsRemoteConfig reads its settings through the global asset pointer, so the pointer has to
    // be set before Init runs.
    if (!engine::ClaimSingleInstance(Instance, *this, engine::InstanceLifetime::KeptAlive)) return;
    ::ThirdPartAsset::Instance = ThirdPartAsset != nullptr ? ThirdPartAsset : &defaults_;
}

void Ads::Start() {
    if (Instance == this) Init();  // a second copy is on its way out
}

void Ads::OnDestroy() {
    if (Instance != this) return;  // a second copy never started providers
    for (auto& provider : m_providers) provider->OnDestroy();
    engine::ReleaseSingleInstance(Instance, *this);
    // Settings() may be defaults_, a member that dies with this object, so a global pointer to it
    // must not outlive the scheduler.
    if (::ThirdPartAsset::Instance == &Settings()) ::ThirdPartAsset::Instance = nullptr;
}

void Ads::Init() {
    // The ad log's toast needs no preparation on the desktop.
    AdsRemoteConfig::Init();
    m_providers.clear();
    // When a first start stops here, m_startTime keeps its huge initial value, so
    // OnApplicationPause goes on returning early and no reload poll is armed.
    if (!StartProviders()) return;
    InitControl();
    m_startTime = static_cast<float>(engine::Time::GameTime());
    Invoke("LoadIfNoAdsSchedule", ScheduleInterval, [this] { LoadIfNoAdsSchedule(); });
}

bool Ads::StartProviders() {
    std::map<::Advertiser, AdSdkParam> params;
    for (const ParamFactory& factory : ParamFactories) params[factory.Advertiser] = factory.Create();
    const ::ThirdPartAsset& settings = Settings();
    // Switched-off ads count as a successful start: there are no providers, so chains are empty
    // and requests finish with Advertiser::None, while pacing and the poll still run.
    if (!settings.EnableAds) return true;
    for (const ProviderKind& kind : ProviderKinds) {
        std::unique_ptr<AdProvider> provider = kind();
        const ::Advertiser network = provider->Advertiser();
        const auto& disabled = settings.ProductDisabledAdvertisers;
        if (std::find(disabled.begin(), disabled.end(), network) != disabled.end()) continue;
        // Moving the unique_ptr leaves the provider object where it is, so this reference stays
        // valid after the push.
        AdProvider& started = *provider;
        m_providers.push_back(std::move(provider));
        auto param = params.find(network);
        if (param == params.end()) {
            engine::Log::Error("未配置参数");
            return false;
        }
        StartRoutine(started.Init(param->second));
    }
    return true;
}

void Ads::InitControl() {
    LastInterstitialTime = engine::Time::Now();
    // Far enough below real levels that the level rule does not hold back the first interstitial:
    // level 1 is 101 levels away. The time rule, in contrast, counts its first interval from this
    // reset.
    m_lastInterstitialLevel = -100;
}

AdUnit* Ads::BuildChain(AdPlacement placement) {
    AdUnit* head = nullptr;
    AdUnit* last = nullptr;
    for (const auto& provider : m_providers) {
        // Units are joined across providers: a first provider with a1 and a2 and a second with b1
        // give a1, a2, b1. The links live in the units, so each build rewrites them.
        for (const auto& unit : provider->GetUnits(placement)) {
            if (last == nullptr) {
                head = unit.get();
            } else {
                last->NextUnit = unit.get();
            }
            last = unit.get();
        }
    }
    // The last unit may still carry a link from an earlier chain, which would lead the walk past
    // the end.
    if (last != nullptr) last->NextUnit = nullptr;
    return head;
}

void Ads::Enqueue(AdFormat format, AdUnit* head, AdCallback callback) {
    auto task = std::make_unique<AdTask>(*this, format, std::move(callback), head);
    // NextCo waits a frame before it touches the task, so the task is already in m_tasks when a
    // unit first sees it.
    task->Next();
    m_tasks.push_back(std::move(task));
}

void Ads::ShowBanner(AdCallback callback) {
    CanShowBanner = true;
    engine::Log::Info("ShowBanner");
    Enqueue(AdFormat::Banner, BuildChain(AdPlacement::Banner), std::move(callback));
}

void Ads::HideBanner() {
    CanShowBanner = false;
    for (const auto& provider : m_providers)
        for (const auto& unit : provider->GetUnits(AdPlacement::Banner))
            if (auto* banner = dynamic_cast<AdBannerUnit*>(unit.get())) banner->Hide();
}

void Ads::ShowInterstitial(AdCallback callback) {
    if (GAWrapper::Instance != nullptr) GAWrapper::Instance->Ad_Interstitial_Trigger();
    engine::Log::Info("ShowInterstitial");
    AdUnit* head = BuildChain(AdPlacement::Interstitial);
    engine::Log::Info(Describe(head));
    Enqueue(AdFormat::Interstitial, head, std::move(callback));
}

void Ads::ShowRewardedVideo(AdCallback callback, AdPlacement placement) {
    engine::Log::Info("ShowRewardedVideo");
    Enqueue(AdFormat::RewardedVideo, BuildChain(placement), std::move(callback));
}

bool Ads::IsRewardedVideoReady(AdPlacement placement) const {
    for (const auto& provider : m_providers)
        for (const auto& unit : provider->GetUnits(placement))
            if (unit->IsReady()) return true;
    return false;
}

bool Ads::CanPlayInterstitial(int currentLevel) {
    if (!GAWrapper::ShowAd()) return false;
    // The level recorded for a rewarded video gets no interstitial, whatever the pacing rule says.
    if (currentLevel == LastRewardVideoLevel) return false;
    int ruler = 0, startLevel = 0, timeInterval = 0, levelInterval = 0;
    GetInterstitialConfig(ruler, startLevel, timeInterval, levelInterval);
    engine::Log::Info("GetInterstitialConfig:" + std::to_string(ruler) + "," + std::to_string(startLevel) +
                      "," + std::to_string(timeInterval) + "," + std::to_string(levelInterval));
    if (currentLevel < startLevel) return false;
    // Subtracting one turns "greater than" into "at least levelInterval": with an interval of 3
    // and the last interstitial at level 10, level 12 gives 2 > 2 and is refused, level 13 gives 3
    // > 2 and passes.
    if (ruler != 0) return WrappingSub(currentLevel, m_lastInterstitialLevel) > WrappingSub(levelInterval, 1);
    const std::chrono::duration<double> since = engine::Time::Now() - LastInterstitialTime;
    // The comparison is strict, so exactly timeInterval seconds is still too early.
    return since.count() > static_cast<double>(timeInterval);
}

void Ads::PlayedInterstitialAds(int currentLevel) {
    LastInterstitialTime = engine::Time::Now();
    m_lastInterstitialLevel = currentLevel;
}

void Ads::OnTaskCompleted(AdTask* task) {
    // Erasing destroys the task, so callers must not use the pointer afterwards. A pointer that is
    // not in the list removes nothing.
    std::erase_if(m_tasks, [task](const std::unique_ptr<AdTask>& t) { return t.get() == task; });
}

void Ads::GetInterstitialConfig(int& ruler, int& startLevel, int& timeInterval, int& levelInterval) const {
    if (Settings().EnableNewInterstitialRuler) {
        // Rule 0 makes CanPlayInterstitial use the start level and seconds only; the level
        // interval set below merely gives the output a value.
        ruler = 0;
        AdsRemoteConfig::GetInterstitialRuler(startLevel, timeInterval);
        levelInterval = 1;
        return;
    }
    ruler = GAWrapper::InterstitialRuler();
    startLevel = GAWrapper::InterstitialStartLevel();
    timeInterval = GAWrapper::InterstitialInterval();
    levelInterval = GAWrapper::InterstitialLevel();
}

void Ads::LoadIfNoAdsSchedule() {
    m_startTime = static_cast<float>(engine::Time::GameTime());
    for (const auto& provider : m_providers) provider->LoadIfNoAds();
    engine::Log::Info("LoadIfNoAdsSchedule");
    Invoke("LoadIfNoAdsSchedule", ScheduleInterval, [this] { LoadIfNoAdsSchedule(); });
}

AdSdkParam Ads::CreateTopOnSDKParam() const {
    const ::ThirdPartAsset& settings = Settings();
    return (sdk::device::IsIOS() ? settings.TopOnIos : settings.TopOnAndroid).ToParam();
}

void Ads::OnApplicationPause(bool pauseStatus) {
    // Pause changes up to and including five seconds after start-up or a reload poll are not
    // passed on. Before start-up the difference is hugely negative, so they are dropped then too.
    if (engine::Time::GameTime() - static_cast<double>(m_startTime) <= 5.0) return;
    for (const auto& provider : m_providers) provider->OnApplicationPause(pauseStatus);
    engine::Log::Info(std::string("OnApplicationPause: ") + (pauseStatus ? "true" : "false"));
}
