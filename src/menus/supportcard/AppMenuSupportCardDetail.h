#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppBackKey.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/supportcard/AppMenuSupportCardDetailAnimation.h"
#include "menus/supportcard/AppSupportCardHelper.h"
#include "schema/AppDataConst.h"
#include "ui/dialog/AppMessageBox.h"

class AppButton;
class AppImageStyleComponent;
class AppMenuHttpReqUserSupportCardFavoriteFlow;
class AppNumberAnimation;
class AppSupportCardDetailData;
class Image;
namespace vqGui {
class AppTextComponent;
}
namespace AppDbTable {
class AppMasterWorksData;
}

/// One support card in full: its picture, which zooms to the whole screen on a tap, its works' title picture, name,
/// rarity, level and cap, limit breaks, attack and defence, skill, and a switch that makes it a favourite, which locks
/// it against sale and use as material. The card screens open it on a long press in their lists; team editing, the
/// medal exchange and the reward windows show cards through it too, also cards the player doesn't own.
class AppMenuSupportCardDetail : public AppScriptBaseDateLineMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 267;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/SupportCardList/SupportCardDetail";

    enum class eStatusID { Invalid, Standby, Active, DetailWindow, DispPanel, EndMenu };
    enum class eButtonID { SceneImage, ComickDetail, SceneDetail, DetailWindow, FavoriteOn, FavoriteOff };
    enum class eSendMessageID { SelectReturn };

    static void Describe(Fields<AppMenuSupportCardDetail>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;

    /// Takes a player's card row, a card's master row (a card not owned) or a detail record, which it shows as it is.
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;

    /// False for a card the player doesn't own: no lock, but a note that says so.
    void ChangeDispType(bool own_data);
    void SetLockIconActive(bool active);
    void SetAttentionMessage(bool active);
    void SetBackKeyProcessPriId(AppBackKey::eProcessPriId priority) { m_backkey_process_priid = priority; }

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    const std::shared_ptr<AppSupportCardDetailData>& GetSupportCardData() const { return m_support_card_data; }
    bool IsFavorite() const { return m_favorite; }
    const AppSupportCardHelper::Module& GetSceneModule() const { return m_support_card; }

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitButton();
    bool SetSupportCardData(const std::any& data);
    void InitDetail();
    void InitSceneImage();
    void InitLimitBreak();
    void InitSkill();
    void SetFavoriteButtonActive(bool favorite);
    void SetSceneDetailButtonStyle(bool active);
    void HideDetailWindow();
    void ZoomPicture();
    void OnClickFilterCallback();
    void OnEndAnimationCallback(AppMenuSupportCardDetailAnimation::eAnimationType type);
    void RequestUserSupportCardFavorite(AppDataConst::eFavoriteFlg flag);
    void OnSuccessUserSupportCardFavorite(const std::string& code, const std::any& data);
    void OnErrorUserSupportCardFavorite(const std::string& code, const std::any& data);
    void OnCloseFavoriteMessage(AppMessageBoxButton::eButtonID button);
    Ref<AppMenuSupportCardDetailAnimation> GetAnimation() const;

    Ref<AppButton> COMIC_DETAIL_BUTTON;
    Ref<AppButton> SCENE_DETAIL_BUTTON;
    Ref<AppButton> FAVORITE_ON_BUTTON;
    Ref<AppButton> FAVORITE_OFF_BUTTON;
    Ref<vqGui::AppTextComponent> DATE_TEXT;
    Ref<Image> TITLE_IMAGE;
    Ref<vqGui::AppTextComponent> SUPPORT_CARD_NAME;
    Ref<vqGui::AppTextComponent> LEVEL_TEXT;
    std::vector<Ref<AppImageStyleComponent>> LIMIT_BREAK_ICON_INFO;
    Ref<vqGui::AppTextComponent> ATTACK_NUM_TEXT;
    Ref<vqGui::AppTextComponent> DEFENCE_NUM_TEXT;
    Ref<vqGui::AppTextComponent> USE_NUM_TEXT;
    Ref<vqGui::AppTextComponent> EFFICACY_TITLE_TEXT;
    Ref<vqGui::AppTextComponent> NEXT_LEVEL_TEXT;
    Ref<AppNumberAnimation> NEXT_LEVEL_SLIDER;
    std::vector<Ref<Image>> RARE_ICON_LIST;
    Ref<SceneObject> DETAIL_WINDOW;
    Ref<vqGui::AppTextComponent> DETAIL_WINDOW_TEXT;
    Ref<Image> LOCK_ICON;
    Ref<SceneObject> LOCK_ICON_PARENT;
    Ref<vqGui::AppTextComponent> MAX_LEVEL_TEXT;
    Ref<vqGui::AppTextComponent> SKILL_DESCRIPTION;
    Ref<SceneObject> ATTENTION_MESSAGE;

    std::shared_ptr<AppSupportCardDetailData> m_support_card_data;
    std::shared_ptr<AppDbTable::AppMasterWorksData> m_works_data;
    bool m_favorite = false;
    std::string m_works_id_str;
    std::shared_ptr<AppMenuHttpReqUserSupportCardFavoriteFlow> m_req_user_support_card_favorite_flow;
    AppSupportCardHelper::Module m_support_card;
    AppBackKey::eProcessPriId m_backkey_process_priid = AppBackKey::eProcessPriId::Menu;
};
