#pragma once

#include <memory>

#include "app/room/AppRoomBattle.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "framework/flow/vqSectionController.h"

class AppBattleSetting;
class AppInput;
class AppResultControlBase;
class SceneObject;

/// The result room's flow: loading, the result of the battle's mode, the end that leads on, and the way out after an
/// error. It puts the mode's result screen up and hands the screen's touches to the current section.
class AppResultSectionController : public vqSectionController {
public:
    enum class eSection { Loading, Main, End, Error };

    /// The setting that the battle ran by, which the battle manager keeps through the result; a fresh one when there
    /// was no battle.
    static std::shared_ptr<const AppBattleSetting> GetBattleSetting();

    void Initialize() override;
    void Dispose() override;

    void OnTouchStart(int touch_id, Vector2 position, bool bDouble);

    /// False when the mode's screen could not be put up; the flow then does nothing.
    bool HasSections() const { return !m_section.empty(); }

    Ref<AppResultControlBase> GetMenuComponent() const { return m_menu_com; }

private:
    std::shared_ptr<vqSectionBase> CreateMainSection();
    std::shared_ptr<vqSectionBase> CreateMultiTrainingSection(std::shared_ptr<const AppBattleSetting> setting);
    static AppRoomResult::stBattleResultInfo TakeScoreInfo();

    std::shared_ptr<AppInput> m_input;
    Ref<SceneObject> m_menu_obj;
    Ref<AppResultControlBase> m_menu_com;
};
