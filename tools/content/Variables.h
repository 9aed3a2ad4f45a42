#pragma once

#include <string>
#include <string_view>

#include "content/Source.h"

/// The names that "$" reaches: the theme's, and those that are added for a widget or a repeat.
class Variables {
public:
    explicit Variables(const Source& values, const Variables* outer = nullptr) : m_values(values), m_outer(outer) {}

    /// Replaces every "$name" that is a whole value, and every "${name}" in a text or a key. It leaves alone the nodes
    /// that are to be repeated, which need their "$i" first.
    void Fill(Source& source) const;

    /// Replaces "${name}", and with `bare_names` also "$group.name".
    std::string FillText(std::string_view text, SourcePlace place, bool bare_names = false) const;

private:
    const Source& Get(std::string_view name, const SourcePlace& place) const;

    const Source& m_values;
    const Variables* m_outer;
};
