/*
 * Shows the inquiry form, checks what is posted and keeps it as a row in the store. Take runs in a
 * fixed order: the fields are checked, then the limits on how many are kept lately, then the post
 * is counted and stored. A refusal at either check goes back through MakeForm, the same builder as
 * the empty form, with the problem and the written fields filled in.
 */
#include "server/Inquiries.h"

#include <algorithm>
#include <vector>

#include "base/Format.h"
#include "base/Text.h"
#include "server/Html.h"
#include "server/Store.h"

namespace Inquiries {

namespace {

constexpr char INQUIRIES[] = "inquiry";
// Inquiries are filed under this id instead of a player's, as the player id in the form is just
// what somebody typed.
constexpr int64_t NOBODY = 0;
constexpr int BAD_REQUEST = 400;
// One key for all callers together. The keys of addresses and browsers go on with a space after
// this word, so none of them can equal it.
constexpr char ALL_COUNT[] = "inquiries";

struct Topic {
    std::string_view name;
    std::string_view title;
    std::string_view ask;
};

// Indexed by eTopic, so the order must be that of the enum: 0 is Game, 1 is Account. The name
// serves both as the part of the path that FindTopic matches and as the topic written in the row.
constexpr Topic TOPICS[] = {
    {"game", "Questions about the game",
     "Tell us what you did just before something went wrong, and when, or ask what you want to know."},
    {"account", "Questions about your account",
     "Tell us when it happened and what you saw: a purchase that did not arrive, a present that went missing, an "
     "account that you can't move."},
};

const Topic& Describe(eTopic topic) {
    return TOPICS[static_cast<size_t>(topic)];
}

std::string Get(const AccountIds::Fields& fields, const std::string& key) {
    const auto found = fields.find(key);
    // A field that the browser left out counts as an empty one, so a post without a message is
    // refused like a blank one.
    return found == fields.end() ? std::string() : found->second;
}

AccountIds::Page MakeForm(eTopic topic, const AccountIds::Fields& written, std::string_view problem) {
    const Topic& about = Describe(topic);
    std::string html = Format("<p>{0} We will never ask for a password.</p>\n", about.ask);
    // The form names no action, so the browser posts it to the address it was shown at, which
    // carries the topic.
    html += "<form method=\"post\">\n" + MakeProblem(problem);
    html += Format(
        "<label>Your player id, if you know it <input name=\"player_id\" maxlength=\"{0}\" value=\"{1}\">"
        "</label>\n",
        MAX_PLAYER_ID, EscapeHtml(Get(written, "player_id")));
    html += Format(
        "<label>Your message <textarea name=\"message\" rows=\"10\" maxlength=\"{0}\">{1}</textarea>"
        "</label>\n",
        MAX_MESSAGE, EscapeHtml(Get(written, "message")));
    html += "<button>Send</button>\n</form>\n";
    // Any problem makes the reply a 400, the one for too many messages included.
    return {.status = problem.empty() ? 200 : BAD_REQUEST, .html = MakePage(about.title, html)};
}

/// Empty when the form may be kept.
std::string FindProblem(const std::string& message, const std::string& player_id) {
    if (Trim(message).empty()) return "Please write your message.";
    // Text that changes when split into characters and joined again is refused here, before it can
    // reach the store or be counted.
    if (FromCharacters(ToCharacters(message)) != message || FromCharacters(ToCharacters(player_id)) != player_id)
        return "Some of what you wrote could not be read. Please write it again.";
    // The limit is in bytes, while the browser's own maxlength counts UTF-16 units: 1400 Japanese
    // characters of 3 bytes each fit the field, but at 4200 bytes they are refused here. A post
    // needn't come from the form at all, so the lengths are checked here too.
    if (message.size() > MAX_MESSAGE) return Format("A message can be {0} bytes long at most.", MAX_MESSAGE);
    if (player_id.size() > MAX_PLAYER_ID) return Format("A player id is {0} characters at most.", MAX_PLAYER_ID);
    return "";
}

} // namespace

std::optional<eTopic> FindTopic(std::string_view name) {
    for (size_t i = 0; i < std::size(TOPICS); ++i) {
        // The match is exact, case included: "account" is at index 1 and gives Account, "Account"
        // gives nothing.
        if (TOPICS[i].name == name) return static_cast<eTopic>(i);
    }
    return std::nullopt;
}

AccountIds::Page ShowForm(eTopic topic) {
    return MakeForm(topic, {}, "");
}

AccountIds::Page Take(Store& store, AccountIds::Guesses& counts, DateTime now, eTopic topic,
                      const AccountIds::Fields& form, const AccountIds::Caller& caller) {
    const std::string message = Get(form, "message");
    // Trimmed before it is checked, so blanks around a pasted id don't count towards its length.
    // The message is trimmed just to see whether it is blank, and is kept as written.
    const std::string player_id(Trim(Get(form, "player_id")));
    if (const std::string problem = FindProblem(message, player_id); !problem.empty())
        return MakeForm(topic, form, problem);

    struct Count {
        std::string key;
        int limit = 0;
    };
    std::vector<Count> kept{{"inquiries " + caller.address, INQUIRIES_OF_AN_ADDRESS}, {ALL_COUNT, INQUIRIES_OF_ALL}};
    if (!caller.device.empty()) kept.push_back({"inquiries of browser " + caller.device, INQUIRIES_OF_A_BROWSER});
    // All limits are asked before any count goes up, so a refused post uses up nothing: a browser
    // past its own limit doesn't also spend what its address or everyone has left.
    if (std::ranges::any_of(kept, [&](const Count& count) { return counts.IsOver(count.key, count.limit, now); }))
        return MakeForm(topic, form,
                        "We have had many messages in the last few minutes. Please send yours again "
                        "a little later.");
    for (const Count& count : kept) counts.Count(count.key, now);

    // The message is stored as it was typed, unescaped, so a page that shows it must pass it
    // through EscapeHtml. The row's number is what the player is given.
    const int64_t number = store.AddRow(NOBODY, INQUIRIES,
                                        Json::MakeObject({{"topic", std::string(Describe(topic).name)},
                                                          {"player_id", player_id},
                                                          {"message", message},
                                                          {"written_at", now.ToString()}}));
    const std::string html = Format(
        "<p class=\"done\" role=\"status\">Your message has reached us as inquiry number {0}.</p>\n"
        "<p>Give that number if you write again about the same thing.</p>\n<p>You can close this page and go back "
        "to the game.</p>\n",
        number);
    return {.html = MakePage("Thank you", html)};
}

} // namespace Inquiries
