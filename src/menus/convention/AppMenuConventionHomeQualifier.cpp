/*
 * Runs the home that both qualifiers share, with the matching as a panel laid over it. Battle
 * leads from Active to a check with the server, ShowMatching brings up the panel, and the panel's
 * messages then send the home on to the battle or the title, or put it back to Active. The panel
 * is made in InitFirst and released in MenuEndRelease. The two registered homes differ only in
 * CheckRefusal, which does nothing for the first qualifier.
 */
#include "menus/convention/AppMenuConventionHomeQualifier.h"

#include "app/helper/MenuServices.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/rankstadium/AppRankedMatchingPanel.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/dialog/AppMemoryLimitOverWindow.h"

REGISTER_TYPE(AppMenuConventionHomePrimary);
REGISTER_TYPE(AppMenuConventionHomeSecondary);

namespace {

using Qualifier = AppMenuConventionHomeQualifier;
using eStatusID = Qualifier::eStatusID;
using eButtonID = Qualifier::eButtonID;
using eSendMessageID = Qualifier::eSendMessageID;
using eMatchingMessageID = Qualifier::eMatchingMessageID;

// Says that the player has not passed the first qualifier and so cannot take part in the second.
constexpr char REFUSAL_TEXT[] = "１次予選を突破していないため、\n２次予選に参加できません。";

AppMenuStatusInfo::stConventionInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_convention_info;
}

int GetUserCurrentDeck() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->cur_deck_idx : 0;
}

} // namespace

void Qualifier::Describe(Fields<Qualifier>& fields) {
    fields.Inherit<AppMenuConventionHomeBase>();
    fields.Add("INFO_AREA_PANEL", &Qualifier::INFO_AREA_PANEL);
}

// The home's life

void Qualifier::InitFirst(const std::any& data) {
    AppMenuConventionHomeBase::InitFirst(data);
    // Without its matching panel the home stops here and does not report Standby.
    if (!CreateMatching()) return;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

bool Qualifier::CreateMatching() {
    m_matching_com = AppRankedMatchingPanel::Create(MATCHING_PATH, this,
                                                    Bind(this, &Qualifier::OnReceiveMessageMatching), m_matching_obj);
    return m_matching_com != nullptr;
}

void Qualifier::Initialize(const std::any& data, CallbackInfo callback) {
    AppMenuConventionHomeBase::Initialize(data, std::move(callback));
    if (!HandOver().IsValid()) return;

    // Taken before Active replaces it, because the tests below ask how the home was left.
    const eStatusID status = GetStatus();
    // The index is set up again after a team edit or when the user's deck has changed elsewhere,
    // for instance from 1 to 3; otherwise a return keeps it.
    if (status == eStatusID::TransTagEdit || m_first_current_deck_index != GetUserCurrentDeck())
        InitDefaultCurrentDeckIndex();
    const bool is_return =
        status == eStatusID::TransTagEdit || status == eStatusID::TransRanking || status == eStatusID::TransReward;
    SetStatus(eStatusID::Active);
    // Coming back from the team edit, the ranking or the rewards repeats neither the refusal nor
    // the set-up of the info panel, while the banners and the team below are renewed on each
    // entry.
    if (!is_return) {
        CheckRefusal();
        InitInfoPanel();
    }
    InitBannerTableView();
    InitTagInfo();
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

void Qualifier::OnFrame() {
    AppMenuConventionHomeBase::OnFrame();
    if (GetStatus() == eStatusID::ChangeTagRequest) UpdateChangeTagRequest();
    // The time left is read from the server's clock each frame, so that Battle goes off the frame the period ends.
    if (m_rno0 > ToInt(eStatusID::Standby)) {
        // Goes before InitBattleButton, so that the button is judged by this frame's time and not
        // the last one's.
        UpdateRestTime();
        InitBattleButton();
    }
}

void Qualifier::MenuEndRelease() {
    AppMenuConventionHomeBase::MenuEndRelease();
    AppRankedMatchingPanel::Release(m_matching_obj, m_matching_com);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
}

// The buttons

void Qualifier::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    if (info.priority != ToInt(eButtonID::Battle)) {
        OnSelectCommonButton(info.priority);
        return;
    }
    if (!IsActiveBattle()) return ShowNotNowMessage();
    if (AppUserDataHelper::IsOverMaxSupportCard(0))
        return AppMemoryLimitOverWindow::GetInstance().Show(AppMemoryLimitOverWindow::eType::Battle);
    // Leaving Active before the request goes out keeps a second press from starting another check.
    SetStatus(eStatusID::IngameCheck);
    RequestIngameCheck();
}

void AppMenuConventionHomeSecondary::CheckRefusal() {
    // The id passed is this class's own static, apart from the final's member of the same name, so
    // a notice in one home does not count as given in the other.
    TellNoPlace(m_can_not_join_id, REFUSAL_TEXT);
}

// The matching

void Qualifier::ShowMatching() {
    AppRankedMatchingPanel::Show(m_matching_com);
}

void Qualifier::HideMatching() {
    AppRankedMatchingPanel::Hide(m_matching_com);
}

void Qualifier::OnReceiveMessageMatching(Ref<Component>, int id, const std::any&) {
    // Drops a message that comes in any other status, such as a second one after TransBattle has
    // already moved the home on.
    if (GetStatus() != eStatusID::TransMatching) return;
    switch (static_cast<eMatchingMessageID>(id)) {
        case eMatchingMessageID::TransBattle:
            HideMatching();
            SetStatus(eStatusID::TransBattle);
            return SendToHome(eSendMessageID::TransBattle);
        case eMatchingMessageID::TransTitle:
            HideMatching();
            SetStatus(eStatusID::MenuEnd);
            return SendToHome(eSendMessageID::TransTitle);
        case eMatchingMessageID::TransConventionHome:
        // Both ways back end at this home, so no message goes to the parent and the buttons work
        // again.
        case eMatchingMessageID::TransModeSel: HideMatching(); return SetStatus(eStatusID::Active);
    }
}

bool Qualifier::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                              const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);
    if (GetStatus() == eStatusID::Active) return true;
    const Component* parent = m_parent_component ? &*m_parent_component : nullptr;
    // Compares with the parent's run-time class, not with Component, and only once the parent is
    // known to exist.
    const bool from_home = parent && type == typeid(*parent);
    if (from_home && GetStatus() == eStatusID::TransMatching) {
        // The panel may agree at once, and is then closed right here; otherwise the bound callback
        // brings its later answer to OnExternalTransitionMatching.
        const bool agrees = AppRankedMatchingPanel::AgreesToLeave(
            m_matching_com,
            Bind(this, [this](bool is_trans, const std::any&) { OnExternalTransitionMatching(is_trans); }),
            typeid(*this));
        if (agrees) {
            HideMatching();
            SetStatus(eStatusID::Active);
        }
    }
    // Reached even when the panel has just agreed: this request is still answered with false, but
    // the home is Active by then, so the next one gets true.
    if (prg) prg(false, {});
    return false;
}

// A late yes closes the panel and makes the home Active without calling anyone; a late no is
// passed on through m_on_rev_menu_trans, if it is set.
void Qualifier::OnExternalTransitionMatching(bool is_trans) {
    if (is_trans) {
        HideMatching();
        SetStatus(eStatusID::Active);
    } else if (m_on_rev_menu_trans) {
        m_on_rev_menu_trans(false, {});
    }
}
