/*
 * Runs the banner of a list layout and the movement of its rows. The layout borrows its banner
 * sprite from a shared cache under a name and a flag, and has to return it under the same pair. A
 * row moves in and out through a coroutine that waits and then starts the animator, while OnFrame
 * switches the finished animator off and serves queued icon requests, one per frame. The icons
 * take their phase from one common stopwatch, which has to be running before the requests are
 * served.
 */
#include "menus/championship/AppChampionshipMenuLayout.h"

#include <cmath>

#include "app/time/AppStopWatch.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiComponent.h"
#include "framework/gui/vqComponents.h"
#include "framework/vqEngine.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/button/AppButton.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppChampionshipMenuLayout);

namespace {

/// Started by the base menu: every row's icons take their phase from it.
constexpr char ANIMATION_TIME[] = "ChampionshipAnimTime";

} // namespace

// The layout

void AppChampionshipMenuLayout::Describe(Fields<AppChampionshipMenuLayout>& fields) {
    using L = AppChampionshipMenuLayout;
    fields.Add("BANNER_BUTTON", &L::BANNER_BUTTON);
    fields.Add("BANNER_IMAGE", &L::BANNER_IMAGE);
    fields.Add("TABLE_VIEW_CANVAS_GROUP", &L::TABLE_VIEW_CANVAS_GROUP);
    fields.Add("TABLE_VIEW_LAYOUT_COM", &L::TABLE_VIEW_LAYOUT_COM);
    fields.Add("TABLE_VIEW_LAYOUT_ANIMATION", &L::TABLE_VIEW_LAYOUT_ANIMATION);
}

// Meant for a layout that holds no banner: the fields are cleared directly, without the return to
// the sprite cache that DestroyImage makes. The list starts fully transparent, and nothing in this
// class raises its alpha again.
void AppChampionshipMenuLayout::Initialize() {
    m_resource_str.clear();
    m_sprite = nullptr;
    SetListAlpha(0);
}

void AppChampionshipMenuLayout::Release() {
    SetListAlpha(0);
    DestroyImage();
}

void AppChampionshipMenuLayout::SetListAlpha(float alpha) {
    if (TABLE_VIEW_CANVAS_GROUP) TABLE_VIEW_CANVAS_GROUP->alpha = alpha;
}

void AppChampionshipMenuLayout::CreateImage(const std::string& resource_str, bool chapter_banner) {
    if (resource_str == m_resource_str && chapter_banner == m_chapter_banner) return;
    // The old sprite goes first, because DestroyImage returns it under the stored name and flag.
    // Going from ("a", true) to ("b", false) releases ("a", true) before the fields change.
    DestroyImage();
    m_resource_str = resource_str;
    m_chapter_banner = chapter_banner;
    if (!m_sprite && !m_resource_str.empty())
        m_sprite = AppAssetBundleSpriteCache::GetInstance().GetSpriteChamponshipBanner(m_resource_str, chapter_banner);
    // With an empty name no sprite is fetched, and this call clears the picture.
    if (BANNER_IMAGE) BANNER_IMAGE->SetSprite(m_sprite);
}

void AppChampionshipMenuLayout::DestroyImage() {
    // A null sprite means that nothing was borrowed, so there is nothing to return to the cache.
    if (!m_sprite) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRefChampionshipBanner(m_resource_str, m_chapter_banner);
    m_sprite = nullptr;
    m_resource_str.clear();
    if (BANNER_IMAGE) BANNER_IMAGE->SetSprite(nullptr);
}

void AppChampionshipMenuLayout::Clear() {
    if (TABLE_VIEW_LAYOUT_COM) TABLE_VIEW_LAYOUT_COM->Clear(true);
    if (TABLE_VIEW_LAYOUT_ANIMATION) TABLE_VIEW_LAYOUT_ANIMATION->SetEnabled(false);
    SetActiveSelf(false);
}

void AppChampionshipMenuLayout::SetActiveSelf(bool active) {
    GetSceneObject()->SetActive(active);
    if (TABLE_VIEW_LAYOUT_ANIMATION) TABLE_VIEW_LAYOUT_ANIMATION->SetEnabled(true);
}

// A row

void AppChampionshipMenuItemBase::Describe(Fields<AppChampionshipMenuItemBase>& fields) {
    using I = AppChampionshipMenuItemBase;
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("ANIMATOR_COM", &I::ANIMATOR_COM);
    fields.Add("NEW_STATE_ANIMATOR", &I::NEW_STATE_ANIMATOR);
    fields.Add("CLEAR_STATE_ANIMATOR", &I::CLEAR_STATE_ANIMATOR);
    fields.Add("COMPLETE_STATE_ANIMATOR", &I::COMPLETE_STATE_ANIMATOR);
    fields.Add("BUTTON_OBJ", &I::BUTTON_OBJ);
    fields.Add("TEXT_COM", &I::TEXT_COM);
    fields.Add("TIME_TEXT_ROOT_OBJ", &I::TIME_TEXT_ROOT_OBJ);
    fields.Add("REST_TIME_TEXT_BIND_COM", &I::REST_TIME_TEXT_BIND_COM);
}

void AppChampionshipMenuItemBase::ShowRow(const std::string& text, bool end_in_animation, bool time_limit,
                                          const std::vector<std::string>& rest_time) {
    // The label, the number and the unit of the time left.
    constexpr int REST_TIME_LABELS = 3;
    m_end_in_anim = end_in_animation;
    // A row that still has to enter needs its animator on; otherwise the animator stays off and
    // cannot move the row.
    if (ANIMATOR_COM) ANIMATOR_COM->SetEnabled(!m_end_in_anim);
    if (TEXT_COM) TEXT_COM->SetText(text, true);
    if (TIME_TEXT_ROOT_OBJ) TIME_TEXT_ROOT_OBJ->SetActive(time_limit);
    if (!REST_TIME_TEXT_BIND_COM) return;
    REST_TIME_TEXT_BIND_COM->GetSceneObject()->SetActive(!rest_time.empty());
    if (rest_time.empty()) {
        // The labels are blanked one by one, so that a row used again does not keep the texts of
        // its former setting.
        for (int i = 0; i < REST_TIME_LABELS; ++i) REST_TIME_TEXT_BIND_COM->SetText(i, "");
    } else {
        REST_TIME_TEXT_BIND_COM->SetText(rest_time);
    }
    REST_TIME_TEXT_BIND_COM->ReflectSetting();
}

// Only queues the request; OnFrame plays it later. Three requests made together take three frames
// to start.
void AppChampionshipMenuItemBase::StartStateAnimation(eAnimState state, float) {
    m_req_info.push_back({state});
}

// Leaves the request queue alone: an icon still waiting there is switched on again by a later
// OnFrame unless DropStateRequests is called too.
void AppChampionshipMenuItemBase::StopStateAnimation() {
    for (const Ref<Animator>& animator : {NEW_STATE_ANIMATOR, CLEAR_STATE_ANIMATOR, COMPLETE_STATE_ANIMATOR}) {
        if (animator) animator->SetEnabled(false);
    }
}

void AppChampionshipMenuItemBase::PlayAnimation(std::string state, float wait_time) {
    if (!ANIMATOR_COM) return;
    // Set before the routine starts, so that IsEndAnimation answers false during the wait.
    // Otherwise a former clip that had run out would make the new one look finished.
    m_wait_animation = true;
    StartRoutine(WaitAndPlay(std::move(state), wait_time));
}

// The name is taken by value because the coroutine goes on after its caller has returned. With a
// wait of 0.05 and frames of 0.02 the clock reads 0.02, 0.04 and 0.06: two yields, then the clip
// starts.
Routine AppChampionshipMenuItemBase::WaitAndPlay(std::string state, float wait_time) {
    // The first step counts its frame too, so a row without a wait plays at once.
    for (float clock = vqEngine::vqTime::GetDeltaTime(); clock < wait_time; clock += vqEngine::vqTime::GetDeltaTime())
        co_yield NextFrame;
    // The animator may have been switched off by ShowRow or EndAnimation, so it is enabled before
    // Play. The wait flag falls last, once the new clip has been requested.
    ANIMATOR_COM->SetEnabled(true);
    ANIMATOR_COM->Play(state);
    m_wait_animation = false;
}

// A row without an animator counts as finished at once, so code waiting for the end is not held up
// by it. A normalized time of 1 is one full pass of the clip.
bool AppChampionshipMenuItemBase::IsEndAnimation() const {
    if (!ANIMATOR_COM) return true;
    if (m_wait_animation) return false;
    return ANIMATOR_COM->GetNormalizedTime() >= 1;
}

void AppChampionshipMenuItemBase::EndAnimation() {
    if (ANIMATOR_COM && ANIMATOR_COM->IsEnabled()) ANIMATOR_COM->SetEnabled(false);
}

void AppChampionshipMenuItemBase::OnFrame() {
    if (IsEndAnimation()) EndAnimation();
    if (m_req_info.empty()) return;

    // Copied, because a reference to the front would dangle after pop_front.
    const stReqInfo request = m_req_info.front();
    m_req_info.pop_front();
    const float elapsed = AppStopWatch::GetTime(ANIMATION_TIME);
    const auto [animator, name] = [&]() -> std::pair<Ref<Animator>, const char*> {
        switch (request.state) {
            case eAnimState::NewState: return {NEW_STATE_ANIMATOR, "NewIconAnimation"};
            case eAnimState::ClearState: return {CLEAR_STATE_ANIMATOR, "ClearIconAnimation"};
            case eAnimState::CompleteState: return {COMPLETE_STATE_ANIMATOR, "CompleteIconAnimation"};
        }
        return {nullptr, ""};
    }();
    // The request has already left the queue, so one for an icon without an animator is simply
    // dropped.
    if (!animator) return;
    animator->SetEnabled(true);
    // Started once without a time, so that GetStateLength measures this state and not the one
    // played before.
    animator->Play(name);
    const float length = animator->GetStateLength();
    // With 7.5 elapsed and a length of 2, fmod leaves 1.5 and the clip starts at 0.75. Icons of
    // equal length thus agree even if their requests were served on different frames. The length
    // test avoids dividing by zero.
    if (length > 0) animator->Play(name, std::fmod(elapsed, length) / length);
}
