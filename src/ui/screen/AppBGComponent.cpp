/*
 * Shows a background behind the menus, on one root object that is kept across scenes and created
 * at first use. Templates are loaded once for each path, and copies of them are put on the panels.
 * A change prepares the next panel while the current one stays visible, and ChangeActiveBg then
 * swaps the two. SetInActiveBg therefore has to come before ChangeActiveBg, and Show does both in
 * that order.
 */
#include "ui/screen/AppBGComponent.h"

#include <algorithm>

#include "app/AppUIHelper.h"
#include "base/Format.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"

REGISTER_TYPE(AppBGComponent);

void AppBGComponent::stBgSpriteInfo::Describe(Fields<stBgSpriteInfo>& fields) {
    fields.Add("id", &stBgSpriteInfo::id);
    fields.Add("dataType", &stBgSpriteInfo::dataType);
    fields.Add("sprite", &stBgSpriteInfo::sprite);
    fields.Add("sp_atlas", &stBgSpriteInfo::sp_atlas);
    fields.Add("atlas_name", &stBgSpriteInfo::atlas_name);
}

void AppBGComponent::stBgBlueprintInfo::Describe(Fields<stBgBlueprintInfo>& fields) {
    fields.Add("id", &stBgBlueprintInfo::id);
    fields.Add("path", &stBgBlueprintInfo::path);
}

void AppBGComponent::Describe(Fields<AppBGComponent>& fields) {
    fields.Add("SPRITE_LIST", &AppBGComponent::SPRITE_LIST);
    fields.Add("BLUEPRINT_INFO_LIST", &AppBGComponent::BLUEPRINT_INFO_LIST);
    fields.Add("PANEL_LIST", &AppBGComponent::PANEL_LIST);
}

Ref<AppBGComponent> AppBGComponent::GetInstance() {
    if (m_instance) return m_instance;

    const Ref<SceneObject> root = Clone(Resources::Load<SceneObject>("Blueprints/MenuBG/bgRoot"));
    root->SetName("bgRoot");
    root->KeepAcrossScenes();
    root->SetActive(false);
    m_instance = root->GetComponent<AppBGComponent>();
    // SetBgPanel checks an index against PANEL_LIST and then uses it on this list, so the two must
    // have the same length.
    m_instance->m_panel_info_list.resize(m_instance->PANEL_LIST.size());
    AddBg(DEFAULT_BG_PATH);
    return m_instance;
}

void AppBGComponent::OnDeleted() {
    vqScriptBase::OnDeleted();
    m_bg_list.clear();
    // With this cleared, the next GetInstance builds a new root.
    if (m_instance == this) m_instance = nullptr;
}

Ref<SceneObject> AppBGComponent::GetBgRootObject() {
    return GetInstance()->GetSceneObject();
}

void AppBGComponent::Show() {
    GetBgRootObject()->SetActive(true);
    AppUIHelper::SetMaskableEnable(GetBgRootObject(), false);
}

void AppBGComponent::Hide() {
    GetBgRootObject()->SetActive(false);
}

void AppBGComponent::Show(eBgId id, std::string_view path, eImageType image_type) {
    // The path is resolved before the comparison, so an empty one counts as the default path of
    // its id. If the template cannot be loaded, the next panel is left empty, ChangeActiveBg
    // refuses it, and the old background stays.
    if (id != GetActiveBgId() || GetBgPath(id, path) != GetActiveBgBlueprintPath()) {
        SetInActiveBg(id, path, image_type);
        ChangeActiveBg();
    }
    Show();
}

// A blueprintId that is not in the list gives an empty path, and so the default background of
// `id`. The SetInActiveBg that takes a blueprintId refuses such a one instead.
void AppBGComponent::Show(eBgId id, eBgBlueprintId blueprintId, eImageType image_type) {
    Show(id, GetInstance()->GetBgBlueprintPath(blueprintId), image_type);
}

bool AppBGComponent::SetInActiveBg(eBgId id, std::string_view blueprintPath, eImageType image_type) {
    return SetBgIndex(GetInstance()->GetNextPanelIndex(), id, blueprintPath, image_type);
}

bool AppBGComponent::SetInActiveBg(eBgId id, eBgBlueprintId blueprintId, eImageType image_type) {
    const std::string path = GetInstance()->GetBgBlueprintPath(blueprintId);
    return !path.empty() && SetInActiveBg(id, path, image_type);
}

bool AppBGComponent::SetBgIndex(int index, eBgId id, std::string_view blueprintPath, eImageType image_type) {
    AppBGComponent& self = *GetInstance();
    // The order matters: SetBgPanel checks the index and provides the object that SetBgSprite then
    // searches for an image.
    return self.SetBgPanel(index, GetBgPath(id, blueprintPath)) &&
           self.SetBgSprite(self.m_panel_info_list[index], id, image_type);
}

bool AppBGComponent::ChangeActiveBg() {
    AppBGComponent& self = *GetInstance();
    const int next = self.GetNextPanelIndex();
    if (!self.m_panel_info_list[next].bg) return false;

    // The old background is hidden before the index changes, and the new one is activated after
    // it, as GetBgObject hands out its copies inactive.
    if (self.GetShown().bg) self.GetShown().bg->SetActive(false);
    self.m_showPanelIndex = next;
    self.PANEL_LIST[next]->SetAsLastSibling();
    self.GetShown().bg->SetActive(true);
    return true;
}

bool AppBGComponent::DeleteBgAll() {
    // Empties the panels only; the templates stay loaded for the next use.
    std::ranges::for_each(GetInstance()->m_panel_info_list, DeletePanelBg);
    return true;
}

// Templates

int AppBGComponent::AddBg(std::string_view path) {
    if (path.empty()) return -1;
    if (const int known = GetBgIndex(path); known >= 0) return known;

    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(path);
    if (!blueprint) return -1;
    std::vector<stBgInfo>& templates = Templates();
    templates.push_back({.blueprintPath = std::string(path), .bg = blueprint});
    return static_cast<int>(templates.size()) - 1;
}

int AppBGComponent::GetBgIndex(std::string_view path) {
    const std::vector<stBgInfo>& templates = Templates();
    const auto found = std::ranges::find(templates, path, &stBgInfo::blueprintPath);
    return found == templates.end() ? -1 : static_cast<int>(found - templates.begin());
}

AppBGComponent::stBgInfo AppBGComponent::GetBgInfo(std::string_view path) {
    const int index = AddBg(path);
    // Returned by value, so the result stays usable when the template list grows or shrinks.
    return index < 0 ? stBgInfo{} : Templates()[static_cast<size_t>(index)];
}

void AppBGComponent::DeleteBgList(int index) {
    std::vector<stBgInfo>& templates = Templates();
    if (index >= 0 && index < std::ssize(templates)) templates.erase(templates.begin() + index);
}

// The stale entry has to go first, because AddBg would find its path and return it without
// loading.
Ref<SceneObject> AppBGComponent::GetBgObject(std::string_view path) {
    // A template that went is loaded anew.
    if (const int index = GetBgIndex(path); index >= 0 && !Templates()[static_cast<size_t>(index)].bg)
        DeleteBgList(index);
    const Ref<SceneObject> blueprint = GetBgInfo(path).bg;
    if (!blueprint) return nullptr;
    const Ref<SceneObject> copy = Clone(blueprint);
    copy->SetActive(false);
    return copy;
}

std::string AppBGComponent::GetAssetBundleResourceStr(eImageType image_type) {
    const bool has_picture = image_type >= eImageType::BlueSky && image_type < eImageType::Non;
    // The number is one above the enum value and padded to two digits: a picture with the value 4
    // gives "05".
    return has_picture ? FormatNumber(ToInt(image_type) + 1, "D2") : "";
}

std::string_view AppBGComponent::GetBgPath(eBgId id, std::string_view path) {
    if (!path.empty()) return path;
    return id == eBgId::Pattern ? PATTERN_BG_PATH : DEFAULT_BG_PATH;
}

std::string AppBGComponent::GetBgBlueprintPath(eBgBlueprintId id) const {
    const auto info = std::ranges::find(BLUEPRINT_INFO_LIST, id, &stBgBlueprintInfo::id);
    return info != BLUEPRINT_INFO_LIST.end() ? info->path : "";
}

int AppBGComponent::GetNextPanelIndex() const {
    // Goes round the panels: with two of them, 0 is followed by 1 and 1 by 0. A single panel is
    // its own successor.
    return m_showPanelIndex + 1 < std::ssize(PANEL_LIST) ? m_showPanelIndex + 1 : 0;
}

bool AppBGComponent::SetBgPanel(int index, std::string_view path) {
    if (index < 0 || index >= std::ssize(PANEL_LIST)) return false;

    stBgInfo& panel = m_panel_info_list[index];
    // The same template is kept, and only its sprite is set again by SetBgSprite.
    if (panel.bg && panel.blueprintPath == path) return true;

    DeletePanelBg(panel);
    const Ref<SceneObject> copy = GetBgObject(path);
    if (!copy) return false;

    const Ref<SceneObject> panel_object = PANEL_LIST[static_cast<size_t>(index)];
    copy->SetParent(panel_object, false);
    // This resets the panel's id, which SetBgSprite fills in once it has found an image.
    panel = {.blueprintPath = std::string(path), .panel = panel_object, .bg = copy};
    if (const Ref<RectTransform> rect = RectTransform::Of(panel.bg)) {
        // Anchors at the parent's corners and no extra size make the background fill its panel,
        // whatever the panel's size.
        rect->SetAnchors(Vector2::ZERO, Vector2::ONE);
        rect->SetSizeDelta(Vector2::ZERO);
    }
    return true;
}

bool AppBGComponent::SetBgSprite(stBgInfo& panel, eBgId id, eImageType image_type) {
    const Ref<Image> image = panel.bg->GetComponentInChildren<Image>(true);
    if (!image) return false;

    if (id != eBgId::Invisible) {
        // Stays Non unless FindSprite reaches the asset case, which records the type asked for.
        m_image_type = eImageType::Non;
        // Without a sprite the image keeps the one it has, such as the blueprint's own.
        if (const Ref<Sprite> sprite = FindSprite(id, image_type)) image->SetSprite(sprite);
    }
    // Also turns the image on again on a panel that was Invisible before and kept its copy.
    image->SetEnabled(id != eBgId::Invisible);
    panel.id = id;
    return true;
}

Ref<Sprite> AppBGComponent::FindSprite(eBgId id, eImageType image_type) {
    const auto info = std::ranges::find(SPRITE_LIST, id, &stBgSpriteInfo::id);
    // An id without an entry is no error; the caller then leaves the picture alone.
    if (info == SPRITE_LIST.end()) return nullptr;

    switch (info->dataType) {
        case eDataTypeId::Local: return info->sprite;
        case eDataTypeId::LocalSpriteAtlas:
            return info->sp_atlas ? info->sp_atlas->FindSprite(info->atlas_name) : nullptr;
        case eDataTypeId::Asset: break;
    }

    m_image_type = image_type;
    if (image_type == eImageType::Non) return nullptr;
    return AppAssetBundleSpriteCache::GetInstance().GetSprite(AppAssetBundleHelper::eCategory::BGSprite,
                                                              GetAssetBundleResourceStr(image_type),
                                                              AppAssetBundleHelper::eIconSize::M);
}

void AppBGComponent::DeletePanelBg(stBgInfo& panel) {
    Destroy(panel.bg);
    // The empty entry makes ChangeActiveBg refuse this panel until SetBgPanel has filled it again.
    panel = {};
}
