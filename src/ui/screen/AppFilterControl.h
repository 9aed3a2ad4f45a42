#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AppUIHelper.h"
#include "base/Enum.h"
#include "framework/object/vqScriptBase.h"
#include "ui/button/AppButtonEvent.h"

class AppConnectionStatusComponent;
class AppTipsComponent;
class CanvasGroup;
class RectTransform;
class Text;

namespace AppDbTable {
class AppMasterCharaData;
}

/// Dims the screens and keeps touches from them. It has a front and a back layer, with the popups between the two.
/// Every caller switches an id of its own; a layer shows while any is on, with the text of the highest.
class AppFilterControl : public vqScriptBase {
public:
    static constexpr float FILTER_ALPHA_VALUE = 0.5f;

    enum class eFilterType { Clear, Alpha, Board, None };
    enum class eSystemFilter { System, RoomChange, MaxType = 8 };
    enum class eFrontFilterFlgID {
        Normal = 8,
        Tutorial,
        DateLine,
        Infomation,
        SideMenu,
        ChangeMenu,
        Http,
        Request,
        MaxType
    };
    enum class eBackFilterFlgID {
        Normal = 8,
        NormalMost,
        Loading,
        Http,
        MessageBox,
        NormalTopMost,
        Popup,
        MaxType = 16
    };

    using OnFilterClick = Delegate<void()>;

    static void Describe(Fields<AppFilterControl>& fields);

    static AppFilterControl& Instance();
    static bool IsInitialized() { return m_instance != nullptr; }
    static Ref<SceneObject> GetObject() { return Instance().GetSceneObject(); }

    // An id that is on already keeps its first look, and only the highest id changes what is seen.
    static void ShowFrontFilter(eFilterType type, eFrontFilterFlgID filterID, std::string_view str = {},
                                bool use_animation = false, bool use_loading_text_animation = false) {
        Instance().Show(FRONT, ToInt(filterID), type, str, use_animation, use_loading_text_animation);
    }
    static void ShowFrontFilterSystem(eFilterType type, eSystemFilter filterID, std::string_view str = {},
                                      bool use_animation = false, bool use_loading_text_animation = false) {
        Instance().Show(FRONT, ToInt(filterID), type, str, use_animation, use_loading_text_animation);
    }
    static void ShowBackFilter(eFilterType type, eBackFilterFlgID filterID, std::string_view str = {},
                               bool use_animation = false, bool use_loading_text_animation = false) {
        Instance().Show(BACK, ToInt(filterID), type, str, use_animation, use_loading_text_animation);
    }

    static void HideFrontFilter(eFrontFilterFlgID filterID) { Instance().Hide(FRONT, ToInt(filterID)); }
    static void HideFrontFilterSystem(eSystemFilter filterID) { Instance().Hide(FRONT, ToInt(filterID)); }
    static void HideBackFilter(eBackFilterFlgID filterID) { Instance().Hide(BACK, ToInt(filterID)); }
    static void HideAllFilter();

    static bool IsEitherFilterOn();
    static bool IsActiveFrontFilter(eFrontFilterFlgID id) { return Instance().m_layers[FRONT].info.IsOn(ToInt(id)); }
    static bool IsActiveBackFilter(eBackFilterFlgID id) { return Instance().m_layers[BACK].info.IsOn(ToInt(id)); }

    static void SetFrontFilterString(eFrontFilterFlgID filterID, std::string_view str) {
        Instance().SetString(FRONT, ToInt(filterID), str);
    }
    static void SetBackFilterString(eBackFilterFlgID filterID, std::string_view str) {
        Instance().SetString(BACK, ToInt(filterID), str);
    }

    // Callbacks for a tap on a layer, the newest first. What they add or remove counts from the next tap.
    static void RegistFrontOnFilterClick(const OnFilterClick& prg) { Instance().RegistClick(FRONT, prg); }
    static void RegistBackOnFilterClick(const OnFilterClick& prg) { Instance().RegistClick(BACK, prg); }
    static void RemoveFrontOnFilterClick(const OnFilterClick& prg) {
        std::erase(Instance().m_layers[FRONT].click_list, prg);
    }
    static void RemoveBackOnFilterClick(const OnFilterClick& prg) {
        std::erase(Instance().m_layers[BACK].click_list, prg);
    }

    /// Puts both layers and the popups away while a window takes the whole screen. Ids switched on meanwhile are lost.
    static void BackUpFilterInfo();
    static void RestoreFilterInfo();

    /// Holds the waiting mark back.
    static void HideAnimation();
    static void ResumeAnimation();

    // The panel between the layers. It is seen only while a layer is on.
    static void AttachMenu(Ref<SceneObject> obj, AppUIHelper::eRectTransformType rect_type);
    static void DetachMenu(Ref<SceneObject> obj);
    static bool IsAttachMenu();

    // What loading screens show.
    static void ShowTips();
    static void HideTips();
    static void ShowConnectionStatus(const std::vector<std::shared_ptr<AppDbTable::AppMasterCharaData>>& master_list);
    static void HideConnectionStatus();

protected:
    void OnDeleted() override;

private:
    /// Also the priorities of the layers' boards as buttons.
    enum Side { FRONT, BACK };

    static constexpr int ID_COUNT = 16;

    struct sFilterTypeInfo {
        float alpha = 0;
        std::string str;
        bool use_animation = false;
        bool use_loading_text_animation = false;
    };

    struct sFilterInfo {
        bool IsOn(int id) const { return id >= 0 && id < ID_COUNT && filterFlg[id]; }
        int GetTopId() const;
        float GetAlphaDark() const;
        bool UsesAnimation() const;
        bool UsesLoadingText() const;

        std::bitset<ID_COUNT> filterFlg;
        std::array<sFilterTypeInfo, ID_COUNT> typeInfo;
    };

    struct FilterLayer {
        Ref<CanvasGroup> group;
        Ref<Text> message;
        sFilterInfo info;
        sFilterInfo backup;
        std::vector<OnFilterClick> click_list;
    };

    void Initialize();
    void Show(Side side, int id, eFilterType type, std::string_view str, bool use_animation,
              bool use_loading_text_animation);
    void Hide(Side side, int id);
    void SetString(Side side, int id, std::string_view str);
    void ApplyLook(const FilterLayer& layer);
    void PlayAnimationIfWanted(const sFilterInfo& info) const;
    bool WantsAnimation() const { return m_layers[FRONT].info.UsesAnimation() || m_layers[BACK].info.UsesAnimation(); }

    void RegistClick(Side side, const OnFilterClick& prg);
    static void GiveBack(const Ref<AppConnectionStatusComponent>& status);
    void OnSelectButton(AppButtonEvent::stEventInfo button_info);

    Ref<CanvasGroup> FRONT_CANVAS_GROUP;
    Ref<CanvasGroup> MIDDLE_CANVAS_GROUP;
    Ref<CanvasGroup> BACK_CANVAS_GROUP;
    Ref<CanvasGroup> TIPS_CANVAS_GROUP;
    Ref<SceneObject> FRONT_BOARD;
    Ref<SceneObject> BACK_BOARD;
    Ref<Text> FRONT_FILTER_MESSAGE;
    Ref<Text> BACK_FILTER_MESSAGE;
    Ref<RectTransform> TIPS_BASE_POS;

    static inline Ref<AppFilterControl> m_instance;

    std::array<FilterLayer, 2> m_layers;
    std::vector<std::pair<Ref<SceneObject>, bool>> m_backup_middle_panel_obj_active;
    Ref<AppTipsComponent> m_tips;
    Ref<AppConnectionStatusComponent> m_connection_status;
    bool m_is_anim_hide = false;
};
