/*
 * Takes a rules window from its opening to the server's answer, with the state in m_rno0 and the
 * step in m_rno1. Show makes it Active, a decision with changes moves it to SendData, and OnFrame
 * then uploads once. The answer moves it to SendComp and reaches the caller through m_callback,
 * after a refusal only when the message box is answered.
 */
#include "menus/training/AppRoomRegulationWindowBase.h"

#include "app/AppApplicationManager.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "storage/AppLocalize.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using eStatusID = AppRoomRegulationWindowBase::eStatusID;
using Front = AppFilterControl::eFrontFilterFlgID;

constexpr int TEXT_NOT_UPDATED = 1304;

} // namespace

void AppRoomRegulationWindowBase::Show(OnClose callback) {
    m_callback = std::move(callback);
    // Copied before the buttons exist, since a press writes straight into the shared rules and the
    // old values would be lost.
    KeepBeforeRule();
    InitButtons();
    SetRno(ToInt(eStatusID::Active), 0, 0);
    AppPopupBase::Show({}, {}, {}, eFilterType::Alpha, eRectTransformType::Center);
}

void AppRoomRegulationWindowBase::OnDecision() {
    if (!IsRuleChanged()) {
        // Nothing was sent, but the room already has these rules, so the caller hears the same
        // true as after a success.
        if (m_callback.IsAlive()) m_callback(true);
        return;
    }
    AppFilterControl::ShowFrontFilter(eFilterType::Alpha, Front::Request, "", true);
    // Message boxes and what stands above them keep the back key; the window and the lobby don't.
    AppApplicationManager::SetLimitBackKeyMenu(true);
    SetRno(ToInt(eStatusID::SendData), 0, 0);
}

void AppRoomRegulationWindowBase::OnCancel() {
    if (!m_callback.IsAlive()) return;
    RestoreBeforeRule();
    m_callback(true);
}

void AppRoomRegulationWindowBase::OnFrame() {
    if (GetStatus() != eStatusID::SendData || m_rno1 != 0) return;
    // The step moves before the upload, so later frames don't send again, and an answer that came
    // within the call would not have its new state overwritten.
    m_rno1 = 1;
    UploadRoomSetting();
}

void AppRoomRegulationWindowBase::UploadRoomSetting() {
    AppParamRoomSetting setting = MakeRoomSetting();
    AppNetContainer::GetInstance().UlParamRoomSetting(setting,
                                                      Bind(this, &AppRoomRegulationWindowBase::OnSendRoomData));
}

void AppRoomRegulationWindowBase::OnSendRoomData(int result) {
    // The filter and the limit on the back key from OnDecision end here for both outcomes, before
    // a message box or the caller takes over.
    AppFilterControl::HideFrontFilter(Front::Request);
    AppApplicationManager::SetLimitFreeBackKey();
    SetRno(ToInt(eStatusID::SendComp), 0, 0);
    // Zero is the one result that counts as taken; any other leads to the message box.
    if (result == 0) {
        OnRoomSettingTaken();
        if (m_callback.IsAlive()) m_callback(true);
        return;
    }
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(TEXT_NOT_UPDATED),
                           Bind(this, [this](AppMessageBoxButton::eButtonID) {
                               AppMessageBox::HideAll();
                               AppNetContainerStatusManager::Instance().RequestDisactivateNet();
                               if (m_callback.IsAlive()) m_callback(false);
                           }));
}

void AppRoomRegulationWindowBase::ClearRequestFilter() {
    // In SendData no answer has lowered the filter yet, so a window that closes then must do it.
    // Moving to Hide also makes a second call, from Release after HideEndCallback, leave the
    // filter alone.
    if (GetStatus() == eStatusID::SendData) AppFilterControl::HideFrontFilter(Front::Request);
    SetRno(ToInt(eStatusID::Hide), 0, 0);
}

void AppRoomRegulationWindowBase::Release() {
    AppPopupBase::Release();
    ClearRequestFilter();
}

void AppRoomRegulationWindowBase::HideEndCallback() {
    ClearRequestFilter();
}
