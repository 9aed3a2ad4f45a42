#pragma once

#include <compare>
#include <cstdint>

/// Names one live effect of an effect pool. Ids are given out in order from 0, and 0 is as good as any other; only
/// `NONE` names no effect. There is no test for truth, so that 0 is never mistaken for none.
class AppEffectHandle {
public:
    static constexpr int64_t NONE_ID = -1;

    constexpr AppEffectHandle() = default;
    constexpr explicit AppEffectHandle(int64_t id) : m_id(id) {}

    constexpr int64_t GetID() const { return m_id; }
    constexpr bool IsNone() const { return m_id == NONE_ID; }

    constexpr auto operator<=>(const AppEffectHandle&) const = default;

private:
    int64_t m_id = NONE_ID;
};

inline constexpr AppEffectHandle NO_EFFECT{};
