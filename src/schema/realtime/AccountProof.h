#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// How a realtime connection shows which account it speaks for. The client that signed in holds the session's token,
/// and the game server keeps its digest: a keyed digest of the connection's id and the user id, keyed by that digest,
/// can come only from the one or be checked by the other, and is worth nothing on another connection. It travels in
/// the room settings of the client's first upload, which a server that doesn't know it ignores.
namespace AccountProof {

/// The key of the room settings' JSON that holds it.
constexpr std::string_view FIELD = "account_proof";

/// The digest of a session's token, as the game server keeps it.
std::string GetTokenDigest(std::string_view token);

std::string Make(std::string_view token_digest, int client_id, int64_t user_id);

} // namespace AccountProof
