/*
 * Carries a matching menu from the shared cache through its life under a home. Create fills the
 * home's object reference and returns the menu on it; nothing is kept here, so the home passes
 * both into the later steps. Show and Hide switch the display and the input together, and Release
 * ends the pair.
 */
#include "menus/rankstadium/AppRankedMatchingPanel.h"

#include "app/cache/AppShareCacheObject.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/screen/AppFilterControl.h"

namespace AppRankedMatchingPanel {

Ref<AppScriptBaseMenuExtend> Create(const char* path, Ref<AppScriptBaseMenuExtend> home,
                                    AppScriptBaseMenuBaseExtend::OnSendMessage on_message, Ref<SceneObject>& object) {
    // Without its matching a home could lead into no battle, so the home does not stand at all.
    object = AppShareCacheObject::Instance().GetMenuObject(path);
    if (!object) {
        Log::Fault(Format("A ranked home has no matching: {0} could not be loaded", path));
        return nullptr;
    }
    const auto matching = object->GetComponent<AppScriptBaseMenuExtend>();
    if (!matching) {
        Log::Fault(Format("A ranked home has no matching: {0} has no matching menu", path));
        // The object has already been taken from the cache here, so it goes back before the
        // failure is returned. The exchange leaves the caller's reference null, as it is after a
        // failed load.
        AppShareCacheObject::Instance().DeleteObject(std::exchange(object, nullptr));
        return nullptr;
    }
    AppFilterControl::AttachMenu(object, AppUIHelper::eRectTransformType::StretchFill);
    AppScriptBaseMenuBaseExtend::stSettingInfo setting{Make<AppScriptBaseMenuBaseExtend::cCallbackInfo>(), {}};
    setting.callback->onSendMessage = std::move(on_message);
    matching->SetParentComponent(home);
    matching->SetActiveInput(false);
    matching->SetDefault();
    matching->InitFirst(setting);
    return matching;
}

void Release(Ref<SceneObject>& object, Ref<AppScriptBaseMenuExtend>& matching) {
    // The menu ends while its object still exists; the object is detached and given back
    // afterwards. Both references end up null, so a second call does nothing.
    if (matching) matching->MenuEndRelease();
    if (object) {
        AppFilterControl::DetachMenu(object);
        AppShareCacheObject::Instance().DeleteObject(std::exchange(object, nullptr));
    }
    matching = nullptr;
}

void Show(const Ref<AppScriptBaseMenuExtend>& matching) {
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Clear, AppFilterControl::eBackFilterFlgID::Normal,
                                     "", false);
    matching->Initialize({}, nullptr);
    matching->SetActiveInput(true);
    matching->Disp();
}

void Hide(const Ref<AppScriptBaseMenuExtend>& matching) {
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    if (!matching) return;
    matching->Hide();
    matching->SetActiveInput(false);
}

bool AgreesToLeave(const Ref<AppScriptBaseMenuExtend>& matching,
                   AppScriptBaseMenuBaseExtend::OnRevMenuExternalTrans on_answer, const std::type_info& home_type) {
    // Without a matching the test stops at its left side, so `on_answer` is neither moved nor
    // called.
    return !matching || matching->OnExternalTransitionMenuEvent(std::move(on_answer), home_type, {});
}

} // namespace AppRankedMatchingPanel
