/*
 * Joins a scene to the promotion front in two steps. One component passes on its settings and ads
 * when it is created; the other subscribes in its first frame, asks for a refresh and from then on
 * turns each state it hears into messages to its own object. The two share no pointer: an ad is
 * found by its name and kind, so both must agree with what was registered. After most states the
 * listener also sends the ad's stored banner values, and a closed ad leads to a new refresh
 * instead.
 */
#include "platform/promotion/NimbrelloListener.h"

#include "base/Enum.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(NimbrelloInitializer);
REGISTER_TYPE(NimbrelloListener);

void NimbrelloInitializer::AdItem::Describe(Fields<AdItem>& fields) {
    fields.Add("adType", &AdItem::adType);
    fields.Add("adName", &AdItem::adName);
    fields.Add("adModel", &AdItem::adModel);
    fields.Add("adLocation", &AdItem::adLocation);
}

void NimbrelloInitializer::Describe(Fields<NimbrelloInitializer>& fields) {
    fields.Add("appliId", &NimbrelloInitializer::appliId);
    fields.Add("env", &NimbrelloInitializer::env);
    fields.Add("verboseLevelForDefault", &NimbrelloInitializer::verboseLevelForDefault);
    fields.Add("verboseLevelForRelease", &NimbrelloInitializer::verboseLevelForRelease);
    fields.Add("ads", &NimbrelloInitializer::ads);
}

void NimbrelloInitializer::OnCreate() {
    Nimbrello::SetAppliId(appliId);
    Nimbrello::SetEnv(env);
    // Just one of the two levels is used: RELEASE takes its own, every other environment the
    // default one. With the fields untouched, SANDBOX selects ErrorOnly.
    Nimbrello::SetVerbose(
        ToInt(env == NimbrelloPlugin::Env::RELEASE ? verboseLevelForRelease : verboseLevelForDefault));

    for (const AdItem& ad : ads) {
        if (ad.adType == AdType::Reward) {
            Nimbrello::AddAd<Nimbrello::Reward>(ad.adName, ad.adModel, ad.adLocation);
        } else if (ad.adType == AdType::Recommend) {
            Nimbrello::AddAd<Nimbrello::Recommend>(ad.adName, ad.adModel, ad.adLocation);
        }
    }
    // Sent last, so that a receiver finds the settings and all the ads in place.
    GetSceneObject()->SendMessage("OnNimbrelloInitialized");
}

void NimbrelloListener::Describe(Fields<NimbrelloListener>& fields) {
    fields.Add("adType", &NimbrelloListener::adType);
    fields.Add("adName", &NimbrelloListener::adName);
    fields.Add("isListenCurrentEvent", &NimbrelloListener::isListenCurrentEvent);
}

void NimbrelloListener::OnFirstFrame() {
    Send("Start", adName, adName);
    // The control starts hidden and stays so until a state brings the stored visibility. The value
    // travels as a bool, the name above as a std::string, and receivers must expect those types.
    Send("Visible", adName, false);
    // Subscribing comes before the refresh, or states raised during UpdateState would be missed.
    Nimbrello::AddListener(Bind(this, &NimbrelloListener::OnStateChanged), adName);
    Nimbrello::UpdateState();
}

void NimbrelloListener::OnAppPause(bool paused) {
    constexpr float REFRESH_DELAY = 0.15f;

    // Only the return to the foreground matters. The plug-in is told to resume first, and the
    // refresh follows after a short delay.
    if (paused) return;
    NimbrelloPlugin::Resume();
    CallLater(&Nimbrello::UpdateState, REFRESH_DELAY);
}

void NimbrelloListener::OnDeleted() {
    Nimbrello::RemoveListener(Bind(this, &NimbrelloListener::OnStateChanged), {});
}

void NimbrelloListener::OnStateChanged(Nimbrello::State state, const std::string& sender) {
    using enum Nimbrello::State;

    // An error carries its text and ends here, so the control keeps the visibility and count it
    // last received.
    if (state == LoadFinishedWithError || state == ClosedWithError) {
        Send(EnumName(state), sender, Nimbrello::GetError());
        return;
    }

    Send(EnumName(state), sender);
    if (state == Closed) {
        Nimbrello::UpdateState(); // What the player has just seen is no longer unread.
    } else {
        SendBannerState();
    }
}

void NimbrelloListener::SendBannerState() {
    const bool is_reward = adType == NimbrelloInitializer::AdType::Reward;
    // GetAd gives null for an ad of the other kind, so a wrong adType ends in the error below even
    // if the name exists.
    std::shared_ptr<Nimbrello::Ad> ad = Nimbrello::GetAd<Nimbrello::Recommend>(adName);
    if (is_reward) ad = Nimbrello::GetAd<Nimbrello::Reward>(adName);
    if (!ad) {
        Log::Error(Format("no ad found: '{0}'", adName));
        return;
    }

    // The detail goes out before "Visible", so the control has its flag or count by the time it is
    // shown. A hidden ad sends just "Visible" with false. The sender is adName itself, so these
    // messages count as the listener's own.
    if (ad->isVisible && is_reward) Send("Installable", adName, ad->isInstallable);
    if (ad->isVisible && !is_reward) Send("UnreadCount", adName, ad->unreadCount);
    Send("Visible", adName, ad->isVisible);
}

void NimbrelloListener::Send(std::string_view event, const std::string& sender, const std::any& argument) {
    // Kept in a local because a receiver of the first message may destroy the object; it is tested
    // again before the second.
    const Ref<SceneObject> object = GetSceneObject();
    // A load has an empty sender, and the test for an empty adName keeps a listener without a name
    // from taking it for its own ad.
    if (isListenCurrentEvent && !adName.empty() && adName == sender) {
        object->SendMessage(std::string(currentFuncPrefix).append(event), argument);
    }
    if (object) object->SendMessage(std::string(funcPrefix).append(event), argument);
}
