/*
 * Implements the points and directed lines of the graph. A point lists only the lines that leave
 * it, at most one for each destination id, and a search for a way into another node reads that
 * list. Ids decide what belongs and what repeats, so they have to be set before a line is added.
 */
#include "battle/cpu/way/AppPoint.h"

#include <algorithm>

#include "base/Format.h"

namespace AppWay {

void AppPoint::Clear() {
    id = -1;
    pos = Vector3::ZERO;
    flag = 0;
    line.clear();
    left_point = nullptr;
    right_point = nullptr;
    obj_idx = -1;
}

void AppPoint::Add(AppLine* added) {
    if (!added || !added->from || added->from->id != id) return;
    // A line without a `to` matches nothing here, so it is added.
    const bool reached = std::ranges::any_of(
        line, [&](const AppLine* own) { return own && own->to && added->to && own->to->id == added->to->id; });
    if (!reached) line.push_back(added);
}

void AppPoint::Del(const AppLine* removed) {
    if (!removed) return;
    const auto found = std::ranges::find_if(line, [&](const AppLine* own) { return own && own->id == removed->id; });
    if (found != line.end()) line.erase(found);
}

AppLine* AppPoint::GetConnectWayObjectLine(int key) const {
    if (key == obj_idx) return nullptr;
    for (AppLine* own : line) {
        if (own && own->to && own->to->obj_idx == key) return own;
    }
    return nullptr;
}

std::string AppPoint::ToString() const {
    return Format("{0:D2}:({1:F1}, {2:F1}, {3:F1}) (0x", id, pos.x, pos.y, pos.z) +
           FormatNumber(static_cast<uint32_t>(flag), "x08") + ")";
}

void AppLine::Clear() {
    id = -1;
    from = nullptr;
    to = nullptr;
    reverse = nullptr;
    flag = 0;
}

float AppLine::Distance() const {
    // The leading :: is needed, because inside the class the plain name finds this method, which
    // takes no arguments.
    return from && to ? ::Distance(from->pos, to->pos) : -1;
}

Vector3 AppLine::GetVec() const {
    return from && to ? to->pos - from->pos : Vector3::ZERO;
}

std::string AppLine::ToString() const {
    if (!from || !to) return "none";
    return Format("{0}:{1:D2} -> {2:D2} ({3:F2})", id, from->id, to->id, Distance());
}

} // namespace AppWay
