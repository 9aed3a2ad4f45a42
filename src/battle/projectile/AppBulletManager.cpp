/*
 * Keeps a fixed pool of bullets, runs them each frame and loads the rows and objects they show.
 * Initialize fills the pool and LoadBulletData must finish before a bullet can be created, since
 * creation looks its row up in the loaded list. A created bullet only takes a slot; Execution
 * starts it, steps it and frees the slot when it reports its end. The loading is a routine over
 * several frames: it fetches the list, scans the fighters' sequences for the bullets they can
 * create, requests those objects and then reports through one of two callbacks.
 */
#include "battle/projectile/AppBulletManager.h"

#include <algorithm>

#include "anim/seq3d/App3DAnimationListComponent.h"
#include "anim/seq3d/App3DAnimationListScriptable.h"
#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "anim/seq3d/App3DAnimationSequenceScriptable.h"
#include "app/hierarchy/AppHierarchy.h"
#include "base/Format.h"
#include "base/Log.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/load/AppBattleLoader.h"
#include "battle/projectile/AppBulletBattleView.h"
#include "battle/projectile/AppBulletModel.h"
#include "framework/vqEngine.h"
#include "storage/master/AppMasterCharaDataHelper.h"

namespace {

/// How long the loading waits for the loader and the model factory before it gives up and says so.
constexpr float LOAD_TIME_LIMIT = 60;

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

void AddOnce(std::vector<int>& ids, int id) {
    if (!Contains(ids, id)) ids.push_back(id);
}

} // namespace

AppBulletManager::AppBulletManager(std::weak_ptr<AppBulletBattleView> battle) : m_battle(std::move(battle)) {}

void AppBulletManager::Initialize() {
    m_BulletNum = 0;
    m_BulletArray.clear();
    // The bullets get a weak pointer, so the pool does not keep its own manager alive. The manager
    // must already be owned by a shared pointer here.
    const std::weak_ptr<AppBulletManager> self = SharedFrom(this);
    for (int i = 0; i < BULLET_MAX; ++i) m_BulletArray.push_back(Make<AppBullet>(self));
    m_IsInit = true;
}

void AppBulletManager::Release() {
    // The bullets go before the data, since a bullet can still hold an object record.
    for (const auto& bullet : m_BulletArray) bullet->Dispose();
    m_BulletArray.clear();
    m_BulletNum = 0;
    ReleaseBulletData();
    m_IsInit = false;
}

void AppBulletManager::Dispose() {
    vqBase::Dispose();
}

// Creating and running

std::shared_ptr<AppBullet> AppBulletManager::CreateBullet(int bullettype, int ownerid, int gid, int64_t actioncount,
                                                          Vector3 pos, Vector3 dir, Vector3 atkdir, Vector3 scl,
                                                          Vector3 eff_rot, Vector3 atk_rot, float atkrate, int category,
                                                          int seq_idx, int mot_hash, int mot_chg_id) {
    const auto free_slot = std::ranges::find_if(m_BulletArray, [](const auto& each) { return !each->IsActive(); });
    // A full pool, a list that is not loaded and an unknown row all give null, so callers must
    // check the result. Nothing has been changed by then.
    if (free_slot == m_BulletArray.end() || !m_BulletData) return nullptr;
    const std::shared_ptr<const AppBulletParam> row = m_BulletData->GetParamId(bullettype);
    if (!row) return nullptr;
    const std::shared_ptr<AppBullet>& bullet = *free_slot;
    // The slot is taken before it is prepared, so that no other creation can pick it in the
    // meantime. The bullet stays unstarted until Execution sweeps the pool.
    bullet->SetActive(true);
    bullet->Prepare(0, ownerid, gid, actioncount, row->Status, row->Event, pos, dir, atkdir, scl, eff_rot, atk_rot,
                    atkrate, category, seq_idx, mot_hash, mot_chg_id);
    ++m_BulletNum;
    return bullet;
}

std::shared_ptr<AppBullet> AppBulletManager::CreateBullet(const stSeqParam_CreateBullet& record) {
    return CreateBullet(record.bulletType, record.ownerId, record.gid, record.action_cnt, record.localPos,
                        record.localRot, record.atkdir, record.localScle, record.effRot, record.atkRot, record.atk_rate,
                        record.category, record.seq_index, record.mot_hash, record.mot_chg_id);
}

bool AppBulletManager::RunStarted(int slot, bool& waiting) {
    const std::shared_ptr<AppBullet> bullet = m_BulletArray[static_cast<size_t>(slot)];
    if (!bullet->IsActive()) return false;
    if (!bullet->IsStarted()) {
        // An unstarted bullet is only noted here. This one flag is what makes Execution run its
        // second sweep.
        waiting = true;
        return false;
    }
    if (bullet->Execution()) DeleteBullet(*bullet);
    return true;
}

void AppBulletManager::Execution() {
    if (!m_IsInit || m_BulletArray.empty()) return;
    // Bullets that others made since the last pass, and those that bullets make during it, start in the second
    // sweep; one that lands in a slot already swept waits for the next frame unless a second sweep runs anyway.
    bool waiting = false;
    // Suppose the bullet in slot 5 creates another. In slot 9 it is met later in this sweep, sets
    // the flag and starts below. In slot 2 it was passed already, and starts this frame only if
    // something else set the flag.
    for (int i = 0; i < BULLET_MAX; ++i) RunStarted(i, waiting);
    if (!waiting) return;
    for (int i = 0; i < BULLET_MAX; ++i) {
        const std::shared_ptr<AppBullet> bullet = m_BulletArray[static_cast<size_t>(i)];
        if (!bullet->IsActive() || bullet->IsStarted()) continue;
        bullet->StartAction();
        // A new bullet takes its first step in the frame it starts, so it can also end and free
        // its slot right away.
        if (bullet->Execution()) DeleteBullet(*bullet);
    }
}

// Must be called once per active bullet, as it lowers the count without checking.
void AppBulletManager::DeleteBullet(AppBullet& blt) {
    --m_BulletNum;
    blt.SetActive(false);
    blt.ClearInfo();
}

void AppBulletManager::DeleteBulletAll() {
    for (const auto& bullet : m_BulletArray) DeleteBullet(*bullet);
    // The loop also counts down for free slots, which would leave the count below zero, so it is
    // set again here.
    m_BulletNum = 0;
}

std::shared_ptr<AppBullet> AppBulletManager::GetBullet(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(m_BulletArray.size())) return nullptr;
    const auto& bullet = m_BulletArray[static_cast<size_t>(idx)];
    return bullet->IsActive() ? bullet : nullptr;
}

std::shared_ptr<AppBullet> AppBulletManager::GetBulletSync(int seq_idx, int mot_hash, int mot_chg_id) const {
    // The first match in slot order wins. A bullet made by another one carries the same sequence
    // numbers, so both can match.
    for (const auto& bullet : m_BulletArray) {
        if (bullet->IsSync(seq_idx, mot_hash, mot_chg_id)) return bullet;
    }
    return nullptr;
}

std::shared_ptr<const AppBulletParam> AppBulletManager::GetBulletParam(int bullettype) const {
    return m_BulletData ? m_BulletData->GetParamId(bullettype) : nullptr;
}

// Objects

std::shared_ptr<AppBulletObjectData> AppBulletManager::GetBulletData(int blt_id) {
    // Remembers the first matching original that is in use and not yet copied, as the source for a
    // copy if no free record turns up.
    std::shared_ptr<AppBulletObjectData> busy;
    for (const auto& record : m_BulletDataList) {
        if (!record || !Contains(record->blt_id, blt_id)) continue;
        if (!record->use) {
            record->use = true;
            return record;
        }
        if (!busy && !record->create_clone) busy = record;
    }
    // With the original in use and its copy already made, a further request gets null, and the
    // bullet must do without an object.
    if (!busy) return nullptr;
    // Each loaded object is copied once, for a second bullet that shows it at the same time.
    const Ref<SceneObject> source = busy->GetCloneObject();
    if (!source) return nullptr;
    busy->create_clone = true;
    auto copy = Make<AppBulletObjectData>();
    copy->clone_obj = Clone(source);
    copy->create_clone = true;
    if (copy->clone_obj) AppHierarchy::Regist3DObject(copy->clone_obj, false);
    // A character copy needs its own model built around the cloned object. A plain copy uses the
    // clone directly and starts inactive.
    if (busy->is_chara) {
        copy->is_chara = true;
        copy->chara_id = busy->chara_id;
        copy->chara_str = busy->chara_str;
        copy->chara = Make<AppBulletModel>();
        copy->chara->Create(copy->clone_obj);
    } else {
        copy->obj = copy->clone_obj;
        if (copy->obj) copy->obj->SetActive(false);
    }
    m_BulletDataList.push_back(copy);
    copy->use = true;
    return copy;
}

void AppBulletManager::EndUseBulletData(const std::shared_ptr<AppBulletObjectData>& data) {
    if (data) data->DisableModel();
}

// Loading

void AppBulletManager::LoadBulletData(OnLoaded loaded, OnLoadFailed failed) {
    // The loader is made on first use and again after a release. At most one of the callbacks is
    // called, and neither is when the data is released during loading.
    if (!m_BulletLoader) m_BulletLoader = Make<AppBattleLoader>();
    m_OnLoaded = std::move(loaded);
    m_OnLoadFailed = std::move(failed);
    m_BulletLoader->RequestLoad(AppBulletParamScriptable::PARAM_LIST_DATA_PATH, AppBattleLoader::eCategory::Bullet);
    m_loading_routine = vqRoutine::Execution(LoadRoutine());
}

void AppBulletManager::Fail(std::string_view reason) {
    Log::Error(Format("The projectiles could not load: {0}", reason));
    // Both handlers are taken out before the call, so a callback that starts a new load keeps the
    // handlers it sets.
    const OnLoadFailed failed = std::move(m_OnLoadFailed);
    m_OnLoaded = nullptr;
    if (failed) failed(reason);
}

// Lists the models of every fighter in the setting, or nothing while there is no battle or team
// setting.
std::vector<AppBulletManager::stLoadModelInfo> AppBulletManager::CollectModels() const {
    std::vector<stLoadModelInfo> models;
    const auto battle = GetBattle();
    const std::shared_ptr<const AppBattleSetting> setting = battle ? battle->GetSetting() : nullptr;
    if (!setting || !setting->m_TeamSetting) return models;
    for (int team = 0; team < std::min(AppBattleSetting::TEAM_MAX, setting->m_TeamSetting.Length()); ++team) {
        const AppBattleSetting::stTeamSetting& slot = setting->m_TeamSetting[team];
        for (int member = 0; member < AppBattleSetting::MEMBER_MAX; ++member) {
            const int chara_id = member == 0 ? slot.characterId_1 : slot.characterId_2;
            // An id of -1 marks an empty member slot.
            if (chara_id == -1) continue;
            const AppCharacterCreater::Models requested = battle->GetRequestedCharacter(team, member);
            for (size_t i = 0; i < requested.size(); ++i) {
                // The character comes first in its request, so any later model is marked as a
                // partner. Both carry the main character's id, from which RequestObjects finds the
                // partner's data.
                if (requested[i]) models.push_back({requested[i], chara_id, i > 0});
            }
        }
    }
    return models;
}

// Walks all sequences of one model for commands that create a bullet, and requests whatever object
// or character each row shows. The row list must be loaded by now. A row with an object path never
// asks for a character.
void AppBulletManager::RequestObjects(const stLoadModelInfo& info, bool& requested_characters) {
    const Ref<SceneObject> object = info.mdl->GetSceneObject();
    const Ref<App3DAnimationListComponent> list_component =
        object ? object->GetComponentInChildren<App3DAnimationListComponent>(true) : nullptr;
    const auto list = list_component ? list_component->GetAnimationList() : nullptr;
    if (!list || !list->SEQUENCES) return;

    // Records are shared within this model only: two fighters whose bullets use the same path get
    // a record each, and so can show it at the same time.
    std::vector<std::shared_ptr<AppBulletObjectData>> records;
    std::shared_ptr<AppBulletObjectData> character;
    for (const auto& sequence : list->SEQUENCES) {
        if (!sequence) continue;
        if (!sequence->SEQUENCES) continue;
        for (const App3DAnimationSequenceCommand& command : sequence->SEQUENCES) {
            if (command.COMMAND != eCommand::CreateBullet) continue;
            const std::shared_ptr<const AppBulletParam> row = m_BulletData->GetParamId(command.i_prm1);
            if (!row || !row->Status) continue;
            const AppBulletStatusInfo& status = *row->Status;
            if (!status.ObjectPath.empty()) {
                const auto same =
                    std::ranges::find_if(records, [&](const auto& each) { return each->path == status.ObjectPath; });
                if (same != records.end()) {
                    // Rows with the same path share one record: rows 12 and 15 give a single
                    // request and the ids {12, 15}.
                    AddOnce((*same)->blt_id, status.Id);
                    continue;
                }
                m_BulletLoader->RequestLoad(status.ObjectPath, AppBattleLoader::eCategory::Bullet, false);
                auto record = Make<AppBulletObjectData>();
                record->path = status.ObjectPath;
                record->blt_id.push_back(status.Id);
                records.push_back(record);
            } else if (status.CheckFlag(AppBullet::eCreateFlag::ObjectCharacter)) {
                const auto member = AppMasterCharaDataHelper::Get(info.pl_id);
                if (!member) continue;
                std::shared_ptr<AppDbTable::AppMasterCharaData> shown = member;
                // A partner model shows the partner's character; without a partner id there is
                // none to request.
                if (info.is_sub)
                    shown = member->partner_chara_id > 0 ? AppMasterCharaDataHelper::Get(member->partner_chara_id)
                                                         : nullptr;
                if (shown) {
                    // One character instance serves all such rows of this model, so it is
                    // requested only for the first of them.
                    if (!character) {
                        character = Make<AppBulletObjectData>();
                        character->load_handle =
                            AppCharacterCreater::GetInstance().CreateCharacterInstanceWithPartnerAsync(
                                *shown, AppCharacterCreater::eUseType::Bullet, nullptr, std::any(false), true);
                        character->chara_id = shown->id;
                        character->chara_str = shown->resource_idstr;
                        character->is_chara = true;
                        records.push_back(character);
                    }
                    AddOnce(character->blt_id, status.Id);
                    // Data obtained from the helper is given back. For a main model both pointers
                    // are the same record, which must go back only once, so the check leaves it to
                    // the call below.
                    if (shown != member) AppMasterCharaDataHelper::Delete(shown);
                    requested_characters = true;
                }
                AppMasterCharaDataHelper::Delete(member);
            }
        }
    }
    m_BulletDataList.insert(m_BulletDataList.end(), records.begin(), records.end());
}

Routine AppBulletManager::LoadRoutine() {
    // The limit covers the whole loading and does not restart per stage: a list that takes 50
    // seconds leaves 10 for the objects and characters.
    const float started = vqEngine::vqTime::GetRealtimeSinceStartup();
    const auto timed_out = [started] {
        return vqEngine::vqTime::GetRealtimeSinceStartup() - started > LOAD_TIME_LIMIT;
    };

    while (m_BulletLoader && !m_BulletLoader->IsLoadedAll()) {
        if (timed_out()) co_return Fail("the projectile list never arrived");
        co_yield NextFrame;
    }
    // A release can take the loader away while the routine waits; it then ends without calling
    // either callback.
    if (!m_BulletLoader) co_return;
    m_BulletData = m_BulletLoader->GetLoadedObject<AppBulletParamScriptable>(
        AppBulletParamScriptable::PARAM_LIST_DATA_PATH, AppBattleLoader::eCategory::Bullet);
    if (!m_BulletData) co_return Fail("the projectile list is missing");
    m_BulletDataList.clear();
    const auto battle = GetBattle();
    if (!battle || !battle->GetSetting()) co_return Fail("there is no battle setting");

    bool requested_characters = false;
    // All requests are made before the next wait, so that one loop covers every object.
    for (const stLoadModelInfo& info : CollectModels()) RequestObjects(info, requested_characters);

    co_yield NextFrame;
    while (m_BulletLoader && !m_BulletLoader->IsLoadedAll()) {
        if (timed_out()) co_return Fail("a projectile object never arrived");
        co_yield NextFrame;
    }
    if (!m_BulletLoader) co_return;
    if (requested_characters) {
        const auto pending = [this] {
            return std::ranges::any_of(m_BulletDataList, [](const auto& record) {
                // Only records that hold a request handle are waited for; an empty result means
                // that the model is still on its way.
                return record->is_chara && record->load_handle >= 0 &&
                       AppCharacterCreater::GetInstance().GetCharacterInstance(record->load_handle).empty();
            });
        };
        while (pending()) {
            if (timed_out()) co_return Fail("a projectile's character model never arrived");
            co_yield NextFrame;
        }
    }
    FinishLoading();
}

void AppBulletManager::FinishLoading() {
    for (const auto& record : m_BulletDataList) {
        if (record->is_chara) {
            const AppCharacterCreater::Models models =
                AppCharacterCreater::GetInstance().GetCharacterInstance(record->load_handle);
            // The model becomes null when the factory returned nothing or a model of another type.
            record->chara = models.empty() ? nullptr : std::dynamic_pointer_cast<AppBulletModel>(models.front());
            AppCharacterCreater::GetInstance().RemoveLoadRequest(record->load_handle);
            // The request is already removed, so the handle is reset to keep ReleaseBulletData
            // from removing it again.
            record->load_handle = -1;
        } else {
            record->load_obj =
                m_BulletLoader->GetLoadedObject<SceneObject>(record->path, AppBattleLoader::eCategory::Bullet);
            record->obj = record->load_obj;
        }
        // Leaves each record as EndUseBulletData does, so a first use and a later one begin alike.
        record->DisableModel();
    }
    // As in Fail, the handlers are cleared before the call, so the callback may set new ones.
    const OnLoaded loaded = std::move(m_OnLoaded);
    m_OnLoadFailed = nullptr;
    if (loaded) loaded();
}

void AppBulletManager::ReleaseBulletData() {
    m_BulletData = nullptr;
    // Copies go first: their objects are the manager's own.
    for (auto& record : m_BulletDataList) {
        if (record && record->clone_obj) {
            record->Dispose();
            // The entry is emptied, not erased, so the loop's iterators stay valid; the next loop
            // skips it.
            record = nullptr;
        }
    }
    for (auto& record : m_BulletDataList) {
        if (!record) continue;
        if (record->is_chara) {
            // A handle that is still set means the character was requested but never handed over
            // by FinishLoading, so the request is withdrawn here.
            if (record->load_handle >= 0) {
                AppCharacterCreater::GetInstance().RemoveLoadRequest(record->load_handle);
                record->load_handle = -1;
            }
            AppCharacterCreater::DeletePartnerInstance(record->chara, AppCharacterCreater::eUseType::Bullet);
        } else {
            record->obj = nullptr;
            record->load_obj = nullptr;
        }
        record->Dispose();
        record = nullptr;
    }
    m_BulletDataList.clear();
    // Stops a loading that still runs, so it cannot resume and fill the list again after the
    // release.
    if (m_loading_routine) m_loading_routine->Delete();
    m_loading_routine = nullptr;
    if (m_BulletLoader) {
        // Pending requests are aborted before the loader goes. The null pointer makes the next
        // LoadBulletData create a new one.
        m_BulletLoader->AbortLoad();
        m_BulletLoader->Dispose();
        m_BulletLoader = nullptr;
    }
}
