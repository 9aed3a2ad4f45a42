/*
 * Drives the advertising plug-in and reports its progress to listeners as states. The static
 * methods work on one shared `Session`, while a worker object receives the plug-in's answers by
 * method name. A load starts the SDK if need be, then refreshes the stored ads one at a time, each
 * answer triggering the next question. Opening an ad's list is a separate path with its own
 * states. `ChangeState` is the common point for both, and the busy flag it keeps makes a load or
 * an opening refuse to start during another.
 */
#include "platform/promotion/Nimbrello.h"

#include <algorithm>
#include <deque>

#include "base/Singleton.h"
#include "base/Text.h"
#include "engine/device/Device.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace {

using State = Nimbrello::State;
using AdPointer = std::shared_ptr<Nimbrello::Ad>;

// The worker's methods, by the names under which the plug-in answers to them.
constexpr const char* INITIALIZE_RESULT = "InitializeResult";
constexpr const char* RECOMMEND_DISPLAY_FLAG_RESULT = "UpdateRecommendDisplayFlagResult";
constexpr const char* RECOMMEND_UNREAD_COUNT_RESULT = "UpdateRecommendUnreadCountResult";
constexpr const char* REWARD_DISPLAY_FLAG_RESULT = "UpdateRewardDisplayFlagResult";
constexpr const char* REWARD_INSTALLABLE_FLAG_RESULT = "UpdateRewardInstallableFlagResult";
constexpr const char* OPEN_RECOMMEND_LIST_RESULT = "OpenRecommendListResult";
constexpr const char* OPEN_REWARD_LIST_RESULT = "OpenRewardListResult";

/// All that outlasts the worker.
struct Session {
    std::string appliId{Nimbrello::DEFAULT_APPLI_ID};
    NimbrelloPlugin::Env env = NimbrelloPlugin::Env::SANDBOX;
    int verbose = 2;
    // Without a value, no user id is passed to the SDK.
    std::optional<std::string> userId;

    bool isEnabled = true;
    // Raised by `LoadStarted` and `Open`, and lowered by the states that end them.
    bool isBusy = false;
    bool isInitialized = false; ///< The SDK's start was asked for. It is never asked twice, even if it failed.
    // Set by the answer "success", unlike `isInitialized`, which is set when the question goes
    // out.
    bool isInitializeFinished = false;
    State currentState = State::Idle;
    std::string error;
    Event<void(State, const std::string&)> stateListener;

    std::vector<AdPointer> ads;
    std::deque<AdPointer> adQueue; ///< Still to be refreshed in this load.
    // The ad that the plug-in's next answer is about, since the answers themselves don't name one.
    AdPointer updateAd;
    Ref<Nimbrello> instance;
};

Session& GetSession() {
    return Singleton<Session>::Get();
}

void Fail(State state, const std::string& error, const std::string& ad_name = {}) {
    // The error is stored first, so a listener can read it with `GetError` while it handles the
    // state.
    GetSession().error = error;
    Nimbrello::ChangeState(state, ad_name);
}

template <class Kind>
bool Is(const AdPointer& ad) {
    // A null ad is of no kind.
    return dynamic_cast<const Kind*>(ad.get()) != nullptr;
}

} // namespace

void Nimbrello::Describe(Fields<Nimbrello>& fields) {
    // The names must be the ones passed to the plug-in with each question. The two list results
    // share a method, since both answer in the same words.
    fields.Method(INITIALIZE_RESULT, &Nimbrello::InitializeResult);
    fields.Method(RECOMMEND_DISPLAY_FLAG_RESULT, &Nimbrello::UpdateRecommendDisplayFlagResult);
    fields.Method(RECOMMEND_UNREAD_COUNT_RESULT, &Nimbrello::UpdateRecommendUnreadCountResult);
    fields.Method(REWARD_DISPLAY_FLAG_RESULT, &Nimbrello::UpdateRewardDisplayFlagResult);
    fields.Method(REWARD_INSTALLABLE_FLAG_RESULT, &Nimbrello::UpdateRewardInstallableFlagResult);
    fields.Method(OPEN_RECOMMEND_LIST_RESULT, &Nimbrello::OpenListResult);
    fields.Method(OPEN_REWARD_LIST_RESULT, &Nimbrello::OpenListResult);
}

// Configuration

const std::string& Nimbrello::GetAppliId() {
    return GetSession().appliId;
}

void Nimbrello::SetAppliId(std::string id) {
    GetSession().appliId = std::move(id);
}

NimbrelloPlugin::Env Nimbrello::GetEnv() {
    return GetSession().env;
}

void Nimbrello::SetEnv(NimbrelloPlugin::Env env) {
    GetSession().env = env;
}

int Nimbrello::GetVerbose() {
    return GetSession().verbose;
}

void Nimbrello::SetVerbose(int level) {
    GetSession().verbose = level;
    NimbrelloPlugin::SetVerbose(level);
}

bool Nimbrello::IsOpeningEnabled() {
    return GetSession().isEnabled;
}

void Nimbrello::SetOpeningEnabled(bool enabled) {
    GetSession().isEnabled = enabled;
}

void Nimbrello::SetUserId(std::string uid) {
    Session& session = GetSession();
    session.userId = std::move(uid);
    // Before the SDK has started, the id is just kept, and `InitializeResult` passes it on.
    if (session.isInitializeFinished) NimbrelloPlugin::SetUserId(*session.userId);
}

void Nimbrello::StoreAd(AdPointer ad) {
    std::vector<AdPointer>& ads = GetSession().ads;
    // An ad of the same name is replaced in its place, so the refresh order stays. `ad` must not
    // be null, as its name is read here.
    const auto earlier = std::ranges::find(ads, ad->name, &Ad::name);
    if (earlier != ads.end()) {
        *earlier = std::move(ad);
    } else {
        ads.push_back(std::move(ad));
    }
}

AdPointer Nimbrello::FindAd(std::string_view name) {
    const std::vector<AdPointer>& ads = GetSession().ads;
    const auto found = std::ranges::find(ads, name, &Ad::name);
    return found != ads.end() ? *found : nullptr;
}

// State

bool Nimbrello::IsBusy() {
    return GetSession().isBusy;
}

State Nimbrello::GetCurrentState() {
    return GetSession().currentState;
}

const std::string& Nimbrello::GetError() {
    return GetSession().error;
}

void Nimbrello::AddListener(const Listener& listener, const std::string& adName) {
    GetSession().stateListener.Add(listener);
    // This goes to the new listener alone, and doesn't change the current state.
    listener(State::Added, adName);
}

void Nimbrello::RemoveListener(const Listener& listener, const std::string& adName) {
    // The listener hears of its removal directly, before it is taken off the list.
    listener(State::Removed, adName);
    GetSession().stateListener.Remove(listener);
}

void Nimbrello::ChangeState(State nextState, const std::string& senderAdName) {
    Session& session = GetSession();
    // These states say nothing about whether work has ended. While a list is shown, the flag goes
    // up at `Open`, stays up through `Opened` and comes down at `Closed`.
    const bool keeps_busy_flag = nextState == State::Opened || nextState == State::Added || nextState == State::Removed;
    if (!keeps_busy_flag) session.isBusy = nextState == State::LoadStarted || nextState == State::Open;
    session.currentState = nextState;
    // Listeners run last, so they see the new state and flag. One that hears `LoadFinished` may
    // start the next load at once.
    session.stateListener(nextState, senderAdName);
}

// The worker

Ref<Nimbrello> Nimbrello::Instance() {
    Session& session = GetSession();
    // Made on first use, and again after `Unload`.
    if (!session.instance) session.instance = Create("NimbrelloWorker");
    return session.instance;
}

Ref<Nimbrello> Nimbrello::Create(std::string name) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name));
    // Answers are addressed to this object by its name and may arrive after a scene change.
    object->KeepAcrossScenes();
    return object->AddComponent<Nimbrello>();
}

void Nimbrello::Unload() {
    // The session stays: stored ads, settings and the record of the SDK's start are still there
    // for the next worker.
    if (const Ref<Nimbrello> worker = std::exchange(GetSession().instance, nullptr)) Destroy(worker->GetSceneObject());
}

// Loading

void Nimbrello::UpdateState() {
    Instance()->StartUpdateState();
}

void Nimbrello::StartUpdateState() {
    Session& session = GetSession();
    // Read before `ChangeState`, which raises the flag itself; read later, it would refuse every
    // load.
    const bool was_busy = session.isBusy;
    ChangeState(State::LoadStarted, {});

    if (was_busy) {
        // A refused load still reports `LoadStarted`, followed by this error.
        Fail(State::LoadFinishedWithError, "isBusy");
    } else if (std::exchange(session.isInitialized, true)) {
        // The start was asked for earlier, so the ads are refreshed right away.
        UpdateAd();
    } else {
        NimbrelloPlugin::SetVerbose(session.verbose);
        NimbrelloPlugin::Initialize(session.appliId, session.env, GetName(), INITIALIZE_RESULT);
    }
}

void Nimbrello::InitializeResult(const std::string& answer) {
    // Any other answer is itself the error text, and no ad is refreshed.
    if (answer != "success") return Fail(State::LoadFinishedWithError, answer);

    Session& session = GetSession();
    session.isInitializeFinished = true;
    // An id set while the start was pending is passed on here, before the first question about an
    // ad.
    if (session.userId) NimbrelloPlugin::SetUserId(*session.userId);
    UpdateAd();
}

void Nimbrello::UpdateAd() {
    Session& session = GetSession();
    session.updateAd = nullptr;
    // The queue is a copy, so an ad stored or replaced during the load is not refreshed until the
    // next one.
    session.adQueue.assign(session.ads.begin(), session.ads.end());
    UpdateNextAd();
}

void Nimbrello::UpdateNextAd() {
    Session& session = GetSession();
    // Skipped ads don't prevent this state; their errors are kept in the ads. With no ads stored,
    // a load finishes here at once.
    if (session.adQueue.empty()) return ChangeState(State::LoadFinished, {});

    // Set before the question goes out, because the answer's handler reads it, at once when
    // offline.
    const AdPointer ad = session.updateAd = session.adQueue.front();
    session.adQueue.pop_front();

    const bool online = Device::Get().IsOnline();
    if (Is<Recommend>(ad)) {
        // Offline, the flag's answer is supplied here, and its handler carries on as if the
        // plug-in had sent "off".
        if (!online) return UpdateRecommendDisplayFlagResult("off");
        NimbrelloPlugin::IsEnableRecommendBanner(ad->adModel, GetName(), RECOMMEND_DISPLAY_FLAG_RESULT);
    } else if (Is<Reward>(ad)) {
        if (!online) return UpdateRewardDisplayFlagResult("off");
        NimbrelloPlugin::IsEnableRewardBanner(GetName(), REWARD_DISPLAY_FLAG_RESULT);
    } else {
        // An unknown type ends the whole load, and the ads behind it in the queue aren't reached.
        Fail(State::LoadFinishedWithError, "Unknown Ad Type.");
    }
}

// Returns true if the caller may ask its next question about the same ad. On false it must stop:
// either no ad is being refreshed, or this one was skipped and `updateAd` may already be the next.
bool Nimbrello::TakeDisplayFlag(const std::string& answer) {
    constexpr std::string_view NOT_SHOWN_CODE = "1020";

    const AdPointer ad = GetSession().updateAd;
    if (!ad) return false;
    // The code counts as "off": the ad becomes invisible, but its refresh goes on. Any other
    // answer leaves `isVisible` as it was and skips the ad.
    if (answer != "on" && answer != "off" && answer != NOT_SHOWN_CODE) {
        SkipAd(answer);
        return false;
    }
    ad->isVisible = answer == "on";
    return true;
}

void Nimbrello::SkipAd(const std::string& error) {
    // Callers have checked that `updateAd` isn't null. The error goes to the ad, not to the
    // session, and the load continues with the next one.
    GetSession().updateAd->error = error;
    UpdateNextAd();
}

void Nimbrello::UpdateRecommendDisplayFlagResult(const std::string& answer) {
    if (!TakeDisplayFlag(answer)) return;
    // Read after `TakeDisplayFlag` has returned true, when it is still the ad that was answered
    // for.
    const AdPointer ad = GetSession().updateAd;
    NimbrelloPlugin::GetRecommendUnreadCount(ad->adModel, ad->adLocation, GetName(), RECOMMEND_UNREAD_COUNT_RESULT);
}

void Nimbrello::UpdateRecommendUnreadCountResult(const std::string& answer) {
    constexpr std::string_view PREFIX = "success=";

    const AdPointer ad = GetSession().updateAd;
    if (!ad) return;
    // "success=3" gives 3. Another prefix, or no number behind it, gives no count, and the whole
    // answer becomes the ad's error.
    const std::optional<int> count = answer.starts_with(PREFIX) ? ParseInt(answer.substr(PREFIX.size())) : std::nullopt;
    if (!count) return SkipAd(answer);

    ad->unreadCount = *count;
    UpdateNextAd();
}

void Nimbrello::UpdateRewardDisplayFlagResult(const std::string& answer) {
    // The second question for a reward ad; its answer moves the load on.
    if (TakeDisplayFlag(answer)) NimbrelloPlugin::GetRewardInstallableFlag(GetName(), REWARD_INSTALLABLE_FLAG_RESULT);
}

void Nimbrello::UpdateRewardInstallableFlagResult(const std::string& answer) {
    const AdPointer ad = GetSession().updateAd;
    if (!ad) return;
    if (answer != "yes" && answer != "no") return SkipAd(answer);

    // Reached with "yes" or "no" alone, so "no" is the one answer that gives false.
    ad->isInstallable = answer == "yes";
    UpdateNextAd();
}

// Opening

void Nimbrello::Open(AdPointer targetAd) {
    // Null is ignored without a state change, and no worker is created for it.
    if (targetAd) Instance()->StartOpen(std::move(targetAd));
}

void Nimbrello::StartOpen(AdPointer ad) {
    // Worked out before `ChangeState`, because `Open` raises the busy flag and each opening would
    // then refuse itself.
    const bool is_refused = IsBusy() || !IsOpeningEnabled();
    ChangeState(State::Open, ad->name);
    // Listeners hear `Open` and then this error, so a refused opening also has an end.
    if (is_refused) return Fail(State::ClosedWithError, "isBusy or Disabled", ad->name);
    OpenAd(std::move(ad));
}

void Nimbrello::OpenAd(AdPointer ad) {
    // Kept before the plug-in is called, since its answers don't say which ad they concern.
    m_open_ad = ad;
    if (Is<Recommend>(ad)) {
        NimbrelloPlugin::OpenRecommendList(ad->adModel, ad->adLocation, GetName(), OPEN_RECOMMEND_LIST_RESULT);
    } else if (Is<Reward>(ad)) {
        NimbrelloPlugin::OpenRewardList(ad->adLocation, GetName(), OPEN_REWARD_LIST_RESULT);
    } else {
        Fail(State::ClosedWithError, "Unknown Ad Type!", ad->name);
    }
}

void Nimbrello::OpenListResult(const std::string& answer) {
    // The copy keeps the ad and its name alive while listeners run, even if one of them opens
    // another ad and replaces `m_open_ad`.
    const AdPointer ad = m_open_ad;
    if (!ad) return;

    if (answer == "closed") {
        // This lowers the busy flag, so another load or opening can start.
        ChangeState(State::Closed, ad->name);
    } else if (answer == "created" || answer == "opened") {
        // Either answer reports `Opened`, and the busy flag stays up until the list is closed.
        ChangeState(State::Opened, ad->name);
    } else {
        Fail(State::ClosedWithError, answer, ad->name);
    }
}
