#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/Array.h"
#include "base/Delegate.h"
#include "engine/math/Vector.h"
#include "framework/vqBase.h"

/// How the containers compare an element with what is looked for. As elements, all NaNs are the same.
template <class T>
bool ElementEquals(const T& element, const T& item) {
    if constexpr (std::floating_point<T>) {
        return element == item || (std::isnan(element) && std::isnan(item));
    } else if constexpr (std::same_as<T, Vector3>) {
        return ElementEquals(element.x, item.x) && ElementEquals(element.y, item.y) && ElementEquals(element.z, item.z);
    } else {
        return element == item;
    }
}

/// The containers' stable bubble sort over `count` places. Each pass starts a little before the first exchange of the
/// one before. No consistent order needs more than `count` passes, so an inconsistent one ends there too.
template <class IsOutOfOrder, class Exchange>
void BubbleSort(int count, const IsOutOfOrder& is_out_of_order, const Exchange& exchange) {
    int restart = 0;
    bool exchanged = true;
    for (int pass = 0; exchanged && pass < count; ++pass) {
        exchanged = false;
        for (int i = restart; i < count - 1; ++i) {
            if (is_out_of_order(i)) {
                exchange(i);
                exchanged = true;
            } else if (!exchanged) {
                restart = std::max(i - 1, 0);
            }
        }
    }
}

/// Lets a range-for walk a container through its enumerator, and so by position, whatever the loop does to it.
template <class Enumerator>
class EnumeratingIterator {
public:
    explicit EnumeratingIterator(Enumerator enumerator) : m_enumerator(std::move(enumerator)) { ++*this; }

    const auto& operator*() const { return m_enumerator.Current(); }
    EnumeratingIterator& operator++() {
        m_ended = !m_enumerator.MoveNext();
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return m_ended; }

private:
    Enumerator m_enumerator;
    bool m_ended = false;
};

/// The framework's growable list. Unlike a std::vector it can be indexed up to its capacity, hands out its own buffer,
/// and may be changed while it is walked. A copy has a buffer of its own.
template <class T>
class vqList : public vqBase {
public:
    /// Above 0 if `left` belongs after `right`.
    using CompareFunc = Delegate<int(const T& left, const T& right)>;

    /// Reads the count and the buffer anew at every step.
    class Enumerator {
    public:
        explicit Enumerator(const vqList& list) : m_list(&list) {}

        /// Once false, always false.
        bool MoveNext() {
            if (m_state == State::Ended) return false;
            m_state = ++m_index < m_list->GetCount() ? State::Walking : State::Ended;
            if (m_state == State::Walking) m_current = m_list->Item(m_index);
            return m_state == State::Walking;
        }

        /// A copy of the element, taken at the last step.
        const T& Current() const { return m_current; }

        [[noreturn]] void Reset() { throw std::logic_error("an enumerator serves one walk"); }

    private:
        enum class State { Walking, Ended };

        State m_state = State::Walking;
        T m_current{};
        const vqList* m_list;
        int m_index = -1;
    };

    static constexpr int DEFAULT_CAPACITY = 32;

    vqList() : vqList(DEFAULT_CAPACITY) {}
    explicit vqList(int size) : m_buffer(size) {}
    vqList(const vqList& other)
        : vqBase(), m_buffer(other.CopyBuffer(other.m_buffer.Length())), m_pointer(other.m_pointer) {}
    vqList(vqList&& other) noexcept
        : m_buffer(std::exchange(other.m_buffer, nullptr)), m_pointer(std::exchange(other.m_pointer, 0)) {}
    vqList& operator=(vqList other) {
        m_buffer = other.m_buffer;
        m_pointer = other.m_pointer;
        return *this;
    }

    /// Drops the buffer. The list stays usable.
    void Dispose() override {
        m_buffer = nullptr;
        m_pointer = 0;
    }

    int GetCount() const { return m_pointer; }

    /// The old elements stay in their slots.
    void Clear() { m_pointer = 0; }

    /// Any slot of the buffer, also beyond the count. Throws std::out_of_range outside it.
    T& Item(int index) { return m_buffer[index]; }
    const T& Item(int index) const { return m_buffer[index]; }
    T& operator[](int index) { return Item(index); }
    const T& operator[](int index) const { return Item(index); }

    void Add(T item) {
        if (m_pointer == m_buffer.Length()) Malloc();
        m_buffer[m_pointer++] = std::move(item);
    }

    /// An index outside the elements appends.
    void Insert(int index, T item) {
        Add(std::move(item));
        if (index >= 0 && index < m_pointer) std::rotate(Slot(index), Slot(m_pointer - 1), Slot(m_pointer));
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int IndexOf(const T& item) const {
        const T* found =
            std::find_if(Slot(0), Slot(m_pointer), [&](const T& element) { return ElementEquals(element, item); });
        return found == Slot(m_pointer) ? -1 : static_cast<int>(found - Slot(0));
    }

    /// Removes the first that is equal.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }

    /// An index outside the elements is ignored.
    void RemoveAt(int index) {
        if (index < 0 || index >= m_pointer) return;
        std::rotate(Slot(index), Slot(index + 1), Slot(m_pointer));
        Pop();
    }

    /// The default value if the list is empty.
    T Pop() { return m_pointer > 0 ? std::exchange(m_buffer[--m_pointer], T{}) : T{}; }

    /// The list's own buffer, fitted to the count, and shared until the list next replaces it. Null if it is empty.
    Array<T> ToArray() {
        Trim();
        return m_buffer;
    }

    /// Takes a CompareFunc or any callable like it.
    template <std::invocable<const T&, const T&> Comparer>
    void Sort(const Comparer& comparer) {
        if constexpr (std::same_as<Comparer, CompareFunc>) {
            if (m_pointer > 1 && !comparer) throw std::invalid_argument("there is no comparer");
        }
        BubbleSort(
            m_pointer, [&](int i) { return comparer(Item(i), Item(i + 1)) > 0; },
            [&](int i) { std::swap(Item(i), Item(i + 1)); });
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }
    EnumeratingIterator<Enumerator> begin() const { return EnumeratingIterator(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

private:
    T* Slot(int index) const { return m_buffer.begin() + index; }

    Array<T> CopyBuffer(int length) const {
        const Array<T> copy(length);
        std::copy(Slot(0), Slot(m_pointer), copy.begin());
        return copy;
    }

    void Malloc() {
        if (m_buffer.Length() > std::numeric_limits<int>::max() / 2)
            throw std::length_error("the list cannot grow further");
        m_buffer = CopyBuffer(std::max(2 * m_buffer.Length(), DEFAULT_CAPACITY));
    }

    void Trim() {
        if (m_pointer == 0) {
            m_buffer = nullptr;
        } else if (m_pointer < m_buffer.Length()) {
            m_buffer = CopyBuffer(m_pointer);
        }
    }

    Array<T> m_buffer;
    int m_pointer = 0;
};
