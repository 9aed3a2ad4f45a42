/*
 * Draws one unlock mission per panel of a table and supplies the table with those panels. The
 * table asks the interface for a count and for panel objects, and the interface hands each panel
 * its record from the list through Initialize. An item keeps its own copy of the record, with its
 * own reference to the fighter's row and to the icon sprite, and gives both back in Release when
 * the table caches or deletes the panel. Since panels are reused, each redraw has to set every
 * part that a former record may have changed. The reward animation is followed frame by frame in
 * OnFrame, which then calls the stored callback.
 */
#include "menus/character/unlock/AppCharacterUnlockTableViewLayoutItem.h"

#include <algorithm>
#include <utility>

#include "app/AppMenuHelper.h"
#include "app/AppUIHelper.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Slider.h"
#include "menus/character/AppCharacterIconComponent.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/number/AppNumberAnimation.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppCharacterUnlockTableViewLayoutItem);

namespace {

using Item = AppCharacterUnlockTableViewLayoutItem;
using AppDataConst::eMissionState;
using AppMenuConst::eNumType;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

constexpr int TEXT_LOCKED = 1308;
constexpr int TEXT_READY = 3500;
constexpr int TEXT_OF = 3703;

// The order matters: the values are passed on as style numbers, 0 for open and 1 for locked.
enum class eIconStyle { Open, Locked };

void SetActiveIfAny(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

} // namespace

void Item::Describe(Fields<Item>& fields) {
    fields.Inherit<AppIconObjectBaseTableViewLayout>();
    fields.Add("ICON_COM", &Item::ICON_COM);
    fields.Add("ICON_IMG_STYLE", &Item::ICON_IMG_STYLE);
    fields.Add("TITLE", &Item::TITLE);
    fields.Add("BUTTON", &Item::BUTTON);
    fields.Add("ACHIEVE_SLIDER", &Item::ACHIEVE_SLIDER);
    fields.Add("ACHIEVE_RATE_TEXT", &Item::ACHIEVE_RATE_TEXT);
    fields.Add("INFO_ICON", &Item::INFO_ICON);
    fields.Add("INFO_ICON_TEXT", &Item::INFO_ICON_TEXT);
    fields.Add("ACHIEVE_TEXT", &Item::ACHIEVE_TEXT);
    fields.Add("PANEL_ANIMATION", &Item::PANEL_ANIMATION);
    fields.Add("LINE_OBJ", &Item::LINE_OBJ);
}

bool Item::Initialize(int button_group_pri, int button_pri, const stUnlockInfo& info) {
    KeepInfo(info);
    auto& buttons = AppButtonEventManager::Instance();
    // The slot may still hold the button of a panel that showed this row before, so it is emptied
    // before this panel registers.
    buttons.DeleteButtonPri(button_group_pri, button_pri);
    if (BUTTON) {
        buttons.RegistButton(button_group_pri, button_pri, BUTTON->GetSceneObject(),
                             AppButtonEventManager::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    InitParam();
    m_status_id = eStatusID::Active;
    return true;
}

// Redraws in place and leaves the button's registration and the status alone, so a running reward
// animation still ends in OnFrame.
void Item::UpdateParam(const stUnlockInfo& info) {
    KeepInfo(info);
    InitParam();
}

void Item::KeepInfo(const stUnlockInfo& info) {
    // The screen's record keeps its own reference; the item takes one for its copy, so that each gives back its own.
    m_unlock_info.Clear();
    // The old record was cleared first, as this assignment overwrites the row whose reference had
    // to go back.
    m_unlock_info = info;
    if (info.entry_chara_master) m_unlock_info.entry_chara_master = AppMasterCharaDataHelper::Get(info.entry_chara_id);
}

// A locked or already received mission offers nothing. Otherwise 3 of 5 gives AddComp, while 5 of
// 5 and 7 of 5 both give Reward.
Item::eSelectActionID Item::GetSelectAction() const {
    const stUnlockInfo& info = m_unlock_info;
    if (!info.is_unlock || info.mission_state == eMissionState::ReceivesAlready) return eSelectActionID::Non;
    return info.comp_num >= info.comp_max ? eSelectActionID::Reward : eSelectActionID::AddComp;
}

// Returns at once; the callback waits in the member until OnFrame sees that the clip has stopped.
void Item::PlayRewardAnimation(Delegate<void()> callback) {
    m_status_id = eStatusID::PlayRewardAction;
    m_play_end_reward_prg = std::move(callback);
    PANEL_ANIMATION->Play(UNLOCK_ANIMATION_NAME);
}

void Item::OnFrame() {
    AppIconObjectBaseTableViewLayout::OnFrame();
    if (m_status_id != eStatusID::PlayRewardAction || PANEL_ANIMATION->IsPlaying(UNLOCK_ANIMATION_NAME)) return;
    // The status is reset and the delegate emptied before the call, so the callback may itself
    // start another reward animation without having its state overwritten afterwards.
    m_status_id = eStatusID::Active;
    if (AppUIHelper::IsActiveDelegate(m_play_end_reward_prg)) std::exchange(m_play_end_reward_prg, {})();
}

// The panel may be filled again later: with the icon name emptied, the next SetIcon fetches its
// sprite afresh.
void Item::Release() {
    ReleaseIcon();
    m_unlock_info.Clear();
}

// The panel

void Item::InitParam() {
    if (TITLE)
        TITLE->SetText(m_unlock_info.is_unlock ? m_unlock_info.str.value_or("") : AppLocalize::GetMsg(TEXT_LOCKED));
    SetIcon();
    SetProgress();
    SetBadge();
    SetActiveFilterImage(!m_unlock_info.is_unlock);
    // The line separates neighbours, so the last panel has none: with a highest index of 4, panels
    // 0 to 3 show it.
    SetActiveIfAny(LINE_OBJ, m_index < m_max_index);
}

void Item::SetIcon() {
    if (!ICON_COM || !m_unlock_info.entry_chara_master) return;
    const std::string& resource = m_unlock_info.entry_chara_master->resource_idstr;
    // A redraw of the same fighter keeps the reference it has; another fighter's icon gives the old one back.
    if (resource != m_icon_resource) {
        ReleaseIcon();
        if (const Ref<Sprite> sprite =
                AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::CharacterIcon, resource, eIconSize::M)) {
            // Stored only with a sprite in hand; after a failed fetch the name stays empty and the
            // next redraw tries again.
            m_icon_resource = resource;
            ICON_COM->SetSprite(sprite);
        }
    }
    if (ICON_IMG_STYLE)
        ICON_IMG_STYLE->SetColorStyle(ToInt(m_unlock_info.is_unlock ? eIconStyle::Open : eIconStyle::Locked));
    // The lock is shown by the panel's filter image and the icon's style, so the icon's own filter
    // stays off.
    if (ICON_COM->Filter) ICON_COM->Filter->GetSceneObject()->SetActive(false);
}

void Item::ReleaseIcon() {
    if (m_icon_resource.empty()) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon,
                                                              std::exchange(m_icon_resource, {}), eIconSize::M);
}

// An open mission at 7 of 5 is written with both numbers as they are, without cutting the count to
// the goal.
void Item::SetProgress() {
    // The count is the server's, past the goal too; a mission still locked tells of none, as 0 of 0.
    const int target = m_unlock_info.is_unlock ? m_unlock_info.comp_max : 0;
    const int count = m_unlock_info.is_unlock ? m_unlock_info.comp_num : 0;
    if (const Ref<Slider> bar = ACHIEVE_SLIDER ? ACHIEVE_SLIDER->GetSlider() : nullptr) {
        bar->SetRange(0, static_cast<float>(target));
        bar->SetValue(static_cast<float>(count));
    }
    if (!ACHIEVE_RATE_TEXT) return;
    ACHIEVE_RATE_TEXT->SetText(AppMenuHelper::NumFormat(eNumType::Normal, count) + AppLocalize::GetMsg(TEXT_OF) +
                               AppMenuHelper::NumFormat(eNumType::Normal, target));
}

// INFO_ICON announces a reward that is ready and ACHIEVE_TEXT one already received, so at most one
// of them is shown. Each known state sets both, because a reused panel still carries what its last
// record left there.
void Item::SetBadge() {
    if (!INFO_ICON || !INFO_ICON_TEXT || !ACHIEVE_TEXT) return;
    if (!m_unlock_info.is_unlock) {
        INFO_ICON->SetActive(false);
        ACHIEVE_TEXT->SetActive(false);
        return;
    }
    switch (m_unlock_info.mission_state) {
        case eMissionState::ReceivesAlready:
            INFO_ICON->SetActive(false);
            ACHIEVE_TEXT->SetActive(true);
            return;
        case eMissionState::Cleared:
            INFO_ICON->SetActive(true);
            INFO_ICON_TEXT->SetText(AppLocalize::GetMsg(TEXT_READY));
            ACHIEVE_TEXT->SetActive(false);
            return;
        case eMissionState::NotCleared:
            INFO_ICON->SetActive(false);
            ACHIEVE_TEXT->SetActive(false);
            return;
        // An unknown state leaves the badge as it was.
        default: return;
    }
}

// The data source

std::string AppCharacterUnlockTableViewLayoutInterface::GetTableItemResourceName(int, View) {
    return PANEL_PATH;
}

Ref<SceneObject> AppCharacterUnlockTableViewLayoutInterface::GetTableItemObject(int, View) {
    // The loaded blueprint is shared, so each row gets its own clone; if it cannot be loaded the
    // row gets null, which InitTableItemObject tolerates.
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(PANEL_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int AppCharacterUnlockTableViewLayoutInterface::GetTableItemCount(View) {
    return m_unlock_info_list ? m_unlock_info_list->GetCount() : 0;
}

void AppCharacterUnlockTableViewLayoutInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto item = obj ? obj->GetComponent<Item>() : nullptr;
    // A missing list counts as 0 rows, so this range check also guards the access to the list
    // below.
    if (!item || index < 0 || index >= GetTableItemCount(nullptr)) return;
    // Each row gets a button priority of its own: with a top priority of 10, row 3 registers at
    // 13.
    item->Initialize(m_button_group_priority, index + m_button_top_priority, m_unlock_info_list->Item(index));
}

// A panel from the cache has given back its record and icon, so it needs the same full set-up as a
// new one.
void AppCharacterUnlockTableViewLayoutInterface::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View view) {
    InitTableItemObject(index, obj, view);
}

void AppCharacterUnlockTableViewLayoutInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto item = obj ? obj->GetComponent<Item>() : nullptr) item->Release();
}

// Deletion must give back the same references as caching. For a panel already released this
// changes nothing, as its icon name is empty by then.
void AppCharacterUnlockTableViewLayoutInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}
