#include "ads/InterstitialOffer.h"

#include <utility>

#include "ads/Ads.h"
#include "engine/core/Log.h"

void OfferInterstitial(InterstitialOffer offer) {
    Ads* ads = Ads::Instance;
    if (ads == nullptr || !ads->CanPlayInterstitial(offer.level)) {
        if (offer.goOn) offer.goOn();
        return;
    }
    if (offer.announce != nullptr) engine::Log::Info(offer.announce);
    // The callback outlives the caller's frame (a screen may be gone when it runs): it holds only the offer.
    ads->ShowInterstitial([offer = std::move(offer)](bool isShowSucc, bool, Advertiser) {
        if (isShowSucc) {
            if (Ads::Instance != nullptr)
                Ads::Instance->PlayedInterstitialAds(offer.shownLevel ? offer.shownLevel() : offer.level);
            if (offer.onShown) offer.onShown();
        }
        if (offer.goOn) offer.goOn();
    });
}
