#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/vqFlag.h"

/// The base of every result screen's control. The result sections ask it whether the player has chosen to go on.
class AppResultControlBase : public AppScriptBaseMenuExtend {
public:
    void MenuEndRelease() override { AppScriptBaseMenuExtend::MenuEndRelease(); }
    void InitFirst(const std::any&) override {}
    void Initialize(const std::any&, CallbackInfo) override {}

    virtual bool IsNextButtonSelected() const { return false; }
    virtual bool IsContinueButtonSelected() const { return false; }
};

/// The button panel of the training results: Next, Continue, and the ranking of the teams.
class AppResultScoreRankingMenu : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 234;

    enum class eButtonID { NextButton, ContinueButton };

    /// The control's event ids.
    static constexpr int EVENT_CONTINUE = 0;
    static constexpr int EVENT_NEXT = 1;

    static void Describe(Fields<AppResultScoreRankingMenu>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any&, CallbackInfo) override {}
    void Disp() override { SetActive(true); }
    void Hide() override { SetActive(false); }

    void InitButtonEvent();
    void SetEnableNextButton(bool enable);

    Ref<SceneObject> NextButton;
    Ref<SceneObject> ContinueButton;
    Ref<SceneObject> RetireObject;
    Ref<Transform> m_score_obj;
    Ref<SceneObject> m_ranking_obj; ///< The plate that each team's ranking is copied from.
    Ref<SceneObject> m_ranking_title;

private:
    void OnSelButton(const AppButtonEvent::stEventInfo& info);
};

/// The control of the training results and of a lost championship battle: it hears which of its buttons was chosen.
class AppResultControl : public AppResultControlBase {
public:
    static void Describe(Fields<AppResultControl>& fields);

    void InitFirst(const std::any& data) override;
    void MenuEndRelease() override;

    bool IsNextButtonSelected() const override { return m_flag.Check(eFlag::Next); }
    bool IsContinueButtonSelected() const override { return m_flag.Check(eFlag::Continue); }

    void ShowNextButton() { ShowPanelObject(m_result_menu ? m_result_menu->NextButton : nullptr, true); }
    void HiddenNextButton() { ShowPanelObject(m_result_menu ? m_result_menu->NextButton : nullptr, false); }
    void ShowContinueButton() { ShowPanelObject(m_result_menu ? m_result_menu->ContinueButton : nullptr, true); }
    void HiddenContinueButton() { ShowPanelObject(m_result_menu ? m_result_menu->ContinueButton : nullptr, false); }
    void ShowRankingList() { SetRankingList(true); }
    void HiddenRankingList() { SetRankingList(false); }
    void SetEnableNextButton(bool enable);

    Ref<Transform> GetScoreObjectParent() const;
    Ref<SceneObject> GetRankObjectOrigin() const;

private:
    enum class eFlag { Continue, Next };

    static void ShowPanelObject(const Ref<SceneObject>& object, bool active);
    void SetRankingList(bool active);
    void OnEventMenu(const std::any& data);

    Ref<AppResultScoreRankingMenu> m_result_menu;
    vqFlag m_flag;
};
