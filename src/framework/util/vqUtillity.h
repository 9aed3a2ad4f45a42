#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "base/Array.h"
#include "engine/scene/Asset.h"

/// Edits of arrays. An index that is out of place changes nothing.
class vqUtillity {
public:
    template <class T>
    static Array<T> ArrayMerge(const Array<T>& source, const Array<T>& copy) {
        return Splice(source, copy, source.Length());
    }

    /// A new array, with `copy` before the element at `index`.
    template <class T>
    static Array<T> ArrayInsert(const Array<T>& source, const Array<T>& copy, int index) {
        return Has(source, index) ? Splice(source, copy, index) : Array<T>(source.ToVector());
    }

    /// A new array without that element.
    template <class T>
    static Array<T> Delete(int index, const Array<T>& list) {
        if (!Has(list, index)) return list;
        std::vector<T> rest = list.ToVector();
        rest.erase(rest.begin() + index);
        return Array<T>(rest);
    }

    /// These two move the element by one place within the same array.
    template <class T>
    static Array<T> Up(int index, const Array<T>& list) {
        return index > 0 ? Down(index - 1, list) : list;
    }
    template <class T>
    static Array<T> Down(int index, const Array<T>& list) {
        if (Has(list, index) && Has(list, index + 1)) std::swap(list[index], list[index + 1]);
        return list;
    }

private:
    template <class T>
    static bool Has(const Array<T>& list, int index) {
        return index >= 0 && index < list.Length();
    }

    template <class T>
    static Array<T> Splice(const Array<T>& source, const Array<T>& copy, int index) {
        std::vector<T> joined = source.ToVector();
        joined.insert(joined.begin() + index, copy.begin(), copy.end());
        return Array<T>(joined);
    }
};

/// The base of the game's data assets.
class vqScriptableBase : public Asset {
protected:
    template <class T>
    static Array<T> Up(int index, const Array<T>& list) {
        return vqUtillity::Up(index, list);
    }
    template <class T>
    static Array<T> Down(int index, const Array<T>& list) {
        return vqUtillity::Down(index, list);
    }
    template <class T>
    static Array<T> Delete(int index, const Array<T>& list) {
        return vqUtillity::Delete(index, list);
    }
};

/// Marks a stretch of work by name. Nothing is measured here; use a sampling profiler.
struct vqProfiler {
    template <class ProfileFunction>
    static void Run(std::string_view /*name*/, const ProfileFunction& function) {
        function();
    }
};
