#pragma once

#include <string>

/// The calls of the promotion SDK's plug-in. One that has an answer names the scene object and the method to which the
/// plug-in later sends it, as a message with one text.
namespace NimbrelloPlugin {

enum class Env { RELEASE, STAGING, DEVELOP, SANDBOX };
enum class AdModel { RECTANGLE, SQUARE, LIST, INTERSTITIAL };
enum class AdVerticalAlign { TOP, MIDDLE, BOTTOM };

void Initialize(const std::string& appliId, Env env, const std::string& sceneObjectName,
                const std::string& functionName);
void Resume();
void SetUserId(const std::string& userId);
void SetVerbose(int v);

void OpenRecommendList(AdModel adModel, const std::string& location, const std::string& sceneObjectName,
                       const std::string& functionName);
void IsEnableRecommendBanner(AdModel adModel, const std::string& sceneObjectName, const std::string& functionName);
void GetRecommendUnreadCount(AdModel adModel, const std::string& location, const std::string& sceneObjectName,
                             const std::string& functionName);

/// `ml`, `mt`, `mr` and `mb` are the left, top, right and bottom margins.
void OpenRecommendAdArea(AdModel adModel, const std::string& location, int ml, int mt, int mr, int mb,
                         AdVerticalAlign valign, const std::string& sceneObjectName, const std::string& functionName);
void CloseRecommendAdArea();
void SetRecommendAdAreaVisible(int status);

void OpenRecommendInterstitial(const std::string& location, const std::string& sceneObjectName,
                               const std::string& functionName);
void OpenRecommendInterstitialMovie(const std::string& location, const std::string& sceneObjectName,
                                    const std::string& functionName);
void getExternalAdStatus(const std::string& sceneObjectName, const std::string& functionName);

void OpenRewardList(const std::string& location, const std::string& sceneObjectName, const std::string& functionName);
void IsEnableRewardBanner(const std::string& sceneObjectName, const std::string& functionName);
void GetRewardInstallableFlag(const std::string& sceneObjectName, const std::string& functionName);

void ShowOwnAd(const std::string& adLocation, const std::string& appli_id_to, const std::string& creativeId);
void TouchOwnAd(const std::string& adLocation, const std::string& appli_id_to, const std::string& creativeId,
                const std::string& sceneObjectName, const std::string& functionName);

/// Marks a place that matters only outside store builds.
inline void UnusedInStore() {}

} // namespace NimbrelloPlugin
