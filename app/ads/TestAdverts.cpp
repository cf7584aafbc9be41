#include "app/ads/TestAdverts.h"

#include <algorithm>
#include <cmath>

#include "ads/ThirdPartAsset.h"
#include "app/ads/HouseAdverts.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/BoundTexts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

namespace med = sdk::admediation;

// Above every screen of the game.
constexpr int kFullScreenOrder = 30000;
constexpr int kBannerOrder = 29000;

engine::SceneObject& MakeCanvas(const std::string& name, int order, bool modal) {
    engine::SceneObject& root = engine::SceneObject::Create(name);
    engine::DontDestroyOnLoad(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = order;
    // A full-screen advert is a screen of its own: nothing of the game beneath it gets a touch or a key.
    canvas.SetModal(modal);
    root.AddComponent<engine::GraphicRaycaster>();
    return root;
}

engine::Text& MakeText(engine::SceneObject& parent, const std::string& name, const std::string& text,
                       float size, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 box) {
    engine::SceneObject& object = engine::SceneObject::Create(name, &parent);
    object.Transform().Place(anchor, position, box);
    engine::Text& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = engine::Color::White();
    label.raycastTarget = false;
    return label;
}

}  // namespace

void TestAdvertView::Refresh() {
    if (Mediation == nullptr || Mediation->Shown() == nullptr) return;
    const med::FullScreenAd& ad = *Mediation->Shown();
    const bool closable = Mediation->CanClose();
    if (CloseButton != nullptr && CloseButton->ActiveSelf() != closable) CloseButton->SetActive(closable);
    if (Countdown == nullptr) return;
    // Held to what an int and a caption can take, whatever the behaviour file asked for.
    const int seconds = static_cast<int>(std::ceil(std::min(Mediation->SecondsLeft(), 1e6) - 1e-6));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (ad.kind == med::AdKind::RewardedVideo) {
        engine::SetTextKey(*Countdown, seconds > 0 ? "advert.reward_in" : "advert.reward_earned",
                           {std::to_string(seconds)});
    } else if (seconds > 0) {
        engine::SetTextKey(*Countdown, "advert.close_in", {std::to_string(seconds)});
    } else {
        Countdown->SetText({});
    }
}

void TestAdvertView::Update() {
    Refresh();
    // The advert is its own screen: the back key is its close button, and does nothing until that shows.
    engine::InputState& input = engine::Runtime::Current().Input();
    if (input.RawKeyDown(engine::Key::Back) && Mediation != nullptr && Mediation->CanClose()) OnClickClose();
}

void TestAdvertView::OnClickClose() {
    if (Mediation != nullptr) Mediation->CloseShownAd();
}

void TestAdvertView::OnClickAdvert() {
    if (Mediation == nullptr) return;
    if (Opens) {
        Mediation->LeaveShownAd(Opens);
    } else {
        Mediation->ClickShownAd();
    }
}

void TestAdvertTap::OnPointerClick(const engine::PointerEventData& data) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    const float dragDistance = events != nullptr ? events->dragThreshold : 10.f;
    if ((data.position - data.pressPosition).Length() >= dragDistance) return;
    if (View != nullptr) View->OnClickAdvert();
}

void TestAdvertView::OnDestroy() {
    if (Presenter != nullptr) Presenter->Forget(&Object());
}

void TestBannerView::OnDestroy() {
    if (Presenter != nullptr) Presenter->Forget(&Object());
}

TestAdPresenter::~TestAdPresenter() {
    // The view may run once more before its object goes: it must not reach the stand-in.
    if (view_ != nullptr) {
        view_->Mediation = nullptr;
        view_->Presenter = nullptr;
    }
    if (bannerView_ != nullptr) bannerView_->Presenter = nullptr;
    if (!engine::Runtime::HasCurrent()) return;
    if (fullScreen_ != nullptr) engine::Destroy(fullScreen_);
    if (banner_ != nullptr) engine::Destroy(banner_);
}

void TestAdPresenter::Forget(engine::SceneObject* object) {
    if (object == fullScreen_) {
        fullScreen_ = nullptr;
        view_ = nullptr;
    }
    if (object == banner_) {
        banner_ = nullptr;
        bannerView_ = nullptr;
        bannerId_.clear();
    }
}

void TestAdPresenter::ShowFullScreen(const med::FullScreenAd& ad) {
    if (!engine::Runtime::HasCurrent()) return;
    HideFullScreen();
    const bool rewarded = ad.kind == med::AdKind::RewardedVideo;
    engine::SceneObject& root = MakeCanvas(house_ ? "HouseAdvert" : "TestAdvert", kFullScreenOrder, true);

    engine::SceneObject& backdrop = engine::SceneObject::Create("Advert", &root);
    backdrop.Transform().Stretch();
    backdrop.AddComponent<engine::Image>().color =
        rewarded ? engine::Color::Hex(0x1d3557) : engine::Color::Hex(0x3a0ca3);
    TestAdvertTap& tap = backdrop.AddComponent<TestAdvertTap>();

    const HouseMode* offer = nullptr;
    if (house_) {
        offer = &HouseModeAt(houseTurn_++);
        BuildHouseFullScreen(root, ad, *offer);
    } else {
        engine::Text& title = MakeText(root, "Title", "", 48.f, {0.5f, 0.5f}, {0.f, 160.f}, {640.f, 90.f});
        title.bold = true;
        engine::SetTextKey(title, rewarded ? "advert.test_rewarded" : "advert.test_interstitial");
        MakeText(root, "Unit", ad.placementId, 28.f, {0.5f, 0.5f}, {0.f, 80.f}, {640.f, 50.f});
    }
    engine::Text& countdown =
        house_ ? MakeText(root, "Countdown", "", 34.f, {0.5f, 0.f}, {0.f, 90.f}, {640.f, 60.f})
               : MakeText(root, "Countdown", "", 40.f, {0.5f, 0.5f}, {0.f, -40.f}, {640.f, 70.f});
    if (house_) countdown.color = engine::Color::Hex(0x2E3A59);

    engine::SceneObject& close = engine::SceneObject::Create("Close", &root);
    close.Transform().Place({1.f, 1.f}, {-70.f, -70.f}, {100.f, 100.f});
    close.AddComponent<engine::Image>().color = engine::Color::Hex(0xf1faee);
    engine::Button& closeButton = close.AddComponent<engine::Button>();
    engine::Text& cross = MakeText(close, "Label", "X", 48.f, {0.5f, 0.5f}, {0.f, 0.f}, {100.f, 100.f});
    cross.color = engine::Color::Hex(0x1d3557);
    cross.bold = true;

    TestAdvertView& view = root.AddComponent<TestAdvertView>();
    view.Presenter = this;
    view.Mediation = &mediation_;
    view.Countdown = &countdown;
    view.CloseButton = &close;
    if (offer != nullptr) view.Opens = [open = offer->open] { open(); };
    closeButton.onClick.AddListener([&view] { view.OnClickClose(); });
    tap.View = &view;
    close.SetActive(mediation_.CanClose());
    fullScreen_ = &root;
    view_ = &view;
}

void TestAdPresenter::HideFullScreen() {
    if (fullScreen_ == nullptr) return;
    engine::SceneObject* object = fullScreen_;
    fullScreen_ = nullptr;
    if (view_ != nullptr) view_->Presenter = nullptr;
    view_ = nullptr;
    if (engine::Runtime::HasCurrent()) engine::Destroy(object);
}

void TestAdPresenter::ShowBanner(const std::string& placementId) {
    if (!engine::Runtime::HasCurrent()) return;
    HideBanner(bannerId_);
    const ThirdPartAsset defaults;
    const ThirdPartAsset& settings =
        ThirdPartAsset::Instance != nullptr ? *ThirdPartAsset::Instance : defaults;
    engine::SceneObject& root = MakeCanvas(house_ ? "HouseBanner" : "TestBanner", kBannerOrder, false);
    engine::SceneObject& strip = engine::SceneObject::Create("Strip", &root);
    strip.Transform().anchorMin = {0.f, 0.f};
    strip.Transform().anchorMax = {1.f, 0.f};
    strip.Transform().pivot = {0.5f, 0.f};
    strip.Transform().anchoredPosition = {0.f, settings.BannerBottomMargin};
    strip.Transform().sizeDelta = {0.f, settings.BannerHeight};
    strip.AddComponent<engine::Image>().color = engine::Color::Hex(0xffb703);
    if (house_) {
        BuildHouseBanner(strip, HouseModeAt(houseBannerTurn_++), settings.BannerHeight);
    } else {
        engine::Text& label =
            MakeText(strip, "Label", "", 26.f, {0.5f, 0.5f}, {0.f, 0.f}, {700.f, settings.BannerHeight});
        engine::SetTextKey(label, "advert.test_banner", {placementId});
        label.color = engine::Color::Hex(0x023047);
    }
    TestBannerView& view = root.AddComponent<TestBannerView>();
    view.Presenter = this;
    view.PlacementId = placementId;
    banner_ = &root;
    bannerView_ = &view;
    bannerId_ = placementId;
}

void TestAdPresenter::HideBanner(const std::string& placementId) {
    if (banner_ == nullptr || placementId != bannerId_) return;
    engine::SceneObject* object = banner_;
    banner_ = nullptr;
    if (bannerView_ != nullptr) bannerView_->Presenter = nullptr;
    bannerView_ = nullptr;
    bannerId_.clear();
    if (engine::Runtime::HasCurrent()) engine::Destroy(object);
}

}  // namespace app
