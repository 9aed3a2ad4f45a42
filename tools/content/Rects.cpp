/*
 * Turns a node's short rect into the anchors, pivot, position and size of a RectTransform.
 * CompileRect reads the anchors first, because the default pivot and the use of the insets depend
 * on them. StepRect edits the source rect of a repeated node and has to run before CompileRect,
 * which refuses a `step` key.
 */
#include "content/Rects.h"

#include <algorithm>
#include <array>

namespace {

using Numbers = std::vector<double>;

/// Min x, min y, max x, max y.
Numbers ReadAnchors(const Source* anchor) {
    static const std::pair<std::string_view, Numbers> NAMED[] = {
        {"center", {0.5, 0.5, 0.5, 0.5}}, {"left", {0, 0.5, 0, 0.5}},    {"right", {1, 0.5, 1, 0.5}},
        {"top", {0.5, 1, 0.5, 1}},        {"top-left", {0, 1, 0, 1}},    {"top-right", {1, 1, 1, 1}},
        {"bottom", {0.5, 0, 0.5, 0}},     {"bottom-left", {0, 0, 0, 0}}, {"bottom-right", {1, 0, 1, 0}},
        {"fill", {0, 0, 1, 1}},           {"fill-x", {0, 0.5, 1, 0.5}},  {"fill-y", {0.5, 0, 0.5, 1}},
        {"fill-top", {0, 1, 1, 1}},       {"fill-bottom", {0, 0, 1, 0}}, {"fill-left", {0, 0, 0, 1}},
        {"fill-right", {1, 0, 1, 1}},
    };
    if (anchor && anchor->IsList()) return anchor->AsNumbers(4);
    for (const auto& [name, anchors] : NAMED) {
        // With no anchor given the first row is returned, so center has to stay first.
        if (!anchor || name == anchor->AsText()) return anchors;
    }
    anchor->Fail("there is no anchor " + anchor->AsText());
}

/// A single number stands for all of them.
Numbers ReadNumbers(const Source& rect, std::string_view key, Numbers fallback) {
    const Source* given = rect.Find(key);
    if (!given) return fallback;
    // The fallback's length sets how many numbers are expected: `inset: 8` becomes 8, 8, 8, 8.
    return given->IsList() ? given->AsNumbers(fallback.size()) : Numbers(fallback.size(), given->AsNumber());
}

Json MakePair(double x, double y) {
    return Json::MakeArray({x, y});
}

} // namespace

Json CompileRect(const Source& rect) {
    constexpr std::array<std::string_view, 5> KEYS = {"anchor", "pivot", "at", "size", "inset"};
    if (!rect.IsMap()) rect.Fail("a rect is a map or an anchor's name");
    for (const auto& [key, value] : rect.members) {
        if (std::ranges::count(KEYS, key) == 0) value.Fail("a rect has no " + key);
    }

    const Numbers anchors = ReadAnchors(rect.Find("anchor"));
    const Numbers pivot = ReadNumbers(rect, "pivot", {(anchors[0] + anchors[2]) / 2, (anchors[1] + anchors[3]) / 2});
    const Numbers inset = ReadNumbers(rect, "inset", {0, 0, 0, 0});
    Numbers position = ReadNumbers(rect, "at", {0, 0});
    Numbers size = ReadNumbers(rect, "size", {100, 100});

    for (const int axis : {0, 1}) {
        // An axis whose two anchors coincide keeps its `at` and `size`. A stretched axis gets its
        // size from the insets, ordered left, top, right, bottom, and `at` only shifts it. With
        // left 10, right 30 and pivot 0.5 the size is -40 and the position 10 - 20 = -10.
        if (anchors[axis] == anchors[axis + 2]) continue;
        const double low = axis == 0 ? inset[0] : inset[3];
        const double high = axis == 0 ? inset[2] : inset[1];
        size[axis] = -(low + high);
        position[axis] += low + size[axis] * pivot[axis];
    }
    return Json::MakeObject({
        {"anchor_min", MakePair(anchors[0], anchors[1])},
        {"anchor_max", MakePair(anchors[2], anchors[3])},
        {"pivot", MakePair(pivot[0], pivot[1])},
        {"anchored_position", MakePair(position[0], position[1])},
        {"size_delta", MakePair(size[0], size[1])},
    });
}

void StepRect(Source& rect, int times) {
    if (!rect.Find("step")) return;
    const Numbers step = rect.Take("step").AsNumbers(2);
    // Has to be read before `at` is taken out below. From 10, 0 with a step of 0, -20, three times
    // gives 10, -60.
    const Numbers start = ReadNumbers(rect, "at", {0, 0});

    Source position{.kind = Source::Kind::List, .place = rect.place};
    for (const int axis : {0, 1}) position.items.push_back({.scalar = start[axis] + step[axis] * times});
    rect.Take("at");
    rect.members.emplace_back("at", std::move(position));
}
