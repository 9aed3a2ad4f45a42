/*
 * Loads the pictures of one tutorial set into a table keyed by picture name and looks them up by
 * page. Create selects the set, fetches its list object from the game's resources or from the
 * tutorial bundles, and adds two entries for a page: the base name with "_A" and with "_B". The
 * getters join a page's base name with a suffix and read that table. Destroy hands back what came
 * from the bundles and must run before another set can load.
 */
#include "menus/title/tutorial/AppTutorialImageManager.h"

#include <algorithm>

#include "base/Singleton.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "menus/title/tutorial/AppTutorialImageNameList.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"

namespace {

using Type = AppTutorialPopupImageManager::eType;

constexpr std::string_view RESOURCE_LIST_FOLDER = "Blueprints/Tutorial/ImageNameListComponent/";
constexpr std::string_view RESOURCE_SPRITE_FOLDER = "Sprite/menu/Tutorial/";

} // namespace

// Indexed by eType, so the order must follow the enum and a new type needs its name at the same
// position. Lword, the last type, uses the same list object as Championship.
constexpr std::array<const char*, size_t(Type::Max)> AppTutorialPopupImageManager::m_component_path = {
    "VictoryCondition",
    "LifeAndAttack",
    "SpecialAttack",
    "PlayerChange",
    "AttackEnemy",
    "GachaMemory",
    "AttachMemory2",
    "AttachMemory",
    "NextBattle",
    "EditName",
    "ChampionshipImageNameList",
    "CharaEntryImageNameList",
    "CharaStrengthImageNameList",
    "EditAndStrengthImageNameList",
    "FreeMatchImageNameList",
    "GachaImageNameList",
    "MemoryLBImageNameList",
    "MemoryStrengthImageNameList",
    "RankStadiumImageNameList",
    "ShopImageNameList",
    "TagEditImageNameList",
    "TournamentImageNameList",
    "ChampionshipImageNameList",
};

// Create and Destroy both consult this list: a type in it has its list object and its pictures
// requested from the bundles and released there. A type left out is loaded by folder path instead.
constexpr std::array<Type, 14> AppTutorialPopupImageManager::m_asset_bundle_list = {
    Type::InputUserName,   Type::Championship, Type::CharacterEntry, Type::CharacterStrength,
    Type::EditAndStrength, Type::FreeMatch,    Type::Gacha,          Type::MemoryLimitBreak,
    Type::MemoryStrength,  Type::RankStadium,  Type::Shop,           Type::TagEdit,
    Type::Tournament,      Type::Lword,
};

Ref<Sprite> AppTutorialImageManagerBase::Find(int index, const char* suffix) const {
    if (index < 0 || !m_sprite_list || !m_image_name_list_com) return nullptr;
    const std::string name = m_image_name_list_com->GetImageName(index);
    // GetImageName answers a page past the end with an empty name. Without this check the suffix
    // would turn that into a lookup of "_A" alone.
    if (name.empty()) return nullptr;
    return m_sprite_list->Item(name + suffix);
}

Ref<Sprite> AppTutorialImageManagerBase::GetSprite(int index) const {
    return Find(index, "");
}

Ref<Sprite> AppTutorialImageManagerBase::GetLeftSprite(int index) const {
    return Find(index, "_A");
}

Ref<Sprite> AppTutorialImageManagerBase::GetRightSprite(int index) const {
    return Find(index, "_B");
}

AppTutorialPopupImageManager& AppTutorialPopupImageManager::GetInstance() {
    return Singleton<AppTutorialPopupImageManager>::Get();
}

void AppTutorialPopupImageManager::DeleteInstance() {
    // Destroy comes before the drop because it is the step that returns the bundle references; the
    // destructor does not do so.
    if (AppTutorialPopupImageManager* instance = Singleton<AppTutorialPopupImageManager>::Find()) instance->Destroy();
    Singleton<AppTutorialPopupImageManager>::Drop();
}

const char* AppTutorialPopupImageManager::ListObjectName(eType type) {
    // An initialiser with too few names would leave null entries at the end. This stops the build
    // then, as GetComponentName could not make a string from null.
    static_assert(std::ranges::none_of(m_component_path, [](const char* name) { return name == nullptr; }),
                  "every picture set names its list object");
    // A negative type wraps to a huge size_t, so one comparison covers both ends: -1 and Max (23)
    // both give the empty name.
    const auto index = size_t(type);
    return index < m_component_path.size() ? m_component_path[index] : "";
}

bool AppTutorialPopupImageManager::IsAssetBundleType(eType type) {
    return std::ranges::find(m_asset_bundle_list, type) != m_asset_bundle_list.end();
}

std::string AppTutorialPopupImageManager::GetComponentName() const {
    return ListObjectName(m_select_type);
}

void AppTutorialPopupImageManager::Create(int type) {
    if (m_image_name_list_obj) return;
    // Set before anything is loaded, since GetComponentName reads it below and Destroy later uses
    // it to choose how to release.
    m_select_type = eType(type);
    const std::string name = GetComponentName();
    if (name.empty()) return;

    const bool from_bundle = IsAssetBundleType(m_select_type);
    m_image_name_list_obj = from_bundle ? AppAssetBundleHelper::RequestTutorialData(name)
                                        : Resources::Load<SceneObject>(std::string(RESOURCE_LIST_FOLDER) + name);
    // After a failed load the object is still null, so a later Create can try again. If only the
    // component is missing, the object stays held and blocks Create until Destroy.
    if (!m_image_name_list_obj) return;
    m_image_name_list_com = m_image_name_list_obj->GetComponent<AppTutorialImageNameList>();
    if (!m_image_name_list_com || m_sprite_list) return;

    m_sprite_list = Make<SpriteList>();
    // A set of 3 pages makes 6 entries. The keys are the full picture names, which Destroy needs
    // again to release each sprite.
    for (int page = 0; page < m_image_name_list_com->GetCount(); ++page) {
        for (const std::string& picture :
             {m_image_name_list_com->GetTypeAImageName(page), m_image_name_list_com->GetTypeBImageName(page)}) {
            const Ref<Sprite> sprite = from_bundle
                                           ? AppAssetBundleSpriteCache::GetInstance().GetSprite(
                                                 AppAssetBundleSpriteCache::eCategory::TutorialImage, picture,
                                                 AppAssetBundleSpriteCache::eIconSize::M)
                                           : Resources::Load<Sprite>(std::string(RESOURCE_SPRITE_FOLDER) + picture);
            m_sprite_list->Add(picture, sprite);
        }
    }
}

void AppTutorialPopupImageManager::Destroy() {
    // Worked out first, because the type is reset at the end. The keys are likewise read before
    // the table is cleared.
    const bool from_bundle = IsAssetBundleType(m_select_type);
    if (m_sprite_list) {
        if (from_bundle) {
            for (const std::string& picture : m_sprite_list->GetKeys()) {
                AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(
                    AppAssetBundleSpriteCache::eCategory::TutorialImage, picture,
                    AppAssetBundleSpriteCache::AppAssetBundleSpriteCache::eIconSize::M);
            }
        }
        m_sprite_list->Clear();
        m_sprite_list = nullptr;
    }
    // Tied to the list object, not to the pictures, so a bundle list that loaded without its
    // component is released too.
    if (m_image_name_list_obj && from_bundle) AppAssetBundleHelper::ReleaseTutorialData(GetComponentName());
    m_image_name_list_obj = nullptr;
    m_image_name_list_com = nullptr;
    m_select_type = eType::LifeAndAttack;
}

AppTutorialWindowImageManager& AppTutorialWindowImageManager::GetInstance() {
    return Singleton<AppTutorialWindowImageManager>::Get();
}

void AppTutorialWindowImageManager::DeleteInstance() {
    Singleton<AppTutorialWindowImageManager>::Drop();
}

void AppTutorialWindowImageManager::Destroy() {
    if (m_sprite_list) m_sprite_list->Clear();
    m_sprite_list = nullptr;
    m_image_name_list_obj = nullptr;
    m_image_name_list_com = nullptr;
}
