#pragma once

#include "app/menu/AppScriptBaseMenuBase.h"

/// A panel beside the home panel that shows its blueprint with one cancel button back to the home panel. The back key
/// acts as that button while the panel shows.
class AppMenuHomeSidePanel : public AppScriptBaseMenuExtend {
public:
    enum class eStatus { Invalid, Standby, Base, MenuEnd };
    enum class eButtonID { Cancel };

    static void Describe(Fields<AppMenuHomeSidePanel>& fields);

    void SetDefault() override { SetActive(false); }
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override { return false; }
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

protected:
    explicit AppMenuHomeSidePanel(int button_group) : m_button_group(button_group) {}

private:
    Ref<SceneObject> CANCEL_BUTTON;

    int m_button_group;
};

/// The home control's notice panel. Nothing in the home's flow changes to it, so it stays hidden.
class AppMenuHomeNotice : public AppMenuHomeSidePanel {
public:
    static constexpr int BUTTON_GROUP = 215;

    static void Describe(Fields<AppMenuHomeNotice>& fields) { fields.Inherit<AppMenuHomeSidePanel>(); }

    AppMenuHomeNotice() : AppMenuHomeSidePanel(BUTTON_GROUP) {}
};

/// A panel of the same shape, for a player who comes back after a long time; no control holds it.
class AppMenuHomeComeBack : public AppMenuHomeSidePanel {
public:
    static constexpr int BUTTON_GROUP = 214;

    static void Describe(Fields<AppMenuHomeComeBack>& fields) { fields.Inherit<AppMenuHomeSidePanel>(); }

    AppMenuHomeComeBack() : AppMenuHomeSidePanel(BUTTON_GROUP) {}
};
