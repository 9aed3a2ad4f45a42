/*
 * Plays the guided gacha on top of the ordinary gacha menu. The card is drawn on the device from
 * two fixed tables and may be drawn again as often as the player likes; the server is told which
 * card it was after the player accepts it. The guide runs on mailbox messages that `Execution`
 * reads between fades, each leading to a window, a pointer, a new draw or the exit. Before the
 * accepted card is sent, the master data must be downloaded, so the answer may first pass through
 * a download check and a wait.
 */
#include "menus/title/tutorial/AppMenuTutorialGacha.h"

#include "app/AppApplicationManager.h"
#include "app/helper/MenuLists.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "base/Random.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "framework/gui/vqComponents.h"
#include "framework/vqSendMessage.h"
#include "menus/MenuBoxes.h"
#include "menus/gacha/AppMenuGachaList.h"
#include "menus/title/tutorial/AppMenuTutorialControl.h"
#include "menus/title/tutorial/AppMenuTutorialHelper.h"
#include "menus/title/tutorial/AppTutorialDataDownloadManager.h"
#include "menus/title/tutorial/AppTutorialImageManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/requests/GachaRequests.h"
#include "net/http/requests/TutorialRequests.h"
#include "schema/TutorialGifts.h"
#include "sound/AudioManager.h"
#include "storage/AppItemData.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/TutorialDataManager.h"
#include "storage/rows/CharacterRows.h"
#include "ui/button/AppButton.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuTutorialGacha);

namespace {

using TutorialGacha = AppMenuTutorialGacha;
using eMessage = TutorialGacha::eSendMessageType;
using eButton = AppMessageBoxButton::eButtonID;
using Downloads = AppTutorialDataDownloadManager;
using Back = AppFilterControl::eBackFilterFlgID;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;

constexpr char BANNER_PATH[] = "Sprite/menu/Common/GB_0001";
constexpr char TUTORIAL_GACHA_NAME[] = "ガチャ";
constexpr char CONFIRM_MESSAGE[] = "今回はジェムを消費しません。\nガチャを回しますか？";
constexpr char ABOUT_GACHA[] = "ガチャについて";
constexpr char ATTACH_MEMORY[] = "メモリーの装備";
constexpr char CARD_BOX[] = "★{0} {1}\nこのサポートメモリーを入手しますか？";
constexpr char SURE_BOX[] = "本当にこのサポートメモリーでよろしいですか？";
constexpr char DOWNLOAD_FIRST[] = "必要なデータがダウンロードされていません。\nダウンロードを行ってください。";
constexpr int TEXT_GEMS = 3800;

// Lies outside the enumerators and is not posted: `ShowTutorialWindow` takes it as the sign to
// leave the page when the window closes.
constexpr TutorialGacha::eSendMessageType NO_MESSAGE = static_cast<eMessage>(-1);

TutorialGacha::DrawTable MakeTable(std::span<const int> ids) {
    TutorialGacha::DrawTable table;
    table.reserve(ids.size());
    // Every id gets the same weight, and the draw picks by index without reading it. An id listed
    // twice in the source table would therefore come up twice as often.
    for (const int id : ids) table.push_back({id, 1.0f});
    return table;
}

void PostProgress(TutorialGacha::eProgress progress) {
    AppUserTutorialProgDataContainer::GetInstance().PostProgress(AppTutorialKey::KEY_C_GACHA, ToInt(progress));
}

} // namespace

void TutorialGacha::Describe(Fields<TutorialGacha>& fields) {
    fields.Inherit<AppMenuGacha>();
    fields.Add("POINTER_POS_RECT", &TutorialGacha::POINTER_POS_RECT);
}

// The draw

std::shared_ptr<AppGachaResultData> TutorialGacha::DrawsGachaResult(const DrawTable& rare2, const DrawTable& rare3,
                                                                    std::vector<int>& drawn) {
    // Both tables must be filled, even though one draw uses just one of them. The null result
    // makes `InitializeAnimation` stop before any effect starts.
    if (rare2.empty() || rare3.empty()) return nullptr;
    Random& random = Random::Shared();
    // The first roll chooses the rarity and the second the card within it. If `RARE2_RATE` were
    // 70, a roll of 69 would take the rare-2 table and a roll of 70 the rare-3 table.
    const DrawTable& table = random.Range(0, 100) < RARE2_RATE ? rare2 : rare3;
    int index = random.Range(0, static_cast<int>(table.size()));
    // Falls back to the first card, which exists because empty tables were refused above. With
    // five cards, an index of 5 would become 0.
    if (index < 0 || index >= static_cast<int>(table.size())) index = 0;
    const int card_id = table[size_t(index)].support_card_id;

    auto result = std::make_shared<AppGachaResultData>();
    result->m_item_data = std::make_shared<AppItemData>(ToInt(AppDataConst::eItemKind::SupportCard), card_id, 1);
    // The master row is cached here, because the picture, the card box and the final request all
    // read it from this item.
    result->m_item_data->CacheMaster();
    // Tested before the id is added, or no card would count as new. Draws of 12, 15 and 12 give
    // new, new and not new, since the list lives on between redraws.
    result->m_is_new = std::ranges::find(drawn, card_id) == drawn.end();
    if (result->m_is_new) drawn.push_back(card_id);
    return result;
}

void TutorialGacha::InitializeAnimation(bool use_fade) {
    m_gacha_result_data = DrawsGachaResult(m_gacha_rare2_table, m_gacha_rare3_table, m_gacha_new);
    if (!m_gacha_result_data) return;
    // Before the download the card's picture comes from the tutorial's own bundles, once it is loaded.
    const auto master = m_gacha_result_data->m_item_data->GetSupportCardMaster();
    AppAssetBundleLoad::TutorialDataManager::GetInstance().LoadObject(
        master ? master->resource_idstr : std::string(), Bind(this, [this, use_fade] {
            // The picture may finish loading after the page was released, which clears the result;
            // the animation is then not started.
            if (m_gacha_result_data) StartEffectAnimation(Rows<AppGachaResultData>{m_gacha_result_data}, use_fade);
        }));
}

// Setting up

void TutorialGacha::InitFirstDerived() {
    SetEnabled(true);
    AppAssetBundleLoad::TutorialDataManager::GetInstance().LoadImage();
    // Fills the shared gacha list for the tutorial; `MenuEndReleaseDerived` releases it again.
    AppMenuGachaList::GetInstance().InitializeForTutorial();
    m_gacha_rare2_table = MakeTable(TutorialGifts::GACHA_RARE2_TABLE);
    m_gacha_rare3_table = MakeTable(TutorialGifts::GACHA_RARE3_TABLE);
    // Emptied on each setup, so the first card drawn counts as new.
    m_gacha_new.clear();
    m_tutorial_state = eTutorialState::None;
    m_free_gem_num = 0;
}

void TutorialGacha::RegistButton(int group) {
    AppMenuGacha::RegistButton(group);
    // There is nothing more to read about this gacha.
    if (GACHA_DETAIL_BUTTON) GACHA_DETAIL_BUTTON->GetSceneObject()->SetActive(false);
}

void TutorialGacha::Initialize(const std::any& data, CallbackInfo callback) {
    AppMenuGacha::Initialize(data, callback);
    // The tutorial's own windows explain the gacha here.
    SetStatus(eStatusID::Active);
}

void TutorialGacha::InitializeDerived() {
    // Opens the mailbox for `Execution`. Messages posted before this point wait until the state is
    // `Active`.
    m_tutorial_state = eTutorialState::Active;
    m_master_download = false;
    m_ignore_tap = false;
}

void TutorialGacha::SetInitInfo(const std::any&) {
    const auto rows = AppMenuGachaList::GetInstance().GetGachaListIndex(0);
    // A missing or empty list gives category 0 instead of reading a first row that is not there.
    const int category = rows && rows->GetCount() > 0 ? rows->Item(0)->gacha_cat_1 : 0;
    AppMenuGacha::SetInitInfo(stInitializeInfo{AppMenuGachaControl::eMenuID::GachaMain, category});
}

void TutorialGacha::InitBannerImage(const Gacha*) {
    // Loaded on first use and kept until the page is released. The gacha row plays no part in the
    // choice of picture.
    if (!m_banner_image) m_banner_image = Resources::Load<Sprite>(BANNER_PATH);
    if (BANNER_IMAGE) BANNER_IMAGE->SetSprite(m_banner_image);
}

void TutorialGacha::SetGemConsumeText() {
    if (GEM_CONSUME_TEXT) GEM_CONSUME_TEXT->GetSceneObject()->SetActive(false);
}

AppMenuGachaWindow::stSettingInfo TutorialGacha::GetGachaWindowSettingInfo(const Gacha* row, Ref<Sprite> sprite,
                                                                           bool serial) {
    // The base fills in the whole setting, and just the message and the tutorial mode are replaced
    // afterwards.
    AppMenuGachaWindow::stSettingInfo info = AppMenuGacha::GetGachaWindowSettingInfo(row, sprite, serial);
    info.message = CONFIRM_MESSAGE;
    info.tutorial_mode = true;
    return info;
}

std::string TutorialGacha::GetGachaName(const Gacha*) {
    return TUTORIAL_GACHA_NAME;
}

Ref<Sprite> TutorialGacha::GetItemIcon(const Gacha*) {
    return AppMenuIcon::GetGemIcon(AppMenuIcon::eIconSize::S);
}

std::string TutorialGacha::GetItemName(const Gacha*) {
    return AppLocalize::GetMsg(TEXT_GEMS);
}

void TutorialGacha::Disp() {
    AppMenuGacha::Disp();
    // Comes after the base `Disp`, so that the page ends up without a return button whatever the
    // base has shown.
    AppMenuReturnButton::Hide({});
}

void TutorialGacha::Hide() {
    AppMenuGacha::Hide();
    AppMenuTutorialHelper::HidePointers();
    // Lifts the limit that `ExecuteGacha` and later steps switch on, in case the page closes with
    // it still set.
    Downloads::SetLimitAssetBundleVersionUpdate(false);
}

bool TutorialGacha::OnBackMenu() {
    // The draw's confirm box closes as it does elsewhere; the tutorial's step itself is not left this way.
    if (GetStatus() == eStatusID::ConfirmWindow) return AppMenuGacha::OnBackMenu();
    return true;
}

void TutorialGacha::ExecuteGacha() {
    Downloads::SetLimitAssetBundleVersionUpdate(true);
    PostProgress(eProgress::SelectYes);
    // The first draw fades in its animation. A redraw passes false, because the screen has already
    // been faded out by the card box's answer.
    InitializeAnimation(true);
}

// The guided steps

void TutorialGacha::SendMessageForDerivedClass(int request_id) {
    // The base class knows these messages as plain numbers, so its ids have to agree with the
    // values of `eSendMessageType`.
    Post(static_cast<eMessage>(request_id));
}

void TutorialGacha::Post(eSendMessageType type) {
    vqSendMessage::GetInstance().Add(MAILBOX, MAILBOX, ToInt(type), {});
}

void TutorialGacha::Execution() {
    AppMenuGacha::Execution();
    // Stands before the fade check, so the end of the master download is noticed during a fade
    // too. The flag is cleared first, which keeps the card from being sent again in the next
    // frame.
    if (m_master_download && Downloads::GetInstance().IsEndMasterDownload()) {
        m_master_download = false;
        AppFilterControl::HideBackFilter(Back::NormalTopMost);
        RequestRetryGacha();
    }
    // Returning here leaves the messages in the mailbox, so a request made during a fade is
    // carried out after it.
    if (AppFadeControl::IsNowFade() || m_tutorial_state != eTutorialState::Active) return;
    vqSendMessageFactory::stRequestInfo message;
    if (vqSendMessage::GetInstance().Get(MAILBOX, message)) HandleMessage(static_cast<eMessage>(message.detail.req_id));
}

void TutorialGacha::HandleMessage(eSendMessageType type) {
    switch (type) {
        // Closing this window posts `ExecGacha`, which brings up the pointer.
        case eSendMessageType::GachaPopup:
            return ShowTutorialWindow(ABOUT_GACHA, ToInt(AppTutorialPopupImageManager::eType::GachaMemory),
                                      eSendMessageType::ExecGacha);
        // Despite the name no card is drawn here; the draw starts in `ExecuteGacha`.
        case eSendMessageType::ExecGacha: return AppMenuTutorialHelper::ShowPointers(POINTER_POS_RECT);
        case eSendMessageType::CancelGacha:
            // The page's own pointer gives way to the one in the confirm window, so that two are
            // not shown together.
            AppMenuTutorialHelper::HidePointers();
            if (const Ref<AppMenuGachaWindow> window = GetGachaConfirmWindow()) window->SetFingerPointerActive(true);
            return;
        case eSendMessageType::ConsumeGem: m_free_gem_num = 0; return;
        case eSendMessageType::MenuTap:
            // Arrives after the server has accepted the card. This progress is saved first, and
            // `TransNextRoom` then saves the later one together with the end status.
            PostProgress(eProgress::MenuTap);
            TransNextRoom();
            AppFadeControl::SetAlpha(0);
            return;
        case eSendMessageType::TransEdit:
            return ShowTutorialWindow(ATTACH_MEMORY, ToInt(AppTutorialPopupImageManager::eType::AttachMemory2),
                                      NO_MESSAGE);
        case eSendMessageType::GachaRetry:
            // The new result must be tappable again, and the old effect's controller and input are
            // released before the next animation takes their place.
            m_ignore_tap = false;
            ReleaseController();
            ReleaseInput();
            Downloads::SetLimitAssetBundleVersionUpdate(true);
            InitializeAnimation(false);
            return;
    }
}

void TutorialGacha::ShowTutorialWindow(const char* title, int image_type, eSendMessageType on_exit) {
    AppMenuTutorialHelper::ShowTutorialPopup(title, static_cast<AppTutorialPopupImageManager::eType>(image_type),
                                             Bind(this, [this, on_exit] {
                                                 // Without a follow-up message the closing window
                                                 // ends the step at once; otherwise the message is
                                                 // handled in a later `Execution`.
                                                 if (on_exit == NO_MESSAGE) return TransNextRoom();
                                                 Post(on_exit);
                                             }));
}

// The result

void TutorialGacha::OnTouchEnd(int, Vector2) {
    // Taps count while the result is waiting, and just the first one does. The flag keeps a second
    // tap from stacking another card box and is reset by a redraw or a new opening.
    if (m_ignore_tap || GetStatus() != eStatusID::ProductionResultWait) return;
    m_ignore_tap = true;
    Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::DecideLv1);
    OpenCardBox();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Menu);
}

void TutorialGacha::OpenCardBox() {
    const auto master = m_gacha_result_data && m_gacha_result_data->m_item_data
                            ? m_gacha_result_data->m_item_data->GetSupportCardMaster()
                            : nullptr;
    // Without a master row there is neither a name nor a rarity to show, so no box opens.
    if (!master) return;
    // The converted rarity is one below the number of stars: a converted value of 2 is shown as
    // ★3.
    const int stars = AppMenuHelper::ConvRarityTypeToNum(static_cast<AppDataConst::eRarity>(master->rarity)) + 1;
    ShowChoiceBox("", Format(CARD_BOX, stars, master->name), {eButton::GachaRetry, eButton::Yes},
                  Bind(this, &TutorialGacha::OnCardBoxAnswer));
}

void TutorialGacha::OnCardBoxAnswer(eButton button) {
    if (button == eButton::GachaRetry) {
        // The fade starts before the message is posted. `Execution` reads no messages during a
        // fade, so the redraw begins once the old result is out of sight.
        AppFadeControl::StartFadeOut(-1, false, AppFadeControl::eFadeType::None);
        return Post(eSendMessageType::GachaRetry);
    }
    if (button != eButton::Yes) return;
    ShowQuestionBox(SURE_BOX, Bind(this, [this](bool sure) {
                        // A "no" returns to the card box, where the same card can be accepted or
                        // drawn again.
                        if (!sure) return OpenCardBox();
                        CheckMasterData();
                    }));
}

// Sending the card

void TutorialGacha::CheckMasterData() {
    Downloads& downloads = Downloads::GetInstance();
    // Three cases: finished master data lets the card go out at once, a running download is waited
    // for after a notice, and with none running the player is asked to start one.
    if (downloads.IsEndMasterDownload()) return RequestRetryGacha();
    if (downloads.IsExecuted()) {
        ShowChoiceBox("", DOWNLOAD_FIRST, {eButton::OK}, Bind(this, [this](eButton) {
                          WaitForMasterData();
                          Downloads::SetForceRetry(false);
                      }));
        return;
    }
    downloads.RequestDownloadCheck(Bind(this, &TutorialGacha::OnEndDownloadCheck), Downloads::eUseWindowType::OK);
}

void TutorialGacha::OnEndDownloadCheck() {
    Downloads& downloads = Downloads::GetInstance();
    // Runs after the player has answered the check. The states are tested in turn, and what is
    // left after ended, standby and error is a download in progress, which is then waited for.
    if (downloads.IsEndMasterDownload()) return RequestRetryGacha();
    // Nothing started, as after a box that the space is short: the check comes again.
    if (downloads.IsStandby()) {
        downloads.RequestDownloadCheck(Bind(this, &TutorialGacha::OnEndDownloadCheck), Downloads::eUseWindowType::OK);
        return;
    }
    if (downloads.IsError()) return TransTitle();
    WaitForMasterData();
}

void TutorialGacha::WaitForMasterData() {
    // Makes `Execution` watch for the end of the master data and send the card from there. The
    // callback below handles failure alone, which is why it returns on every other result.
    m_master_download = true;
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Back::NormalTopMost);
    Downloads::GetInstance().SetDownloadEndCallback(Bind(this, [](Downloads::eDownloadResult result) {
        if (result != Downloads::eDownloadResult::Error) return;
        AppFilterControl::HideBackFilter(Back::NormalTopMost);
        TransTitle();
    }));
}

void TutorialGacha::RequestRetryGacha() {
    Downloads::SetForceRetry(false);
    Downloads::SetLimitAssetBundleVersionUpdate(true);
    const auto master = m_gacha_result_data && m_gacha_result_data->m_item_data
                            ? m_gacha_result_data->m_item_data->GetSupportCardMaster()
                            : nullptr;
    // A failed attempt leaves its flow behind, so it is released before the next one takes its
    // place.
    if (const auto previous = std::exchange(m_retry_gacha_flow, nullptr)) previous->Release();
    m_retry_gacha_flow = Make<AppMenuHttpReqUserTutorialRetryGachaExecuteFlow>();
    // `OnRetryGachaError` deals with maintenance itself and goes to the title through
    // `TransTitle`, so the flow must not change rooms on its own.
    m_retry_gacha_flow->SetMaintenanceAutoTrans(false);
    // Success posts a message instead of leaving directly, which puts the exit behind the same
    // fade check as the other steps. Without a master row the id sent is 0.
    m_retry_gacha_flow->Request(Bind(this, [this](const std::string&, const std::any&) { Post(eMessage::MenuTap); }),
                                Bind(this, [this](const std::string&, const std::any&) { OnRetryGachaError(); }),
                                master ? master->id : 0);
}

void TutorialGacha::OnRetryGachaError() {
    // `RequestRetryGacha` switched the limit on for the request, and after a failure the player is
    // back at choosing.
    Downloads::SetLimitAssetBundleVersionUpdate(false);
    const eErrTypeID type = m_retry_gacha_flow ? m_retry_gacha_flow->GetErrorType() : eErrTypeID::Non;
    if (type == eErrTypeID::ChangeTitleRoom || type == eErrTypeID::Maintenance) return TransTitle();
    // The result stays on screen: the card is offered again, so that the player can accept it or draw anew.
    OpenCardBox();
}

// Leaving

void TutorialGacha::TransNextRoom() {
    AppUserTutorialProgDataContainer& progress = AppUserTutorialProgDataContainer::GetInstance();
    progress.PostProgress(AppTutorialKey::KEY_C_GACHA, ToInt(eProgress::TransEdit));
    // Must precede the event: the control enters the room again and would offer the gacha once
    // more if its step were still open.
    progress.PostEndStatus(AppTutorialKey::KEY_C_GACHA, ToInt(AppDataConst::eTutorialDone::Cleared));
    CallOnEvent(stEventInfo{ToInt(AppMenuTutorialControl::eEventID::TransNowRoom)});
}

void TutorialGacha::TransTitle() {
    // The download is cancelled before the title opens, so it does not run on after the tutorial
    // has been left.
    Downloads::GetInstance().CancelAssetBundleDownload();
    AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
}

void TutorialGacha::MenuEndReleaseDerived() {
    m_gacha_rare2_table.clear();
    m_gacha_rare3_table.clear();
    m_gacha_new.clear();
    // A picture still being loaded finds no result in its callback and starts no animation.
    m_gacha_result_data = nullptr;
    AppMenuGachaList::GetInstance().Release();
    AppAssetBundleLoad::TutorialDataManager& pictures = AppAssetBundleLoad::TutorialDataManager::GetInstance();
    pictures.ReleaseImage();
    pictures.ReleaseObject();
    // The member is emptied before the flow is released, so an error callback during the release
    // reads type `Non` instead of a flow that is going away.
    if (const auto flow = std::exchange(m_retry_gacha_flow, nullptr)) flow->Release();
    m_banner_image = nullptr;
    AppMenuTutorialHelper::HidePointers();
    // Clears leftover messages, which the next opening would otherwise find under the same name.
    vqSendMessage::GetInstance().Delete(MAILBOX);
    m_tutorial_state = eTutorialState::None;
    // Comes last, when the page has dropped its own data, pointer and messages and the shared
    // object can go back to the ordinary gacha menu.
    AppMenuTutorialHelper::GiveBackToOrdinaryMenu(*this);
}
