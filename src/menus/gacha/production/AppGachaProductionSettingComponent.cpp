#include "menus/gacha/production/AppGachaProductionSettingComponent.h"

#include <string>

#include "app/hierarchy/AppHierarchy.h"
#include "base/Random.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(AppGachaProductionSettingComponent);

using Setting = AppGachaProductionSettingComponent;

namespace {

/// Eleven places in the order they fill: four above, three in the middle, four below.
constexpr std::array<Vector2, Setting::MAX_CARDS> GRID = {{{-1.2f, 0.6f},
                                                           {-0.4f, 0.6f},
                                                           {0.4f, 0.6f},
                                                           {1.2f, 0.6f},
                                                           {-0.8f, 0},
                                                           {0, 0},
                                                           {0.8f, 0},
                                                           {-1.2f, -0.6f},
                                                           {-0.4f, -0.6f},
                                                           {0.4f, -0.6f},
                                                           {1.2f, -0.6f}}};

float Chance(const Setting::stProbability& probability, Setting::eProbabilityType type) {
    switch (type) {
        case Setting::eProbabilityType::A: return probability.A;
        case Setting::eProbabilityType::B: return probability.B;
        case Setting::eProbabilityType::C: return probability.C;
        case Setting::eProbabilityType::D: return probability.D;
        case Setting::eProbabilityType::E: return probability.E;
    }
    return -1;
}

} // namespace

void Setting::stProbability::Describe(Fields<stProbability>& fields) {
    fields.Add("A", &stProbability::A);
    fields.Add("B", &stProbability::B);
    fields.Add("C", &stProbability::C);
    fields.Add("D", &stProbability::D);
    fields.Add("E", &stProbability::E);
}

void Setting::Describe(Fields<Setting>& fields) {
    fields.Add("SingleProbability", &Setting::SingleProbability);
    fields.Add("MultiProbability", &Setting::MultiProbability);
    fields.Add("ZPOSITION_BACK", &Setting::ZPOSITION_BACK);
    fields.Add("ZPOSITION_FORWARD", &Setting::ZPOSITION_FORWARD);
    fields.Add("ThumbnailScale", &Setting::ThumbnailScale);
    fields.Add("CAMERA_BLUR_SIZE", &Setting::CAMERA_BLUR_SIZE);
    fields.Add("CAMERA_BLUR_FREQUENCY", &Setting::CAMERA_BLUR_FREQUENCY);
    static const std::array<std::string, MAX_CARDS> NAMES = [] {
        std::array<std::string, MAX_CARDS> names;
        for (int n = 1; n <= MAX_CARDS; ++n) names[size_t(n - 1)] = "POSITIONS_" + std::to_string(n);
        return names;
    }();
    for (size_t i = 0; i < NAMES.size(); ++i) fields.Add(NAMES[i], POSITION_LISTS[i]);
}

const std::array<Setting::PositionList, Setting::MAX_CARDS> Setting::POSITION_LISTS = {
    &Setting::POSITIONS_1, &Setting::POSITIONS_2,  &Setting::POSITIONS_3, &Setting::POSITIONS_4,
    &Setting::POSITIONS_5, &Setting::POSITIONS_6,  &Setting::POSITIONS_7, &Setting::POSITIONS_8,
    &Setting::POSITIONS_9, &Setting::POSITIONS_10, &Setting::POSITIONS_11};

Setting::AppGachaProductionSettingComponent() {
    POSITIONS_1 = {{0, 0}};
    for (size_t n = 2; n <= MAX_CARDS; ++n) (this->*POSITION_LISTS[n - 1]).assign(GRID.begin(), GRID.begin() + long(n));
}

bool Setting::Judge(bool is_single, eProbabilityType type) const {
    const float chance = Chance(is_single ? SingleProbability : MultiProbability, type);
    return Random::Shared().Range(0.0f, 100.0f) <= chance;
}

void Setting::GetObjectPositions(int size, std::vector<Vector3>& position) const {
    if (size < 1 || size > MAX_CARDS) {
        position.clear();
        return;
    }
    const float z = (size == 1 ? ZPOSITION_FORWARD : ZPOSITION_BACK) / AppHierarchy::GetStrechObjectScale();
    position.clear();
    for (const Vector2 place : this->*POSITION_LISTS[size_t(size - 1)]) position.push_back({place.x, place.y, z});
}

float Setting::GetCanvasPositionZ() const {
    return (ZPOSITION_FORWARD + ZPOSITION_BACK) / 2 / AppHierarchy::GetStrechObjectScale();
}
