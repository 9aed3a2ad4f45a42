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

/// The form's post: a 303 to the game's link with a fresh code, the form again with what was wrong, or a refusal for
/// a game that the service doesn't know. A name that isn't there yet is made with that password.
Page SignIn(Store& store, DateTime now, const Fields& form);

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
void Keep(Store& store, const std::string& name, std::string_view password, int64_t user_id);

} // namespace AccountIds
