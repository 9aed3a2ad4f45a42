#pragma once

#include <optional>
#include <string_view>

#include "base/DateTime.h"
#include "server/AccountIds.h"

class Store;

/// The stand-in for the publisher's support desk: the inquiry pages that the game shows lead to a form in the
/// browser, and what a player writes there is kept in the store, a row each, for whoever runs the server.
namespace Inquiries {

/// What the inquiry is about, as the game's two inquiry pages ask.
enum class eTopic { Game, Account };

/// By the last part of the form's path, "game" or "account".
std::optional<eTopic> FindTopic(std::string_view name);

constexpr size_t MAX_MESSAGE = 4000; ///< In bytes of UTF-8.
constexpr size_t MAX_PLAYER_ID = 20;

/// Inquiries kept in `AccountIds::GUESS_TIME`, from one browser, from one address, which allows a few browsers' worth,
/// and from all, which takes many addresses at their most, so that a flood neither fills the store nor keeps others'
/// calls waiting, and one program on a machine whose players share an address spends its own; past them a post is
/// refused with what was written kept in the form.
constexpr int INQUIRIES_OF_A_BROWSER = 5;
constexpr int INQUIRIES_OF_AN_ADDRESS = 20;
constexpr int INQUIRIES_OF_ALL = 1000;

/// The empty form.
AccountIds::Page ShowForm(eTopic topic);

/// The form's post, from that caller: kept, with a page that thanks for it and gives its number, or the form again
/// with what was wrong and what had been written. `counts` are the inquiries kept lately. A browser that brought no
/// cookie counts with its address alone.
AccountIds::Page Take(Store& store, AccountIds::Guesses& counts, DateTime now, eTopic topic,
                      const AccountIds::Fields& form, const AccountIds::Caller& caller);

} // namespace Inquiries
