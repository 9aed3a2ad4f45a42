/*
 * Builds, places and releases the solo lobby's team panels, and writes the current rules into its
 * labels. The caller owns the blueprint and the panel list and passes them in, so nothing is kept
 * here between calls. CreateTeamPanels makes hidden copies, PlaceTeamPanels then puts them into
 * the layout and shows them, and ReleaseTeamPanels ends their use. ShowRules works independently
 * of the panels.
 */
#include "menus/training/SoloLobbyParts.h"

#include "app/cache/AppShareCacheObject.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "storage/AppLocalize.h"
#include "ui/text/AppTextComponent.h"

namespace SoloLobbyParts {
namespace {

constexpr char PANEL_PATH[] = "Blueprints/Training/TrainingRoomTeamPanel";

constexpr int TEXT_TIME_SECONDS = 1313;
constexpr int TEXT_ITEM_ON = 2429;
constexpr int TEXT_ITEM_OFF = 2430;
// The first of four consecutive messages: the mode's number is added to it, so mode 2 reads
// message 2433. The enumeration's order must match the messages.
constexpr int TEXT_CPU_NOT_MOVE = 2431;
constexpr int TEXT_LIFE_NO_LIFE = 2435;
constexpr int TEXT_LIFE_FULL = 2436;
constexpr int TEXT_TIME_NO_LIMIT = 2444;
constexpr int CPU_MODE_COUNT = 4;
constexpr int LIFE_MODE_COUNT = 3;

void SetText(const Ref<vqGui::AppTextComponent>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const Ref<vqGui::AppTextComponent>& text, bool active) {
    if (text) text->GetSceneObject()->SetActive(active);
}

} // namespace

// Old panels are released first, so calling this again does not pile up copies. It either fills
// the list completely or returns false with the list empty and the blueprint null.
bool CreateTeamPanels(Ref<SceneObject>& blueprint, PanelList& panels, const PanelTypes& types, int group,
                      int first_priority) {
    ReleaseTeamPanels(blueprint, panels);
    blueprint = AppShareCacheObject::Instance().GetObject(PANEL_PATH);
    if (!blueprint) return false;
    blueprint->SetActive(false);

    for (int k = 0; k < TEAM_MAX; ++k) {
        const Ref<SceneObject> copy = Clone(blueprint);
        const auto panel = copy ? copy->GetComponent<AppMenuLobbyTeamInfoPanel>() : nullptr;
        if (!panel) {
            // The copy is not in the list yet, so the release below would miss it.
            if (copy) Destroy(copy);
            ReleaseTeamPanels(blueprint, panels);
            return false;
        }
        // Button priorities come in blocks: panel k starts k strides after the first, which keeps
        // the panels' ranges apart as long as none needs more than a stride.
        panel->Setting(types[k], group, first_priority + PANEL_BUTTON_STRIDE * k);
        copy->SetActive(false);
        panels.push_back(panel);
    }
    return true;
}

// Works on a half-filled or empty list as well, which lets CreateTeamPanels use it both at its
// start and after a failure.
void ReleaseTeamPanels(Ref<SceneObject>& blueprint, PanelList& panels) {
    for (const auto& panel : panels) {
        if (!panel) continue;
        panel->Release();
        Destroy(panel->GetSceneObject());
    }
    panels.clear();
    if (blueprint) AppShareCacheObject::Instance().DeleteObject(blueprint);
    blueprint = nullptr;
}

void PlaceTeamPanels(const Ref<SceneObject>& area, const PanelList& panels) {
    if (!area) return;
    for (const auto& panel : panels) {
        if (!panel) continue;
        const Ref<SceneObject> object = panel->GetSceneObject();
        // The parent is set without keeping the world placement, and the resets then clear the
        // copy's own offset.
        object->SetParent(area, false);
        const Ref<Transform> transform = object->GetTransform();
        transform->SetLocalPosition({});
        transform->SetLocalRotation({});
        transform->SetLocalScale({1, 1, 1});
        object->SetActive(true);
    }
}

void ShowRules(const RuleLabels& labels, const AppMenuStatusInfo::stBattleRuleInfo& rules) {
    using AppMenuConst::eLifeMode;
    // A mode past the last message leaves the label as it was.
    if (ToInt(rules.cpu) < CPU_MODE_COUNT)
        SetText(labels.cpu, AppLocalize::GetMsg(TEXT_CPU_NOT_MOVE + ToInt(rules.cpu)));

    // A time below 1 means no limit: the number is hidden, and the text beside it changes from the
    // seconds unit to the no-limit message.
    const bool limited = rules.time >= 1;
    Show(labels.time, limited);
    if (limited) SetText(labels.time, std::to_string(rules.time));
    SetText(labels.time_text, AppLocalize::GetMsg(limited ? TEXT_TIME_SECONDS : TEXT_TIME_NO_LIMIT));

    if (ToInt(rules.life) < LIFE_MODE_COUNT) {
        const bool no_damage = rules.life == eLifeMode::NoDamage;
        // The two life labels exclude each other: no damage shows the text label, the other two
        // modes show the number label.
        Show(labels.life_num, !no_damage);
        Show(labels.life_text, no_damage);
        if (!no_damage) {
            SetText(labels.life_num,
                    AppLocalize::GetMsg(rules.life == eLifeMode::NoLife ? TEXT_LIFE_NO_LIFE : TEXT_LIFE_FULL));
        }
    }
    const bool items = rules.item_rate_type != AppDataConst::eItemRule::None;
    SetText(labels.item, AppLocalize::GetMsg(items ? TEXT_ITEM_ON : TEXT_ITEM_OFF));
}

} // namespace SoloLobbyParts
