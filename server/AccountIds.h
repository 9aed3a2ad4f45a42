#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"

class Store;

/// The stand-in for the account-id service through which players move an account: its sign-in page checks a name and
/// password and sends the browser back into the game with a one-time code, which the game server then redeems for the
/// identity. Identities and codes are rows of the store that belong to nobody, found by their keys; passwords and
/// codes are kept as digests.
namespace AccountIds {

/// What the game says it signs in for, in the page's query, and the host of its link back: taking an account over on
/// a new device signs in to a name that is there, keeping one for a move may also make the name.
enum class eEntry { GetUser = 0, NewUser = 1 };

/// Which of the page's forms was sent: the one for a name that is there, or the one that makes a name.
enum class eAction { SignIn, SignUp };

constexpr TimeSpan CODE_LIFETIME = TimeSpan::FromMinutes(10);
/// The codes of a name at a time, those of its newest sign-ins.
constexpr size_t CODES_OF_A_NAME = 4;

/// A name has 1 to this many characters, a password 1 to `MAX_PASSWORD`.
constexpr int MAX_NAME = 32;
constexpr int MAX_PASSWORD = 64;

/// One answer of the sign-in page.
struct Page {
    int status = 200;
    std::string link; ///< The game's link with a fresh code, to which a page that signed in sends the browser.
    std::string form; ///< The token of the form that the page shows, if it shows one.
    std::string html;
};

using Fields = std::map<std::string, std::string>;

/// The service's id for the game, made once for the store: 32 letters and digits.
std::string GetClientId(Store& store);

/// Readies the store when the server starts: makes the client id, gives the identities and codes of an older store
/// their keys, and drops the codes that are past their time.
void Prepare(Store& store, DateTime now);

/// Who signs in: the address that its connection comes from, and the browser that the page's cookie names.
struct Caller {
    std::string address;
    std::string device;  ///< The cookie that the browser brought; empty for none.
    std::string browser; ///< The cookie as it stands after this answer: the one brought, or the one given with it.
};

/// How many wrong passwords a caller may give in `GUESS_TIME` before it is refused at once, its password not even
/// stretched. A device that signed in to the name before counts on its own; any other caller counts with its address,
/// for that name, and with every other such caller of the name on the name's count, which allows more. No caller's
/// guesses keep a device of the name's owner out, and no name as a whole is ever locked.
constexpr int WRONG_PASSWORDS_TO_LIMIT = 5;
constexpr int WRONG_PASSWORDS_TO_LIMIT_A_NAME = 20;
constexpr TimeSpan GUESS_TIME = TimeSpan::FromMinutes(5);
/// Names made in `GUESS_TIME`, as guesses are counted: by one browser, and from one address, which allows a few
/// browsers' worth, so that one program on a machine whose players share an address spends its own and not theirs.
constexpr int SIGN_UPS_OF_A_BROWSER = 5;
constexpr int SIGN_UPS_OF_AN_ADDRESS = 30;

/// The newest devices that signed in to a name, which its identity keeps.
constexpr size_t DEVICES_OF_A_NAME = 8;

/// Counts of what callers did lately, each within `GUESS_TIME`: their wrong passwords and the names they made.
class Guesses {
public:
    /// Counts kept at once: past it, those past their time go first, and then those begun longest ago.
    static constexpr size_t MOST = 65'536;

    bool IsOver(const std::string& key, int limit, DateTime now) const;
    void Count(const std::string& key, DateTime now);
    /// Takes back one that was counted before it was judged, and proved right.
    void Uncount(const std::string& key);
    void Forget(const std::string& key) { m_counts.erase(key); }
    size_t GetCount() const { return m_counts.size(); }

private:
    struct Counted {
        int wrong = 0;
        DateTime since;
    };
    void MakeRoom(DateTime now);

    std::map<std::string, Counted> m_counts;
};

/// The forms that browsers were shown, so that only the newest of a browser signs in, and only once: an older tab is
/// a page that the game no longer waits for. A form's token is signed by the server for the browser and the time it
/// was shown, so that no form needs keeping until it is used, and no number of forms shown to others makes one
/// expire before its time. Of the forms used, each browser's last few are remembered with its newest, so that the
/// forms kept are bounded by the browsers known.
class Forms {
public:
    static constexpr TimeSpan LIFETIME = TimeSpan::FromHours(1);
    /// Browsers whose newest form is known: past them, the one that opened a form longest ago is forgotten, and an
    /// older tab of its signs in as its newest would.
    static constexpr size_t MOST_BROWSERS = 4096;
    /// The forms used that a browser's are kept: an older one of its reads as out of date.
    static constexpr size_t USED_OF_A_BROWSER = 8;

    enum class eState { Live, Stale, Used, Gone };

    /// The key that signs the tokens, a setting of the service's.
    void SetKey(std::string key) { m_key = std::move(key); }
    bool HasKey() const { return !m_key.empty(); }

    /// A new form's token, which makes the browser's older forms stale.
    std::string Open(const Caller& caller, DateTime now);
    eState Check(const std::string& token, const Caller& caller, DateTime now) const;
    void Use(const std::string& token, const Caller& caller, DateTime now);
    /// The forms kept as used: each known browser's last few that signed in.
    size_t GetUsedCount() const;

private:
    struct Token {
        DateTime opened;
        std::string nonce;
    };
    /// What is known of a browser's forms, by their nonces.
    struct Known {
        std::string newest;
        DateTime opened;               ///< When the newest was shown.
        std::vector<std::string> used; ///< The last that signed in, oldest first, `USED_OF_A_BROWSER` at most.
    };
    std::optional<Token> Read(const std::string& token, const Caller& caller) const;
    std::string Sign(const Caller& caller, const std::string& opened, const std::string& nonce) const;
    /// Makes the form the browser's newest, forgetting the browser that opened one longest ago if there is no room.
    void Remember(const Caller& caller, const std::string& nonce, DateTime opened, DateTime now);

    std::string m_key;
    std::map<std::string, Known> m_known; ///< By browser.
};

/// What the posts of forms answered, each kept for its browser to fetch at once: a post is answered with a redirect
/// to its page, so that the browser's Back and Reload never send a form again. The done page, which holds the game's
/// link, is kept as long as its code lasts, any other as long as its form.
class Answers {
public:
    /// Past it, the oldest go first.
    static constexpr size_t MOST = 4096;

    /// The id under which the browser fetches the page.
    std::string Keep(const Caller& caller, Page page, DateTime now);
    const Page* Find(const std::string& id, const Caller& caller, DateTime now) const;

private:
    struct Kept {
        std::string browser;
        Page page;
        DateTime until;
        uint64_t serial = 0;
    };
    std::map<std::string, Kept> m_answers;
    uint64_t m_serial = 0;
};

/// What the service keeps in memory for as long as the server runs.
struct Desk {
    Guesses guesses;
    Forms forms;
    Answers answers;
};

/// A password's salt and its stretched digest, as an identity keeps them.
struct Secret {
    std::string salt;
    std::string digest;
};

/// Stretches the password with the salt; a new salt for none. It takes long on purpose, so it is done outside any
/// lock that other calls wait on.
Secret MakeSecret(std::string_view password, std::string salt = {});

/// The page, with a new form for the caller, for the query with which the game opened it; a refusal for a game that
/// the service doesn't know.
Page Show(Store& store, Desk& desk, DateTime now, const Fields& query, const Caller& caller);

/// A form's post, in three steps, so that a server stretches the password outside the lock of its store: what
/// `BeginSignIn` reads of the store, under it, says whether there is anything to stretch (no `answer` yet); `EndSignIn`
/// then judges the stretched password, under the lock again. Its answer is the done page with the game's link and a
/// fresh code, the form again with what was wrong and the name kept, or a refusal: for a game that the service
/// doesn't know, a form that is not the browser's newest or was used, a caller past its count of wrong passwords or
/// of names made (`Caller`). Signing in wants a name that is there; signing up makes one, with the password given
/// twice. Either makes the caller's device one of the name's. An attempt counts from its beginning, so that attempts
/// made side by side are limited as those made one after another.
struct Attempt {
    std::optional<Page> answer; ///< Given at once, without a password to judge.
    Fields form;
    eEntry entry = eEntry::GetUser;
    eAction action = eAction::SignIn;
    Secret stored; ///< The name's, of an identity that is there.
    Caller caller;
    /// Where it counted until it is judged; the caller's own count first.
    std::vector<std::string> counts;
};
Attempt BeginSignIn(Store& store, Desk& desk, DateTime now, const Fields& form, const Caller& caller);
Page EndSignIn(Store& store, Desk& desk, DateTime now, const Attempt& attempt, const Secret& given);
/// The three steps at once.
Page SignIn(Store& store, Desk& desk, DateTime now, const Fields& form, const Caller& caller);

/// The page that a post answered, kept for the caller's browser under the query's "answer"; a page that says it is
/// no longer kept for one past its time, or of another browser.
Page ShowAnswer(const Desk& desk, DateTime now, const Fields& query, const Caller& caller);

/// An identity as the game server sees it: its name and the account it is linked to, 0 for none.
struct Identity {
    int64_t row_id = 0;
    std::string name;
    int64_t user_id = 0;
};

/// The identity that the code was given for, if the code is known, unused, younger than `CODE_LIFETIME` and was given
/// for that entry. The code stays usable until `UseCode`, or until the name's newer sign-ins have made
/// `CODES_OF_A_NAME` codes since; none is kept past its time.
std::optional<Identity> FindCodeIdentity(Store& store, DateTime now, std::string_view code, eEntry entry);
void UseCode(Store& store, std::string_view code);

/// Links the identity to the account, leaving any other it was linked to.
void Link(Store& store, const Identity& identity, int64_t user_id);

/// Makes the identity of that name, or gives the one there a new password, and links it to the account: for the
/// server's own accounts, which are signed in to as players sign in to theirs.
void Keep(Store& store, const std::string& name, const Secret& secret, int64_t user_id);

} // namespace AccountIds
