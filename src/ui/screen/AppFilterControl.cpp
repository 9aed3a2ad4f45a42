/*
 * Lays a front and a back filter over the screen, each switched on by numbered ids so that several
 * users can hold it at once. `Show` and `Hide` change a layer's flags and entries, and `ApplyLook`
 * derives the visible state from them: the highest id gives the text, the greatest alpha of the
 * entries the darkness. Between the layers sits a middle panel for attached menus, and a further
 * group holds the tips and the connection status. The waiting mark, the tap callbacks and a backup
 * of the whole state build on the same layers.
 */
#include "ui/screen/AppFilterControl.h"

#include <algorithm>
#include <ranges>

#include "app/cache/AppShareCacheObject.h"
#include "engine/scene/Fields.h"
#include "engine/ui/text/Text.h"
#include "net/realtime/AppConnectionStatusComponent.h"
#include "ui/ToolkitBlueprint.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppPopupBase.h"
#include "ui/notice/AppTipsComponent.h"
#include "ui/screen/AppProgressAnimation.h"

REGISTER_TYPE(AppFilterControl);

namespace {

constexpr int BUTTON_GROUP = 10;

float GetFilterAlpha(AppFilterControl::eFilterType type) {
    switch (type) {
        case AppFilterControl::eFilterType::Clear: return 0.01f;
        case AppFilterControl::eFilterType::Alpha: return AppFilterControl::FILTER_ALPHA_VALUE;
        case AppFilterControl::eFilterType::Board: return 1;
        default: return 0;
    }
}

} // namespace

int AppFilterControl::sFilterInfo::GetTopId() const {
    // The highest id that is on: with ids 1 and 4 the flags are 18, which gives 4. Callers take a
    // negative result as none.
    return AppUIHelper::GetMSB(static_cast<int>(filterFlg.to_ulong()));
}

// The entry of an id that is off asks for nothing.

float AppFilterControl::sFilterInfo::GetAlphaDark() const {
    // The greatest alpha wins, whichever id is on top: a `Clear` entry with 0.01 over a `Board`
    // entry with 1 gives 1.
    return std::ranges::max_element(typeInfo, {}, &sFilterTypeInfo::alpha)->alpha;
}

bool AppFilterControl::sFilterInfo::UsesAnimation() const {
    return std::ranges::any_of(typeInfo, &sFilterTypeInfo::use_animation);
}

bool AppFilterControl::sFilterInfo::UsesLoadingText() const {
    return std::ranges::any_of(typeInfo, &sFilterTypeInfo::use_loading_text_animation);
}

void AppFilterControl::Describe(Fields<AppFilterControl>& fields) {
    fields.Add("FRONT_CANVAS_GROUP", &AppFilterControl::FRONT_CANVAS_GROUP);
    fields.Add("MIDDLE_CANVAS_GROUP", &AppFilterControl::MIDDLE_CANVAS_GROUP);
    fields.Add("BACK_CANVAS_GROUP", &AppFilterControl::BACK_CANVAS_GROUP);
    fields.Add("TIPS_CANVAS_GROUP", &AppFilterControl::TIPS_CANVAS_GROUP);
    fields.Add("FRONT_BOARD", &AppFilterControl::FRONT_BOARD);
    fields.Add("BACK_BOARD", &AppFilterControl::BACK_BOARD);
    fields.Add("FRONT_FILTER_MESSAGE", &AppFilterControl::FRONT_FILTER_MESSAGE);
    fields.Add("BACK_FILTER_MESSAGE", &AppFilterControl::BACK_FILTER_MESSAGE);
    fields.Add("TIPS_BASE_POS", &AppFilterControl::TIPS_BASE_POS);
}

AppFilterControl& AppFilterControl::Instance() {
    if (!m_instance) {
        m_instance = CreateFromBlueprint<AppFilterControl>("Filter/Filter");
        m_instance->Initialize();
    }
    return *m_instance;
}

void AppFilterControl::Initialize() {
    // The order must match the values of `Side`, which index this array in `Show`, `Hide` and the
    // tap handling.
    m_layers = {{{FRONT_CANVAS_GROUP, FRONT_FILTER_MESSAGE}, {BACK_CANVAS_GROUP, BACK_FILTER_MESSAGE}}};
    for (const auto group : {FRONT_CANVAS_GROUP, MIDDLE_CANVAS_GROUP, BACK_CANVAS_GROUP, TIPS_CANVAS_GROUP}) {
        group->GetSceneObject()->SetActive(false);
    }
    SetActive(false);

    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteMostGroup(BUTTON_GROUP);
    // The group holds a callback bound to this object, which is why `OnDeleted` has to delete the
    // group.
    hub.CreateMostGroup(BUTTON_GROUP, Bind(this, &AppFilterControl::OnSelectButton));
    // The side is registered as the button's priority, and `OnSelectButton` uses it to find the
    // layer.
    hub.RegistMostButton(BUTTON_GROUP, FRONT, FRONT_BOARD);
    hub.RegistMostButton(BUTTON_GROUP, BACK, BACK_BOARD);
}

void AppFilterControl::OnDeleted() {
    AppButtonEventManager::Instance().DeleteMostGroup(BUTTON_GROUP);

    // The panels belong to the shared cache, and would otherwise go with the filter's tree.
    if (const Ref<AppTipsComponent> tips = std::exchange(m_tips, nullptr)) tips->GiveBack();
    if (const Ref<AppConnectionStatusComponent> status = std::exchange(m_connection_status, nullptr)) GiveBack(status);
}

// The layers

bool AppFilterControl::IsEitherFilterOn() {
    return std::ranges::any_of(Instance().m_layers,
                               [](const FilterLayer& layer) { return layer.info.filterFlg.any(); });
}

void AppFilterControl::Show(Side side, int id, eFilterType type, std::string_view str, bool use_animation,
                            bool use_loading_text_animation) {
    if (id < 0 || id >= ID_COUNT) return;
    sFilterInfo& info = m_layers[side].info;
    // An id that is already on keeps its first entry: a second `Show` with another type or text
    // changes nothing until `Hide`.
    if (!info.IsOn(id)) {
        sFilterTypeInfo& entry = info.typeInfo[id];
        // An empty text keeps what `SetString` stored for this id before it was shown.
        entry = {GetFilterAlpha(type), str.empty() ? entry.str : std::string(str), use_animation,
                 use_loading_text_animation};
        info.filterFlg.set(id);
    }
    if (id == info.GetTopId()) ApplyLook(m_layers[side]);
    PlayAnimationIfWanted(info);
}

void AppFilterControl::Hide(Side side, int id) {
    if (id < 0 || id >= ID_COUNT) return;
    sFilterInfo& info = m_layers[side].info;
    info.filterFlg.reset(id);
    // The searches for alpha, animation and loading text go over all entries without looking at
    // the flags, so an entry left filled would still count.
    info.typeInfo[id] = {};
    ApplyLook(m_layers[side]);

    // The mark is played again if the entry now on top asks for it. Otherwise it stops only when
    // `WantsAnimation` gives false, so that hiding one id doesn't end a mark that is still wanted.
    if (info.filterFlg.any() && info.typeInfo[info.GetTopId()].use_animation) {
        AppProgressAnimation::SetVisibleLoadingTextCom(info.UsesLoadingText());
        PlayAnimationIfWanted(info);
    } else if (!WantsAnimation()) {
        AppProgressAnimation::Stop();
    }
}

void AppFilterControl::HideAllFilter() {
    AppFilterControl& filter = Instance();
    for (FilterLayer& layer : filter.m_layers) {
        // Only the present state is cleared. A backup stays and can still be restored, and the tap
        // callbacks remain.
        layer.info = {};
        filter.ApplyLook(layer);
    }
    AppProgressAnimation::Stop();
}

void AppFilterControl::SetString(Side side, int id, std::string_view str) {
    if (id < 0 || id >= ID_COUNT) return;
    FilterLayer& layer = m_layers[side];
    // The text is stored even if the id is off or covered by a higher one; it reaches the screen
    // at once only for the top id.
    layer.info.typeInfo[id].str = str;
    if (id == layer.info.GetTopId()) layer.message->SetText(std::string(str));
}

// Sets everything visible from the layer's data alone. With id 2 as `Board` saying "A" and id 5 as
// `Clear` saying "B", the text is "B" and the alpha 1. With no id on, the text is empty and the
// group inactive, and the whole filter goes off unless the other layer has an id on.
void AppFilterControl::ApplyLook(const FilterLayer& layer) {
    const int top = layer.info.GetTopId();
    layer.group->alpha = layer.info.GetAlphaDark();
    layer.message->SetText(top < 0 ? std::string() : layer.info.typeInfo[top].str);
    layer.group->GetSceneObject()->SetActive(top >= 0);
    SetActive(IsEitherFilterOn());
}

void AppFilterControl::BackUpFilterInfo() {
    AppFilterControl& filter = Instance();
    for (FilterLayer& layer : filter.m_layers) {
        // There is room for one backup: a second call before `RestoreFilterInfo` replaces the
        // first with whatever is on by then.
        layer.backup = std::exchange(layer.info, {});
        layer.group->GetSceneObject()->SetActive(false);
    }
    // The counter has to be saved before it is reset.
    AppPopupBase::BackupPopupFilterCounter();
    AppPopupBase::ResetPopupFilterCounter();

    filter.m_backup_middle_panel_obj_active.clear();
    // Walks over a copy, so that a change to the children while they are switched off can't
    // disturb the loop.
    for (const Ref<SceneObject> child : std::vector(filter.MIDDLE_CANVAS_GROUP->GetSceneObject()->GetChildren())) {
        // The child's own state must be noted before the next line clears it.
        filter.m_backup_middle_panel_obj_active.emplace_back(child, child->IsActive());
        child->SetActive(false);
    }
}

void AppFilterControl::RestoreFilterInfo() {
    AppFilterControl& filter = Instance();
    // The front comes last, so if both layers want the mark, the front one decides about its
    // loading text.
    for (const Side side : {BACK, FRONT}) {
        FilterLayer& layer = filter.m_layers[side];
        // Ids switched on since the backup are dropped, not merged with the saved ones.
        layer.info = std::exchange(layer.backup, {});
        // A layer that had nothing on keeps the look that it has been given since.
        if (layer.info.filterFlg.none()) continue;
        filter.ApplyLook(layer);
        filter.PlayAnimationIfWanted(layer.info);
    }
    AppPopupBase::RestorePopupFilterCounter();

    for (const auto& [child, active] : std::exchange(filter.m_backup_middle_panel_obj_active, {})) {
        // A panel may have gone or moved to another parent in the meantime; then its state is no
        // longer this filter's to set.
        if (child && child->GetParent() == filter.MIDDLE_CANVAS_GROUP->GetSceneObject()) child->SetActive(active);
    }
}

// The waiting mark

void AppFilterControl::PlayAnimationIfWanted(const sFilterInfo& info) const {
    // Only ever starts the mark; stopping is left to the callers. While `HideAnimation` is in
    // force, `Show` still records the wish but nothing plays.
    if (m_is_anim_hide || !info.UsesAnimation()) return;
    AppProgressAnimation::Play(AppProgressAnimation::eType::OnOff, info.UsesLoadingText());
}

void AppFilterControl::HideAnimation() {
    AppProgressAnimation::Stop();
    Instance().m_is_anim_hide = true;
}

void AppFilterControl::ResumeAnimation() {
    Instance().m_is_anim_hide = false;
    if (!Instance().WantsAnimation()) return AppProgressAnimation::Stop();
    // The mark comes back without its loading text, even if an entry asks for that.
    AppProgressAnimation::Play(AppProgressAnimation::eType::OnOff, false);
}

// Taps

void AppFilterControl::RegistClick(Side side, const OnFilterClick& prg) {
    std::vector<OnFilterClick>& callbacks = m_layers[side].click_list;
    // Empty callbacks are cleared out first. A callback already in the list isn't added twice and
    // keeps its earlier place.
    std::erase_if(callbacks, [](const OnFilterClick& each) { return !each; });
    if (std::ranges::count(callbacks, prg) == 0) callbacks.push_back(prg);
}

void AppFilterControl::OnSelectButton(AppButtonEvent::stEventInfo button_info) {
    // A copy is run, because a callback may register another one and so change the list under the
    // loop. The newest goes first: A, B, C are called as C, B, A.
    const std::vector<OnFilterClick> callbacks = m_layers.at(button_info.priority).click_list;
    for (const OnFilterClick& callback : callbacks | std::views::reverse) callback();
}

// The panels

void AppFilterControl::AttachMenu(Ref<SceneObject> obj, AppUIHelper::eRectTransformType rect_type) {
    if (!obj) return;
    const Ref<SceneObject> panel = Instance().MIDDLE_CANVAS_GROUP->GetSceneObject();
    // The panel itself is always switched on, but the filter above it only while an id is on, so
    // an attached menu stays unseen without one.
    Instance().SetActive(IsEitherFilterOn());
    panel->SetActive(true);
    AppUIHelper::AttachSceneObject(panel, obj);
    AppUIHelper::SetRectTransformParam(RectTransform::Of(obj), rect_type);
}

void AppFilterControl::DetachMenu(Ref<SceneObject> obj) {
    // The object is only taken out of the tree, not destroyed; it is the caller's to keep or
    // delete.
    if (obj) obj->SetParent(nullptr, false);
}

bool AppFilterControl::IsAttachMenu() {
    // Asks for the state in the hierarchy, so a menu that is attached while the filter is off
    // doesn't count.
    return std::ranges::any_of(Instance().MIDDLE_CANVAS_GROUP->GetSceneObject()->GetChildren(),
                               [](Ref<SceneObject> child) { return child->IsActiveInHierarchy(); });
}

void AppFilterControl::ShowTips() {
    AppFilterControl& filter = Instance();
    // The panel is taken once and reused until `HideTips`. If none can be had, the method ends
    // before the group is switched on.
    if (!filter.m_tips) {
        filter.m_tips = AppTipsComponent::Take(filter.TIPS_CANVAS_GROUP->GetSceneObject());
        if (!filter.m_tips) return;
        if (filter.TIPS_BASE_POS)
            RectTransform::Of(filter.m_tips->GetSceneObject())
                ->SetAnchoredPosition(filter.TIPS_BASE_POS->GetAnchoredPosition());
    }
    filter.m_tips->Show();
    Instance().TIPS_CANVAS_GROUP->GetSceneObject()->SetActive(true);
}

void AppFilterControl::HideTips() {
    // Emptying the member first makes the next `ShowTips` take a panel anew instead of using one
    // that was given back.
    if (const Ref<AppTipsComponent> tips = std::exchange(Instance().m_tips, nullptr)) tips->GiveBack();
    Instance().TIPS_CANVAS_GROUP->GetSceneObject()->SetActive(false);
}

void AppFilterControl::ShowConnectionStatus(
    const std::vector<std::shared_ptr<AppDbTable::AppMasterCharaData>>& master_list) {
    AppFilterControl& filter = Instance();
    if (!filter.m_connection_status) {
        const Ref<SceneObject> object = AppShareCacheObject::Instance().GetObject("Blueprints/Lobby/ConnectionStatus");
        filter.m_connection_status = vqSceneObject::GetComponent<AppConnectionStatusComponent>(object);
        // An object without the component is of no use here and goes straight back to the cache.
        if (!filter.m_connection_status) return AppShareCacheObject::Instance().DeleteObject(object);
        object->SetActive(true);
        vqSceneObject::AddChild(filter.TIPS_CANVAS_GROUP->GetSceneObject(), object);
    }
    // Runs on each call, so a panel that is already there takes the new list.
    filter.m_connection_status->Show(master_list);
    filter.TIPS_CANVAS_GROUP->GetSceneObject()->SetActive(true);
}

void AppFilterControl::HideConnectionStatus() {
    AppFilterControl& filter = Instance();
    if (const Ref<AppConnectionStatusComponent> status = std::exchange(filter.m_connection_status, nullptr))
        GiveBack(status);
    filter.TIPS_CANVAS_GROUP->GetSceneObject()->SetActive(false);
}

void AppFilterControl::GiveBack(const Ref<AppConnectionStatusComponent>& status) {
    status->Hide();
    // The panel must leave the filter's tree before it goes back to the cache, or it would still
    // hang under the tips group.
    vqSceneObject::RemoveParent(status->GetSceneObject());
    AppShareCacheObject::Instance().DeleteObject(status->GetSceneObject());
}
