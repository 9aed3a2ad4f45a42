#pragma once

#include <any>
#include <deque>
#include <string>
#include <vector>

#include "base/Shared.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/object/vqScriptBase.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class Animator;
class AppButton;
class CanvasGroup;
class ClipPlayer;
class Sprite;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One of the championship lists' two layouts: with a banner over the list, or the list alone.
class AppChampionshipMenuLayout : public vqScriptBase {
public:
    static void Describe(Fields<AppChampionshipMenuLayout>& fields);

    void Initialize();
    void Release();

    /// A category's banner with `chapter_banner`, a chapter's without. The same banner again keeps its sprite.
    void CreateImage(const std::string& resource_str, bool chapter_banner);
    void DestroyImage();

    void SetBannerURL(std::string url) { m_banner_url = std::move(url); }
    const std::string& GetBannerURL() const { return m_banner_url; }
    Ref<vqGui::vqImageComponent> GetImage() const { return BANNER_IMAGE; }
    Ref<AppTableViewLayout> GetTableViewLayout() const { return TABLE_VIEW_LAYOUT_COM; }
    Ref<ClipPlayer> GetTableViewAnimation() const { return TABLE_VIEW_LAYOUT_ANIMATION; }
    Ref<AppButton> GetBannerButton() const { return BANNER_BUTTON; }
    const std::string& GetResourceStr() const { return m_resource_str; }

    void Clear();
    void SetActiveSelf(bool active);

private:
    void SetListAlpha(float alpha);

    Ref<AppButton> BANNER_BUTTON;
    Ref<vqGui::vqImageComponent> BANNER_IMAGE;
    Ref<CanvasGroup> TABLE_VIEW_CANVAS_GROUP;
    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT_COM;
    Ref<ClipPlayer> TABLE_VIEW_LAYOUT_ANIMATION;

    std::string m_resource_str;
    bool m_chapter_banner = false;
    std::string m_banner_url;
    Ref<Sprite> m_sprite;
};

/// A row of the championship lists: it enters and leaves after a wait of its own, so that the rows of a list move one
/// after another, and its progress icons run in step with those of every other row on the screen.
class AppChampionshipMenuItemBase : public AppTableViewLayoutItem {
public:
    enum class eAnimState { NewState, ClearState, CompleteState };

    struct stReqInfo {
        eAnimState state = eAnimState::NewState;
    };

    static constexpr char IN_ANIMATION[] = "ListItemIn";
    static constexpr char OUT_ANIMATION[] = "ListItemOut";

    static void Describe(Fields<AppChampionshipMenuItemBase>& fields);

    virtual void InitItem(const std::any& info, bool flag) = 0;
    virtual void ReleaseItem() {}
    virtual void ResetItem() {}
    virtual void StartInAnimation(float wait_time) { PlayAnimation(IN_ANIMATION, wait_time); }
    virtual void StartOutAnimation(float wait_time) { PlayAnimation(OUT_ANIMATION, wait_time); }

    void StartStateAnimation(eAnimState state, float normalize_time = 0);
    void StopStateAnimation();
    void PlayAnimation(std::string state, float wait_time);
    bool IsEndAnimation() const;
    void EndAnimation();

protected:
    void OnFrame() override;
    void DropStateRequests() { m_req_info.clear(); }

    /// What every row shows: its name, and the time it has left when it has a limit. A row that comes without its
    /// entry animation (`end_in_animation`) stands as it is.
    void ShowRow(const std::string& text, bool end_in_animation, bool time_limit,
                 const std::vector<std::string>& rest_time);

    Ref<Animator> ANIMATOR_COM;
    Ref<Animator> NEW_STATE_ANIMATOR;
    Ref<Animator> CLEAR_STATE_ANIMATOR;
    Ref<Animator> COMPLETE_STATE_ANIMATOR;
    Ref<SceneObject> BUTTON_OBJ;
    Ref<vqGui::AppTextComponent> TEXT_COM;
    Ref<SceneObject> TIME_TEXT_ROOT_OBJ;
    Ref<vqGui::AppTextBindComponent> REST_TIME_TEXT_BIND_COM;

    bool m_end_in_anim = false; ///< The level's in-animation had ended when the row was set up.

private:
    Routine WaitAndPlay(std::string state, float wait_time);

    bool m_wait_animation = false;
    std::deque<stReqInfo> m_req_info;
};

/// The rows of one level of the championship lists, over the base menu's settings of that level.
template <class Row>
class AppChampionshipMenuItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    using Setting = typename Row::stSettingInfo;

    explicit AppChampionshipMenuItemInterface(std::string blueprint)
        : m_blueprint("Blueprints/Championship/" + blueprint) {}

    void SetList(const std::vector<Setting>* list) { m_list = list; }
    void SetEndInAnimation(bool end) { m_end_in_animation = end; }
    bool IsEndInAnimation() const { return m_end_in_animation; }

    std::string GetTableItemResourceName(int, View) override { return m_blueprint; }
    Ref<SceneObject> GetTableItemObject(int, View) override;
    int GetTableItemCount(View) override { return m_list ? static_cast<int>(m_list->size()) : 0; }
    void InitTableItemObject(int index, Ref<SceneObject> obj, View) override;
    void OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) override { Release(obj); }
    void OnDeleteTableItemObject(int, Ref<SceneObject> obj, View) override { Release(obj); }

private:
    static void Release(const Ref<SceneObject>& obj) {
        if (const auto row = obj ? obj->GetComponent<Row>() : nullptr) row->ReleaseItem();
    }

    std::string m_blueprint;
    bool m_end_in_animation = false;
    const std::vector<Setting>* m_list = nullptr;
};

template <class Row>
Ref<SceneObject> AppChampionshipMenuItemInterface<Row>::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(m_blueprint);
    return blueprint ? Clone(blueprint) : nullptr;
}

template <class Row>
void AppChampionshipMenuItemInterface<Row>::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto row = obj ? obj->GetComponent<Row>() : nullptr;
    if (row && m_list && index >= 0 && index < static_cast<int>(m_list->size()))
        row->InitItem(std::any((*m_list)[index]), m_end_in_animation);
}
