/*
 * Narrows the ordinary support card list down to one guided choice. The base class builds and
 * shows the list, while the overrides here feed it the tutorial's rows and pictures and leave a
 * single icon able to react. The steps of the lesson travel as requests through a mailbox:
 * SendMessageForDerivedClass posts them, and Execution has to be called again and again to take
 * them out and move the pointers. The tag type in AppMenuStatusInfo decides both which icon reacts
 * and where the first pointer stands, so those two rules must change together.
 */
#include "menus/title/tutorial/AppMenuTutorialSupportCardSelect.h"

#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/title/tutorial/AppMenuTutorialHelper.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "storage/bundles/TutorialDataManager.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/button/AppButtonStyleComponent.h"

REGISTER_TYPE(AppMenuTutorialSupportCardSelect);

namespace {

using Select = AppMenuTutorialSupportCardSelect;
using IconRecord = AppSupportCardIconTableViewLayout::stSettingInfo;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
constexpr int NO_BUTTON = -1;

int GetTagType() {
    return AppMenuStatusInfo::Instance().m_tutorial_info.GetTagType();
}

} // namespace

void Select::Describe(Fields<Select>& fields) {
    fields.Inherit<AppTagEditMenuSuppourtCardList>();
    fields.Add("POINTER_POS_RECT_FIRST1", &Select::POINTER_POS_RECT_FIRST1);
    fields.Add("POINTER_POS_RECT_FIRST2", &Select::POINTER_POS_RECT_FIRST2);
    fields.Add("POINTER_POS_RECT_FIRST3", &Select::POINTER_POS_RECT_FIRST3);
    fields.Add("POINTER_POS_RECT_SECOND", &Select::POINTER_POS_RECT_SECOND);
}

// What the list is made of

void Select::RegistSetSupportCardButton() {
    // Only the first slot takes the card; the others, Remove and the filter stay as they are.
    if (SET_SUPPORT_CARD_BTN.empty() || !SET_SUPPORT_CARD_BTN[0]) return;
    AppButtonEventManager::Instance().RegistButton(
        BUTTON_GROUP, ToInt(eButtonID::CardSlot1), SET_SUPPORT_CARD_BTN[0]->GetSceneObject(),
        AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
}

void Select::CreateTableViewIconList() {
    // Made on the first call and only cleared on later ones, so a rebuilt list doesn't keep its
    // old icons.
    if (!m_icon_setting_list) m_icon_setting_list = std::make_shared<vqList<IconRecord>>(SLOT_MAX * 2);
    m_icon_setting_list->Clear();
    const int lesson = GetLessonCardPosition(GetTagType());
    // In the order of the tutorial's cards, as the pointer's place expects.
    for (const auto& card : FilterCards(GetUserSupportCardDataList())) {
        IconRecord record = MakeIconRecord(card);
        // The count is read before the card is added, so positions start at 0 and cover only the
        // cards that FilterCards lets through. For tag type 1 the lesson's card is at 2 * 1 + 1 =
        // 3: the fourth icon gets TableViewIcon + 3 and the others get NO_BUTTON. If the list is
        // shorter than that, no icon reacts.
        const int position = m_icon_setting_list->GetCount();
        const bool reacts = position == lesson;
        record.btn_pri = reacts ? ToInt(eButtonID::TableViewIcon) + position : NO_BUTTON;
        // Its tap is heard from the list, after the lesson's request.
        record.silent = reacts;
        m_icon_setting_list->Add(std::move(record));
    }
}

// Has to read the same store as GetUserSupportCardDataList, or an id taken from the list could not
// be looked up again.
std::shared_ptr<AppDbTable::AppUserSupportCardData> Select::GetUserSupportCardData(int64_t id) {
    return AppTutorialUserDataManager::GetInstance().GetUserSupportCardData(id);
}

Rows<AppDbTable::AppUserSupportCardData> Select::GetUserSupportCardDataList() {
    return AppTutorialUserDataManager::GetInstance().GetUserSupportCardDataList();
}

// The picture belongs to the tutorial's data manager, which the front menu loads and releases as a
// whole; that is why DestroySprite does nothing in this class.
Ref<Sprite> Select::CreateSprite(const std::string& resource_str) {
    return AppAssetBundleLoad::TutorialDataManager::GetInstance().GetSprite(
        resource_str, AppAssetBundleLoad::eCategory::SupportCardSS);
}

// Show and hide

void Select::Disp() {
    AppTagEditMenuSuppourtCardList::Disp();
    AppMenuReturnButton::Hide({});
}

void Select::Hide() {
    AppTagEditMenuSuppourtCardList::Hide();
    AppMenuTutorialHelper::HidePointers();
}

// The lesson

void Select::OnClickCheckTableViewItem(const AppButtonEvent::stEventInfo& info) {
    // Only the lesson's card has a button id, so a tap on an icon means that the right card was
    // picked and the pointer can move on.
    SendMessageForDerivedClass(ToInt(eRequest::PointAtSet));
    if (info.style_com) info.style_com->PlaySound(0, false);
    AppTagEditMenuSuppourtCardList::OnClickCheckTableViewItem(info);
}

void Select::SendMessageForDerivedClass(int request_id) {
    vqSendMessage::GetInstance().Add(MAILBOX, MAILBOX, request_id, {});
}

// Takes at most one request per call; further ones wait in the mailbox for the next call.
void Select::Execution() {
    vqSendMessageFactory::stRequestInfo message;
    if (vqSendMessage::GetInstance().Get(MAILBOX, message)) HandleRequest(static_cast<eRequest>(message.detail.req_id));
}

// Must agree with GetLessonCardPosition: type 1 has its card at position 3 and its pointer at
// FIRST2. Type 0, with its card at position 1, falls to the default.
Ref<SceneObject> Select::GetFirstPointerRect() const {
    switch (GetTagType()) {
        case 1: return POINTER_POS_RECT_FIRST2;
        case 2: return POINTER_POS_RECT_FIRST3;
        default: return POINTER_POS_RECT_FIRST1;
    }
}

void Select::SetSaveEnable(bool enable) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnable(
        false, BUTTON_GROUP, ToInt(eButtonID::Save), enable, true, true);
}

// Save is off while the pointer is at the card and comes on once the card is tapped, so the player
// can't save before choosing.
void Select::HandleRequest(eRequest request) {
    switch (request) {
        case eRequest::PointAtCard:
            SetSaveEnable(false);
            return AppMenuTutorialHelper::ShowPointers(GetFirstPointerRect());
        case eRequest::PointAtSet:
            SetSaveEnable(true);
            return AppMenuTutorialHelper::ShowPointers(POINTER_POS_RECT_SECOND);
    }
}
