#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

/// A shared, nullable array of fixed length: for where "none" differs from "empty", or two holders share one buffer.
/// Copies refer to the same elements. A null array has no elements to walk, and indexing it throws.
template <class T>
class Array {
public:
    using value_type = T;

    Array() = default;
    Array(std::nullptr_t) {}

    /// `length` default values.
    explicit Array(int length) : m_length(length) {
        if (length < 0) throw std::length_error("negative array length");
        m_elements = std::make_shared<T[]>(static_cast<size_t>(length));
    }

    Array(std::initializer_list<T> elements) : Array(static_cast<int>(elements.size())) {
        std::copy(elements.begin(), elements.end(), begin());
    }

    explicit Array(const std::vector<T>& elements) : Array(static_cast<int>(elements.size())) {
        std::copy(elements.begin(), elements.end(), begin());
    }

    // No moves: a moved-from array would keep its length without its elements.
    Array(const Array&) = default;
    Array& operator=(const Array&) = default;

    explicit operator bool() const { return m_elements != nullptr; }

    /// 0 for a null array.
    int Length() const { return m_length; }

    T& operator[](int index) const {
        if (index < 0 || index >= m_length) throw std::out_of_range(*this ? "index outside the array" : "null array");
        return m_elements[index];
    }

    T* begin() const { return m_elements.get(); }
    T* end() const { return begin() + m_length; }

    std::span<T> Span() const { return {begin(), end()}; }
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }
    /// A buffer of its own with the same elements; a null array stays null.
    Array Copy() const { return *this ? Array(ToVector()) : Array(); }

    /// Whether both are the same buffer.
    bool operator==(const Array& other) const { return m_elements == other.m_elements; }

private:
    std::shared_ptr<T[]> m_elements;
    int m_length = 0;
};
