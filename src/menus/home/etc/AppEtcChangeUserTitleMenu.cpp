#include "menus/home/etc/AppEtcChangeUserTitleMenu.h"

#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "net/http/requests/ProfileRequests.h"
#include "schema/AppTableNameDef.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppEtcChangeUserTitleMenu);

using namespace AppDbTable;
using eButtonType = AppEtcChangeUserTitleMenu::eButtonType;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

namespace {

constexpr char NO_TITLES_CAPTION[] = "エラー";
constexpr char NO_TITLES[] = "称号を所持していません";
constexpr char CHANGED_CAPTION[] = "称号変更";
constexpr char CHANGED_BEFORE[] = "称号を\n「";
constexpr char CHANGED_AFTER[] = "」\nに変更しました。";

void SetLabel(const Ref<SceneObject>& object, const std::string& text) {
    if (!object) return;
    if (const auto label = object->GetComponentInChildren<vqGui::vqTextComponent>()) label->SetText(text);
}

} // namespace

void AppEtcChangeUserTitleMenu::Describe(Fields<AppEtcChangeUserTitleMenu>& fields) {
    using W = AppEtcChangeUserTitleMenu;
    fields.Add("NOW_USER_TITLE", &W::NOW_USER_TITLE);
    fields.Add("TITLE_BUTTON_1", &W::TITLE_BUTTON_1);
    fields.Add("TITLE_BUTTON_2", &W::TITLE_BUTTON_2);
    fields.Add("TITLE_BUTTON_3", &W::TITLE_BUTTON_3);
    fields.Add("TITLE_BUTTON_TEXT_1", &W::TITLE_BUTTON_TEXT_1);
    fields.Add("TITLE_BUTTON_TEXT_2", &W::TITLE_BUTTON_TEXT_2);
    fields.Add("TITLE_BUTTON_TEXT_3", &W::TITLE_BUTTON_TEXT_3);
    fields.Add("USER_TITLE_SELECT_WINDOW", &W::USER_TITLE_SELECT_WINDOW);
    fields.Add("OK_BUTTON", &W::OK_BUTTON);
}

void AppEtcChangeUserTitleMenu::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
}

void AppEtcChangeUserTitleMenu::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    auto& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(BUTTON_PRI);
    hub.CreateGroup(BUTTON_PRI, Bind(this, &AppEtcChangeUserTitleMenu::OnButtonTaped));
    if (TITLE_BUTTON_1) hub.RegistButton(BUTTON_PRI, ToInt(eButtonType::Select1), TITLE_BUTTON_1);
    if (OK_BUTTON) hub.RegistButton(BUTTON_PRI, ToInt(eButtonType::OK), OK_BUTTON);
    hub.ButtonStyleEvent().SetStyleButtonModeEnableRate(false, BUTTON_PRI, ToInt(eButtonType::OK),
                                                        eButtonMode::Negative, false, false, true, true);

    if (USER_TITLE_SELECT_WINDOW && !m_title_select_window) {
        m_title_select_window = USER_TITLE_SELECT_WINDOW->GetComponent<AppEtcUserTitleSelectWindow>();
        USER_TITLE_SELECT_WINDOW->SetActive(false);
    }
    if (m_title_select_window) m_title_select_window->Initialize(Bind(this, &AppEtcChangeUserTitleMenu::OnSelectTitle));
    m_request = Make<AppMenuHttpRequestUserTitleChange>();

    CreateUserTitleData();
    if (m_title_data[0].empty()) {
        const auto back = [this](AppMessageBoxButton::eButtonID) {
            AppMessageBox::HideAll();
            OnBackMenu();
        };
        AppMessageBox::ShowYes(NO_TITLES_CAPTION, NO_TITLES, Bind(this, back));
    } else {
        SetUserTitle();
    }
    CallOnInitialized(this);
}

void AppEtcChangeUserTitleMenu::CreateUserTitleData() {
    for (auto& slot : m_title_data) slot.clear();
    m_now_title_index.fill(NO_TITLE);
    m_old_title_index.fill(NO_TITLE);

    AppUserDataHelper::LoadUserRanknameDataList();
    const Rows<AppUserRanknameData> owned = AppUserDataHelper::GetUserRanknameDataList();
    if (!owned || owned.Length() == 0) return;
    std::vector<int64_t> ids;
    for (const auto& row : owned) {
        if (row) ids.push_back(row->rankname_id);
    }
    // By id, so that the list keeps one order.
    const Rows<AppMasterRanknameData> titles = AppLocalDbUtil::Select<AppMasterRanknameData>(
        AppTableNameDef::MASTER_RANKNAME, {}, AppLocalDbUtil::IsOneOf("id", ids), "ORDER BY id");
    if (!titles) return;
    m_title_data[0].assign(titles.begin(), titles.end());

    // A shown title that the player doesn't own is no choice: nothing is chosen until the player picks one.
    const auto user = AppUserDataHelper::GetUserData();
    for (int i = 0; user && i < std::ssize(m_title_data[0]); ++i) {
        if (m_title_data[0][i] && m_title_data[0][i]->id == user->rankname_id1) {
            m_now_title_index[0] = m_old_title_index[0] = i;
        }
    }
}

std::string AppEtcChangeUserTitleMenu::GetChosenName(int slot) const {
    const int index = m_now_title_index[slot];
    if (index < 0 || index >= std::ssize(m_title_data[slot]) || !m_title_data[slot][index]) return "";
    return m_title_data[slot][index]->name;
}

void AppEtcChangeUserTitleMenu::SetUserTitle() {
    SetLabel(TITLE_BUTTON_TEXT_1, GetChosenName(0));
    SetLabel(NOW_USER_TITLE, GetChosenName(0));
}

bool AppEtcChangeUserTitleMenu::IsSendable() const {
    return m_now_title_index[0] != NO_TITLE && m_now_title_index != m_old_title_index;
}

void AppEtcChangeUserTitleMenu::UpdateSendButton() {
    const bool sendable = IsSendable();
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, BUTTON_PRI, ToInt(eButtonType::OK), sendable ? eButtonMode::Positive : eButtonMode::Negative, sendable,
        false, true, true);
}

void AppEtcChangeUserTitleMenu::OnFrame() {
    AppScriptBaseMenuExtend::OnFrame();
    AppMenuTutorialHelpPopup::GetInstance().OpenTutorialHelpPopupIfEnabled(AppMenuTutorialHelpPopup::Id::LWord, {},
                                                                           false);
}

void AppEtcChangeUserTitleMenu::OnButtonTaped(const AppButtonEvent::stEventInfo& info) {
    switch (eButtonType(info.priority)) {
        case eButtonType::Select1:
        case eButtonType::Select2:
        case eButtonType::Select3:
            m_now_select_button_index = info.priority;
            if (m_title_select_window) {
                m_title_select_window->Show(m_title_data[m_now_select_button_index],
                                            m_now_title_index[m_now_select_button_index]);
            }
            return;
        case eButtonType::OK: {
            const int index = m_now_title_index[0];
            if (!IsSendable() || !m_request || !m_title_data[0][index]) return;
            m_request->Request(Bind(this, &AppEtcChangeUserTitleMenu::OnSucces),
                               Bind(this, &AppEtcChangeUserTitleMenu::OnError), m_title_data[0][index]->id);
            return;
        }
    }
}

void AppEtcChangeUserTitleMenu::OnSelectTitle(int index) {
    m_now_title_index[m_now_select_button_index] = index;
    UpdateSendButton();
    SetUserTitle();
}

void AppEtcChangeUserTitleMenu::OnSucces(const std::string&, const std::any&) {
    const auto close = [this](AppMessageBoxButton::eButtonID) {
        AppMessageBox::HideAll();
        m_old_title_index = m_now_title_index;
        UpdateSendButton();
    };
    AppMessageBox::ShowYes(CHANGED_CAPTION, CHANGED_BEFORE + GetChosenName(0) + CHANGED_AFTER, Bind(this, close));
}

void AppEtcChangeUserTitleMenu::OnError(const std::string&, const std::any&) {
    if (m_request && m_request->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom)
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
}

void AppEtcChangeUserTitleMenu::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppEtcChangeUserTitleMenu::Hide() {
    AppMenuReturnButton::Hide({});
    SetActive(false);
}
