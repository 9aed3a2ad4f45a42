/*
 * Fits pictures, steers the middle canvas's camera, shows cached sprites, polls for taps and
 * switches rooms on behalf of the menus. The functions keep no state of their own: what must last
 * between calls is handed in by the caller, such as the name of a held sprite or the state of a
 * tap. Those two depend on the order of calls, a release for the sprite taken before and one check
 * per frame. Lasting effects such as filters, the back key limit and the stored agreement live in
 * the singletons and preferences that are called.
 */
#include "app/helper/MenuServices.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomManager.h"
#include "base/ClientSettings.h"
#include "base/NotBuiltYet.h"
#include "engine/Application.h"
#include "engine/assets/Preferences.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/camera/vqViewPort.h"
#include "framework/gui/vqLayerManager.h"
#include "framework/vqSendMessage.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"
#include "menus/gacha/AppMenuGachaControl.h"
#include "sound/AudioManager.h"
#include "storage/AppNetDataContainer.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/button/AppMenuGuiInput.h"
#include "ui/screen/AppFilterControl.h"

void AppMenuHelper::OpenPublisherPage(std::string_view name) {
    const ClientSettings& settings = ClientSettings::Get();
    const std::string& page = settings.Text("pages." + std::string(name));
    // The leading slash stays in the address as the separator, so a page of "/faq" gives the host
    // setting followed by "/faq". Anything else is opened as it stands.
    Device::Get().OpenUrl(page.starts_with("/") ? settings.Text("network.db_host") + page : page);
}

std::string AppMenuConst::GetWebNewsURL() {
    // The bracketed part is returned unreplaced. The player id is the one held at the time of the
    // call.
    return "[api_base_url]/web_News?player_id=" + AppNetDataContainer::GetInstance().GetPlayerId();
}

std::string AppMenuConst::GetWebHelpURL() {
    return "[web_base_url]web/[web_ver]/help/index.html";
}

namespace AppMenuHelper {
namespace {

void SetMiddleCamera(bool orthographic, float side_margin) {
    const Ref<Camera> camera = AppHierarchy::GetCanvasCamera(AppHierarchy::eCanvasType::Middle);
    if (!camera) return;

    camera->orthographic = orthographic;
    // The margin is a share of the full width and is taken off on both sides: 0.1 gives a viewport
    // that starts at 0.1 and is 0.8 wide.
    camera->viewport = {side_margin, 0, 1 - 2 * side_margin, 1};
}

// The front and the back filter are separate, so hiding needs the same `is_front` as showing did.
// With the other value the filter that is up would stay up.
void SetHttpFilter(bool shown, bool is_front) {
    constexpr auto TYPE = AppFilterControl::eFilterType::Alpha;
    constexpr auto FRONT = AppFilterControl::eFrontFilterFlgID::Http;
    constexpr auto BACK = AppFilterControl::eBackFilterFlgID::Http;

    if (shown && is_front) {
        AppFilterControl::ShowFrontFilter(TYPE, FRONT, "", true, false);
    } else if (shown) {
        AppFilterControl::ShowBackFilter(TYPE, BACK, "", true, false);
    } else if (is_front) {
        AppFilterControl::HideFrontFilter(FRONT);
    } else {
        AppFilterControl::HideBackFilter(BACK);
    }
}

} // namespace

float GetScalingRatio(float width, float height, float max_width, float max_height) {
    // The tighter side decides: 200x100 in an area of 100x100 gives min(0.5, 1) = 0.5. A picture
    // smaller than the area gets a factor above 1. The width and height are divisors and must not
    // be 0.
    return std::min(max_width / width, max_height / height);
}

float GetFitScale(Vector2 image_size, Vector2 area_size) {
    return GetScalingRatio(image_size.x, image_size.y, area_size.x, area_size.y) * IMAGE_SCALING_RATIO;
}

Vector2 GetFitSize(Vector2 image_size, Vector2 area_size) {
    // Both sides get the same factor, which keeps the proportions: 200x100 in 100x100 is scaled by
    // 0.5 * 0.8 = 0.4 to 80x40.
    return image_size * GetFitScale(image_size, area_size);
}

void LookAtMenu3DCamera(Ref<Transform> trans) {
    const Ref<Transform> camera = AppHierarchy::GetCanvasCameraTransform(AppHierarchy::eCanvasType::Middle);
    if (!trans || !camera) return;

    const Vector3 line_of_sight = trans->GetPosition() - camera->GetPosition();
    // An object exactly where the camera stands has no direction to look in, so it keeps its
    // rotation.
    if (line_of_sight != Vector3::ZERO) trans->SetRotation(Quaternion::LookRotation(line_of_sight));
}

void SetTagEditMenuCameraSetting() {
    // Half of the width that is left over goes to each side. Widths in the ratio 0.8 give a margin
    // of 0.1, equal widths give 0.
    SetMiddleCamera(true, (1 - vqViewPort::GetScreenWidth() / vqGui::vqLayerViewPort::GetScreenWidth()) * 0.5f);
}

void ResetMenuCameraSetting() {
    SetMiddleCamera(false, 0);
}

void SetOutOfScreenPosition(Ref<SceneObject> obj) {
    if (obj) obj->GetTransform()->SetLocalPosition(AppMenuConst::OUT_OF_SCREEN_POSITION);
}

void PlayModelAnimation(const std::shared_ptr<AppMenuPairCharacterInfo>& chara_info, const std::string& anim_name,
                        float fade_time, bool is_force) {
    if (!chara_info || !chara_info->GetMemberList()) return;
    const auto main = chara_info->GetMain();
    const auto partner = chara_info->GetPartner();
    const auto plays = [&](const auto& model) { return model && model->HasCurrentAnim(anim_name); };
    // One model playing it is enough to stop here. A pair in which only one model has the
    // animation could never satisfy a test for both, and would start anew on every call.
    if (!is_force && (plays(main) || plays(partner))) return;

    for (const auto& model : {main, partner}) {
        if (model && model->HasExistAnim(anim_name)) model->ChgAnim(anim_name, fade_time, 0, true);
    }
}

void ChangeMenuBG(AppBGComponent::eBgId bg_id, AppBGComponent::eImageType image_type) {
    // The order matters: the picture is set on the inactive background, which the change then
    // makes the active one.
    AppBGComponent::SetInActiveBg(bg_id, "", image_type);
    AppBGComponent::ChangeActiveBg();
    AppBGComponent::Show();
}

void ShowHeldSprite(const Ref<Image>& image, BundleLayout::eCategory category, const std::string& resource,
                    std::string& held) {
    // The old sprite is given back even if the same resource is asked for again or nothing new can
    // be shown. `held` stores no category, so the caller has to pass the same one for as long as
    // it uses that string.
    ReleaseHeldSprite(category, held);
    if (!image || resource.empty()) return;
    // Set before the sprite is known to be there, so that the request is given back later even if
    // it yielded none. In that case the image keeps what it showed.
    held = resource;
    using Cache = AppAssetBundleSpriteCache;
    if (const Ref<Sprite> sprite = Cache::GetInstance().GetSprite(category, held, Cache::eIconSize::M)) {
        image->SetSprite(sprite);
    }
}

void ReleaseHeldSprite(BundleLayout::eCategory category, std::string& held) {
    if (held.empty()) return;
    using Cache = AppAssetBundleSpriteCache;
    // The exchange empties `held` while passing on its name, so a second call does nothing and a
    // sprite is given back once. The size has to match the one in ShowHeldSprite.
    Cache::GetInstance().ReleaseSpriteRef(category, std::exchange(held, {}), Cache::eIconSize::M);
}

void ShowWorksTitle(const Ref<Image>& image, const AppDbTable::AppMasterWorksData* works, std::string& held) {
    // Without a works the resource is empty, which still gives back the title held so far.
    ShowHeldSprite(image, BundleLayout::eCategory::Product, works ? works->resource_idstr : std::string(), held);
}

void ReleaseWorksTitle(std::string& held) {
    ReleaseHeldSprite(BundleLayout::eCategory::Product, held);
}

void SetButtonEnable(int group, int id, bool enable, const Ref<AppButton>& held) {
    if (!enable && held) held->StartReleaseAnimation();
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(false, group, id, enable, true,
                                                                                      true, true);
}

void SetNetRequestMode(bool active, bool is_use_filter, bool is_front) {
    // The call that ends the wait needs the same two filter arguments as the one that began it, or
    // the filter stays up. The back key is switched either way.
    if (is_use_filter) SetHttpFilter(active, is_front);
    AppApplicationManager::SetLimitBackKeyMenu(active);
}

void ReleaseDataTransBattleMode() {
    AppUserDataHelper::UnloadAll(true);
    AppMasterCharaDataHelper::Release();
    AppShareCacheObject::Instance().DeleteAll();
    AppAssetBundleSpriteCache::GetInstance().Clear();
}

bool UpdateClickCheck(AppMenuConst::eClickState& state) {
    using enum AppMenuConst::eClickState;

    const auto is_down = [](const auto& touch) { return touch.state != AppMenuGuiInput::eTouchState::Up; };
    // No touches at all count as released. Frames with down, down, up and nothing give Press,
    // Press, Click and None, so true is returned in the third only. While a second finger is still
    // down the state stays Press.
    if (std::ranges::any_of(AppMenuGuiInput::GetNowInfo(), is_down)) {
        state = Press;
    } else {
        state = state == Press ? Click : None;
    }
    return state == Click;
}

void SaveTOSAgreeKey() {
    Preferences::Set(AppMenuConst::TOS_AGREE_KEY, 1);
}

bool HasTOSAgreeKey() {
    // Only the presence of the key counts, not its value, which is why deleting writes null: a
    // stored 0 would still read as agreed.
    return !Preferences::Get(AppMenuConst::TOS_AGREE_KEY).IsNull();
}

void DeleteTOSAgreeKey() {
    Preferences::Set(AppMenuConst::TOS_AGREE_KEY, nullptr);
}

void PlaySE(AppMenuConst::eSEID id) {
    if (id == AppMenuConst::eSEID::ItemGetPop) Vexa::AudioManager::ItemGetPopup();
    if (id == AppMenuConst::eSEID::GetLoginBonus) Vexa::AudioManager::LoginBonus();
}

void TransGachaMenu(int menu_id, int group_id) {
    AppMenuStatusInfo::stMenuTransInfo trans;
    trans.data0 = AppMenuGachaControl::stInitializeInfo{menu_id, group_id};
    // The menu and group are posted before the room change is requested, so that they are waiting
    // in the mailbox by then.
    vqSendMessage::GetInstance().Add("", AppRoomGacha::MAILBOX, 0, trans);
    AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Gacha);
}

bool HasDeviceFreeSize(int64_t size) {
    return Device::Get().GetFreeSpace(Application::GetProfileFolder()) >= size;
}

float CalculateCoolTime(float default_cool_time, float dec_cool_time_rate) {
    // A rate of 0.25 turns 8 into 6. Rates of 1 and more give 0 instead of a negative time.
    return default_cool_time * std::max(1 - dec_cool_time_rate, 0.0f);
}

} // namespace AppMenuHelper
