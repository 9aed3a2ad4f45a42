#pragma once

#include <map>
#include <optional>
#include <string>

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

/// How many wrong passwords in a row lock a name, and for how long.
constexpr int WRONG_PASSWORDS_TO_LOCK = 5;
constexpr TimeSpan LOCK_TIME = TimeSpan::FromMinutes(5);

/// A password's salt and its stretched digest, as an identity keeps them.
struct Secret {
    std::string salt;
    std::string digest;
};

/// Stretches the password with the salt; a new salt for none. It takes long on purpose, so it is done outside any
/// lock that other calls wait on.
Secret MakeSecret(std::string_view password, std::string salt = {});

/// The form's post: a 303 to the game's link with a fresh code, the form again with what was wrong, or a refusal for
/// a game that the service doesn't know. A name that isn't there yet is made with that password. After
/// `WRONG_PASSWORDS_TO_LOCK` wrong passwords in a row a name takes none for `LOCK_TIME`.
Page SignIn(Store& store, DateTime now, const Fields& form);

/// The same sign-in in three steps, so that a server stretches the password outside the lock of its store: what
/// `BeginSignIn` reads of the store, under it, says whether there is anything to stretch (no `answer` yet); `EndSignIn`
/// then judges the stretched password, under the lock again.
struct Attempt {
    std::optional<Page> answer; ///< Given at once, without a password to judge.
    Fields form;
    eEntry entry = eEntry::GetUser;
    bool is_new = false; ///< The name isn't there yet.
    Secret stored;       ///< The name's, of an identity that is there.
};
Attempt BeginSignIn(Store& store, DateTime now, const Fields& form);
Page EndSignIn(Store& store, DateTime now, const Attempt& attempt, const Secret& given);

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
