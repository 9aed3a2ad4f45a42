#pragma once

#include "menus/convention/AppMenuConventionHomeBase.h"

/// The home of a qualifier: the panels of every home, and a battle found by the matching, which the home shows over
/// itself once the server knows of no battle left open and a team changed with the arrows is saved.
class AppMenuConventionHomeQualifier : public AppMenuConventionHomeBase {
public:
    static constexpr char MATCHING_PATH[] = "Blueprints/Convention/ConventionMatching";

    /// The matching's messages.
    enum class eMatchingMessageID { TransConventionHome, TransBattle, TransTitle, TransModeSel };

    static void Describe(Fields<AppMenuConventionHomeQualifier>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    bool OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                       const std::any& data) override;

protected:
    void OnFrame() override;
    void ShowMatching() override;

    /// On a first entry: the second qualifier tells a player who may not take part.
    virtual void CheckRefusal() {}

private:
    bool CreateMatching();
    void HideMatching();
    void OnReceiveMessageMatching(Ref<Component> sender, int id, const std::any& data);
    void OnExternalTransitionMatching(bool is_trans);

    Ref<SceneObject> INFO_AREA_PANEL;

    Ref<SceneObject> m_matching_obj;
    Ref<AppScriptBaseMenuExtend> m_matching_com;
};

/// The home of the first qualifier.
class AppMenuConventionHomePrimary : public AppMenuConventionHomeQualifier {
public:
    static void Describe(Fields<AppMenuConventionHomePrimary>& fields) {
        fields.Inherit<AppMenuConventionHomeQualifier>();
    }
};

/// The home of the second qualifier, which tells a player who did not pass the first, once for each convention.
class AppMenuConventionHomeSecondary : public AppMenuConventionHomeQualifier {
public:
    static void Describe(Fields<AppMenuConventionHomeSecondary>& fields) {
        fields.Inherit<AppMenuConventionHomeQualifier>();
    }

protected:
    void CheckRefusal() override;

private:
    /// The convention whose refusal was shown last, in this run of the game.
    static inline int m_can_not_join_id = 0;
};
