/*
 * Wires two buttons once in InitFirst, wipes the shared battle info each time Initialize runs, and
 * fills part of it again when a button is pressed. The message sent after the press carries no
 * data, so the choice travels in AppMenuStatusInfo's battle info and in the message id. That is
 * why the info is written before the message goes out.
 */
#include "menus/training/AppMenuTrainingMenuHome.h"

#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuTrainingMenuHome);

namespace {

void SetBattleKind(AppConst::eBattleType type) {
    AppMenuStatusInfo::stBattleInfo& info = AppMenuStatusInfo::Instance().m_battle_info;
    info.battle_mode = AppConst::eBattleMode::Training;
    info.battle_type = type;
}

/// A way in that can be taken shows its picture and name, and not its lock.
void Unlock(const Ref<AppButton>& button, const Ref<vqGui::AppTextComponent>& text, const Ref<SceneObject>& lock) {
    // All three parts must be set, or nothing changes, so a way in is never left half unlocked.
    if (!button || !text || !lock) return;
    button->GetSceneObject()->SetActive(true);
    text->SetEnabled(true);
    lock->SetActive(false);
}

} // namespace

void AppMenuTrainingMenuHome::Describe(Fields<AppMenuTrainingMenuHome>& fields) {
    fields.Add("FREE_TRAINING_BUTTON", &AppMenuTrainingMenuHome::FREE_TRAINING_BUTTON);
    fields.Add("PRACTICE_GAME_BUTTON", &AppMenuTrainingMenuHome::PRACTICE_GAME_BUTTON);
    fields.Add("FREE_TRAINING_TEXT", &AppMenuTrainingMenuHome::FREE_TRAINING_TEXT);
    fields.Add("PRACTICE_GAME_TEXT", &AppMenuTrainingMenuHome::PRACTICE_GAME_TEXT);
    fields.Add("FREE_TRAINING_LOCK_PANEL", &AppMenuTrainingMenuHome::FREE_TRAINING_LOCK_PANEL);
    fields.Add("PRACTICE_GAME_LOCK_PANEL", &AppMenuTrainingMenuHome::PRACTICE_GAME_LOCK_PANEL);
}

void AppMenuTrainingMenuHome::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButtonEvent(BUTTON_GROUP, false);
    RegistButtonsInOrder(BUTTON_GROUP, {FREE_TRAINING_BUTTON, PRACTICE_GAME_BUTTON});
    Unlock(FREE_TRAINING_BUTTON, FREE_TRAINING_TEXT, FREE_TRAINING_LOCK_PANEL);
    Unlock(PRACTICE_GAME_BUTTON, PRACTICE_GAME_TEXT, PRACTICE_GAME_LOCK_PANEL);
    CallOnStandby(this);
}

void AppMenuTrainingMenuHome::Initialize(const std::any&, CallbackInfo callback) {
    // An empty callback leaves the callbacks that are already set in place.
    if (callback) SetSettingInfoCallback(callback);
    AppNetContainerStatusManager::Instance().ClearMemberSelfData();
    // The choice of an earlier visit must not survive, since SetBattleKind overwrites just the
    // mode and the type.
    AppMenuStatusInfo::Instance().m_battle_info.Clear();
    CallOnInitialized(this);
}

void AppMenuTrainingMenuHome::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuTrainingMenuHome::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

void AppMenuTrainingMenuHome::MenuEndRelease() {
    // Hide keeps the button group for the next Disp, so it is given up here, at the end of the
    // menu.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

void AppMenuTrainingMenuHome::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // The second test matters when the field is unset: an event with a null button would otherwise
    // equal it and start free training.
    if (info.button_com == FREE_TRAINING_BUTTON && FREE_TRAINING_BUTTON) {
        SetBattleKind(AppConst::eBattleType::Single);
        // Solo rules are loaded before the message. The multiplayer rules are loaded later, in
        // AppMenuTrainingModeSelect::CreateBattleRoom.
        AppMenuStatusInfo::Instance().SetTrainingSingleBattleInfoFromConfigData();
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectFreeTraining), {});
    } else if (info.button_com == PRACTICE_GAME_BUTTON && PRACTICE_GAME_BUTTON) {
        SetBattleKind(AppConst::eBattleType::Multi);
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectPracticeGame), {});
    }
}
