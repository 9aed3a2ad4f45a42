/*
 * Runs the home of a convention's final by its status: InitFirst brings it to Standby, Initialize
 * to Active, and a press that leads away sets another status before its message goes out. That
 * status is still there when Initialize runs again, and tells a return from a new entry. OnFrame
 * carries on the saving of a changed team and keeps the Battle button up to date. The convention
 * and the user's part in it come from the hand-over in AppMenuStatusInfo.
 */
#include "menus/convention/AppMenuConventionHomeFinal.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "storage/AppLocalize.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/dialog/AppMemoryLimitOverWindow.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuConventionHomeFinal);

namespace {

using Final = AppMenuConventionHomeFinal;
using eStatusID = Final::eStatusID;
using eButtonID = Final::eButtonID;
using eSendMessageID = Final::eSendMessageID;
using eUserType = AppMenuConst::eConventionUserType;

/// What the final's home tells a player who did not pass the second qualifier.
constexpr int NO_PLACE_TEXT = 3437;

AppMenuStatusInfo::stConventionInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_convention_info;
}

// Deck 0 stands in while there is no user data.
int GetUserCurrentDeck() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->cur_deck_idx : 0;
}

} // namespace

void Final::Describe(Fields<Final>& fields) {
    fields.Inherit<AppMenuConventionHomeBase>();
    fields.Add("INFO_AREA_PANEL", &Final::INFO_AREA_PANEL);
    fields.Add("EVENT_MESSAGE", &Final::EVENT_MESSAGE);
}

void Final::InitFirst(const std::any& data) {
    AppMenuConventionHomeBase::InitFirst(data);
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void Final::Initialize(const std::any& data, CallbackInfo callback) {
    AppMenuConventionHomeBase::Initialize(data, std::move(callback));
    if (!HandOver().IsValid()) return;

    // Read before Active overwrites it below, since both the choice of deck and is_return depend
    // on how the home was left.
    const eStatusID status = GetStatus();
    // A player back from the ranking whose deck is still the one noted, say 2 and 2, keeps its
    // index; if the user's deck is now 4, the index is set up afresh.
    if (!HandOver().CanGamePlay() || status == eStatusID::TransTagEdit ||
        m_first_current_deck_index != GetUserCurrentDeck())
        InitDefaultCurrentDeckIndex();
    SetStatus(eStatusID::Active);
    const bool is_return =
        status == eStatusID::TransTagEdit || status == eStatusID::TransRanking || status == eStatusID::TransReward;
    if (!is_return) {
        // The final's administrators run its rooms and need no place in it.
        if (HandOver().CanGamePlay()) TellNoPlace(m_can_not_join_id, AppLocalize::GetMsg(NO_PLACE_TEXT));
        InitInfoPanel();
    }
    InitBannerTableView();
    InitTagInfo();
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

void Final::OnFrame() {
    AppMenuConventionHomeBase::OnFrame();
    if (GetStatus() == eStatusID::ChangeTagRequest) UpdateChangeTagRequest();
    // Compares status numbers, so the order of eStatusID matters: those up to Standby leave the
    // button alone.
    if (m_rno0 > ToInt(eStatusID::Standby)) InitBattleButton();
}

bool Final::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                          const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);
    // While Active the answer is true and prg is not called; in any other status prg, if given, is
    // told false.
    if (GetStatus() == eStatusID::Active) return true;
    if (prg) prg(false, {});
    return false;
}

void Final::MenuEndRelease() {
    AppMenuConventionHomeBase::MenuEndRelease();
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
}

void Final::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    if (info.priority == ToInt(eButtonID::Battle)) return OnSelectBattle();
    OnSelectCommonButton(info.priority);
}

void Final::OnSelectBattle() {
    // Tested ahead of the user's type, so an administrator is held to it as well.
    if (!IsActiveBattle()) return ShowNotNowMessage();
    switch (HandOver().user_type) {
        // The status leaves Active before the message is sent, so a second press is dropped by
        // OnSelectButtonProcess.
        case eUserType::Admini: SetStatus(eStatusID::TransBattle); return SendToHome(eSendMessageID::TransAdminiMenu);
        case eUserType::Player:
            // Only a player who passed the second qualifier has a battle of the final that counts.
            if (!CanPlayStage()) return;
            // Comes before the team is saved, so a player over the limit sends no request and the
            // home stays Active.
            if (AppUserDataHelper::IsOverMaxSupportCard(0))
                return AppMemoryLimitOverWindow::GetInstance().Show(AppMemoryLimitOverWindow::eType::Battle);
            // TransBattle is passed along as the aim of the press; OnFrame follows the request
            // while the status is ChangeTagRequest.
            if (DeckChanged()) return StartChangeTagRequest(eStatusID::TransBattle);
            SetStatus(eStatusID::TransBattle);
            return SendToHome(eSendMessageID::TransFinalSearchRoomNum);
        // No menu of the convention makes a spectator of the home's user, and one leaves a room to watch another.
        case eUserType::Audience:
        case eUserType::AdminiAudience: return;
    }
}
