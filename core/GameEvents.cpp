/*
 * Running the rate event opens the current settings' store page.
 */
#include "core/GameEvents.h"

#include "core/ServiceSettings.h"
#include "sdk/url/UrlOpener.h"

void RateEvent::Run() {
    sdk::url::OpenURL(ServiceSettings::Current().StorePageUrl());
}
