#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/room/AppRoomBattle.h"
#include "base/Array.h"
#include "engine/scene/Ref.h"
#include "framework/flow/vqSectionController.h"
#include "framework/vqFlag.h"

class AppBattleSetting;
class AppResultControl;
class AppResultControlBase;
class AppResultControlRankStadium;
class AppMenuHttpReqIngameStartFlow;

/// The base of the result flow's sections: it hears the first touch of the screen while it runs.
class AppResultSectionBase : public vqSectionBase {
public:
    void Dispose() override;
    void Initialize() override;

    virtual void OnScreenTaped() { m_flag.On(eFlag::Taped); }
    bool IsTaped() const { return m_flag.Check(eFlag::Taped); }

protected:
    /// The character icons whose sprites the section holds, one reference each.
    Array<std::string> m_use_sprite_list;

private:
    enum class eFlag { Taped };

    vqFlag m_flag;
};

/// The base of the sections that show a mode's result.
class AppResultSectionMainBase : public AppResultSectionBase {
public:
    explicit AppResultSectionMainBase(Ref<AppResultControlBase> menu_com) : m_menu_com(menu_com) {}

    void Terminate() override { m_menu_com = nullptr; }

protected:
    Ref<AppResultControlBase> m_menu_com;
};

/// One frame of set-up, then the result or, after a battle that ended in an error, the way out.
class AppResultSectionLoading : public AppResultSectionBase {
public:
    explicit AppResultSectionLoading(Ref<AppResultControlBase> menu_com) : m_menu_com(menu_com) {}

    void InitializeExecution() override;
    void Terminate() override { m_menu_com = nullptr; }

private:
    Ref<AppResultControlBase> m_menu_com;
};

/// A result with Next and Continue: a training battle alone, or a lost championship battle.
class AppResultSectionMainTrainingSingle : public AppResultSectionMainBase {
public:
    explicit AppResultSectionMainTrainingSingle(Ref<AppResultControlBase> menu_com);

    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;

protected:
    bool m_is_selected = false;
    Ref<AppResultControl> m_menu_com_result;
};

/// A won championship battle: its control plays the page through, and Next leads on.
class AppResultSectionMainChampionship : public AppResultSectionMainBase {
public:
    using AppResultSectionMainBase::AppResultSectionMainBase;

    void InitializeExecution() override;
    void Execution() override;
    void OnScreenTaped() override;

private:
    bool m_is_selected = false;
};

/// A lost championship battle shows the solo training's screen, and hears every touch.
class AppResultSectionMainChampionshipLose : public AppResultSectionMainTrainingSingle {
public:
    using AppResultSectionMainTrainingSingle::AppResultSectionMainTrainingSingle;

    void InitializeExecution() override;
    void OnScreenTaped() override;
};

/// A rank stadium's battle: its control plays its pages through, and hears every touch.
class AppResultSectionMainRankStadium : public AppResultSectionMainBase {
public:
    AppResultSectionMainRankStadium(Ref<AppResultControlBase> menu_com, const AppRoomResult::stBattleResultInfo& info,
                                    std::shared_ptr<const AppBattleSetting> setting);

    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;
    void OnScreenTaped() override;

private:
    int m_Rno = 0;
    Ref<AppResultControlRankStadium> m_menu_com_result;
};

/// Decides, once, which room follows the result and what it is told.
class AppResultSectionEnd : public AppResultSectionBase {
public:
    explicit AppResultSectionEnd(Ref<AppResultControlBase> menu_com) : m_menu_com(menu_com) {}

    void InitializeExecution() override;
    void Terminate() override { m_menu_com = nullptr; }

private:
    void EndByMode();
    void EndChampionship();
    void OnSuccessRequestIngameStart();
    void OnErrorRequestIngameStart(const std::string& error);

    Ref<AppResultControlBase> m_menu_com;
    int m_Rno = 0;
    std::shared_ptr<AppMenuHttpReqIngameStartFlow> m_request;
};

/// After a battle that ended in an error: back to the training room, with the connection closed.
class AppResultSectionError : public AppResultSectionBase {
public:
    void InitializeExecution() override;
};
