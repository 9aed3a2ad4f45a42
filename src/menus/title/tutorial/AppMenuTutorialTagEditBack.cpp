#include "menus/title/tutorial/AppMenuTutorialTagEditBack.h"

#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/title/tutorial/AppMenuTutorialControl.h"
#include "menus/title/tutorial/AppMenuTutorialHelper.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "storage/bundles/TutorialDataManager.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "ui/button/AppButton.h"
#include "ui/screen/AppFadeControl.h"

REGISTER_TYPE(AppMenuTutorialTagEditBack);

namespace {

using Back = AppMenuTutorialTagEditBack;
using Pictures = AppTutorialPopupImageManager::eType;

constexpr char ABOUT_CARDS[] = "サポートメモリーについて";
constexpr char ABOUT_SKILLS[] = "ＳＰ技解放スキルについて";

AppTutorialUserDataManager& TutorialData() {
    return AppTutorialUserDataManager::GetInstance();
}

} // namespace

void Back::Describe(Fields<Back>& fields) {
    fields.Inherit<AppTagEditSubMenu>();
    fields.Add("POINTER_POS_RECT", &Back::POINTER_POS_RECT);
}

// Set-up

void Back::InitFirstDerived(const std::any&) {
    m_init_index = m_current_index = 0;
    m_tutorial_state = eTutorialState::None;
}

void Back::InitializeDerived(const std::any&, CallbackInfo) {
    // The one team of the lesson stays in the middle, under its own name.
    SetTableViewScrollDisable(true);
    SetFlag(eFlag::DisableScroll, true);
    if (TAG_NAME_EDIT_BTN) TAG_NAME_EDIT_BTN->GetSceneObject()->SetActive(false);
    m_tutorial_state = eTutorialState::Active;
}

void Back::MenuEndReleaseDerived() {
    // The ordinary editor's deck list takes the same pages later, and pages them.
    SetTableViewScrollDisable(false);
    SetFlag(eFlag::DisableScroll, false);
    vqSendMessage::GetInstance().Delete(MAILBOX);
    m_tutorial_state = eTutorialState::None;
}

void Back::Hide() {
    AppTagEditSubMenu::Hide();
    AppMenuTutorialHelper::HidePointers();
}

void Back::OnTimerNotifyExec(const std::any& obj) {
    // The card list shows the tutorial's pictures, which may still be on their way.
    if (!AppAssetBundleLoad::TutorialDataManager::GetInstance().IsLoadedSprite()) return PutOffTap(PICTURE_WAIT, obj);
    AppTagEditSubMenu::OnTimerNotifyExec(obj);
}

// The tutorial's data in place of the player's

std::shared_ptr<AppDbTable::AppUserCharaData> Back::GetUserCharaData(int64_t id) {
    return TutorialData().GetUserCharaData(id);
}

std::shared_ptr<AppDbTable::AppUserSupportCardData> Back::GetUserSupportCardData(int64_t id) {
    return TutorialData().GetUserSupportCardData(id);
}

Rows<AppDbTable::AppUserDeckSetData> Back::GetUserDeckSetDataList() {
    return TutorialData().GetUserDeckSetDataList();
}

// The lesson

void Back::SendMessageForDerivedClass(int request_id) {
    vqSendMessage::GetInstance().Add(MAILBOX, MAILBOX, request_id, {});
}

void Back::Execute() {
    HideOtherTeams();
    if (AppFadeControl::IsNowFade() || m_tutorial_state != eTutorialState::Active) return;
    vqSendMessageFactory::stRequestInfo message;
    if (vqSendMessage::GetInstance().Get(MAILBOX, message)) HandleRequest(static_cast<eRequest>(message.detail.req_id));
}

void Back::HideOtherTeams() {
    // The lesson's page can't be turned, and without the side menu the fighters of the page beside it would stand at
    // the screen's edge.
    for (int deck = 0; deck < DECK_MAX; ++deck) {
        if (deck == GetCurrentIndex()) continue;
        if (const Ref<AppTagEditMenuItem> item = GetItem(deck)) {
            item->SetMainCharaActive(false);
            item->SetSupportCharaActive(false);
        }
    }
}

void Back::HandleRequest(eRequest request) {
    AppUserTutorialProgDataContainer& progress = AppUserTutorialProgDataContainer::GetInstance();
    switch (request) {
        case eRequest::Explain:
            return AppMenuTutorialHelper::ShowTutorialPopup(ABOUT_CARDS, Pictures::AttachMemory, Bind(this, [this] {
                                                                SendMessageForDerivedClass(ToInt(eRequest::Point));
                                                            }));
        case eRequest::Point: return AppMenuTutorialHelper::ShowPointers(POINTER_POS_RECT);
        case eRequest::OpenCards:
            progress.PostProgress(AppTutorialKey::KEY_C_TAG_EDIT, ToInt(eProgress::Start));
            return;
        case eRequest::CardBack:
            return AppMenuTutorialHelper::ShowTutorialPopup(ABOUT_SKILLS, Pictures::NextBattle,
                                                            Bind(this, &Back::EndTagEdit));
    }
}

void Back::EndTagEdit() {
    AppUserTutorialProgDataContainer& progress = AppUserTutorialProgDataContainer::GetInstance();
    progress.PostProgress(AppTutorialKey::KEY_C_TAG_EDIT, ToInt(eProgress::End));
    progress.PostEndStatus(AppTutorialKey::KEY_C_TAG_EDIT, ToInt(AppDataConst::eTutorialDone::Cleared));
    // Whatever the player put where, the second battle has the tag's two cards on its two fighters.
    TutorialData().SetTutorialSupportCard();
    CallOnEvent(stEventInfo{ToInt(AppMenuTutorialControl::eEventID::BattleStart)});
}
