/*
 * Lets the player choose the sorting, the rarities and the work by which a list is filtered, and
 * keeps that choice per list type. Show takes two copies of the setting: presses edit
 * m_setting_info_temp, and only the decide button copies it to m_setting_info, which the on-close
 * callback receives once the window has closed. Static helpers pack a setting into one int for the
 * local settings and unpack it again. The holder at the end fetches the window from the shared
 * cache, opens it over a back filter and gives it back.
 */
#include "menus/supportcard/AppMenuSortFilterWindow.h"

#include "app/AppApplicationManager.h"
#include "app/AppUIHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "menus/supportcard/AppMenuSupportCardComicTitleWindow.h"
#include "storage/AppLocalSetting.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppGraphicStyleComponent.h"

REGISTER_TYPE(AppMenuSortFilterWindow);

namespace {

using W = AppMenuSortFilterWindow;
using eMenuType = W::eMenuType;
using eID = W::eButtonID;
using AppMenuConst::eConditionType;
using Rarity = AppMenuConst::eFilterType;
using AppMenuConst::eSortType;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using Shift = AppMenuConst::eSaveDataBitShift;

constexpr int RARITY_COUNT = 3;
constexpr int CONDITION_BUTTON_COUNT = 6; // Works is chosen in a window of its own.

constexpr int STYLE_SHOWN = 0;
constexpr int STYLE_HIDDEN = 1;

constexpr int TEXT_FILTER = 1617;
constexpr int TEXT_SORT_UP = 2504;
constexpr int TEXT_SORT_DOWN = 2505;

/// The local setting's getter and setter of each list type that keeps its setting between runs.
struct StoredWord {
    int (*get)();
    void (*set)(int);
};

// Empty for the two plain lists, which keep no word, and for a number outside the enum, which can
// arrive because SaveChangedSetting casts an int.
std::optional<StoredWord> StoredWordOf(eMenuType type) {
    using S = AppLocalSetting;
    switch (type) {
        case eMenuType::CharacterStrength:
            return StoredWord{&S::GetSortFilterUpgradeChara, &S::SetSortFilterUpgradeChara};
        case eMenuType::CharacterSelect: return StoredWord{&S::GetSortFilterTagChara, &S::SetSortFilterTagChara};
        case eMenuType::CharacterChange:
            return StoredWord{&S::GetSortFilterFreeTrainingChara, &S::SetSortFilterFreeTrainingChara};
        case eMenuType::SupportCardStrength:
            return StoredWord{&S::GetSortFilterUpgradeSupportCard, &S::SetSortFilterUpgradeSupportCard};
        case eMenuType::SupportCardLimitBreak:
            return StoredWord{&S::GetSortFilterLimitBreakSupportCard, &S::SetSortFilterLimitBreakSupportCard};
        case eMenuType::SupportCardSell:
            return StoredWord{&S::GetSortFilterSellSupportCard, &S::SetSortFilterSellSupportCard};
        case eMenuType::SupportCardSelect:
            return StoredWord{&S::GetSortFilterTagSupportCard, &S::SetSortFilterTagSupportCard};
        case eMenuType::CharacterList:
        case eMenuType::SupportCardList: return std::nullopt;
    }
    return std::nullopt;
}

/// The button id of each condition that has a button.
eID ButtonOf(eConditionType condition) {
    switch (condition) {
        case eConditionType::Get: return eID::TypeGet;
        case eConditionType::Level: return eID::TypeLevel;
        case eConditionType::Rare: return eID::TypeRare;
        case eConditionType::Attack: return eID::TypeAttack;
        case eConditionType::Defence: return eID::TypeDefence;
        case eConditionType::LimitBreak:
        case eConditionType::Works: break;
    }
    return eID::TypeLimitBreak;
}

// Presses are told apart by the button's object, not by its id. A button that is not set never
// matches.
bool IsPress(const AppButtonEvent::stEventInfo& info, const Ref<AppButton>& button) {
    return button && info.button == button->GetSceneObject();
}

AppButtonStyleEvent& Styles() {
    return AppButtonEventManager::Instance().ButtonStyleEvent();
}

// The style is set by group and id, so InitButton has to register the buttons before the SetUp
// methods get here.
void StyleAsChosen(eID id, bool chosen) {
    Styles().SetStyleButtonModeRate(false, W::BUTTON_GROUP, ToInt(id),
                                    chosen ? eButtonMode::Positive : eButtonMode::Negative, true, true, true);
}

} // namespace

void W::stRarityInfo::Describe(Fields<stRarityInfo>& fields) {
    fields.Add("btn_com", &stRarityInfo::btn_com);
    fields.Add("check_image", &stRarityInfo::check_image);
}

void W::Describe(Fields<W>& fields) {
    fields.Inherit<AppPopupBase>();
    fields.Add("RARITY_BTN_LIST", &W::RARITY_BTN_LIST);
    fields.Add("CONDITION_BTN_LIST", &W::CONDITION_BTN_LIST);
    fields.Add("SORT_UP_BTN", &W::SORT_UP_BTN);
    fields.Add("SORT_DOWN_BTN", &W::SORT_DOWN_BTN);
    fields.Add("CANCEL_BTN", &W::CANCEL_BTN);
    fields.Add("DECIDE_BTN", &W::DECIDE_BTN);
    fields.Add("COMICK_FILTER_BTN", &W::COMICK_FILTER_BTN);
    fields.Add("COMICK_FILTER_IMAGE", &W::COMICK_FILTER_IMAGE);
    fields.Add("NON_COMICK_FILTER_TEXT_ROOT", &W::NON_COMICK_FILTER_TEXT_ROOT);
    fields.Add("COMICK_TITLE_WINDOW", &W::COMICK_TITLE_WINDOW);
    fields.Add("COMICK_FILTER_ON_BTN", &W::COMICK_FILTER_ON_BTN);
    fields.Add("COMICK_FILTER_OFF_BTN", &W::COMICK_FILTER_OFF_BTN);
}

// Settings

int W::PackSettingData(const stSettingInfo& info) {
    // Unmasked, as stored words have always been: works ids stay below 128.
    return info.filter_flag | info.works_id << ToInt(Shift::WorksID) |
           info.works_btn_enable << ToInt(Shift::WorksFilterEnable) |
           info.condition_type << ToInt(Shift::ConditionType) | info.sort_type << ToInt(Shift::SortType);
}

// Reads back the five fields that PackSettingData stores and leaves the others, such as menu_type
// and the button flags, as the caller set them. filter_flag is packed without a shift, so the two
// methods agree as long as Shift::Rarity is 0.
void W::UnpackSettingData(int word, stSettingInfo& info) {
    // The word is unsigned so that the shift brings in zeros. A width of 7 gives the mask 127, so
    // works_id comes back as 0 to 127.
    const auto bits = [word = static_cast<uint32_t>(word)](Shift shift, int width) {
        return static_cast<int>((word >> ToInt(shift)) & ((1u << width) - 1));
    };
    info.filter_flag = bits(Shift::Rarity, 8);
    info.works_id = bits(Shift::WorksID, 7);
    info.works_btn_enable = bits(Shift::WorksFilterEnable, 1);
    info.condition_type = bits(Shift::ConditionType, 14);
    info.sort_type = bits(Shift::SortType, 1);
}

// For a list type without a stored word, info stays as it came, so the caller should have filled
// it beforehand.
void W::LoadSettingData(eMenuType menu_type, stSettingInfo& info) {
    AppLocalSetting::GetInstance().LoadLocalSetting();
    if (const auto stored = StoredWordOf(menu_type)) UnpackSettingData(stored->get(), info);
}

void W::SaveSettingData(eMenuType menu_type, const stSettingInfo& info) {
    if (const auto stored = StoredWordOf(menu_type)) stored->set(PackSettingData(info));
    AppLocalSetting::GetInstance().SaveLocalSetting();
}

// True means that the setting differs from the one before, not that it was stored: a changed
// CharacterList setting gives true although no word is kept for it.
bool W::SaveChangedSetting(const stSettingInfo& setting, const stSettingInfo& before) {
    if (setting.IsEquals(before)) return false;
    SaveSettingData(static_cast<eMenuType>(setting.menu_type), setting);
    return true;
}

std::string W::GetConditionTypeString(eConditionType type) {
    switch (type) {
        case eConditionType::Get: return AppLocalize::GetMsg(1603);
        case eConditionType::Level: return AppLocalize::GetMsg(1604);
        case eConditionType::Attack: return AppLocalize::GetMsg(1605);
        case eConditionType::Defence: return AppLocalize::GetMsg(1606);
        case eConditionType::Rare: return AppLocalize::GetMsg(1608);
        case eConditionType::LimitBreak: return AppLocalize::GetMsg(1609);
        case eConditionType::Works: break;
    }
    return {};
}

std::string W::GetSortTypeString(eSortType type) {
    switch (type) {
        case eSortType::Up: return AppLocalize::GetMsg(TEXT_SORT_UP);
        case eSortType::Down: return AppLocalize::GetMsg(TEXT_SORT_DOWN);
    }
    return {};
}

// The message takes the condition first and the direction second. Works has no name here, so its
// place stays empty.
std::string W::GetFilterString(eConditionType condition, eSortType sort) {
    return Format(AppLocalize::GetMsg(TEXT_FILTER), GetConditionTypeString(condition), GetSortTypeString(sort));
}

// Showing and closing

void W::Show(stSettingInfo info, OnClose on_close) {
    // The picture of an earlier showing is given back first, while its name is still known. Both
    // copies must then be set before InitButton, as the buttons and the works picture are chosen
    // from m_setting_info_temp.
    Clear();
    m_setting_info_temp = info;
    m_setting_info = info;
    m_on_close_callback = std::move(on_close);
    InitButton();
    InitComickTitleFilterWindow();
    SetUpFilterWindow();
    // The back key is tied to the cancel button, so it closes the window without taking over the
    // edits.
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::PopupMenu, BUTTON_GROUP,
                                                       CANCEL_BTN ? CANCEL_BTN->GetSceneObject() : nullptr, false);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void W::Clear() {
    ReleaseWorksImage();
    m_setting_works_resource_str.clear();
}

// A null list marks the buttons as gone, which is why the SetUp methods and the press handler test
// for it. InitButton makes both lists again.
void W::DropButtons() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    m_filter_button_list = nullptr;
    m_condition_button_list = nullptr;
}

void W::HideEndCallback() {
    DropButtons();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::PopupMenu);
    // The caller is told last, when the buttons and the back key are already given up, so nothing
    // it registers in answer is torn down here.
    if (m_on_close_callback) m_on_close_callback(m_setting_info);
}

void W::HideForce(Callback callback) {
    AppPopupBase::HideForce(std::move(callback));
    DropButtons();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::PopupMenu);
}

void W::Release() {
    AppPopupBase::Release();
    ReleaseWorksImage();
    m_setting_works_resource_str.clear();
    DropButtons();
}

// Buttons

void W::RegistButton(eButtonID id, const Ref<AppButton>& button) {
    if (button) AppButtonEventManager::Instance().RegistButton(BUTTON_GROUP, ToInt(id), button->GetSceneObject());
}

void W::InitButton() {
    if (!m_filter_button_list) m_filter_button_list = std::make_unique<std::map<Rarity, stRarityInfo>>();
    if (!m_condition_button_list) {
        m_condition_button_list = std::make_unique<std::map<eConditionType, Ref<SceneObject>>>();
    }
    CreateFilterButtonArea();
    CreateConditionButtonArea();

    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Dropping the old group first lets the window be shown again without registering the same
    // buttons twice.
    hub.DeleteGroup(BUTTON_GROUP);
    hub.CreateGroup(BUTTON_GROUP, Bind(this, &W::OnSelectButtonEvent));
    // A rarity's number serves directly as its button id, so it must not clash with the ids
    // registered below.
    for (const auto& [type, rarity] : *m_filter_button_list) RegistButton(static_cast<eID>(type), rarity.btn_com);
    for (const auto& [condition, object] : *m_condition_button_list) {
        if (object) hub.RegistButton(BUTTON_GROUP, ToInt(ButtonOf(condition)), object);
    }
    RegistButton(eID::SortUp, SORT_UP_BTN);
    RegistButton(eID::SortDown, SORT_DOWN_BTN);
    RegistButton(eID::Cancel, CANCEL_BTN);
    RegistButton(eID::Decide, DECIDE_BTN);
    RegistButton(eID::ComickFilter, COMICK_FILTER_BTN);
}

// Deals the buttons out in order to the rarities whose bit is set: with a flag of 0b101, rarity 0
// gets the first button and rarity 2 the second. Once the buttons run out, the remaining rarities
// get none.
void W::CreateFilterButtonArea() {
    size_t next = 0;
    for (int k = 0; k < RARITY_COUNT && next < RARITY_BTN_LIST.size(); ++k) {
        if (m_setting_info_temp.filter_button_flag & (1 << k))
            (*m_filter_button_list)[static_cast<Rarity>(k)] = RARITY_BTN_LIST[next++];
    }
}

void W::CreateConditionButtonArea() {
    size_t next = 0;
    for (int k = 0; k < CONDITION_BUTTON_COUNT && next < CONDITION_BTN_LIST.size(); ++k) {
        if (!(m_setting_info_temp.condition_button_flag & (1 << k))) continue;
        // The slot is used up even when it is empty: that condition then has no button, and the
        // later ones keep their places.
        const Ref<AppButton> button = CONDITION_BTN_LIST[next++];
        if (!button) continue;
        button->GetSceneObject()->SetActive(true);
        (*m_condition_button_list)[static_cast<eConditionType>(k)] = button->GetSceneObject();
    }
}

void W::SetUpFilterWindow() {
    SetUpRarityButtons();
    SetUpConditionButtons();
    SetUpSortButtons();
}

void W::SetUpRarityButtons() {
    if (!m_filter_button_list) return;
    for (const auto& [type, rarity] : *m_filter_button_list) {
        // A set bit hides its rarity, so 0 shows them all and 0b101 marks rarities 0 and 2 as
        // hidden.
        const bool hidden = m_setting_info_temp.filter_flag & (1 << ToInt(type));
        if (rarity.check_image) rarity.check_image->SetSpriteStyle(hidden ? STYLE_HIDDEN : STYLE_SHOWN);
    }
}

void W::SetUpConditionButtons() {
    if (!m_condition_button_list) return;
    for (const auto& [condition, object] : *m_condition_button_list) {
        // condition_type holds the number of one condition, not a set of bits, so at most one
        // button is styled as chosen.
        StyleAsChosen(ButtonOf(condition), ToInt(condition) == m_setting_info_temp.condition_type);
    }
}

void W::SetUpSortButtons() {
    StyleAsChosen(eID::SortUp, m_setting_info_temp.sort_type == ToInt(eSortType::Up));
    StyleAsChosen(eID::SortDown, m_setting_info_temp.sort_type == ToInt(eSortType::Down));
}

void W::SetFilterTypeTemp(Rarity type) {
    // Flips one bit: 0b001 becomes 0b011 when rarity 1 is pressed, and a second press brings 0b001
    // back.
    m_setting_info_temp.filter_flag ^= 1 << ToInt(type);
}

// Finds the pressed button, edits m_setting_info_temp and restyles only the buttons of that kind.
// Cancel leaves m_setting_info as Show received it, so the on-close callback then gets the setting
// unchanged.
void W::OnSelectButtonEvent(AppButtonEvent::stEventInfo info) {
    if (IsPress(info, CANCEL_BTN)) return Hide();
    if (IsPress(info, DECIDE_BTN)) {
        // The close callback runs after the close animation, and so gets the decided setting.
        Hide();
        m_setting_info = m_setting_info_temp;
        return;
    }
    if (IsPress(info, SORT_UP_BTN) || IsPress(info, SORT_DOWN_BTN)) {
        m_setting_info_temp.sort_type = ToInt(IsPress(info, SORT_UP_BTN) ? eSortType::Up : eSortType::Down);
        return SetUpSortButtons();
    }
    if (m_filter_button_list) {
        for (const auto& [type, rarity] : *m_filter_button_list) {
            if (!IsPress(info, rarity.btn_com)) continue;
            SetFilterTypeTemp(type);
            return SetUpRarityButtons();
        }
    }
    if (m_condition_button_list) {
        for (const auto& [condition, object] : *m_condition_button_list) {
            if (!object || info.button != object) continue;
            m_setting_info_temp.condition_type = ToInt(condition);
            return SetUpConditionButtons();
        }
    }
    CheckClickComickFilterButton(info);
}

// Works

void W::CheckClickComickFilterButton(const AppButtonEvent::stEventInfo& info) {
    if (!IsPress(info, COMICK_FILTER_BTN) || !COMICK_TITLE_WINDOW) return;
    COMICK_TITLE_WINDOW->Show({.select_works_id = m_setting_info_temp.works_id,
                               .end_callback = Bind(this, &W::OnEndWorksFilterWindowCallback)});
}

void W::OnEndWorksFilterWindowCallback(int works_id) {
    if (COMICK_TITLE_WINDOW) COMICK_TITLE_WINDOW->Hide();
    // An id of 0 stands for no work. Only the id changes here; works_btn_enable stays as it was.
    m_setting_info_temp.works_id = works_id;
    InitComickTitleFilterWindow();
}

void W::InitComickTitleFilterWindow() {
    const bool has_works = m_setting_info_temp.works_id != 0;
    if (COMICK_FILTER_IMAGE) COMICK_FILTER_IMAGE->GetSceneObject()->SetActive(has_works);
    if (NON_COMICK_FILTER_TEXT_ROOT) NON_COMICK_FILTER_TEXT_ROOT->SetActive(!has_works);
    // Without a work only the picture's object is switched off. A sprite loaded earlier stays
    // referenced until another work is chosen or the window is shown again or released.
    if (has_works) {
        ReleaseWorksImage();
        LoadWorksImage();
    }
    if (COMICK_TITLE_WINDOW) COMICK_TITLE_WINDOW->GetSceneObject()->SetActive(false);
}

void W::LoadWorksImage() {
    // A name that is set means a sprite reference is held, so a new work's picture loads only
    // after ReleaseWorksImage has cleared the old name.
    if (!m_setting_works_resource_str.empty()) return;
    const auto works = AppMasterWorksDataHelper::Get(m_setting_info_temp.works_id);
    if (!works) return;
    // The name is noted before the sprite is asked for, as ReleaseWorksImage needs it to give the
    // reference back. An unknown id has already returned with the name empty, so nothing is
    // released for it.
    m_setting_works_resource_str = works->resource_idstr;
    const Ref<Sprite> sprite = AppAssetBundleSpriteCache::GetInstance().GetSprite(
        eCategory::Product, m_setting_works_resource_str, eIconSize::M);
    if (sprite && COMICK_FILTER_IMAGE) COMICK_FILTER_IMAGE->SetSprite(sprite);
}

// Category, name and size must be the ones LoadWorksImage asked for. Clearing the name makes a
// repeated call do nothing, so each reference is given back once.
void W::ReleaseWorksImage() {
    if (m_setting_works_resource_str.empty()) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::Product, m_setting_works_resource_str,
                                                              eIconSize::M);
    m_setting_works_resource_str.clear();
}

// The holder

bool AppMenuSortFilterWindowHolder::Open(const AppMenuSortFilterWindow::stSettingInfo& setting,
                                         AppMenuSortFilterWindow::OnClose on_close) {
    // The window is fetched on the first opening and kept for later ones until Release.
    if (!m_filter_window_obj) {
        m_filter_window_obj = AppShareCacheObject::Instance().GetObject(m_path);
        m_filter_window_com =
            m_filter_window_obj ? m_filter_window_obj->GetComponent<AppMenuSortFilterWindow>() : nullptr;
    }
    // On this path on_close is never called, so the caller has to act on the false.
    if (!m_filter_window_obj || !m_filter_window_com) return false;
    m_filter_window_obj->SetActive(true);
    AppFilterControl::AttachMenu(m_filter_window_obj, AppUIHelper::eRectTransformType::Center);
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    m_filter_window_com->Show(setting, std::move(on_close));
    return true;
}

// Undoes the activation and the back filter of Open but keeps the window for next time. It does
// not call the window's own Hide, so it starts no closing that would hand a setting back.
void AppMenuSortFilterWindowHolder::Close() {
    if (m_filter_window_obj) m_filter_window_obj->SetActive(false);
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
}

void AppMenuSortFilterWindowHolder::HideForce() {
    if (m_filter_window_com && m_filter_window_com->IsShow()) m_filter_window_com->HideForce();
}

void AppMenuSortFilterWindowHolder::Release() {
    // The window gives up its sprite and button group before its object is deleted. With both
    // pointers cleared, the next Open fetches it anew and a second Release does nothing.
    if (m_filter_window_com) m_filter_window_com->Release();
    if (m_filter_window_obj) AppShareCacheObject::Instance().DeleteObject(m_filter_window_obj);
    m_filter_window_obj = nullptr;
    m_filter_window_com = nullptr;
}
