#include "engine/device/LinkInbox.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"

/// A datagram socket, and the address of a profile's inbox.
class LinkInbox::Endpoint {
public:
    explicit Endpoint(const std::filesystem::path& profile)
        : m_folder(open(profile.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
          m_socket(socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        // A socket's address holds about a hundred bytes, so the folder is named by its descriptor.
        m_address.sun_family = AF_UNIX;
        Format("/proc/self/fd/{0}/links.socket", m_folder).copy(m_address.sun_path, sizeof m_address.sun_path - 1);
    }
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;
    ~Endpoint() {
        for (const int descriptor : {m_socket, m_folder}) {
            if (descriptor >= 0) close(descriptor);
        }
    }

    int GetSocket() const { return m_socket; }

    bool Connect() { return connect(m_socket, GetAddress(), sizeof m_address) == 0; }

    /// The file takes its mode from the socket, so it is never open to other users.
    bool Listen() {
        return fchmod(m_socket, S_IRUSR | S_IWUSR) == 0 && bind(m_socket, GetAddress(), sizeof m_address) == 0;
    }

    void RemoveFile() { unlink(m_address.sun_path); }

private:
    const sockaddr* GetAddress() const { return reinterpret_cast<const sockaddr*>(&m_address); }

    int m_folder;
    int m_socket;
    sockaddr_un m_address{};
};

bool LinkInbox::Send(const std::filesystem::path& profile, std::string_view link) {
    Endpoint sender(profile);
    return link.size() <= MAX_LINK_LENGTH && sender.Connect() &&
           send(sender.GetSocket(), link.data(), link.size(), MSG_NOSIGNAL) == std::ssize(link);
}

namespace {

std::filesystem::path GetOpenerFile(const std::filesystem::path& profile) {
    return profile.parent_path() / "browser-opener";
}

} // namespace

void LinkInbox::NoteBrowserOpener(const std::filesystem::path& profile) {
    if (!WriteFile(GetOpenerFile(profile), std::filesystem::absolute(profile).string()))
        Log::Warning("The browser's answer may not find this client");
}

std::optional<std::filesystem::path> LinkInbox::FindBrowserOpener(const std::filesystem::path& profile) {
    const std::optional<Bytes> opener = ReadFile(GetOpenerFile(profile));
    if (!opener || opener->empty()) return std::nullopt;
    return std::filesystem::path(*opener);
}

LinkInbox::LinkInbox(const std::filesystem::path& profile) : m_endpoint(std::make_unique<Endpoint>(profile)) {
    if (!Endpoint(profile).Connect()) {
        m_endpoint->RemoveFile(); // A client that crashed leaves it behind.
        m_open = m_endpoint->Listen();
    }
    if (!m_open) Log::Warning("Links sent to this profile will not reach this client");
}

LinkInbox::~LinkInbox() {
    if (m_open) m_endpoint->RemoveFile();
}

std::optional<std::string> LinkInbox::Take() {
    if (!m_open) return std::nullopt;

    std::string link(MAX_LINK_LENGTH, '\0');
    const ssize_t length = recv(m_endpoint->GetSocket(), link.data(), link.size(), 0);
    if (length < 0) return std::nullopt;
    link.resize(static_cast<size_t>(length));
    return link;
}
