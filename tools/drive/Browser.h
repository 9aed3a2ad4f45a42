#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/device/DesktopDevice.h"

/// The drive's own browser. The game's pages open in it, and `SignIn` fills in the account-id service's form on the
/// last of them and sends the service's answer back into the game as the system would: as a link to the profile.
class DriveBrowser : public DesktopDevice {
public:
    /// The one the drive installed, or null.
    static DriveBrowser* GetInstalled();

    const std::vector<std::string>& GetOpenedPages() const { return m_opened_pages; }
    bool HasUnanswered() const { return m_signed_in < m_opened_pages.size(); }
    /// The oldest page that nothing has answered yet, which another browser is to answer.
    std::string HandOver() { return m_opened_pages.at(m_signed_in++); }

    /// Signs in to the name, or makes it; throws DriveError for a page that is no sign-in page, a sign-in refused, or
    /// a game that takes no link.
    void SignIn(std::string_view name, std::string_view password, bool is_new);

protected:
    bool LaunchBrowser(const std::string& url) override;

private:
    std::vector<std::string> m_opened_pages;
    size_t m_signed_in = 0; ///< The pages before this one have been answered.
};
