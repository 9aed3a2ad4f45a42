/*
 * Makes a pair display in two asynchronous stages: first the models, then the effects that they
 * can show, and finally the callback with the creater itself. The status tells which stage is
 * awaited, and the end of each stage checks it, so results that arrive after a cancellation are
 * not passed on. If there are no effects to load, the second stage is skipped. The finished pair
 * stays with the creater until it is handed over or released.
 */
#include "menus/character/model/AppMenuCharacterCreater.h"

#include <algorithm>

#include "app/AppUIHelper.h"
#include "effects/AppEffectManager.h"
#include "menus/character/model/AppMenuCharacterBase.h"
#include "menus/character/model/AppMenuPairCharacterInfo.h"

namespace {

constexpr auto OUT_GAME = AppCharacterCreater::eUseType::OutGame;

// Appends the ids not yet in the list and keeps their order: 3, 5 joined with 5, 8 gives 3, 5, 8.
// An effect shared by several states, or by both models, is thus loaded once.
void AddUnique(std::vector<int>& ids, const Array<int>& more) {
    for (const int id : more) {
        if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    }
}

/// The effects of the model's named states and those it wears of itself.
void CollectEffects(const AppMenuCharacterBase& model, const std::vector<std::string>& states, std::vector<int>& ids) {
    for (const std::string& state : states) AddUnique(ids, model.GetEffectIDSequenceCommand(state));
    AddUnique(ids, model.GetEffectIDOriginal());
}

} // namespace

void AppMenuCharacterCreater::stCreateInfo::DeleteCharacterInstance() {
    for (const auto& model : character_model_list) AppCharacterCreater::DeleteCharacterInstance(model, OUT_GAME);
    // Emptied so that a second call does not delete the same models again.
    character_model_list.clear();
}

bool AppMenuCharacterCreater::Request(stRequestInfo req_info, Callback callback) {
    m_callback = std::move(callback);
    m_request_info = std::move(req_info);
    // A creater may be used again: the pair of an earlier request, if still here, is destroyed
    // before the new one starts.
    ReleaseTagCharacterInfo(true);
    // On false no stage has been started, so the callback will not come by itself.
    if (!m_request_info.main_chara_master_data) return false;

    // Set before the call, because OnEndCharacterInstance deletes models that arrive in any other
    // status.
    m_status = eStatusID::NowCharacterInstance;
    m_chara_instance_handle = AppCharacterCreater::GetInstance().CreateCharacterInstanceWithPartnerAsync(
        *m_request_info.main_chara_master_data, OUT_GAME,
        // Held strongly: models that arrive after a cancellation still come here, to be destroyed.
        BindStrong(this, &AppMenuCharacterCreater::OnEndCharacterInstance), m_request_info.data,
        m_request_info.is_partner);
    return true;
}

void AppMenuCharacterCreater::OnEndCharacterInstance(int /*handle*/, AppCharacterCreater::Models models,
                                                     std::any /*data*/) {
    if (m_status != eStatusID::NowCharacterInstance) {
        // Cancelled or released meanwhile: nobody wants these.
        for (const auto& model : models) AppCharacterCreater::DeleteCharacterInstance(model, OUT_GAME);
        return;
    }

    m_pair_chara_info = Make<AppMenuPairCharacterInfo>();
    m_pair_chara_info->CreateCharacter(models, m_request_info.main_chara_master_data);
    // True means that a load has been started and OnEndEffectLoad will finish the request; going
    // on here would report the pair too early.
    if (RequestEffectResources()) return;

    // Set before the callback, which may hand over or release the pair and so reset the status;
    // setting it afterwards would overwrite that.
    m_status = eStatusID::Complete;
    if (AppUIHelper::IsActiveDelegate(m_callback)) {
        m_callback(SharedFrom(this));
    } else {
        // With nobody left to take the pair, the models go and the request is cleared.
        Release(true);
    }
}

// Gathers the ids of both models into one load. It answers false, leaving the status alone, when
// there is no pair or nothing to load, and the caller then completes the request itself.
bool AppMenuCharacterCreater::RequestEffectResources() {
    if (!m_pair_chara_info || !m_pair_chara_info->GetMemberList()) return false;

    std::vector<int> effect_ids;
    vqList<int> chara_ids;
    if (const auto main = m_pair_chara_info->GetMain()) {
        CollectEffects(*main, m_request_info.main_chara_effect_name_list, effect_ids);
        chara_ids.Add(m_request_info.main_chara_master_data->id);
    }
    if (const auto partner = m_pair_chara_info->GetPartner()) {
        CollectEffects(*partner, m_request_info.partner_chara_effect_name_list, effect_ids);
    }
    if (effect_ids.empty()) return false;

    // Has to be set before the load is asked for, as OnEndEffectLoad ignores an end that comes in
    // any other status.
    m_status = eStatusID::NowEffectLoad;
    AppEffectManager::LoadMenuCharacterResource(chara_ids, std::move(effect_ids),
                                                Bind(this, &AppMenuCharacterCreater::OnEndEffectLoad));
    return true;
}

void AppMenuCharacterCreater::OnEndEffectLoad(int64_t /*handle_id*/) {
    // A load that ends after a cancellation finds neither callback nor pair display.
    if (m_status != eStatusID::NowEffectLoad) return;
    RequestCompleteCallback();
}

void AppMenuCharacterCreater::RequestCompleteCallback() {
    if (m_status == eStatusID::NowEffectLoad) m_status = eStatusID::Complete;
    if (AppUIHelper::IsActiveDelegate(m_callback)) {
        m_callback(SharedFrom(this));
    } else if (m_pair_chara_info) {
        ReleaseTagCharacterInfo(true);
    }
}

// Only the making of models is called off. An effect load runs on, but its end finds another
// status and is ignored. A pair already made stays here until Release.
void AppMenuCharacterCreater::Cancel() {
    if (m_status == eStatusID::NowCharacterInstance) AppCharacterCreater::GetInstance().Cancel(m_chara_instance_handle);
    m_status = eStatusID::Cancel;
}

// Leaves the pair untouched, so a caller has to release it or take it out separately.
void AppMenuCharacterCreater::ClearRequest() {
    m_request_info.main_chara_master_data = nullptr;
    m_request_info.main_chara_effect_name_list.clear();
    m_request_info.partner_chara_effect_name_list.clear();
    m_request_info.data.reset();
    m_callback = nullptr;
    m_status = eStatusID::Invalid;
    m_chara_instance_handle = -1;
}

void AppMenuCharacterCreater::Release(bool is_release) {
    ReleaseTagCharacterInfo(is_release);
    ClearRequest();
}

void AppMenuCharacterCreater::ReleaseTagCharacterInfo(bool is_release) {
    // The member is null before the pair is released, so repeated calls release it once.
    if (const auto pair = std::exchange(m_pair_chara_info, nullptr)) pair->Release(is_release);
}

// Gives up the pair without releasing it, so a later Release finds none and the models live on
// with their new owner. The answer is null if no pair has been made or it has already been handed
// over.
std::shared_ptr<AppMenuPairCharacterInfo> AppMenuCharacterCreater::HandOverPairCharacterInfo() {
    auto pair = std::exchange(m_pair_chara_info, nullptr);
    ClearRequest();
    return pair;
}

bool AppMenuCharacterCreater::IsEffectRequest(const stRequestInfo& req_info) {
    return !req_info.main_chara_effect_name_list.empty() && !req_info.partner_chara_effect_name_list.empty();
}
