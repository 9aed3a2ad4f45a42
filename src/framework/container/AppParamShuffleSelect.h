#pragma once

#include <algorithm>

#include "framework/util/vqRandom.h"
#include "framework/util/vqUtillity.h"
#include "framework/vqBase.h"

/// Draws one of its parameters, each as often as its weight says.
template <class T>
class AppParamShuffleSelect : public vqBase {
public:
    static constexpr int INIT_LIST_NUM = 32;

    /// A slot with a negative weight is free.
    struct stShuffleParam {
        T param{};
        int percent = -1;
    };

    /// Draws come from the framework's one generator, so the seed makes no difference.
    void Initialize(T invalid_value, int /*seed*/ = 0) {
        m_List = Array<stShuffleParam>(INIT_LIST_NUM);
        m_InvalidValue = invalid_value;
        Clear();
    }

    void Dispose() override { m_List = nullptr; }

    void Add(T param, int percent) {
        const auto free = std::ranges::find_if(m_List, [](const stShuffleParam& slot) { return slot.percent < 0; });
        if (free != m_List.end()) {
            *free = {param, percent};
        } else {
            m_List = vqUtillity::ArrayMerge(m_List, Array<stShuffleParam>{{param, percent}});
        }
        m_Percent += percent;
        ++m_AddNum;
    }

    void Clear() {
        std::ranges::fill(m_List, stShuffleParam{m_InvalidValue});
        m_Percent = m_AddNum = 0;
    }

    /// The draw includes the total weight, which gives the first entry one chance more than its weight.
    T Shuffle(bool clear) {
        T result = m_InvalidValue;
        if (m_List && m_Percent >= 1) {
            int draw = vqRandom::vqEngineGenerator::Range(0, m_Percent);
            const auto chosen =
                std::ranges::find_if(m_List, [&](const stShuffleParam& slot) { return (draw -= slot.percent) <= 0; });
            if (chosen != m_List.end()) result = chosen->param;
        }
        if (clear) Clear();
        return result;
    }

private:
    Array<stShuffleParam> m_List;
    int m_Percent = 0;
    int m_AddNum = 0;
    T m_InvalidValue{};
};
