/*
 * Turns each typed function into one generic call: a method name, a list of arguments and, where
 * an answer is wanted, the scene object and method that shall receive it. Nothing is returned or
 * stored here, so a caller learns a result only through that later message. The method names, the
 * order of the arguments and the spelling of the enumerators together form the contract with the
 * receiving side, and the compiler checks none of them.
 */
#include "platform/promotion/NimbrelloPlugin.h"

#include "base/Enum.h"
#include "engine/device/Services.h"

namespace NimbrelloPlugin {
namespace {

void Call(const PromotionCall& call) {
    PromotionService::Get().Call(call);
}

// Sends the enumerator's own spelling, so AdModel::LIST travels as "LIST". Renaming an enumerator
// therefore changes what the plug-in receives.
template <class Enum>
std::string NameOf(Enum value) {
    return std::string(EnumName(value));
}

/// An unknown environment is the sandbox.
std::string ToDigit(Env env) {
    // The digit is the enumerator's position: RELEASE gives "0", DEVELOP "2" and SANDBOX "3". A
    // value outside the range, such as 7 or -1, gives "3" too. Reordering Env would change the
    // digits, and an entry added after SANDBOX would be sent as SANDBOX.
    return std::to_string(ToInt(env >= Env::RELEASE && env < Env::SANDBOX ? env : Env::SANDBOX));
}

} // namespace

void Initialize(const std::string& appliId, Env env, const std::string& sceneObjectName,
                const std::string& functionName) {
    Call({"initialize", {appliId, ToDigit(env)}, sceneObjectName, functionName});
}

void Resume() {
    // No object or method is named, so no answer is asked for; the other calls with just a name
    // and arguments work the same way.
    Call({"resume", {}});
}

void SetUserId(const std::string& userId) {
    Call({"setUserId", {userId}});
}

void SetVerbose(int v) {
    // The level goes as a number and unchecked, unlike the environment, which goes as text.
    Call({"setVerbose", {v}});
}

void OpenRecommendList(AdModel adModel, const std::string& location, const std::string& sceneObjectName,
                       const std::string& functionName) {
    Call({"openRecommendList", {NameOf(adModel), location}, sceneObjectName, functionName});
}

void IsEnableRecommendBanner(AdModel adModel, const std::string& sceneObjectName, const std::string& functionName) {
    // No location is passed, so the question is per ad model: two ads of the same model ask
    // exactly the same thing. The unread count below is asked per model and location.
    Call({"isEnableRecommendBanner", {NameOf(adModel)}, sceneObjectName, functionName});
}

void GetRecommendUnreadCount(AdModel adModel, const std::string& location, const std::string& sceneObjectName,
                             const std::string& functionName) {
    Call({"getRecommendUnreadCount", {NameOf(adModel), location}, sceneObjectName, functionName});
}

void OpenRecommendAdArea(AdModel adModel, const std::string& location, int ml, int mt, int mr, int mb,
                         AdVerticalAlign valign, const std::string& sceneObjectName, const std::string& functionName) {
    // The four margins are all ints, so swapping two would compile unnoticed. Margins 0, 10, 0, 20
    // with BOTTOM are sent as 0, 10, 0, 20, "BOTTOM", after the model and the location.
    Call({"openRecommendAdArea",
          {NameOf(adModel), location, ml, mt, mr, mb, NameOf(valign)},
          sceneObjectName,
          functionName});
}

void CloseRecommendAdArea() {
    Call({"closeRecommendAdArea", {}});
}

void SetRecommendAdAreaVisible(int status) {
    // The status is passed on as it is, not reduced to 0 or 1.
    Call({"setRecommendAdAreaVisible", {status}});
}

void OpenRecommendInterstitial(const std::string& location, const std::string& sceneObjectName,
                               const std::string& functionName) {
    Call({"openRecommendInterstitial", {location}, sceneObjectName, functionName});
}

void OpenRecommendInterstitialMovie(const std::string& location, const std::string& sceneObjectName,
                                    const std::string& functionName) {
    Call({"openRecommendInterstitialMovie", {location}, sceneObjectName, functionName});
}

void getExternalAdStatus(const std::string& sceneObjectName, const std::string& functionName) {
    // The empty list holds the place of the arguments; without it the object's name would land
    // there.
    Call({"getExternalAdStatus", {}, sceneObjectName, functionName});
}

void OpenRewardList(const std::string& location, const std::string& sceneObjectName, const std::string& functionName) {
    Call({"openRewardList", {location}, sceneObjectName, functionName});
}

void IsEnableRewardBanner(const std::string& sceneObjectName, const std::string& functionName) {
    // Neither a model nor a location is sent, here and in the installable flag below, so the
    // answer cannot be told apart by ad; a caller must remember which one it asked for.
    Call({"isEnableRewardBanner", {}, sceneObjectName, functionName});
}

void GetRewardInstallableFlag(const std::string& sceneObjectName, const std::string& functionName) {
    Call({"getRewardInstallableFlag", {}, sceneObjectName, functionName});
}

void ShowOwnAd(const std::string& adLocation, const std::string& appli_id_to, const std::string& creativeId) {
    // Takes the same three texts as touchOwnAd, in the same order, but asks for no answer.
    Call({"showOwnAd", {adLocation, appli_id_to, creativeId}});
}

void TouchOwnAd(const std::string& adLocation, const std::string& appli_id_to, const std::string& creativeId,
                const std::string& sceneObjectName, const std::string& functionName) {
    Call({"touchOwnAd", {adLocation, appli_id_to, creativeId}, sceneObjectName, functionName});
}

} // namespace NimbrelloPlugin
