#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// How a link gets from a second start of the game to the client that already runs on that profile. It is a socket in
/// the profile's folder, which only the same user may write to.
class LinkInbox {
public:
    static constexpr size_t MAX_LINK_LENGTH = 8192;

    /// False if no client of that profile is listening, or the link is too long.
    [[nodiscard]] static bool Send(const std::filesystem::path& profile, std::string_view link);

    /// A browser's link back comes to whichever client opened a page in it last, of those whose profiles lie side by
    /// side with this one.
    static void NoteBrowserOpener(const std::filesystem::path& profile);
    static std::optional<std::filesystem::path> FindBrowserOpener(const std::filesystem::path& profile);

    /// Stays closed, with a line in the log, if another client has the profile's inbox or the folder can't hold one.
    explicit LinkInbox(const std::filesystem::path& profile);
    LinkInbox(const LinkInbox&) = delete;
    LinkInbox& operator=(const LinkInbox&) = delete;
    ~LinkInbox();

    bool IsOpen() const { return m_open; }

    /// The oldest link that has arrived. It never waits.
    std::optional<std::string> Take();

private:
    class Endpoint;

    std::unique_ptr<Endpoint> m_endpoint;
    bool m_open = false;
};
