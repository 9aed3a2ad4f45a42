#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "framework/object/vqScriptBase.h"
#include "schema/AppDataConst.h"
#include "ui/button/AppButtonEvent.h"

class AppButton;
class ClipPlayer;
class Sprite;
struct AppChampionshipEndResponseParam;
namespace AppDbTable {
class AppUserChampionshipData;
}
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One of a section's three goals: what it asks, its reward, and whether it is met.
class AppAchievementContentComponent : public vqScriptBaseExtend {
public:
    static constexpr char CLIP_NAME[] = "ResultRewardAnimation";

    static void Describe(Fields<AppAchievementContentComponent>& fields);

    void SetAchievementStatus(bool flag);
    void SetText(const std::string& text);
    void SetItemNum(const std::string& num);
    void SetItemName(const std::string& text);
    void SetRewardSprite(Ref<Sprite> sprite);

    void RegistButton(int gp_pri, int priority);
    bool IsOwnButton(Ref<SceneObject> button_obj) const;

    void StartAchievementAnim();
    bool IsAchievementAnimEnd() const;

private:
    Ref<vqGui::vqImageComponent> AchievementStatus;
    Ref<vqGui::AppTextComponent> Text;
    Ref<vqGui::vqImageComponent> AchievementReward;
    Ref<vqGui::AppTextComponent> ITEM_NAME;
    Ref<vqGui::AppTextComponent> ItemNum;
    Ref<ClipPlayer> AchievementAnim;
    Ref<Sprite> AchievementOn;
    Ref<Sprite> AchievementOff;
    Ref<AppButton> REWARD_ITME_BUTTON;
};

/// A championship section's three goals with their rewards. The reward window and the pause menu show how the player
/// stands; the result shows how the player stood before the battle, and then reveals the goals that it met one after
/// another, unless a tap asks for them all at once.
class AppAchievementBoxComponent : public vqScriptBaseExtend {
public:
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Result/AchievementRewardPanel";
    static constexpr int ITEM_BUTTON_PRI = 305;
    static constexpr int EXIST_MAX = 10;
    static constexpr int GP_PRI_MARGINE = 1000;
    static constexpr int CONDITION_COUNT = 3;

    using OnLongPress = Delegate<void(AppDataConst::eItemKind, int)>;
    using Callback = Delegate<void()>;
    using UserSection = std::shared_ptr<AppDbTable::AppUserChampionshipData>;

    struct stAchievementRewardInfo {
        void Set(int kind, int id, int num) { *this = {kind, id, num}; }
        void Clear() { *this = {}; }

        int item_kind = 0;
        int item_id = 0;
        int item_num = 0;
    };

    static void Describe(Fields<AppAchievementBoxComponent>& fields);

    /// Under `parent`, where the blueprint places it.
    static Ref<AppAchievementBoxComponent> Create(Ref<Transform> parent);

    /// How the player stands in the section of the row.
    void Setup(const UserSection& section_data, OnLongPress long_press_callback = {});

    /// How the player stood before the battle, with the goals that the battle met waiting for their reveal.
    void Setup(const AppChampionshipEndResponseParam& end_param, const UserSection& section_data,
               OnLongPress long_press_callback = {});

    void StartAnim(Callback cb_func);
    void OnScreenTaped();

    int GetButtonGroup() const { return m_btn_base_priority * GP_PRI_MARGINE + ITEM_BUTTON_PRI; }
    bool IsNeedAnim(int condition) const { return m_is_need_anim.at(condition); }

protected:
    void OnDeleted() override;

private:
    /// Texts, amounts, buttons and icons from the section's master row. False without one.
    bool ShowSection(int section_id);
    void HideRevealObjects();
    void InitButtons();
    void InitIcons();
    void ReleaseIcons();
    void OnLongPressButton(const AppButtonEvent::stEventInfo& info);
    Routine RevealRoutine(Callback cb_func);
    int FindNextReveal(int from) const;

    static inline int m_create_counter = 0;

    std::vector<Ref<AppAchievementContentComponent>> m_contents;
    std::vector<Ref<SceneObject>> m_contents2;
    std::array<bool, CONDITION_COUNT> m_is_need_anim{};
    std::array<stAchievementRewardInfo, CONDITION_COUNT> m_reward_info{};
    int m_handle_sprite = 0;
    OnLongPress m_on_long_press_callback;
    int m_btn_base_priority = 0;
    bool m_has_buttons = false;
};
