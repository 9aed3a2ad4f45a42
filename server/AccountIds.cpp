/*
 * Serves the Vorpa ID sign-in page, on which a player signs in to a name or makes one, and hands
 * the game a short-lived code through a link back to it. Show checks that the request is the
 * game's and draws a page whose forms carry a signed token. BeginSignIn checks a form sent back,
 * and EndSignIn, given the stretched password, checks again what may have changed and gives the
 * code. The game's side then looks the code up with FindCodeIdentity, ends it with UseCode and
 * ties an account to the name with Link. Identities, codes and the service's settings are rows of
 * the Store, while guess counts, known forms and kept answers live in memory, in the Desk. Prepare
 * brings a store's keys and device lists up to date.
 */
#include "server/AccountIds.h"

#include <algorithm>

#include "base/Digest.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "base/Text.h"
#include "base/Url.h"
#include "schema/AppDataConst.h"
#include "server/Html.h"
#include "server/Store.h"

namespace AccountIds {

namespace {

// The service's rows belong to no player.
constexpr int64_t NOBODY = Store::SERVER_ROWS;
// The kind of the row that holds the service's own settings, the client id and the form key, side
// by side.
constexpr char SERVICE[] = "account_id_service";
constexpr char IDENTITIES[] = "account_identity";
constexpr char CODES[] = "account_id_code";
/// The keys that find an identity by its name, a code by its digest, and a name's codes by the name, oldest first:
/// "<name>\n<the code's row id, in 20 digits>".
constexpr char IDENTITY_BY_NAME[] = "account_identity_name";
// Only a code's digest is stored, so a code that comes in is digested first and then looked up by
// this key.
constexpr char CODE_BY_DIGEST[] = "account_id_code_digest";
constexpr char CODES_BY_NAME[] = "account_id_code_name";
/// The oldest codes looked at together for those past their time.
constexpr int CODES_LOOKED_AT = 16;
/// How an older store kept the devices that signed in to a name, as claims: "<name>\n<device's digest>". The start
/// folds them into the identity's own list of its newest devices, which has taken their place.
constexpr char DEVICE_CLAIMS[] = "account_id_device";

// Counts both the random bytes drawn and the characters made, since each byte gives one character.
constexpr size_t CLIENT_ID_LENGTH = 32;
constexpr int SALT_BYTES = 16;
// An identity's row keeps its salt and digest but not this count or the digest's length. With
// either changed, the passwords already stored would no longer match.
constexpr int PASSWORD_ITERATIONS = 100'000;
constexpr size_t PASSWORD_DIGEST_BYTES = 32;
// Written in hex, so a code has 32 digits.
constexpr int CODE_BYTES = 16;
constexpr int FORM_BYTES = 16;
// HMAC-SHA256 gives 32 bytes; a form's signature keeps the first 16, which are 32 hex digits in
// the token.
constexpr size_t FORM_MAC_BYTES = 16;
constexpr int FORM_KEY_BYTES = 32;
constexpr int ANSWER_BYTES = 16;
/// Well past what `MAX_PASSWORD` characters take in UTF-8, so that nobody stretches a book.
constexpr size_t MAX_PASSWORD_BYTES = 4 * MAX_PASSWORD;

constexpr int BAD_REQUEST = 400;
constexpr int CONFLICT = 409;
constexpr int GONE = 410;

// Indexed by the number of an eEntry, as ACTION_NAMES is by that of an eAction, so the order here
// has to follow the enum's.
constexpr std::string_view HOST_OF_ENTRY[] = {"takeover", "regist"};
// These are also the ids of the two forms and must match the values of their buttons in MakeForm,
// because BeginSignIn compares the "action" it gets with them.
constexpr std::string_view ACTION_NAMES[] = {"sign_in", "sign_up"};

// Each random byte picks one of 62 characters by its remainder: 200 leaves 14, which is "O".
std::string MakeClientId() {
    constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    for (const uint8_t byte : MakeSecureRandomBytes(CLIENT_ID_LENGTH)) id += ALPHABET[byte % ALPHABET.size()];
    return id;
}

// A field that is missing reads as an empty one, so callers need to test for empty only.
std::string Get(const Fields& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

/// The game's own link back, for the entry it signs in for; none for any other address.
std::optional<eEntry> FindEntry(const Fields& fields) {
    // The number comes from the request, so it must parse and lie within HOST_OF_ENTRY before it
    // serves as an index below.
    const std::optional<int> entry = ParseInt(Get(fields, "entry"));
    const std::optional<Url> redirect = ParseUrl(Get(fields, "redirect_uri"));
    if (!entry || *entry < 0 || *entry >= std::ssize(HOST_OF_ENTRY) || !redirect) return std::nullopt;
    // The link must have no query of its own, because EndSignIn appends "?code=" to it as it
    // stands. An entry of 1 passes with the host "regist" and a path that is empty or "/", but not
    // with the host "takeover".
    const bool is_game = redirect->scheme == AppDataConst::URL_SCHEME && redirect->host == HOST_OF_ENTRY[*entry] &&
                         (redirect->path.empty() || redirect->path == "/") && redirect->query.empty();
    return is_game ? std::optional(static_cast<eEntry>(*entry)) : std::nullopt;
}

// Run on the query when the page is shown and again on the form when it is sent, which is why
// MakeForm carries these fields along as hidden ones.
std::optional<eEntry> CheckGame(Store& store, const Fields& fields) {
    if (!IsSameSecret(Get(fields, "client_id"), GetClientId(store))) return std::nullopt;
    return FindEntry(fields);
}

/// A page without a form, that tells what went wrong and the way back.
Page Refuse(int status, std::string_view problem, std::string_view way_back) {
    return {.status = status,
            .html = MakePage("Vorpa ID", MakeProblem(problem) + Format("<p>{0}</p>\n", EscapeHtml(way_back)))};
}

Page RefuseStranger() {
    return Refuse(BAD_REQUEST, "This page was not opened by the game.",
                  "Open it from the game: choose Vorpa ID where the game moves your account.");
}

constexpr std::string_view AGAIN_FROM_THE_GAME = "Go back to the game and choose Vorpa ID there again.";

/// The form that was sent, with what was wrong with it and the name it had.
struct Sent {
    // Which of the page's forms was sent; MakeForm shows the problem and the name in that form
    // only.
    eAction action = eAction::SignIn;
    std::string problem;
    std::string name;
};

// The label and the hint are escaped here, but the input goes in as HTML, so a caller must have
// escaped any value inside it.
std::string MakeField(std::string_view label, std::string_view input, std::string_view hint = {}) {
    const std::string hint_html = hint.empty() ? "" : Format("<span class=\"hint\">{0}</span>", EscapeHtml(hint));
    return Format("<label>{0}{1}\n{2}</label>\n", EscapeHtml(label), hint_html, input);
}

// Builds one form. The hidden fields repeat the request's client id, link and entry, so that the
// sent form passes CheckGame by itself, and the token ties it to the browser that it was drawn
// for.
std::string MakeForm(const Fields& query, const std::string& token, eAction action, const std::optional<Sent>& sent) {
    const auto hidden = [&](const char* key, const std::string& value) {
        return Format(R"(<input type="hidden" name="{0}" value="{1}">)", key, EscapeHtml(value));
    };
    // A page that keeps an account has both forms; the one that wasn't sent stays blank, without
    // problem, name or focus.
    const bool is_sent = sent && sent->action == action;
    const std::string name = is_sent ? EscapeHtml(sent->name) : "";
    const std::string focus = is_sent ? " autofocus" : "";
    const bool is_sign_up = action == eAction::SignUp;
    // Both forms can stand on one page, so the second one's element ids get a prefix that keeps
    // them apart.
    const std::string prefix = is_sign_up ? "new-" : "";

    std::string html = Format("<form method=\"post\" id=\"{0}\">\n", ACTION_NAMES[ToInt(action)]);
    if (is_sent) html += MakeProblem(sent->problem);
    html += hidden("client_id", Get(query, "client_id")) + hidden("redirect_uri", Get(query, "redirect_uri")) +
            hidden("entry", Get(query, "entry")) + hidden("form", token) + "\n";
    // One field of the sent form takes the focus. It is the name for a sign-up or when no name was
    // typed, and otherwise the password, as a refused sign-in with a name most likely needs that
    // again.
    html += MakeField("Name",
                      Format(R"(<input id="{0}name" name="name" value="{1}" autocomplete="username" required{2}>)",
                             prefix, name, is_sign_up || !is_sent || sent->name.empty() ? focus : ""),
                      is_sign_up ? Format("1 to {0} characters; it is yours alone.", MAX_NAME) : "");
    html +=
        MakeField("Password",
                  Format(R"(<input id="{0}password" name="password" type="password" autocomplete="{1}" required{2}>)",
                         prefix, is_sign_up ? "new-password" : "current-password",
                         !is_sign_up && is_sent && !sent->name.empty() ? focus : ""),
                  is_sign_up ? Format("1 to {0} characters.", MAX_PASSWORD) : "");
    if (is_sign_up) {
        // Goes no further than BeginSignIn, which compares it with the first password.
        html += MakeField("The same password again",
                          R"(<input id="new-password-again" name="password_again" type="password" )"
                          R"(autocomplete="new-password" required>)");
        html += R"(<button name="action" value="sign_up" class="second">Make my Vorpa ID</button>)";
    } else {
        html += R"(<button name="action" value="sign_in">Sign in</button>)";
    }
    return html + "\n</form>\n";
}

/// The page as the game asks for it: taking an account over signs in only; keeping one may also make its name.
Page MakePageFor(eEntry entry, const Fields& query, const std::string& token, const std::optional<Sent>& sent = {}) {
    // Both forms of a page carry the same token, so a sign-in through either uses up the other
    // too. A page drawn again after a problem keeps the token it was sent with, which stays live
    // because only a sign-in that succeeds uses it.
    std::string body;
    if (entry == eEntry::GetUser) {
        body +=
            "<p>Sign in with the Vorpa ID under which you kept your account on your old device. The game on this "
            "device then takes that account over.</p>\n";
        body += MakeForm(query, token, eAction::SignIn, sent);
        body +=
            "<p class=\"muted\">No Vorpa ID yet? Make one in the game on the device that has your account, "
            "where it sets up the move.</p>\n";
    } else {
        body +=
            "<p>Your account is kept under a Vorpa ID, so that you can take it to another device: there you sign "
            "in with the same name and password.</p>\n";
        body += "<h2>I have a Vorpa ID</h2>\n" + MakeForm(query, token, eAction::SignIn, sent);
        body +=
            "<h2>Make a Vorpa ID</h2>\n<p>Choose a name and a password. The name is then yours, and your "
            "account is kept under it.</p>\n";
        body += MakeForm(query, token, eAction::SignUp, sent);
    }
    return {.form = token, .html = MakePage(entry == eEntry::GetUser ? "Sign in to Vorpa ID" : "Vorpa ID", body)};
}

// The link goes out three times: escaped in the button and in the refresh that opens it at once,
// and as it is in the page's own field. The button serves where the browser doesn't follow the
// refresh.
Page MakeDonePage(const std::string& name, const std::string& link) {
    const std::string escaped = EscapeHtml(link);
    std::string body =
        Format("<p class=\"done\" role=\"status\">You are signed in to Vorpa ID as {0}.</p>\n", EscapeHtml(name));
    // The page can't tell whether the game still waits for it, so it says what holds either way, each as plainly.
    body += "<p>The game takes this sign-in only while it shows its Vorpa ID box.</p>\n";
    body +=
        "<p id=\"waiting\"><b>If the game shows that box</b>, choose <b>Open Vorpa</b>, where your browser asks or "
        "below. The game goes on from there, and you can close this page.</p>\n";
    body += Format("<p><a class=\"button\" id=\"open-game\" href=\"{0}\">Open Vorpa</a></p>\n", escaped);
    body +=
        "<p id=\"cancelled\"><b>If you chose Cancel in the game</b>, it no longer waits for this page, and nothing "
        "moves: choose Vorpa ID in the game again, and sign in on the page that it opens.</p>\n";
    // A link that isn't empty also tells Answers::Keep that the page holds a code and needs
    // keeping only as long as that code lives.
    return {
        .link = link,
        .html = MakePage("Signed in", body, Format("<meta http-equiv=\"refresh\" content=\"0; url={0}\">\n", escaped))};
}

Identity ToIdentity(const Json& row) {
    return {row["id"].AsInt64(), row["name"].AsString(), row["user_id"].AsInt64()};
}

std::optional<Json> FindIdentityRow(Store& store, std::string_view name) {
    return store.FindKeyedRow(IDENTITY_BY_NAME, name);
}

std::optional<Json> FindCodeRow(Store& store, std::string_view code) {
    return store.FindKeyedRow(CODE_BY_DIGEST, GetDigest(code));
}

// A code ends at its very instant: one that expires at 12:05:00 is past when it is 12:05:00. One
// whose time can't be read counts as past.
bool IsPast(const Json& code, DateTime now) {
    const std::optional<DateTime> expires = DateTime::Parse(code["expires"].AsString());
    return !expires || !(now < *expires);
}

/// The codes past their time go, oldest first, until the first that is not: codes are given in the order of their
/// ends, so those that are left are live.
void DropPastCodes(Store& store, DateTime now) {
    // Each round asks for the first rows anew, as those of the round before are gone. With 20
    // codes, all past, the first round removes 16 and the second 4; fewer than 16 means that none
    // are left.
    for (;;) {
        const Json::List oldest = store.GetFirstRows(NOBODY, CODES, CODES_LOOKED_AT);
        for (const Json& code : oldest) {
            if (!IsPast(code, now)) return;
            store.RemoveRow(code["id"].AsInt64());
        }
        if (oldest.size() < CODES_LOOKED_AT) return;
    }
}

// The line break ends the name, so the codes of "ab" are not taken for those of "a".
// FindNameProblem lets no name with a line break through.
std::string GetCodesOfNamePrefix(const std::string& name) {
    return name + "\n";
}

// Keys sort as text, so the id is filled up with zeros to 20 digits: 9 and 10 become "...09" and
// "...10" and keep their order, where plain "10" would come before "9". The row must have its id
// by now.
void KeyCode(Store& store, const Json& code) {
    const int64_t id = code["id"].AsInt64();
    std::string order = std::to_string(id);
    order.insert(0, 20 - std::min<size_t>(order.size(), 20), '0');
    store.KeyRow(CODE_BY_DIGEST, code["digest"].AsString(), id);
    store.KeyRow(CODES_BY_NAME, GetCodesOfNamePrefix(code["name"].AsString()) + order, id);
}

/// A fresh code for the name. The codes past their time go, and so do the name's oldest past `CODES_OF_A_NAME`, so
/// that no number of sign-ins leaves more than a few codes a name.
std::string GiveCode(Store& store, DateTime now, const std::string& name, eEntry entry) {
    // Makes room for the code about to be added. If the bound were 3 and the name had 5 codes, the
    // oldest 3 would go, leaving 2 and the new one. The sum on the left keeps the unsigned sizes
    // from wrapping when there are fewer codes than the bound.
    const auto earlier = store.GetKeyedRows(CODES_BY_NAME, GetCodesOfNamePrefix(name));
    for (size_t i = 0; i + CODES_OF_A_NAME <= earlier.size(); ++i) store.RemoveRow(earlier[i].second["id"].AsInt64());
    DropPastCodes(store, now);
    // The code itself exists only in the value returned, and so in the link; the row gets its
    // digest.
    std::string code = ToHex(MakeSecureRandomBytes(CODE_BYTES));
    const std::string digest = GetDigest(code);
    Json row = Json::MakeObject(
        {{"digest", digest}, {"name", name}, {"entry", ToInt(entry)}, {"expires", (now + CODE_LIFETIME).ToString()}});
    // The id is known once the row is added, and KeyCode reads it from the row.
    row.Set("id", store.AddRow(NOBODY, CODES, row));
    KeyCode(store, row);
    return code;
}

// Salt and digest change together: a digest can be checked only with the salt that it was made
// with.
void SetSecret(Json& identity, const Secret& secret) {
    identity.Set("salt", secret.salt);
    identity.Set("digest", secret.digest);
}

// Adds the row without looking whether the name is taken, so callers look first. The user id of 0
// stands until Link or Keep sets an account. The id is put into the returned object because
// EndSignIn and Keep change that object and save it again.
Json MakeIdentity(Store& store, const std::string& name, const Secret& secret) {
    Json identity = Json::MakeObject({{"name", name}, {"user_id", 0}, {"devices", Json::MakeArray()}});
    SetSecret(identity, secret);
    const int64_t id = store.AddRow(NOBODY, IDENTITIES, identity);
    store.KeyRow(IDENTITY_BY_NAME, name, id);
    identity.Set("id", id);
    return identity;
}

// Devices are kept as digests, so the caller's is digested before the comparison. A caller without
// a device is never one of the name's, and neither is anyone if the row has no list.
bool IsDeviceOf(const Json& identity, const Caller& caller) {
    if (caller.device.empty()) return false;
    const std::string digest = GetDigest(caller.device);
    if (const Json* devices = identity.Find("devices"); devices && devices->IsArray()) {
        return std::ranges::any_of(devices->Items(), [&](const Json& device) { return device.AsString() == digest; });
    }
    return false;
}

// Gives a copy, which callers may change freely; nothing reaches the identity until SetDevices
// puts a list back.
Json::List GetDevices(const Json& identity) {
    const Json* devices = identity.Find("devices");
    return devices && devices->IsArray() ? devices->Items() : Json::List();
}

/// The identity's devices, newest last, of which it keeps only the newest past its bound.
void SetDevices(Json& identity, Json::List devices) {
    // The oldest stand first, so the surplus is cut from the front: with a bound of 3, the list a,
    // b, c, d becomes b, c, d.
    if (devices.size() > DEVICES_OF_A_NAME) devices.erase(devices.begin(), devices.end() - DEVICES_OF_A_NAME);
    identity.Set("devices", Json::MakeArray(std::move(devices)));
}

/// The device goes to the end of the identity's list.
void NoteDevice(Json& identity, const Caller& caller) {
    // The digest is taken out before it is appended, so a device stands in the list once, and
    // signing in again makes it the newest. Only the object changes here; the caller saves the
    // row.
    const std::string digest = GetDigest(caller.device);
    Json::List devices = GetDevices(identity);
    std::erase_if(devices, [&](const Json& device) { return device.AsString() == digest; });
    devices.emplace_back(digest);
    SetDevices(identity, std::move(devices));
}

/// An older store's devices of each name, as its claims kept them, go before those of the identity's own list,
/// which are newer, and the claims go.
void FoldDeviceClaims(Store& store) {
    // Collects the claims by name first, so that each identity is read and saved once. A claim
    // without a line break is passed over.
    std::map<std::string, Json::List> claimed;
    for (const std::string& claim : store.GetClaims(DEVICE_CLAIMS)) {
        const size_t split = claim.find('\n');
        if (split != std::string::npos) claimed[claim.substr(0, split)].emplace_back(claim.substr(split + 1));
    }
    for (auto& [name, devices] : claimed) {
        std::optional<Json> identity = FindIdentityRow(store, name);
        if (!identity) continue;
        // A device in both lists keeps its place in the identity's own: claims a, b and own b, c
        // give a, b, c. SetDevices then cuts from the front, so what only the claims knew goes
        // first.
        for (Json& device : GetDevices(*identity)) {
            std::erase_if(devices, [&](const Json& claim) { return claim.AsString() == device.AsString(); });
            devices.push_back(std::move(device));
        }
        SetDevices(*identity, std::move(devices));
        store.SaveRow(*identity);
    }
    // Comes last, when the lists that take the claims' place are saved. Claims of names that have
    // no identity go as well.
    store.RemoveClaims(DEVICE_CLAIMS);
}

/// Where the caller's wrong passwords for the name count, its own count first, if it is not yet past any of them.
std::optional<std::vector<std::string>> FindCounts(const Guesses& guesses, DateTime now, const Json& identity,
                                                   const Caller& caller) {
    // A device that has signed in to the name before counts by itself, so wrong guesses made
    // elsewhere can't lock it out. Its key holds no name, so its wrong passwords add up over all
    // the names that it belongs to.
    const std::string& name = identity["name"].AsString();
    if (IsDeviceOf(identity, caller)) {
        std::string own = "device " + GetDigest(caller.device);
        if (guesses.IsOver(own, WRONG_PASSWORDS_TO_LIMIT, now)) return std::nullopt;
        return std::vector{std::move(own)};
    }
    // Anyone else counts twice: for this address with this name, and for the name from everywhere.
    // The order matters, since EndSignIn clears the first count after a right password and takes
    // just one off the others.
    std::vector<std::string> counts{"address " + caller.address + "\n" + name, "name " + name};
    if (guesses.IsOver(counts[0], WRONG_PASSWORDS_TO_LIMIT, now) ||
        guesses.IsOver(counts[1], WRONG_PASSWORDS_TO_LIMIT_A_NAME, now))
        return std::nullopt;
    return counts;
}

/// Where a name made counts, with its limit: the browser's count, and its address's.
struct SignUpCount {
    // Sign-ups share one map with the wrong passwords, and the words that begin each key keep the
    // kinds apart.
    std::string key;
    int limit = 0;
};
std::vector<SignUpCount> GetSignUpCounts(const Caller& caller) {
    return {{"sign-ups of browser " + caller.browser, SIGN_UPS_OF_A_BROWSER},
            {"sign-ups " + caller.address, SIGN_UPS_OF_AN_ADDRESS}};
}

constexpr char TOO_MANY[] = "Too many wrong passwords from here. Try again in a few minutes.";
constexpr char TOO_MANY_NAMES[] =
    "Too many Vorpa IDs were made from here lately. Try again in a few minutes, or sign in with one that you made.";

// Text that doesn't come back the same from its characters is refused, and so are control
// characters. The cast matters where char is signed: the bytes of "é", C3 and A9, would be
// negative there and count as below a space.
bool IsReadable(std::string_view text) {
    return FromCharacters(ToCharacters(text)) == text &&
           std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; });
}

/// What is wrong with the name, or nothing. A name is never cut: one too long is refused, and one with a space at
/// either end is told so, since that space is easily typed unseen.
std::string FindNameProblem(std::string_view name) {
    // This and the next test must come before front() and back() are read: text that isn't empty
    // and comes back whole from its characters has at least one of them.
    if (name.empty()) return Format("Type a name: a name has 1 to {0} characters.", MAX_NAME);
    if (!IsReadable(name))
        return "That name has a character that can't be shown, such as a tab or a line break. Type it again.";
    const std::u32string characters = ToCharacters(name);
    const bool space_first = IsWhiteSpace(characters.front());
    const bool space_last = IsWhiteSpace(characters.back());
    if (space_first && space_last) return "That name begins and ends with a space: take both spaces away.";
    if (space_first) return "That name begins with a space: take it away, as a name has none at either end.";
    if (space_last) return "That name ends with a space: take it away, as a name has none at either end.";
    // Counted in characters, not bytes, so a name in a script that takes three bytes a character
    // may be as long as any other.
    const int length = static_cast<int>(characters.size());
    if (length > MAX_NAME) return Format("That name has {0} characters: a name has {1} at most.", length, MAX_NAME);
    return {};
}

// Unlike a name, a password may hold spaces at its ends and characters that don't show; only its
// length is bounded, in characters and in bytes.
std::string FindPasswordProblem(std::string_view password) {
    const int length = CountCharacters(password);
    if (password.empty()) return Format("A password has 1 to {0} characters.", MAX_PASSWORD);
    if (length > MAX_PASSWORD || password.size() > MAX_PASSWORD_BYTES)
        return Format("That password has {0} characters: a password has {1} at most.", length, MAX_PASSWORD);
    return {};
}

/// The refusal for a form that is not the browser's live one, or none.
std::optional<Page> CheckForm(const Forms& forms, DateTime now, const Fields& form, const Caller& caller) {
    // A form is tied to the browser that it was drawn for, and without a cookie the caller has no
    // device to tell it by.
    if (caller.device.empty()) {
        return Refuse(BAD_REQUEST,
                      "This browser keeps no cookie for this page, so it can't tell this page from an older one.",
                      "Let it keep cookies for this page, then go back to the game and choose Vorpa ID there again.");
    }
    switch (forms.Check(Get(form, "form"), caller, now)) {
        case Forms::eState::Live: return std::nullopt;
        case Forms::eState::Stale:
            return Refuse(CONFLICT,
                          "This page is out of date: the game opened a newer one, in another tab or window. Sign in "
                          "there, where the game waits for you.",
                          "You can close this page.");
        case Forms::eState::Used:
            return Refuse(CONFLICT, "You have signed in on this page already.",
                          "To sign in once more, go back to the game and choose Vorpa ID there again.");
        // Leaves the switch for the refusal below it, which also covers a token that is missing,
        // malformed or signed for another browser.
        case Forms::eState::Gone: break;
    }
    return Refuse(CONFLICT, "This page has expired: the game no longer waits for it.", AGAIN_FROM_THE_GAME);
}

/// A setting of the service's, kept in its row: made once, by `make`, for a store that has none yet.
std::string GetSetting(Store& store, const char* field, std::string (*make)()) {
    // All settings share one row. The first one asked for adds it, and a later one, finding the
    // row without its field, adds the field and saves. A value that isn't a string is made anew.
    const Json::List rows = store.GetRows(NOBODY, SERVICE);
    if (rows.empty()) {
        std::string value = make();
        store.AddRow(NOBODY, SERVICE, Json::MakeObject({{field, value}}));
        return value;
    }
    Json service = rows.front();
    if (const Json* value = service.Find(field); value && value->IsString()) return value->AsString();
    std::string value = make();
    service.Set(field, value);
    store.SaveRow(service);
    return value;
}

std::string MakeFormKey() {
    return ToHex(MakeSecureRandomBytes(FORM_KEY_BYTES));
}

/// The forms, with the key that signs them.
Forms& GetForms(Store& store, Desk& desk) {
    // The key is read once for each desk. As it is kept in the store, a page opened before the
    // server restarted still has a valid signature afterwards.
    if (!desk.forms.HasKey()) desk.forms.SetKey(GetSetting(store, "form_key", &MakeFormKey));
    return desk.forms;
}

} // namespace

std::string GetClientId(Store& store) {
    return GetSetting(store, "client_id", &MakeClientId);
}

// Meant for the start, before any page is served. The steps are in order: identities without a
// name key get one first, because FoldDeviceClaims finds them by that key. Codes past their time
// are dropped and the others keyed.
void Prepare(Store& store, DateTime now) {
    GetClientId(store);
    GetSetting(store, "form_key", &MakeFormKey);
    for (const Json& identity : store.GetRows(NOBODY, IDENTITIES)) {
        if (!FindIdentityRow(store, identity["name"].AsString()))
            store.KeyRow(IDENTITY_BY_NAME, identity["name"].AsString(), identity["id"].AsInt64());
    }
    FoldDeviceClaims(store);
    for (const Json& code : store.GetRows(NOBODY, CODES)) {
        if (IsPast(code, now)) {
            store.RemoveRow(code["id"].AsInt64());
        } else {
            KeyCode(store, code);
        }
    }
}

// An empty salt asks for a new secret with a fresh salt; a given one repeats the stretching of a
// stored password, so that the digests can be compared.
Secret MakeSecret(std::string_view password, std::string salt) {
    if (salt.empty()) salt = ToHex(MakeSecureRandomBytes(SALT_BYTES));
    // Stretched, so that a copy of the store gives no password up to guessing at speed.
    std::string digest = ToHex(DeriveKeyFromPassword(password, salt, PASSWORD_ITERATIONS, PASSWORD_DIGEST_BYTES));
    return {std::move(salt), std::move(digest)};
}

// The limit is the number of wrong ones allowed: with a limit of 5, the fifth shuts the key out
// until GUESS_TIME after its first. A count past its time is no hindrance, even while it is still
// in the map.
bool Guesses::IsOver(const std::string& key, int limit, DateTime now) const {
    const auto found = m_counts.find(key);
    return found != m_counts.end() && now < found->second.since + GUESS_TIME && found->second.wrong >= limit;
}

void Guesses::Count(const std::string& key, DateTime now) {
    // Room is made before the new key goes in, so that the new count can't be the one pushed out.
    // A key that is already there needs none.
    if (!m_counts.contains(key)) MakeRoom(now);
    Counted& count = m_counts[key];
    // The time runs from the first wrong one and later ones don't extend it. A count that was
    // taken back to 0 starts a new time as well.
    if (count.wrong == 0 || !(now < count.since + GUESS_TIME)) count = {.wrong = 0, .since = now};
    ++count.wrong;
}

void Guesses::MakeRoom(DateTime now) {
    if (m_counts.size() < MOST) return;
    // What is past its time is forgotten first, so that the counts hold no more than a few minutes' worth; a flood
    // that fills them with live ones then pushes out the oldest, which are nearest their end.
    std::erase_if(m_counts, [&](const auto& count) { return !(now < count.second.since + GUESS_TIME); });
    // Stops at one below MOST, which leaves the place for the key that Count is about to add.
    while (m_counts.size() >= MOST) {
        m_counts.erase(std::ranges::min_element(m_counts, {}, [](const auto& count) { return count.second.since; }));
    }
}

// Takes back one that was counted ahead. The count may have been forgotten or pushed out
// meanwhile, so a missing one is passed over and none goes below 0.
void Guesses::Uncount(const std::string& key) {
    if (const auto found = m_counts.find(key); found != m_counts.end() && found->second.wrong > 0)
        --found->second.wrong;
}

// The browser is part of what is signed but not of the token, so a token copied to another browser
// fails. GetForms sets the key before it hands the forms out; signing without one throws.
std::string Forms::Sign(const Caller& caller, const std::string& opened, const std::string& nonce) const {
    if (m_key.empty()) throw std::logic_error("the sign-in page's forms have no key to sign with");
    Bytes mac = HmacSha256(m_key, caller.browser + "\n" + opened + "\n" + nonce);
    mac.resize(FORM_MAC_BYTES);
    return ToHex(mac);
}

void Forms::Remember(const Caller& caller, const std::string& nonce, DateTime opened, DateTime now) {
    // Only a browser not yet known needs a place. Those whose newest form has expired go first,
    // and if that frees none, the one with the oldest form goes.
    if (m_known.size() >= MOST_BROWSERS && !m_known.contains(caller.browser)) {
        std::erase_if(m_known, [&](const auto& known) { return !(now < known.second.opened + LIFETIME); });
        if (m_known.size() >= MOST_BROWSERS) {
            m_known.erase(std::ranges::min_element(m_known, {}, [](const auto& known) { return known.second.opened; }));
        }
    }
    // The browser's used forms stay when its newest changes, so going back to a page that was
    // signed in on still reads as Used and not as Stale.
    Known& known = m_known[caller.browser];
    known.newest = nonce;
    known.opened = opened;
}

std::string Forms::Open(const Caller& caller, DateTime now) {
    const std::string nonce = ToHex(MakeSecureRandomBytes(FORM_BYTES));
    const std::string opened = std::to_string(now.Ticks());
    // Makes this the browser's newest form, which turns an earlier one that is still open Stale.
    Remember(caller, nonce, now, now);
    return opened + "." + nonce + "." + Sign(caller, opened, nonce);
}

// Takes a token apart as "<ticks>.<nonce>.<signature>" and signs the first two parts again for
// this caller. Nothing in it is used before the signatures match.
std::optional<Forms::Token> Forms::Read(const std::string& token, const Caller& caller) const {
    const std::vector<std::string> parts = Split(token, ".");
    if (parts.size() != 3 || !IsSameSecret(parts[2], Sign(caller, parts[0], parts[1]))) return std::nullopt;
    const std::optional<int64_t> opened = ParseInt64(parts[0]);
    if (!opened) return std::nullopt;
    return Token{.opened = DateTime(*opened), .nonce = parts[1]};
}

Forms::eState Forms::Check(const std::string& token, const Caller& caller, DateTime now) const {
    // A token signed for another browser, or by nobody, reads as one that has gone.
    const std::optional<Token> form = Read(token, caller);
    // A form opened later than now is refused too, as can happen when the clock was set back.
    if (!form || !(now < form->opened + LIFETIME) || now < form->opened) return eState::Gone;
    const auto known = m_known.find(caller.browser);
    // The known browsers are in memory only and may be forgotten, at a restart or to make room.
    // The signature and the time then vouch for the form alone.
    if (known == m_known.end()) return eState::Live;
    // Looked at before the newest, because a form just signed in on is usually still the newest
    // and would otherwise read as Live.
    if (std::ranges::find(known->second.used, form->nonce) != known->second.used.end()) return eState::Used;
    return known->second.newest == form->nonce ? eState::Live : eState::Stale;
}

// Marks the form as signed in on. If it has to be remembered again, it keeps the time at which it
// was opened, so its life doesn't grow. The used list is bounded, and its oldest goes first.
void Forms::Use(const std::string& token, const Caller& caller, DateTime now) {
    const std::optional<Token> form = Read(token, caller);
    if (!form) return;
    // It is the browser's newest form, or the browser was forgotten since it was shown: its newest from now on.
    if (const auto known = m_known.find(caller.browser); known == m_known.end() || known->second.newest != form->nonce)
        Remember(caller, form->nonce, form->opened, now);
    std::vector<std::string>& used = m_known[caller.browser].used;
    used.push_back(form->nonce);
    if (used.size() > USED_OF_A_BROWSER) used.erase(used.begin());
}

size_t Forms::GetUsedCount() const {
    size_t count = 0;
    for (const auto& [browser, known] : m_known) count += known.used.size();
    return count;
}

// Keeps a page so that it can be fetched by the id returned. When the store of answers is full,
// the one kept first goes; the serial tells which, since the lifetimes differ and the end of one
// says nothing of its age.
std::string Answers::Keep(const Caller& caller, Page page, DateTime now) {
    std::erase_if(m_answers, [&](const auto& kept) { return !(now < kept.second.until); });
    while (m_answers.size() >= MOST) {
        m_answers.erase(std::ranges::min_element(m_answers, {}, [](const auto& kept) { return kept.second.serial; }));
    }
    // Reads the link before the page is moved away below.
    const DateTime until = now + (page.link.empty() ? Forms::LIFETIME : CODE_LIFETIME);
    std::string id = ToHex(MakeSecureRandomBytes(ANSWER_BYTES));
    m_answers[id] = {.browser = caller.browser, .page = std::move(page), .until = until, .serial = ++m_serial};
    return id;
}

// The pointer goes into the map and holds until Keep drops the entry, so ShowAnswer copies the
// page at once. An id of another browser reads like one that is unknown.
const Page* Answers::Find(const std::string& id, const Caller& caller, DateTime now) const {
    const auto found = m_answers.find(id);
    if (found == m_answers.end() || found->second.browser != caller.browser || !(now < found->second.until))
        return nullptr;
    return &found->second.page;
}

Page ShowAnswer(const Desk& desk, DateTime now, const Fields& query, const Caller& caller) {
    if (const Page* page = desk.answers.Find(Get(query, "answer"), caller, now)) return *page;
    return Refuse(GONE, "This page is no longer kept: the game no longer waits for it.", AGAIN_FROM_THE_GAME);
}

Page Show(Store& store, Desk& desk, DateTime now, const Fields& query, const Caller& caller) {
    // Checked before a form is opened: otherwise a page that the game didn't ask for would turn
    // the browser's live form Stale.
    const std::optional<eEntry> entry = CheckGame(store, query);
    if (!entry) return RefuseStranger();
    return MakePageFor(*entry, query, GetForms(store, desk).Open(caller, now));
}

// Does all that needs no stretched password. If the attempt comes back with an answer, that page
// is the end of it; if not, it holds what EndSignIn needs: the counts made ahead and, for a
// sign-in, the stored salt and digest.
Attempt BeginSignIn(Store& store, Desk& desk, DateTime now, const Fields& form, const Caller& caller) {
    Attempt attempt{.form = form, .caller = caller};
    const std::optional<eEntry> entry = CheckGame(store, form);
    if (!entry) {
        attempt.answer = RefuseStranger();
        return attempt;
    }
    attempt.entry = *entry;
    if (std::optional<Page> refusal = CheckForm(GetForms(store, desk), now, form, caller)) {
        attempt.answer = std::move(refusal);
        return attempt;
    }
    // Taking an account over signs in only.
    attempt.action = *entry == eEntry::NewUser && Get(form, "action") == ACTION_NAMES[ToInt(eAction::SignUp)]
                         ? eAction::SignUp
                         : eAction::SignIn;
    const std::string name = Get(form, "name");
    const std::string password = Get(form, "password");
    // Draws the page again with the same token, name and problem, so the player can correct the
    // form and send it once more. The password is never sent back.
    const auto again = [&](std::string problem) {
        attempt.answer = MakePageFor(*entry, form, Get(form, "form"), Sent{attempt.action, std::move(problem), name});
    };

    std::string problem = FindNameProblem(name);
    if (problem.empty()) problem = FindPasswordProblem(password);
    if (!problem.empty()) {
        again(std::move(problem));
        return attempt;
    }

    const std::optional<Json> identity = FindIdentityRow(store, name);
    if (attempt.action == eAction::SignUp) {
        if (identity) {
            again(Format("The name {0} is taken. Choose another, or sign in with it above if it is yours.", name));
        } else if (password != Get(form, "password_again")) {
            again("The two passwords are not the same. Type the same password in both.");
        } else if (const std::vector<SignUpCount> counts = GetSignUpCounts(caller);
                   std::ranges::any_of(counts, [&](const SignUpCount& count) {
                       return desk.guesses.IsOver(count.key, count.limit, now);
                   })) {
            again(TOO_MANY_NAMES);
        } else {
            // Reached only when the rest of the form is right, so a taken name or a mistyped
            // password uses up none of the limit. It is counted now, and EndSignIn takes it back
            // if the name turns out to be taken.
            for (const SignUpCount& count : counts) {
                desk.guesses.Count(count.key, now);
                attempt.counts.push_back(count.key);
            }
        }
        // The stored secret stays empty for a sign-up, which makes MakeSecret draw a new salt.
        return attempt;
    }

    if (!identity) {
        again(*entry == eEntry::GetUser
                  ? Format("There is no Vorpa ID named {0}. Check how it is written: taking an account over "
                           "wants the name under which you kept it.",
                           name)
                  : Format("There is no Vorpa ID named {0}. To make one, use Make a Vorpa ID below.", name));
        return attempt;
    }
    std::optional<std::vector<std::string>> counts = FindCounts(desk.guesses, now, *identity, caller);
    if (!counts) {
        again(TOO_MANY);
        return attempt;
    }
    // Counted as wrong before the password is looked at, so that many sign-ins sent at once can't
    // all pass under the limit. EndSignIn sets this right if the password matches.
    for (const std::string& count : *counts) desk.guesses.Count(count, now);
    attempt.counts = std::move(*counts);
    attempt.stored = {(*identity)["salt"].AsString(), (*identity)["digest"].AsString()};
    return attempt;
}

// Takes an attempt that has no answer yet, with the secret made from its password and its stored
// salt. Nothing is written to the store's identities or codes until all checks have passed.
Page EndSignIn(Store& store, Desk& desk, DateTime now, const Attempt& attempt, const Secret& given) {
    const Fields& form = attempt.form;
    const std::string name = Get(form, "name");
    const auto again = [&](std::string problem) {
        return MakePageFor(attempt.entry, form, Get(form, "form"), Sent{attempt.action, std::move(problem), name});
    };
    // The page may have been signed in on, the name made or given a new password, while this one's was stretched.
    if (std::optional<Page> refusal = CheckForm(GetForms(store, desk), now, form, attempt.caller)) return *refusal;
    std::optional<Json> identity = FindIdentityRow(store, name);
    const bool is_new = attempt.action == eAction::SignUp;
    // A sign-up needs the name to be free still. A sign-in needs the same salt and digest as
    // before, since the given secret was made with that salt.
    const bool is_same = is_new ? !identity
                                : identity && (*identity)["salt"].AsString() == attempt.stored.salt &&
                                      (*identity)["digest"].AsString() == attempt.stored.digest;
    if (!is_same) {
        // No name was made, so the browser and its address get their sign-up back.
        if (is_new) {
            for (const std::string& count : attempt.counts) desk.guesses.Uncount(count);
        }
        return again(is_new ? Format("The name {0} was taken meanwhile. Choose another.", name)
                            : std::string("That name changed meanwhile. Please sign in again."));
    }

    if (is_new) {
        identity = MakeIdentity(store, name, given);
    } else if (!IsSameSecret(given.digest, attempt.stored.digest)) {
        // Nothing to count here, as BeginSignIn did so ahead. The form isn't used up and may be
        // sent again.
        return again("That name and password don't go together.");
    } else if (!attempt.counts.empty()) {
        // A right one starts the caller's own count again.
        desk.guesses.Forget(attempt.counts.front());
        // Only this attempt is taken off the name's shared count; the wrong ones that others made
        // stay.
        for (size_t i = 1; i < attempt.counts.size(); ++i) desk.guesses.Uncount(attempt.counts[i]);
    }
    if (!attempt.caller.device.empty()) {
        // From now on this device's wrong passwords for the name go to its own count, as
        // FindCounts looks it up in this list.
        NoteDevice(*identity, attempt.caller);
        store.SaveRow(*identity);
    }
    // Comes after the checks, so that a refused attempt leaves the form live. From here on,
    // sending it again is answered as Used.
    desk.forms.Use(Get(form, "form"), attempt.caller, now);

    const std::string code = GiveCode(store, now, name, attempt.entry);
    // FindEntry let only a link without a query through, so the code is its first and only
    // parameter.
    return MakeDonePage(name, Get(form, "redirect_uri") + "?code=" + code);
}

// Runs both halves in one go, with the slow stretching between them.
Page SignIn(Store& store, Desk& desk, DateTime now, const Fields& form, const Caller& caller) {
    const Attempt attempt = BeginSignIn(store, desk, now, form, caller);
    if (attempt.answer) return *attempt.answer;
    return EndSignIn(store, desk, now, attempt, MakeSecret(Get(form, "password"), attempt.stored.salt));
}

// Looks a code up without using it up; UseCode does that. A code given for one entry is refused
// for the other, one past its time counts as none, and the identity is read as it is now, not as
// it was when the code was given.
std::optional<Identity> FindCodeIdentity(Store& store, DateTime now, std::string_view code, eEntry entry) {
    if (code.empty()) return std::nullopt;
    const std::optional<Json> given = FindCodeRow(store, code);
    if (!given || (*given)["entry"].AsInt32() != ToInt(entry)) return std::nullopt;
    const std::optional<DateTime> expires = DateTime::Parse((*given)["expires"].AsString());
    if (!expires || !(now < *expires)) return std::nullopt;

    const std::optional<Json> identity = FindIdentityRow(store, (*given)["name"].AsString());
    return identity ? std::optional(ToIdentity(*identity)) : std::nullopt;
}

// Removes the code's row, after which FindCodeIdentity no longer finds it. A code that is unknown
// or already used is passed over.
void UseCode(Store& store, std::string_view code) {
    if (const std::optional<Json> given = FindCodeRow(store, code)) store.RemoveRow((*given)["id"].AsInt64());
}

// Reads the row again rather than writing the caller's copy back, which would lose devices or a
// password saved since. If the name now belongs to another row, nothing is changed.
void Link(Store& store, const Identity& identity, int64_t user_id) {
    std::optional<Json> row = FindIdentityRow(store, identity.name);
    if (!row || (*row)["id"].AsInt64() != identity.row_id) return;
    row->Set("user_id", user_id);
    store.SaveRow(*row);
}

// Puts an account under a name directly, without a page, form or code. A name that exists gets the
// new password and account but keeps its devices; a sign-in begun with the old password then fails
// the comparison in EndSignIn.
void Keep(Store& store, const std::string& name, const Secret& secret, int64_t user_id) {
    std::optional<Json> identity = FindIdentityRow(store, name);
    if (identity) {
        SetSecret(*identity, secret);
    } else {
        identity = MakeIdentity(store, name, secret);
    }
    identity->Set("user_id", user_id);
    store.SaveRow(*identity);
}

} // namespace AccountIds
