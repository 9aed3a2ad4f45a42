/*
 * Declares the menu that carries one gacha category from its buttons to the result of a draw. The
 * framework enters it through the overrides, and its progress is the step number that SetStatus
 * writes and GetStatus reads. The rows of the single and the serial draw are held side by side,
 * and private helpers shared by both take a flag that tells them apart. A derived screen changes
 * single steps through the protected virtual methods, while the requests, windows and cleanup
 * behind them stay private.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "framework/vqFlag.h"
#include "menus/gacha/AppMenuGachaControl.h"
#include "menus/gacha/AppMenuGachaWindow.h"
#include "storage/rows/ShopRows.h"
#include "ui/screen/AppBGComponent.h"

// Names are enough here, because these types are used only through Ref, shared_ptr or references.
// AppMenuGachaWindow and AppMenuGachaControl need their full headers, since types nested in them
// appear in the declarations below.
class AppButton;
class AppGachaProductionSectionController;
class AppInput;
class AppMenuHttpReqGachaExecuteFlow;
class AppMenuReqHttpMasterDL;
class AppPageIconComponent;
class AppPresentReceiveWindow;
class AppTableViewLayout;
class Sprite;
struct AppGachaResultData;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// The screen of one gacha category: its banner, a button for its single draw and one for its serial draw, what each
/// costs and what the player holds of it. A draw is checked for room and cost, confirmed, sent, and its cards shown;
/// then the screen comes back, or the room is entered anew when the gacha has run out or changed.
///
/// The tutorial's draw screen derives from it and replaces its hooks.
class AppMenuGacha : public AppScriptBaseMenuExtend {
public:
    // The list menu uses 278 and its rows 279. A number of its own keeps this screen apart from
    // those two button groups, which the list menu deletes by number when it ends.
    static constexpr int MENU_BUTTON_PRI = 280;
    /// Every draw is sent once: a gacha's own row says how many cards it gives.
    static constexpr int SINGLE_GAHCA_COUNT = 1;

    // The values pass through the base class as plain integers, so their order fixes the numbers:
    // Invalid is 0, Standby 1 and Active 3.
    enum class eStatusID {
        Invalid,
        Standby,
        TutorialPopup,
        Active,
        ConfirmWindow,
        NotEnougthWindow,
        ProductionActive,
        ProductionResultWait
    };
    enum class eButtonID { GachaDetail, GachaExecute, SerialGachaExecute, RightArrow, LeftArrow, AddJem };
    enum class eFlag { Toll, Sale, InputReception };

    struct stInitializeInfo {
        AppMenuGachaControl::eMenuID menu_id = AppMenuGachaControl::eMenuID::GachaMain;
        int group_id = 0;
    };

    using Gacha = AppDbTable::AppMasterGachaData;

    static void Describe(Fields<AppMenuGacha>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Execution() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    // A long press does nothing on this screen.
    void OnSelectButtonLongPress(AppButtonEvent::stEventInfo) {}

    // The cast is valid only while the step number comes from SetStatus; a number written in
    // another way may match no state.
    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

    /// For the tutorial's screen.
    void ReleaseInput();
    void ReleaseController();

    // What a draw costs follows its sale while the sale runs.
    static int GetItemKind(const Gacha* row);
    // Being static, these work from the row they are given and do not see which draw is selected.
    // Pass the row whose price is wanted.
    static int GetItemId(const Gacha* row);
    static int GetItemAmount(const Gacha* row);
    static bool IsSale(const Gacha* row);
    static bool IsEnableGacha(const Gacha* row);

protected:
    // Hooks of derived screens
    virtual void MenuEndReleaseDerived() {}
    // Goes together with ReleaseBannerImage. The banner's url, name and sprite fields are private,
    // so a derived screen that brings its own picture has to keep and release it by itself.
    virtual void InitBannerImage(const Gacha* row);
    virtual void ReleaseBannerImage();
    virtual void SetGemConsumeText();
    // Empty here like the other Derived hooks, so an override need not call the base version.
    virtual void InitFirstDerived() {}
    virtual void RegistButton(int group);
    virtual void InitializeDerived() {}
    // The data comes as std::any, which gives its content back only to a cast that names the exact
    // type stored.
    virtual void SetInitInfo(const std::any& data);
    virtual bool CheckSupportCardMaxOver();
    // The settings are returned by value, so an override can call the base version and change
    // single fields of the result.
    virtual AppMenuGachaWindow::stSettingInfo GetGachaWindowSettingInfo(const Gacha* row, Ref<Sprite> sprite,
                                                                        bool serial);
    // Takes no row, unlike RequestExecuteGacha, so what to draw must be recorded in the object
    // before this is called.
    virtual void ExecuteGacha();
    virtual void OnTouchEnd(int touch_id, Vector2 position);
    virtual int GetPossessionItemNum(const Gacha* row);
    virtual int GetFreeGemNum();
    virtual int GetPaidGemNum();
    virtual void SendMessageForDerivedClass(int /*request_id*/) {}
    virtual Ref<Sprite> GetItemIcon(const Gacha* row);
    virtual std::string GetGachaName(const Gacha* row);
    virtual std::string GetItemName(const Gacha* row);

    // The two lower step numbers go back to 0 with each change, so a state starts from its
    // beginning: Active is stored as 3, 0, 0.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    /// Plays the draw's production over the screen; its end waits for a tap on the result.
    void StartEffectAnimation(const Rows<AppGachaResultData>& results, bool use_fade);
    // The window itself is private, so derived screens reach it here. The Ref is empty until a
    // window has been stored; test it before use.
    Ref<AppMenuGachaWindow> GetGachaConfirmWindow() const { return m_gacha_confirm_wnd_com; }

    // Ownership of the rows is shared, so they outlive the list they came from for as long as this
    // screen holds them.
    std::shared_ptr<Gacha> m_single_gacha_master;
    std::shared_ptr<Gacha> m_serial_gacha_master;
    std::shared_ptr<Gacha> m_select_gacha_master;
    std::unique_ptr<vqFlag> m_flag;
    Ref<vqGui::vqImageComponent> BANNER_IMAGE;
    Ref<AppButton> GACHA_DETAIL_BUTTON;
    Ref<vqGui::AppTextComponent> GEM_CONSUME_TEXT;

private:
    void InitGachaMaster();
    void InitFlag();
    void InitImage();
    void ReleaseImage();
    void InitComponent();
    void SetCostItemComponent();
    // The single draw's set, and the serial draw's: each hides its parts for no row.
    void SetButton1Component(const Gacha* row) { SetButtonComponent(row, false); }
    void SetButton2Component(const Gacha* row) { SetButtonComponent(row, true); }
    void SetPlayerItem1(const Gacha* row);
    void SetCostItem1(const Gacha* row) { SetCostItem(row, false); }
    void SetCostItem2(const Gacha* row) { SetCostItem(row, true); }
    // The common body behind the forwarders above: false works on the single draw's parts, true on
    // the serial draw's. A null row is a valid argument and means that the draw is not offered.
    void SetButtonComponent(const Gacha* row, bool serial);
    void SetCostItem(const Gacha* row, bool serial);
    std::string GetPossessionNumText(const Gacha* row);
    std::string GetCostItemNumText(const Gacha* row);
    void InitLimitObject();
    void InitSaleLimitObject(Ref<SceneObject> obj, Ref<vqGui::AppTextComponent> text);
    bool IsEnoughCostItem(const Gacha* row);
    void OpenGachaConfirmWindow(const std::shared_ptr<Gacha>& row, Ref<Sprite> sprite, bool serial);
    void CloseGachaConfirmWindow(int id);
    void OpenCostItemNothingWindow(const std::shared_ptr<Gacha>& row, Ref<Sprite> sprite);
    void CloseCostItemNothingWindow(int id);
    // The object is taken by reference so that the caller's own field can be filled, while the
    // window component is returned. The window fields below are kept in such pairs of object and
    // component.
    Ref<AppMenuGachaWindow> TakeWindow(Ref<SceneObject>& object, std::string_view path);
    void RequestExecuteGacha(const std::shared_ptr<Gacha>& row);
    void RequestExecuteGachaSuccess(const std::string& error, const std::any& data);
    void RequestExecuteGachaError(const std::string& error, const std::any& data);
    void OnEffectEnded();
    bool OnBackkeyTaped();
    void OnPresentWindowClosed();
    void EndGachaResult();
    void ReleaseGachaEffect();
    void RequestMasterDownload();
    static void TransGachaListMenu();

    Ref<SceneObject> BASE_MENU_COM;
    Ref<vqGui::AppTextComponent> GACHA_TITLE;
    Ref<AppButton> RIGHT_ARROW_BUTTON;
    Ref<AppButton> LEFT_ARROW_BUTTON;
    Ref<AppButton> ADD_JEM_BUTTON;
    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT;
    Ref<AppPageIconComponent> PAGE_ICON_COM;

    /// One draw's button and what it shows.
    struct DrawSet {
        Ref<SceneObject> parent;
        Ref<AppButton> button;
        Ref<vqGui::AppTextComponent> name;
        Ref<vqGui::AppTextComponent> name_rest_num;
        Ref<vqGui::AppTextBindComponent> rest_num_text;
        Ref<vqGui::vqImageComponent> cost_item_num_image;
        Ref<vqGui::AppTextComponent> cost_item_num_text;
        Ref<SceneObject> appeal_word_obj;
        Ref<vqGui::AppTextComponent> appeal_word_text;
    };
    // Gathers one draw's fields so that the shared helpers need no second version. The set is a
    // copy: its Refs reach the same scene objects, but assigning to one of them leaves the member
    // unchanged.
    DrawSet GetDrawSet(bool serial) const;

    // Nine fields for the single draw, then the same nine for the serial draw, matching the parts
    // of DrawSet. A new part needs a field in both blocks, one in DrawSet and its assignment in
    // GetDrawSet.
    Ref<SceneObject> GACHA_EXECUTE_BUTTON_PARENT;
    Ref<AppButton> GACHA_EXECUTE_BUTTON;
    Ref<vqGui::AppTextComponent> GACHA_NAME;
    Ref<vqGui::AppTextComponent> GACHA_NAME_REST_NUM;
    Ref<vqGui::AppTextBindComponent> GACHA_REST_NUM_TEXT;
    Ref<vqGui::vqImageComponent> GACHA_COST_ITEM_NUM_IMAGE;
    Ref<vqGui::AppTextComponent> GACHA_COST_ITEM_NUM_TEXT;
    Ref<SceneObject> GACHA_APPEAL_WORD_OBJ;
    Ref<vqGui::AppTextComponent> GACHA_APPEAL_WORD_TEXT;
    Ref<SceneObject> SERIAL_GACHA_EXECUTE_BUTTON_PARENT;
    Ref<AppButton> SERIAL_GACHA_EXECUTE_BUTTON;
    Ref<vqGui::AppTextComponent> SERIAL_GACHA_NAME;
    Ref<vqGui::AppTextComponent> SERIAL_GACHA_NAME_REST_NUM;
    Ref<vqGui::AppTextBindComponent> SERIAL_GACHA_REST_NUM_TEXT;
    Ref<vqGui::vqImageComponent> SERIAL_GACHA_COST_ITEM_NUM_IMAGE;
    Ref<vqGui::AppTextComponent> SERIAL_GACHA_COST_ITEM_NUM_TEXT;
    Ref<SceneObject> SERIAL_GACHA_APPEAL_WORD_OBJ;
    Ref<vqGui::AppTextComponent> SERIAL_GACHA_APPEAL_WORD_TEXT;

    Ref<vqGui::vqImageComponent> GACHA_GEM_POSSESSION_IMAGE;
    Ref<vqGui::AppTextComponent> GACHA_GEM_POSSESSION_TEXT;
    Ref<vqGui::AppTextComponent> GACHA_PAID_TEXT;
    Ref<vqGui::vqImageComponent> GACHA_TICKET_POSSESSION_IMAGE;
    Ref<SceneObject> BANNER_SALE_LIMIT_OBJ;
    Ref<vqGui::AppTextComponent> BANNER_SALE_LIMIT_TEXT;
    Ref<SceneObject> TIME_LIMIT_OBJ;
    Ref<SceneObject> SALE_LIMIT_OBJ;
    // The number of texts is not fixed here, so walk the vector and don't count on a first entry.
    std::vector<Ref<vqGui::AppTextComponent>> GACHA_LIMIT_TEXT;

    stInitializeInfo m_init_info;
    std::string m_banner_url;
    Ref<Sprite> m_banner_image;
    std::string m_banner_name;
    Ref<Sprite> m_cost_item_image1;
    // Each draw has an icon of its own because the cost is read from its row, and the two rows can
    // name different items.
    Ref<Sprite> m_cost_item_image2;

    Ref<SceneObject> m_gacha_confirm_wnd_obj;
    Ref<AppMenuGachaWindow> m_gacha_confirm_wnd_com;
    Ref<SceneObject> m_cost_item_nothing_wnd_obj;
    Ref<AppMenuGachaWindow> m_cost_item_nothing_wnd_com;
    Ref<SceneObject> m_present_receive_window_obj;
    Ref<AppPresentReceiveWindow> m_present_receive_window_com;

    std::shared_ptr<AppMenuHttpReqGachaExecuteFlow> m_http_request_gacha_execute_flow;
    std::shared_ptr<AppMenuReqHttpMasterDL> m_req_master_dl;
    std::shared_ptr<AppGachaProductionSectionController> m_production_controller;
    AppBGComponent::eBgId m_production_before_bg_id = AppBGComponent::eBgId::Home;
    /// The production shows the day's sky; the menu's own picture comes back with the menu.
    AppBGComponent::eImageType m_production_before_bg_image = AppBGComponent::eImageType::BlueSky;
    std::shared_ptr<AppInput> m_input;
    bool m_ignore_tap = false;
    std::vector<Ref<SceneObject>> m_page_image_list;
};
