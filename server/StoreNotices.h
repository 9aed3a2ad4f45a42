#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace StoreFiles {

/// What a start found and did, until it has said so.
inline constexpr char UNSAID_EXTENSION[] = ".unsaid";

/// What a start found and did, a line each, said on the error output once the start is whole. Each is written to the
/// file as soon as it is said, so that a start that is stopped before it has been whole leaves them to the next,
/// which says them first, until `Store::ForgetNotices`; otherwise a start that moved a copy aside would leave the
/// next nothing to say of it.
class Notices {
public:
    explicit Notices(std::filesystem::path file);

    /// Once, where the start that was stopped said the same.
    void Say(std::string notice);
    /// Takes back a notice of what could not be done after all.
    void Unsay(const std::string& notice);
    std::vector<std::string> Take();

private:
    /// As far as the disk lets it: a start that finds no room says what it did all the same, once it is whole.
    void Write() const;

    const std::filesystem::path m_file;
    std::vector<std::string> m_earlier;
    std::vector<std::string> m_said;
};

/// A size as a person reads it, in KB up to 10 MB, in MB above.
std::string DescribeSize(uintmax_t bytes);

/// Says the notice, and then moves what it names as `Move` does: a start stopped between the two leaves it said to
/// the next, which finds the files moved or moves them itself, under the same names. Where the move fails, the notice
/// is taken back.
void SayAndMove(Notices& notices, const std::string& notice, const std::filesystem::path& file,
                const std::filesystem::path& aside, bool with_file);

} // namespace StoreFiles
