#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Files.h"
#include "base/Routine.h"
#include "battle/item/AppBattleItemMaterialData.h"
#include "battle/item/AppBattlePickupView.h"
#include "effects/AppEffectHandle.h"
#include "engine/scene/Ref.h"

class CharChangeObject;
class SceneObject;

/// The tag-change spot of a stage: a pick-up that shows up now and then at one of the stage's tag-change points,
/// blinks in, stays a while, blinks out and moves on to the next point of a shuffled order. A fighter on the stage
/// that may change and comes within reach swaps in its partner at once, who drops in through the return to the stage.
/// In a networked battle the host shuffles the order and the others take it, and each client checks only its own
/// fighter.
class AppCharChangeObjectManager : public vqBase {
public:
    static constexpr std::string_view CHAR_CHANGE_OBJ_NAME = "SK_CMN00_transferA";
    static constexpr std::string_view CHAR_CHANGE_OBJ_PATH = "BackGround/CMN00/SK_CMN00_transferA";
    /// How near a fighter must come.
    static constexpr float CHANGE_DIST = 1.0f;
    /// Where the blueprint waits, out of the way.
    static constexpr Vector3 PARKING_PLACE{200, -200, -200};
    static constexpr int GLOW_EFFECT = 0x10D4CE69;
    static constexpr int CHANGE_EFFECT = static_cast<int>(0xF31C6244u);
    /// How many rounds of the points an order holds.
    static constexpr int ORDER_ROUNDS = 4;

    explicit AppCharChangeObjectManager(std::weak_ptr<AppBattlePickupView> battle = {});
    void SetBattle(std::weak_ptr<AppBattlePickupView> battle) { m_battle = std::move(battle); }

    /// Points, order and blueprints of the stage that runs; the name is not needed.
    void SetStage(std::string_view stage_name);
    /// The host's order. One that names a point this stage lacks is refused, and the own order stays.
    bool SetOrder(ByteView data);
    const std::vector<uint8_t>& GetOrder() const { return m_position_order; }
    bool IsOrderRecv() const;

    void StartExec();
    void StopExec();
    virtual void Execution();

    void HideCharChgObj();
    void CheckHitCharacter();
    void InstantiateCharChgObj(const AppPickupPoint& point);

    /// Zero while there is no spot.
    Vector3 GetAppearObjectPos() const;
    bool IsEnableChg() const { return m_is_chg_enable; }
    bool IsExec() const { return m_is_exec; }
    bool IsDisplaying() const { return static_cast<bool>(m_char_chg_obj_cr); }
    Ref<CharChangeObject> GetInstance() const { return m_char_chg_inst; }
    float GetChangeInterval(int team) const { return m_change_interval.at(static_cast<size_t>(team)); }

    Routine Routine_ObjectDisp();
    void Dispose() override;

protected:
    std::shared_ptr<AppBattlePickupView> GetBattle() const { return m_battle.lock(); }
    /// The common part of a frame: false while the spot does not run; else the shine, the clock and the teams' waits
    /// move on. The end of the battle time takes the spot away.
    bool AdvanceFrame();

    // The tutorial's spot shows and goes by routines of its own, over the same state.

    /// Whether team `team`'s fighter takes the spot now.
    bool IsInReach(const AppBattlePickupView& battle, int team) const;
    void PickUp(AppBattlePickupView& battle, int team);
    /// One wait of a show. Here it lasts until that much later than the last wait was due, by the show's own clock, so
    /// that the frames' rounding does not add up over a show.
    virtual Routine WaitSeconds(float seconds);
    /// Shown a moment, then hidden a moment.
    Routine BlinkIn();
    /// Puts the spot at the next point of the order and blinks it in; from then on a fighter may take it.
    Routine ShowAndBlinkIn();
    /// Blinks the spot out, faster and faster, and hides it.
    Routine BlinkOutAndHide();

    std::weak_ptr<AppBattlePickupView> m_battle;
    Ref<SceneObject> m_char_chg_obj;
    Ref<CharChangeObject> m_char_chg_cmp;
    Ref<CharChangeObject> m_char_chg_inst;
    std::vector<AppPickupPoint> m_points_list;
    std::vector<uint8_t> m_position_order;
    int m_order_index = 0;
    bool m_recv_order = false;
    bool m_is_exec = false;
    float m_time_count = 0;
    std::array<float, 4> m_change_interval{};
    float INTERVAL_TIME = 1;
    AppEffectHandle m_eff_handle;
    Routine m_char_chg_obj_cr;
    /// The show's clock in plain frame time, and when its present wait ends.
    float m_disp_clock = 0;
    float m_disp_due = 0;
    bool m_is_chg_enable = false;
    std::vector<std::shared_ptr<AppBattleItemMaterialData>> m_material;
    Ref<SceneObject> m_item_invi_icon;
};
