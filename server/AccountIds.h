#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"

class Store;

/// The stand-in for the account-id service through which players move an account: its sign-in page checks a name and
/// password and sends the browser back into the game with a one-time code, which the game server then redeems for the
/// identity. Identities and codes are rows of the store that belong to nobody; passwords and codes are kept as
/// digests.
namespace AccountIds {

/// What the game says it signs in for, in the page's query, and the host of its link back.
enum class eEntry { GetUser = 0, NewUser = 1 };

constexpr TimeSpan CODE_LIFETIME = TimeSpan::FromMinutes(10);

/// One answer of the sign-in page.
struct Page {
    int status = 200;
    std::string location; ///< Where a 303 sends the browser.
    std::string html;
};

using Fields = std::map<std::string, std::string>;

/// The service's id for the game, made once for the store: 32 letters and digits.
std::string GetClientId(Store& store);

/// The form, for the query with which the game opened the page.
Page Show(Store& store, const Fields& query);

/// Who signs in: the address that its connection comes from, and the device that the page's cookie names.
struct Caller {
    std::string address;
    std::string device; ///< Empty for a browser that brought none.
};

/// How many wrong passwords a caller may give in `GUESS_TIME` before it is refused at once, its password not even
/// stretched. A device that signed in to the name before counts on its own; any other caller counts with its address,
/// for that name, and with every other such caller of the name on the name's count, which allows more. No caller's
/// guesses keep a device of the name's owner out, and no name as a whole is ever locked.
constexpr int WRONG_PASSWORDS_TO_LIMIT = 5;
constexpr int WRONG_PASSWORDS_TO_LIMIT_A_NAME = 20;
constexpr TimeSpan GUESS_TIME = TimeSpan::FromMinutes(5);

/// The wrong passwords given lately, and by whom; kept for as long as the server runs.
class Guesses {
public:
    bool IsOver(const std::string& key, int limit, DateTime now) const;
    void Count(const std::string& key, DateTime now);
    /// Takes back one that was counted before its password was judged, and proved right.
    void Uncount(const std::string& key);
    void Forget(const std::string& key) { m_counts.erase(key); }

private:
    struct Counted {
        int wrong = 0;
        DateTime since;
    };
    std::map<std::string, Counted> m_counts;
};

/// A password's salt and its stretched digest, as an identity keeps them.
struct Secret {
    std::string salt;
    std::string digest;
};

/// Stretches the password with the salt; a new salt for none. It takes long on purpose, so it is done outside any
/// lock that other calls wait on.
Secret MakeSecret(std::string_view password, std::string salt = {});

/// The form's post: a 303 to the game's link with a fresh code, the form again with what was wrong, or a refusal for
/// a game that the service doesn't know. A name that isn't there yet is made with that password. A caller past its
/// count of wrong passwords is refused for a while (`Caller`). A right password makes the caller's device one of the
/// name's.
Page SignIn(Store& store, Guesses& guesses, DateTime now, const Fields& form, const Caller& caller);

/// The same sign-in in three steps, so that a server stretches the password outside the lock of its store: what
/// `BeginSignIn` reads of the store, under it, says whether there is anything to stretch (no `answer` yet); `EndSignIn`
/// then judges the stretched password, under the lock again. An attempt counts as wrong from its beginning, so that
/// guesses made side by side are limited as those made one after another.
struct Attempt {
    std::optional<Page> answer; ///< Given at once, without a password to judge.
    Fields form;
    eEntry entry = eEntry::GetUser;
    bool is_new = false; ///< The name isn't there yet.
    Secret stored;       ///< The name's, of an identity that is there.
    Caller caller;
    /// Where it counted as a wrong password until its password is judged; the caller's own count first.
    std::vector<std::string> counts;
};
Attempt BeginSignIn(Store& store, Guesses& guesses, DateTime now, const Fields& form, const Caller& caller);
Page EndSignIn(Store& store, Guesses& guesses, DateTime now, const Attempt& attempt, const Secret& given);

/// An identity as the game server sees it: its name and the account it is linked to, 0 for none.
struct Identity {
    int64_t row_id = 0;
    std::string name;
    int64_t user_id = 0;
};

/// The identity that the code was given for, if the code is known, unused, younger than `CODE_LIFETIME` and was given
/// for that entry. The code stays usable until `UseCode`.
std::optional<Identity> FindCodeIdentity(Store& store, DateTime now, std::string_view code, eEntry entry);
void UseCode(Store& store, std::string_view code);

/// Links the identity to the account, leaving any other it was linked to.
void Link(Store& store, const Identity& identity, int64_t user_id);

/// Makes the identity of that name, or gives the one there a new password, and links it to the account: for the
/// server's own accounts, which are signed in to as players sign in to theirs.
void Keep(Store& store, const std::string& name, const Secret& secret, int64_t user_id);

} // namespace AccountIds
