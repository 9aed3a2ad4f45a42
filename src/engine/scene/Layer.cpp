/*
 * Turns a layer's name into its number by searching a short fixed list; case matters, so "Ground"
 * gives 8 but "ground" gives -1.
 */
#include "engine/scene/Layer.h"

#include <algorithm>
#include <array>

int Layer::FromName(std::string_view name) {
    struct Named {
        std::string_view name;
        int layer;
    };
    static constexpr auto NAMES = std::to_array<Named>({
        {"Default", DEFAULT},
        {"UI", UI},
        {"Ground", 8},
        {"Object", 9},
    });
    const auto found = std::ranges::find(NAMES, name, &Named::name);
    return found == NAMES.end() ? -1 : found->layer;
}
