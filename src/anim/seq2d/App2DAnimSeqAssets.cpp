/*
 * Implements copying, lookup and list editing for the sequence data. A root entry leads by name or
 * index to an animation, whose command list holds the timed records. Adding an element replaces
 * the array with a merged one and returns the new element's index, while index lookups answer null
 * when out of range. Copies differ in depth: a command list shares its records, and a root asset
 * clones its entries but still points at the same command lists. A loaded record must have
 * parameter arrays of exactly the fixed lengths, because the readers by role index them without a
 * check.
 */
#include "anim/seq2d/App2DAnimSeqAssets.h"

#include <charconv>

#include "base/Format.h"
#include "engine/animation/Clip.h"
#include "engine/scene/Fields.h"

namespace App2DAnimSeq {

REGISTER_TYPE(App2DAnimSeqCommandScriptable);
REGISTER_TYPE(App2DAnimSeqRootObjectScriptable);

namespace {

/// The array itself when it has `length` places already, else a longer copy of it.
template <class T>
Array<T> Lengthened(const Array<T>& list, int length) {
    if (list.Length() >= length) return list;
    Array<T> longer(length);
    std::copy(list.begin(), list.end(), longer.begin());
    return longer;
}

// Replaces a null array only. One that exists keeps its length, even when it is shorter than
// `length`.
template <class T>
void FillMissing(Array<T>& list, int length) {
    if (!list) list = Array<T>(length);
}

// The search resumes where the cut was made, so a match formed across the cut from earlier text
// stays: removing "ab" from "aabb" leaves "ab". `part` must not be empty, since an empty match
// would be found at the same place forever.
std::string WithoutAll(std::string text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

// The number must fill the whole text. "07" gives 7, while "7a", " 7", an empty text and a value
// too large for int give nullopt.
std::optional<int> ParseWhole(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

void AppCommandParam::Describe(Fields<AppCommandParam>& fields) {
    fields.Add("id", &AppCommandParam::id);
    fields.Add("time", &AppCommandParam::time);
    fields.Add("prm_i", &AppCommandParam::prm_i);
    fields.Add("prm_f", &AppCommandParam::prm_f);
    fields.Add("prm_s", &AppCommandParam::prm_s);
    fields.Add("prm_v", &AppCommandParam::prm_v);
    fields.Add("flag", &AppCommandParam::flag);
}

void AppCommandParam::Clear() {
    id = eCmdId::None;
    time = 0;
    ClearParam();
}

void AppCommandParam::ClearParam() {
    FillMissing(prm_i, CMD_PRM_I_COUNT);
    FillMissing(prm_f, CMD_PRM_F_COUNT);
    FillMissing(prm_s, CMD_PRM_S_COUNT);
    FillMissing(prm_v, CMD_PRM_V_COUNT);
    std::fill(prm_i.begin(), prm_i.end(), 0);
    std::fill(prm_f.begin(), prm_f.end(), 0.0f);
    std::fill(prm_s.begin(), prm_s.end(), std::string());
    std::fill(prm_v.begin(), prm_v.end(), Vector3::ZERO);
    // A cleared scale is one, not zero, so a command that sets no scale reads as unscaled. The
    // length is checked because an existing array may be shorter than the fixed length.
    if (prm_v.Length() > static_cast<int>(eCmdVecIdx::Scl)) prm_v[static_cast<int>(eCmdVecIdx::Scl)] = Vector3::ONE;
    flag = 0;
}

// The source is not const because its short arrays are replaced by the lengthened ones, and that
// change stays in the source. It has to come before the copies below, which read the full fixed
// count from each array. Places beyond that count are not copied.
void AppCommandParam::Copy(AppCommandParam* param) {
    if (!param || !param->prm_i || !param->prm_f || !param->prm_s || !param->prm_v) return;
    param->prm_i = Lengthened(param->prm_i, CMD_PRM_I_COUNT);
    param->prm_f = Lengthened(param->prm_f, CMD_PRM_F_COUNT);
    param->prm_s = Lengthened(param->prm_s, CMD_PRM_S_COUNT);
    param->prm_v = Lengthened(param->prm_v, CMD_PRM_V_COUNT);
    ClearParam();
    id = param->id;
    time = param->time;
    std::copy_n(param->prm_i.begin(), CMD_PRM_I_COUNT, prm_i.begin());
    std::copy_n(param->prm_f.begin(), CMD_PRM_F_COUNT, prm_f.begin());
    std::copy_n(param->prm_s.begin(), CMD_PRM_S_COUNT, prm_s.begin());
    std::copy_n(param->prm_v.begin(), CMD_PRM_V_COUNT, prm_v.begin());
    flag = param->flag;
}

// If this record lacks a parameter array, Copy returns early and the result is a freshly cleared
// record, not null.
std::shared_ptr<AppCommandParam> AppCommandParam::Clone() {
    auto copy = std::make_shared<AppCommandParam>();
    copy->Copy(this);
    return copy;
}

// The index wraps at 32 bits: 33 tests bit 1, and -1 tests bit 31. Working on unsigned values
// keeps the top bit from being smeared by a signed shift.
bool AppCommandParam::CheckFlag(int idx) const {
    return (static_cast<uint32_t>(flag) >> (static_cast<uint32_t>(idx) % 32)) & 1;
}

void AppCommandParam::SetFlag(int idx, bool sw) {
    const uint32_t bit = 1u << (static_cast<uint32_t>(idx) % 32);
    flag = static_cast<int32_t>(sw ? static_cast<uint32_t>(flag) | bit : static_cast<uint32_t>(flag) & ~bit);
}

void App2DAnimSeqCommandScriptable::Describe(Fields<App2DAnimSeqCommandScriptable>& fields) {
    fields.Add("command", &App2DAnimSeqCommandScriptable::command);
}

void App2DAnimSeqCommandScriptable::Copy(const App2DAnimSeqCommandScriptable* param) {
    if (!param) return;
    const Array<CommandRef> commands = param->command; // The other may be this list.
    Clear();
    // Add turns null records away, so a source of [a, null, b] becomes [a, b] and the indexes
    // after the gap move down by one.
    for (const CommandRef& each : commands) Add(each);
}

CommandRef App2DAnimSeqCommandScriptable::GetCommand(int idx) const {
    return idx >= 0 && idx < CommandNum() ? command[idx] : nullptr;
}

int App2DAnimSeqCommandScriptable::Add(CommandRef cmd) {
    if (!cmd) return -1;
    const int index = CommandNum();
    command = vqUtillity::ArrayMerge(command, Array<CommandRef>({std::move(cmd)}));
    return index;
}

// Writes into the record already at that place instead of replacing it. Since lists share records,
// the change shows in any other list that holds the same one.
void App2DAnimSeqCommandScriptable::SetCommand(int idx, AppCommandParam* cmd) {
    if (const CommandRef target = GetCommand(idx); target && cmd) target->Copy(cmd);
}

// Checks for exact lengths, so an array that is too long fails the load as well as one that is too
// short. Null records are passed over here, and code that walks the list has to expect them.
void App2DAnimSeqCommandScriptable::OnLoaded(FieldReader& reader) {
    for (const CommandRef& each : command) {
        if (!each) continue;
        if (each->prm_i.Length() != CMD_PRM_I_COUNT || each->prm_f.Length() != CMD_PRM_F_COUNT ||
            each->prm_s.Length() != CMD_PRM_S_COUNT || each->prm_v.Length() != CMD_PRM_V_COUNT) {
            reader.Fail("a command has parameter arrays of the wrong length");
        }
    }
}

void App2DObjectParam::Describe(Fields<App2DObjectParam>& fields) {
    fields.Add("path", &App2DObjectParam::path);
}

void App2DObjectParam::Copy(const App2DObjectParam* param) {
    if (param) path = param->path;
}

std::shared_ptr<App2DObjectParam> App2DObjectParam::Clone() const {
    auto copy = std::make_shared<App2DObjectParam>();
    copy->Copy(this);
    return copy;
}

void App3DObjectParam::Describe(Fields<App3DObjectParam>& fields) {
    fields.Add("path", &App3DObjectParam::path);
    fields.Add("anim_clip", &App3DObjectParam::anim_clip);
}

void App3DObjectParam::Clear() {
    path.clear();
    anim_clip = Array<Ref<Clip>>(0);
}

void App3DObjectParam::Copy(const App3DObjectParam* param) {
    if (!param) return;
    path = param->path;
    // Appends, so copying [c] into [a, b] gives [a, b, c]. Clone gets an exact copy because its
    // new object starts with no clips. Call Clear first to replace the clips of a filled object.
    anim_clip = vqUtillity::ArrayMerge(anim_clip, param->anim_clip);
}

std::shared_ptr<App3DObjectParam> App3DObjectParam::Clone() const {
    auto copy = std::make_shared<App3DObjectParam>();
    copy->Copy(this);
    return copy;
}

Ref<Clip> App3DObjectParam::GetAnimPath(int idx) const {
    return idx >= 0 && idx < AnimNum() ? anim_clip[idx] : nullptr;
}

void App3DObjectParam::SetAnimPath(int idx, Ref<Clip> clip) {
    if (idx >= 0 && idx < AnimNum()) anim_clip[idx] = clip;
}

// Unlike the other add operations, this accepts null: an empty clip takes a place and gets an
// index, to be filled later through SetAnimPath, which cannot lengthen the list.
int App3DObjectParam::Add(Ref<Clip> clip) {
    const int index = AnimNum();
    anim_clip = vqUtillity::ArrayMerge(anim_clip, Array<Ref<Clip>>({clip}));
    return index;
}

void AppAnimationParam::Describe(Fields<AppAnimationParam>& fields) {
    fields.Add("name", &AppAnimationParam::name);
    fields.Add("command", &AppAnimationParam::command);
    fields.Add("is_loop", &AppAnimationParam::is_loop);
}

void AppAnimationParam::Clear() {
    name.clear();
    command = nullptr;
    is_loop = false;
}

void AppAnimationParam::Copy(const AppAnimationParam* param) {
    if (!param) return;
    name = param->name;
    // Only the reference is copied, so both entries then name the same command list and an edit to
    // that list affects both.
    command = param->command;
    is_loop = param->is_loop;
}

std::shared_ptr<AppAnimationParam> AppAnimationParam::Clone() const {
    auto copy = std::make_shared<AppAnimationParam>();
    copy->Copy(this);
    return copy;
}

void App2DAnimSeqRootObjectScriptable::Describe(Fields<App2DAnimSeqRootObjectScriptable>& fields) {
    fields.Add("obj_2d", &App2DAnimSeqRootObjectScriptable::obj_2d);
    fields.Add("obj_3d", &App2DAnimSeqRootObjectScriptable::obj_3d);
    fields.Add("animation", &App2DAnimSeqRootObjectScriptable::animation);
}

void App2DAnimSeqRootObjectScriptable::Clear() {
    obj_2d = decltype(obj_2d)(0);
    obj_3d = decltype(obj_3d)(0);
    animation = decltype(animation)(0);
}

void App2DAnimSeqRootObjectScriptable::Copy(const App2DAnimSeqRootObjectScriptable* data) {
    // Copying onto itself must stop here, because Clear would empty the source before it is read.
    // Null entries of the source are dropped by the add calls, which moves later entries down.
    if (!data || data == this) return;
    Clear();
    for (const auto& each : data->obj_2d) AddObject2D(each ? each->Clone() : nullptr);
    for (const auto& each : data->obj_3d) AddObject3D(each ? each->Clone() : nullptr);
    for (const auto& each : data->animation) AddAnimation(each ? each->Clone() : nullptr);
}

std::shared_ptr<App2DObjectParam> App2DAnimSeqRootObjectScriptable::GetObject2D(int idx) const {
    return idx >= 0 && idx < Object2DNum() ? obj_2d[idx] : nullptr;
}

std::shared_ptr<App3DObjectParam> App2DAnimSeqRootObjectScriptable::GetObject3D(int idx) const {
    return idx >= 0 && idx < Object3DNum() ? obj_3d[idx] : nullptr;
}

std::shared_ptr<AppAnimationParam> App2DAnimSeqRootObjectScriptable::GetAnimation(int idx) const {
    return idx >= 0 && idx < AnimationNum() ? animation[idx] : nullptr;
}

std::shared_ptr<AppAnimationParam> App2DAnimSeqRootObjectScriptable::GetAnimation(std::string_view name) const {
    // A name that is not found gives index -1, which the lookup by index turns into null.
    return GetAnimation(GetAnimationIndex(name));
}

// With duplicate names the first in array order wins, and null entries are passed over.
int App2DAnimSeqRootObjectScriptable::GetAnimationIndex(std::string_view name) const {
    for (int i = 0; i < AnimationNum(); ++i) {
        if (animation[i] && animation[i]->name == name) return i;
    }
    return -1;
}

int App2DAnimSeqRootObjectScriptable::AddAnimation() {
    // One pass in array order: a suffix counts only when it is the next number.
    int counter = 0;
    for (const auto& each : animation) {
        if (!each || each->name.find(GENERATED_ANIMATION_NAME) == std::string::npos) continue;
        // A name with no number left, or with other text beside it, parses to nullopt, which never
        // equals the counter. For names ending in 00 and 01 the counter reaches 2 and the new name
        // ends in 02; for 00 and 02 it stops at 1 and the gap is filled with 01.
        if (ParseWhole(WithoutAll(each->name, GENERATED_ANIMATION_NAME)) == counter) ++counter;
    }
    auto entry = std::make_shared<AppAnimationParam>();
    entry->name = Format("{0}{1:D2}", GENERATED_ANIMATION_NAME, counter);
    return AddAnimation(std::move(entry));
}

} // namespace App2DAnimSeq
