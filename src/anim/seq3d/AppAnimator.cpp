/*
 * Drives a two-input mixer on an engine animator by state name. SetAnimation must come first,
 * since without the graph and the clip table nothing can be added or played. Playable connects a
 * clip, and each Execution or Sampling then sets its time, moves the fade on by one step and
 * passes both inputs to the animator through Show. The current state is held only as a name and
 * looked up again on each use, so clearing the name or removing the clip ends it while the last
 * pose stays.
 */
#include "anim/seq3d/AppAnimator.h"

#include <algorithm>

#include "framework/vqEngine.h"

using vqEngine::AppAnimator;

// Starts over with an empty clip table, so clips added for an earlier animator have to be added
// again.
void AppAnimator::SetAnimation(Ref<Animator> animator) {
    m_animator = animator;
    m_graph.emplace();
    m_clipplayable.emplace();
    m_WeightSpeed = 1;
}

std::shared_ptr<AppAnimator::ClipNode> AppAnimator::FindNode(std::string_view key) const {
    if (!m_clipplayable) return nullptr;
    const auto found = m_clipplayable->find(key);
    return found == m_clipplayable->end() ? nullptr : found->second;
}

void AppAnimator::AddAnimationClip(const std::string& key, Ref<Clip> clip) {
    if (!clip || key.empty() || !IsGraphValid() || !m_clipplayable || m_clipplayable->contains(key)) return;
    m_clipplayable->emplace(key, std::make_shared<ClipNode>(ClipNode{.clip = clip}));
}

// The graph may still hold the node as an input, so the pose remains; clearing the name is what
// stops its time.
void AppAnimator::RemoveAnimationClip(const std::string& key) {
    if (m_clipplayable) m_clipplayable->erase(key);
    if (key == m_animation_name) m_animation_name.clear();
}

void AppAnimator::RemoveAnimationAllFromLayer(int /*layer*/) {
    m_animation_name.clear();
    if (m_clipplayable) m_clipplayable->clear();
}

bool AppAnimator::IsExistKeyClip(std::string_view key) const {
    return FindNode(key) != nullptr;
}

// The old clip goes first because AddAnimationClip refuses a key that is taken. Replacing the clip
// of the current state therefore also ends that state.
void AppAnimator::ReplaceAnimationFromKey(const std::string& state, Ref<Clip> clip) {
    if (GetAnimation(state) == clip) return;
    RemoveAnimationClip(state);
    AddAnimationClip(state, clip);
}

Ref<Clip> AppAnimator::GetAnimation(std::string_view state) const {
    const std::shared_ptr<ClipNode> node = FindNode(state);
    return node ? node->clip : nullptr;
}

void AppAnimator::Play(const std::string& name, float fade_time, float fixed_time) {
    Playable(name, fade_time, 0, fixed_time, true);
}

bool AppAnimator::CrossFadeInFixedTime(const std::string& name, float fade_time, int /*layer*/, float fixed_time,
                                       bool force) {
    return Playable(name, fade_time, 0, fixed_time, force);
}

bool AppAnimator::Playable(const std::string& name, float fade_time, int /*layer*/, float fixed_time, bool force) {
    const std::shared_ptr<ClipNode> node = FindNode(name);
    if (!node) {
        // An unknown name ends the current state too, so later frames no longer move the old clip.
        m_animation_name.clear();
        return false;
    }
    if (!force && name == m_animation_name) return false;
    if (!IsGraphValid() || !node->clip) return false;

    // Restarting the same state, or starting with none current, leaves nothing to fade from, so
    // the weight is full at once.
    const bool same = name == m_animation_name || m_animation_name.empty();
    const std::string previous = m_animation_name;
    node->speed = 0;
    node->time = fixed_time;
    m_graph->inputs = {node, nullptr};
    // The outgoing clip keeps its time, so its pose stands still while it fades.
    if (!same && !previous.empty()) m_graph->inputs[ANIM_MIXER_SLOT2] = FindNode(previous);

    const float rate = float(vqApplication::GetTargetFrameRate());
    // At 60 frames a second a fade of 0.1 s gives 1 / (60 * 0.1), a sixth per step, so the weight
    // goes from 0 to 1 in six steps.
    m_WeightSpeed = !same && fade_time > 0 ? 1 / (rate * fade_time) : 1;
    const float weight = same || fade_time == 0 ? 1.0f : 0.0f;
    m_graph->weights = {weight, 1 - weight};
    m_animation_name = name;
    m_graph->playing = true;
    Show();
    return true;
}

AppAnimator::ClipNode* AppAnimator::CurrentNode() const {
    if (m_animation_name.empty()) return nullptr;
    const std::shared_ptr<ClipNode> node = FindNode(m_animation_name);
    return node && node->clip ? node.get() : nullptr;
}

// Execution and Sampling both call this, so a fade is counted in calls, not in elapsed time.
void AppAnimator::StepWeight() {
    const float weight = std::clamp(m_graph->weights[ANIM_MIXER_SLOT1] + m_WeightSpeed, 0.0f, 1.0f);
    m_graph->weights = {weight, 1 - weight};
}

void AppAnimator::Execution(float delta_time) {
    ClipNode* node = CurrentNode();
    if (!node || !m_graph) return;
    node->time += double(m_speed_rate) * double(delta_time);
    StepWeight();
    Show();
}

// The time is taken as it is; the speed rate applies only in Execution.
void AppAnimator::Sampling(float time) {
    ClipNode* node = CurrentNode();
    if (!node || !m_graph) return;
    node->time = time;
    StepWeight();
    Show();
}

// A stopped graph yields empty inputs, which is how Reset and Dispose take the clips off the
// mixer.
void AppAnimator::Show() const {
    if (!IsGraphValid()) return;
    for (size_t input = 0; input < m_animator->mixer.size(); ++input) {
        const std::shared_ptr<ClipNode>& node = m_graph->inputs[input];
        m_animator->mixer[input] = m_graph->playing && node
                                       ? Animator::MixerInput{node->clip, node->time, m_graph->weights[input]}
                                       : Animator::MixerInput{};
    }
}

float AppAnimator::GetSpeedRate() const {
    return m_animator && HasCurrentClip() ? m_speed_rate : 1.0f;
}

void AppAnimator::SetSpeedRate(float rate) {
    if (m_animator && HasCurrentClip()) m_speed_rate = rate;
}

void AppAnimator::SetAnimationData() {
    if (HasCurrentClip()) SetSpeedRate(m_speed_rate);
}

void AppAnimator::SetAnimationCullingMode(Animator::CullingMode mode) {
    if (m_animator) m_animator->culling_mode = mode;
}

bool AppAnimator::IsPlayEnd() const {
    // The engine's animator has no states of its own here, so the clip node answers.
    return m_animation_name.empty() || GetNormalizedTime(ANIM_LAYER_BASE) >= 1;
}

bool AppAnimator::IsLooping() const {
    const ClipNode* node = CurrentNode();
    return node && node->time >= 1.0;
}

// Not clamped: 3 s into a 1.5 s clip gives 2. A clip without length gives 1, so IsPlayEnd counts
// it as finished.
float AppAnimator::GetNormalizedTime(int /*layer*/) const {
    const ClipNode* node = CurrentNode();
    if (!node) return 0;
    return node->clip->length > 0 ? float(node->time) / node->clip->length : 1.0f;
}

float AppAnimator::GetTimeLength(int /*layer*/) const {
    const ClipNode* node = CurrentNode();
    return node ? node->clip->length : 0.0f;
}

float AppAnimator::GetTimeCurrent(int /*layer*/) const {
    const ClipNode* node = CurrentNode();
    return node ? float(node->time) : 0.0f;
}

bool AppAnimator::HasCurrentAnim(std::optional<std::string_view> name) const {
    return name ? m_animation_name == *name : !m_animation_name.empty();
}

void AppAnimator::Restart() {
    if (m_animator) m_animator->SetEnabled(true);
}

void AppAnimator::Pause() {
    if (m_animator) m_animator->SetEnabled(false);
}

void AppAnimator::Stop() {
    Pause();
    m_animation_name.clear();
}

// Playing goes off before Show so that the mixer is emptied; Restart then undoes the disabling
// done by Stop.
void AppAnimator::Reset() {
    Stop();
    if (m_graph) m_graph->playing = false;
    Show();
    Restart();
}

void AppAnimator::ResetAnimator() {
    if (m_animator) m_animator->Advance(0);
}

void AppAnimator::Dispose() {
    if (m_graph) m_graph->playing = false;
    // Has to run before the graph and the animator are dropped, or it would return early and leave
    // the clips on the mixer.
    Show();
    m_graph.reset();
    m_animator = nullptr;
    m_clipplayable.reset();
}
