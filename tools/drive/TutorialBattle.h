#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "base/Format.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/tutorial/AppBattleTutorial.h"
#include "battle/tutorial/AppBattleTutorialUIPopup.h"
#include "drive/Driver.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"

/// Plays the two guided battles of the tutorial by touch alone, as a new player follows their windows: the pad, a
/// flick, the attack and the smash in the first; a jump, the tag at its spot and the special in the second.
class TutorialBattlePlayer {
public:
    /// Called with the name of each explanation, once its first page shows, and again with "-battle" once it has
    /// closed; for screenshots.
    using OnExplained = std::function<void(const std::string& name)>;

    explicit TutorialBattlePlayer(Driver& driver, OnExplained on_explained = {})
        : m_driver(driver), m_on_explained(std::move(on_explained)) {}

    static std::shared_ptr<AppBattleTutorial> Tutorial() { return AppBattleManager::GetTutorial(); }
    static std::shared_ptr<AppCharacterBase> Fighter(int team) {
        const auto player = AppBattleManager::GetActivePlayer(team);
        return player ? player->GetCharacter() : nullptr;
    }
    /// From the player's fighter to the target, along the stage; 0 while either is off it.
    static float Gap() {
        const auto fighter = Fighter(0);
        const auto target = Fighter(1);
        return fighter && target ? target->GetLocalPosition().x - fighter->GetLocalPosition().x : 0;
    }

    /// Whichever of the two battles is on, from its start to its end.
    void Play() {
        m_driver.WaitUntil([] { return Tutorial() != nullptr; }, "the tutorial battle");
        if (Tutorial()->GetCurrentBattleKey() == AppTutorialKey::KEY_C_BATTLE1) return PlayFirst();
        PlaySecond();
    }

    void PlayFirst() {
        ReadPopup("tutorial-first-moves");
        // Close in on the target with the pad, dash with a flick, and hit it.
        UntilPast(1, [&] { Push(Gap()); });
        Push(0);
        UntilPast(2, [&] { m_driver.Drag(PAD, PAD + Vector2{Gap() > 0 ? 300.0f : -300.0f, 0}, 2); });
        UntilPast(3, [&] {
            if (std::abs(Gap()) > 2) return Approach(1.5f);
            Press("ButtonA", 1);
        });
        ReadPopup("tutorial-first-smash");
        // Smash it: the attack held for the whole charge.
        UntilPast(5, [&] {
            if (std::abs(Gap()) > 2) return Approach(1.5f);
            Press("ButtonA", 20);
            m_driver.Frames(20);
        });
    }

    void PlaySecond() {
        UntilPast(0, [&] { Press("ButtonJ", 1); });
        ReadPopup("tutorial-second-tag");
        // Off to the spot where the partner takes over, jumping when it stands higher.
        UntilPast(2, [&] {
            const auto spot = AppBattleManager::GetCharChgObjManager();
            const auto fighter = Fighter(0);
            if (!spot || !spot->IsEnableChg() || !fighter) return Push(0);
            const Vector3 gap = spot->GetAppearObjectPos() - fighter->GetLocalPosition();
            Push(std::abs(gap.x) > 0.3f ? gap.x : 0);
            if (gap.y > 1 && fighter->IsLanding()) Press("ButtonJ", 1);
        });
        Push(0);
        ReadPopup("tutorial-second-special");
        // The special, once close to the target.
        UntilPast(4, [&] {
            if (std::abs(Gap()) > 2.5f) return Approach(2);
            Press("ButtonEX", 1);
            m_driver.Frames(10);
        });
    }

    /// Until the tutorial has moved past `step`, doing `act` each frame. Past the last step, the battle ends.
    void UntilPast(int step, const std::function<void()>& act, int patience = 30 * 60) {
        m_driver.WaitUntil(
            [&] {
                if (!Tutorial() || Tutorial()->GetStep() > step) return true;
                act();
                return false;
            },
            Format("tutorial step {0}", step), patience);
    }

    /// Turns the explanation's pages and closes it.
    void ReadPopup(const std::string& name) {
        m_driver.WaitUntil(IsExplaining, "the explanation");
        const Ref<SceneObject> popup = AppBattleTutorialUIPopup::Find()->GetSceneObject();
        m_driver.Frames(30);
        if (m_on_explained) m_on_explained(name + "-explanation");
        // Only the last page lets the player go.
        for (int page = 0; page < 4; ++page) {
            m_driver.Tap(Driver::GetCenter(popup->FindChild("Window/Pager/Next")));
            m_driver.Frames(10);
        }
        m_driver.Tap(Driver::GetCenter(popup->FindChild("Window/Exit")));
        m_driver.WaitUntil([] { return !AppBattleTutorialUIPopup::Find()->IsShow(); }, "the end of the explanation");
        m_driver.Frames(45);
        if (m_on_explained) m_on_explained(name + "-battle");
    }

    /// The left thumb pushes the pad that way, or lets go.
    void Push(float direction) {
        if (direction == 0) {
            if (m_pad_down) m_driver.Up(0);
            m_pad_down = false;
            return;
        }
        if (!m_pad_down) m_driver.Down(PAD, 0);
        m_pad_down = true;
        m_driver.Move(PAD + Vector2{direction > 0 ? 150.0f : -150.0f, 0}, 0);
    }

    /// An explanation is open, and the fighters stand still behind it.
    static bool IsExplaining() {
        return AppBattleTutorialUIPopup::Find() && AppBattleTutorialUIPopup::Find()->IsShow();
    }

    /// Walks up to the target, and stands facing it; an explanation that opens on the way, as the tutorial moves on,
    /// ends the walk.
    void Approach(float distance) {
        m_driver.WaitUntil(
            [&] {
                if (IsExplaining() || std::abs(Gap()) <= distance) return true;
                Push(Gap());
                return false;
            },
            "the target", 20 * 30);
        Push(0);
    }

    /// Holds a button of the HUD for so many frames, once the HUD shows it.
    void Press(std::string_view button, int frames) {
        const Ref<SceneObject> object = Driver::Find(button);
        if (!object || !object->IsActiveInHierarchy()) return m_driver.Frames(1);
        m_driver.Down(Driver::GetCenter(object), 1);
        m_driver.Frames(frames);
        m_driver.Up(1);
    }

    static constexpr Vector2 PAD{400, 300};

private:
    Driver& m_driver;
    OnExplained m_on_explained;
    bool m_pad_down = false;
};
