#pragma once

#include <string>
#include <vector>

#include "battle/cpu/way/AppWayTypes.h"
#include "engine/math/Vector.h"
#include "framework/vqBase.h"

namespace AppWay {

/// A point of the graph on top of a floor. The graph owns it; its lines and neighbours are the graph's too.
class AppPoint : public vqBase {
public:
    void Clear();

    /// Only a line that leaves this point, and none to a point that a line here reaches already.
    void Add(AppLine* line);
    void Del(const AppLine* line);
    void Set(int32_t bits, bool on) { flag = on ? flag | bits : flag & ~bits; }
    bool Check(int32_t bits) const { return (flag & bits) != 0; }

    /// The first line into node `obj_idx`; null for the point's own node.
    AppLine* GetConnectWayObjectLine(int obj_idx) const;

    /// "07:(1.0, 2.0, 0.0) (0x00000005)"
    std::string ToString() const;

    int id = -1;
    Vector3 pos;
    int32_t flag = 0;
    std::vector<AppLine*> line;
    AppPoint* left_point = nullptr;
    AppPoint* right_point = nullptr;
    int obj_idx = -1;
};

/// A directed line of the graph, with the line back when there is one.
class AppLine : public vqBase {
public:
    void Clear();

    /// -1 when an end is missing.
    float Distance() const;
    Vector3 GetVec() const;
    void Set(int32_t bits, bool on) { flag = on ? flag | bits : flag & ~bits; }
    bool Check(int32_t bits) const { return (flag & bits) != 0; }

    /// "4096:00 -> 01 (1.25)", or "none" without both ends.
    std::string ToString() const;

    int id = -1;
    AppPoint* from = nullptr;
    AppPoint* to = nullptr;
    AppLine* reverse = nullptr;
    int32_t flag = 0;
};

} // namespace AppWay
