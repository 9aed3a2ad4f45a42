#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"

/// A place in a source file.
struct SourcePlace {
    std::string file;
    int line = 1;
};

/// A mistake in the content. The message is "file:line: problem".
class SourceError : public std::runtime_error {
public:
    SourceError(const SourcePlace& place, std::string_view problem);
};

/// A value of a YAML file that remembers where it was written, through any amount of copying and merging.
struct Source {
    enum class Kind { Scalar, List, Map };
    struct Member;

    /// Throws SourceError.
    static Source Load(const std::filesystem::path& file);

    bool IsMap() const { return kind == Kind::Map; }
    bool IsList() const { return kind == Kind::List; }
    bool IsNull() const { return kind == Kind::Scalar && scalar.IsNull(); }

    const Source* Find(std::string_view key) const;
    Source* Find(std::string_view key);

    /// Removes a member and gives it; a null if there is none.
    Source Take(std::string_view key);

    /// Maps merge member by member, a null member removes, and anything else replaces.
    void Merge(const Source& over);

    // Each of these fails if the value is of another kind.
    const Source& Require(std::string_view key) const;
    std::string AsText() const;
    double AsNumber() const;
    std::vector<double> AsNumbers(size_t count) const;

    [[noreturn]] void Fail(std::string_view problem) const { throw SourceError(place, problem); }

    Kind kind = Kind::Scalar;
    Json scalar;
    std::vector<Source> items;
    std::vector<Member> members;
    std::string tag; ///< Such as "!asset".
    SourcePlace place;
};

struct Source::Member {
    std::string key;
    Source value;
};
