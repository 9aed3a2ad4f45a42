#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/AppMenuConst.h"
#include "engine/math/Vector.h"
#include "schema/BundleLayout.h"
#include "ui/screen/AppBGComponent.h"

class AppButton;
class AppMenuPairCharacterInfo;
class Image;
class Transform;
namespace AppDbTable {
class AppMasterWorksData;
}

namespace AppMenuHelper {

// Pictures, cameras and backgrounds

/// A fitted picture takes up this much of what it could.
constexpr float IMAGE_SCALING_RATIO = 0.8f;

/// The largest factor at which the size still fits.
float GetScalingRatio(float width, float height, float max_width, float max_height);
float GetFitScale(Vector2 image_size, Vector2 area_size);
Vector2 GetFitSize(Vector2 image_size, Vector2 area_size);

/// Turns it to look the way that the middle canvas's camera looks at it.
void LookAtMenu3DCamera(Ref<Transform> trans);

/// Makes the middle canvas's camera orthographic, over the layout's area only, and undoes that.
void SetTagEditMenuCameraSetting();
void ResetMenuCameraSetting();

void SetOutOfScreenPosition(Ref<SceneObject> obj);
/// Cross-fades both models of the pair to that animation, where they have it. Unless forced, a pair of which either
/// model already plays it is left alone.
void PlayModelAnimation(const std::shared_ptr<AppMenuPairCharacterInfo>& chara_info, const std::string& anim_name,
                        float fade_time, bool is_force);
void ChangeMenuBG(AppBGComponent::eBgId bg_id, AppBGComponent::eImageType image_type);
/// Puts the middle-sized sprite of that category and resource on `image`, once it is there, after giving back the one
/// that `held` names; `held` then names the sprite taken. Without the image or a resource nothing is taken.
void ShowHeldSprite(const Ref<Image>& image, BundleLayout::eCategory category, const std::string& resource,
                    std::string& held);
/// Gives back the sprite of that category that `held` names, if any, and empties it.
void ReleaseHeldSprite(BundleLayout::eCategory category, std::string& held);
/// The same for the title of a works, which may be missing.
void ShowWorksTitle(const Ref<Image>& image, const AppDbTable::AppMasterWorksData* works, std::string& held);
void ReleaseWorksTitle(std::string& held);

// Menus and the application

/// Enables a button of the group in its positive look, or disables it and dims its sprite and label. A repeat button
/// that may be held (`held`) plays its release animation as it is disabled, so that it lets go visibly.
void SetButtonEnable(int group, int id, bool enable, const Ref<AppButton>& held = nullptr);

/// While a menu waits for a server, the back key is limited and, if asked for, a filter is up.
void SetNetRequestMode(bool active, bool is_use_filter, bool is_front);

/// Drops the menus' objects and cached data, to make room for a battle.
void ReleaseDataTransBattleMode();

/// Called in every frame with the caller's own state, it is true once for each tap, when the last finger has left.
bool UpdateClickCheck(AppMenuConst::eClickState& state);

void SaveTOSAgreeKey();
bool HasTOSAgreeKey();
void DeleteTOSAgreeKey();

void PlaySE(AppMenuConst::eSEID id);

/// Opens the page of that name in the settings' "pages", in the system's browser. A path is on the file server.
void OpenPublisherPage(std::string_view name);

/// Opens the gacha room on that menu of its control, and that group of gachas.
void TransGachaMenu(int menu_id, int group_id);

bool HasDeviceFreeSize(int64_t size);

// Fighters' values

float CalculateCoolTime(float default_cool_time, float dec_cool_time_rate);

constexpr int GetCharaJumpNum(int master_jump_num) {
    return master_jump_num;
}

} // namespace AppMenuHelper
