/*
 * Runs the ordinary team editor on the tutorial's data by overriding the hooks through which the
 * base asks for its sub-menus, fighters and cards. InitFirstDerived switches the component on and
 * starts loading the pictures, InitializeDerived takes away what the lesson doesn't allow, and
 * MenuEndReleaseDerived hands the shared object back to the ordinary editor.
 */
#include "menus/title/tutorial/AppMenuTutorialTagEditFront.h"

#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/title/tutorial/AppMenuTutorialHelper.h"
#include "menus/title/tutorial/AppMenuTutorialSupportCardSelect.h"
#include "menus/title/tutorial/AppMenuTutorialTagEditBack.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "storage/bundles/TutorialDataManager.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "ui/button/AppButton.h"

REGISTER_TYPE(AppMenuTutorialTagEditFront);

namespace {

using Front = AppMenuTutorialTagEditFront;

AppAssetBundleLoad::TutorialDataManager& Pictures() {
    return AppAssetBundleLoad::TutorialDataManager::GetInstance();
}

} // namespace

void Front::Describe(Fields<Front>& fields) {
    fields.Inherit<AppTagEditMenu>();
}

void Front::InitFirstDerived(const std::any&) {
    // GiveBackToOrdinaryMenu switches this page off at the end and the object is cached, so a
    // second run would otherwise start disabled.
    SetEnabled(true);
    // Started this early because the deck list puts off its taps until the sprites are loaded.
    // ReleaseImage in MenuEndReleaseDerived is its counterpart.
    Pictures().LoadImage();
}

void Front::InitializeDerived(const std::any&, CallbackInfo) {
    // The tutorial's team goes to the server when the tutorial ends, not from here.
    if (SAVE_BTN_OBJ) SAVE_BTN_OBJ->SetActive(false);
    // Its one team stays in the middle: the deck list may not page, and neither may the arrows.
    SetArrowsActive(false);
}

void Front::SetArrowsActive(bool active) {
    for (const Ref<AppButton>& arrow : {LEFT_ARROW_BUTTON_COM, RIGHT_ARROW_BUTTON_COM}) {
        if (arrow) arrow->GetSceneObject()->SetActive(active);
    }
}

void Front::MenuEndReleaseDerived() {
    Pictures().ReleaseImage();
    // The ordinary editor, which takes the blueprint's object next, pages.
    SetArrowsActive(true);
    // Last, once the tutorial's own changes to the arrows are undone.
    AppMenuTutorialHelper::GiveBackToOrdinaryMenu(*this);
}

void Front::Execution() {
    // The card list reads its mailbox only when called from here. While it is hidden its requests
    // stay unread, so no pointer appears over a list that isn't on screen.
    const Ref<AppTagEditMenuSuppourtCardList> cards = GetSupportCardList();
    if (cards && cards->GetSceneObject()->IsActiveInHierarchy()) cards->Execution();
}

void Front::Disp() {
    AppTagEditMenu::Disp();
    // After the base's Disp, so that the button ends up hidden whatever the base did with it.
    AppMenuReturnButton::Hide({});
}

// The base keeps working with the ordinary type; the lesson comes in through the virtual methods
// of the component returned here.
Ref<AppTagEditSubMenu> Front::GetTagEditSubMenu(Ref<SceneObject> obj) {
    return TakeMenuComponent<AppMenuTutorialTagEditBack>(obj);
}

Ref<AppTagEditMenuSuppourtCardList> Front::GetSupportCardSelectMenu(Ref<SceneObject> obj) {
    return TakeMenuComponent<AppMenuTutorialSupportCardSelect>(obj);
}

std::shared_ptr<AppDbTable::AppUserCharaData> Front::GetUserCharaData(int64_t search_id) {
    // The cast narrows the id, so the tutorial's ids have to fit in 32 bits.
    return AppTutorialUserDataManager::GetInstance().GetUserCharaData(static_cast<int32_t>(search_id));
}

std::shared_ptr<AppDbTable::AppUserSupportCardData> Front::GetUserSupportCardData(int64_t search_id) {
    return AppTutorialUserDataManager::GetInstance().GetUserSupportCardData(static_cast<int32_t>(search_id));
}
