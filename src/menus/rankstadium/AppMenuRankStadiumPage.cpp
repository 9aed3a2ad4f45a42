/*
 * Gives the rank stadium pages their shared life: hidden at first, shown and hidden together with
 * the return button, and closed through the owner's back callback. The static helpers serve the
 * derived pages, which register their buttons in InitFirst, take row templates in Initialize and
 * give them back in MenuEndRelease.
 */
#include "menus/rankstadium/AppMenuRankStadiumPage.h"

#include "app/cache/AppShareCacheObject.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"

namespace {

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void AppMenuRankStadiumPage::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppMenuRankStadiumPage::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuRankStadiumPage::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

// While IsAtRest is false, as when a ranking is still being fetched, the press is refused and the
// owner is not called.
bool AppMenuRankStadiumPage::OnBackMenu() {
    if (!IsAtRest()) return false;
    CallOnSelBackEnd(this, {});
    return true;
}

void AppMenuRankStadiumPage::RegistPageButtons(int group, std::initializer_list<stPageButton> buttons) {
    auto& hub = AppButtonEventManager::Instance();
    for (const stPageButton& each : buttons) {
        if (each.button)
            hub.RegistButton(group, each.id, each.button->GetSceneObject(), AppButtonEvent::eButtonActionType::Button,
                             LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
}

bool AppMenuRankStadiumPage::TakeRowTemplates(std::initializer_list<stRowTemplate> templates) {
    auto& cache = AppShareCacheObject::Instance();
    bool all = true;
    for (const stRowTemplate& each : templates) {
        // A template already held is skipped, so calling this at each opening takes no second one
        // from the cache.
        if (!*each.object) {
            *each.object = cache.GetObject(each.path);
            if (*each.object) (*each.object)->SetActive(false);
        }
        all = all && *each.object;
    }
    return all;
}

void AppMenuRankStadiumPage::GiveBackRowTemplates(std::initializer_list<Ref<SceneObject>*> templates) {
    auto& cache = AppShareCacheObject::Instance();
    for (Ref<SceneObject>* object : templates) {
        // The caller's pointer is emptied first, so a repeated call does nothing and a later
        // opening takes the template afresh.
        if (*object) cache.DeleteObject(std::exchange(*object, nullptr));
    }
}
