#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/model/AppCharacterCreater.h"
#include "base/Delegate.h"
#include "storage/rows/CharacterRows.h"

class AppMenuCharacterBase;
class AppMenuPairCharacterInfo;

/// Makes one pair display for the creation queue: asks the model factory for the fighter and its partner, builds the
/// pair from what arrives and loads the effects that the named states and the models' own effects need.
class AppMenuCharacterCreater : public Shared {
public:
    enum class eStatusID { Invalid, NowCharacterInstance, NowEffectLoad, Complete, Cancel };

    using Callback = Delegate<void(const std::shared_ptr<AppMenuCharacterCreater>& com)>;

    struct stRequestInfo {
        std::shared_ptr<AppDbTable::AppMasterCharaData> main_chara_master_data;
        bool is_partner = false;
        /// The states whose effects are loaded before the models are handed over.
        std::vector<std::string> main_chara_effect_name_list;
        std::vector<std::string> partner_chara_effect_name_list;
        std::any data; ///< Passed through to the factory.
    };

    /// A request with the models made for it.
    struct stCreateInfo {
        void DeleteCharacterInstance();

        stRequestInfo request_info;
        std::vector<std::shared_ptr<AppMenuCharacterBase>> character_model_list;
    };

    /// Whether the models started loading. Without a main character nothing starts, and the request waits.
    bool Request(stRequestInfo req_info, Callback callback);
    void Cancel();
    /// Forgets the request; with `is_release` the models of a pair display already made are destroyed.
    void Release(bool is_release);
    void ReleaseTagCharacterInfo(bool is_release);
    /// Hands the pair display over to whoever called back: the creater forgets it without destroying it.
    std::shared_ptr<AppMenuPairCharacterInfo> HandOverPairCharacterInfo();

    const std::shared_ptr<AppMenuPairCharacterInfo>& GetPairCharacterInfo() const { return m_pair_chara_info; }
    const stRequestInfo& GetRequestInfo() const { return m_request_info; }
    eStatusID GetStatus() const { return m_status; }
    static bool IsEffectRequest(const stRequestInfo& req_info);

private:
    void OnEndCharacterInstance(int handle, AppCharacterCreater::Models models, std::any data);
    bool RequestEffectResources();
    void OnEndEffectLoad(int64_t handle_id);
    void RequestCompleteCallback();
    void ClearRequest();

    Callback m_callback;
    eStatusID m_status = eStatusID::Invalid;
    int m_chara_instance_handle = -1;
    stRequestInfo m_request_info;
    std::shared_ptr<AppMenuPairCharacterInfo> m_pair_chara_info;
};
