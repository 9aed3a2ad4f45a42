#pragma once

#include <cstdint>
#include <type_traits>

#include "framework/container/vqList.h"

/// A set of bits in 32-bit words that grow on demand. Without a word index an operation is on word 0, and those that
/// change a word give its new value.
class vqFlag : public vqBase {
public:
    /// A bit number, as an integer or an enumerator. It counts modulo 32.
    class Bit {
    public:
        template <class Number>
            requires std::is_enum_v<Number> || std::is_integral_v<Number>
        constexpr Bit(Number number) : mask(static_cast<int32_t>(1u << (static_cast<uint32_t>(number) % 32))) {}

        int32_t mask;
    };

    explicit vqFlag(int number = 1) : m_data(1) { CheckListRange(number - 1); }

    void Dispose() override { m_data.Dispose(); }

    int Clear() {
        for (int n = 0; n < m_data.GetCount(); ++n) m_data[n] = 0;
        return 0;
    }

    int On(int n, Bit flag) { return SetEntity(n, GetOR(n, flag.mask)); }
    int Off(int n, Bit flag) { return SetEntity(n, GetAND(n, ~flag.mask)); }
    int Reverse(int n, Bit flag) { return SetEntity(n, GetXOR(n, flag.mask)); }
    int Set(int n, Bit flag, bool is_set) { return is_set ? On(n, flag) : Off(n, flag); }
    bool Check(int n, Bit flag) const { return GetAND(n, flag.mask) != 0; }

    int On(Bit flag) { return On(0, flag); }
    int Off(Bit flag) { return Off(0, flag); }
    int Reverse(Bit flag) { return Reverse(0, flag); }
    int Set(Bit flag, bool is_set) { return Set(0, flag, is_set); }
    bool Check(Bit flag) const { return Check(0, flag); }

    int GetEntity(int n = 0) const { return n < m_data.GetCount() ? m_data[n] : 0; }
    int SetEntity(int data) { return SetEntity(0, data); }
    int SetEntity(int n, int data) {
        CheckListRange(n);
        return m_data[n] = data;
    }

    int GetAND(int n, int data) const { return data & GetEntity(n); }
    int GetOR(int n, int data) const { return data | GetEntity(n); }
    int GetXOR(int n, int data) const { return data ^ GetEntity(n); }
    int GetAND(int data) const { return GetAND(0, data); }
    int GetOR(int data) const { return GetOR(0, data); }
    int GetXOR(int data) const { return GetXOR(0, data); }

    void CheckListRange(int n) {
        while (n >= m_data.GetCount()) m_data.Add(0);
    }

private:
    vqList<int> m_data;
};
