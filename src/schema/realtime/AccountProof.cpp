/*
 * Computes the proof over a text such as "realtime,7,42", keyed by the token's digest in
 * hexadecimal.
 */
#include "schema/realtime/AccountProof.h"

#include "base/Digest.h"

std::string AccountProof::GetTokenDigest(std::string_view token) {
    return ToHex(Sha256(token));
}

std::string AccountProof::Make(std::string_view token_digest, int client_id, int64_t user_id) {
    return ToHex(HmacSha256(token_digest, "realtime," + std::to_string(client_id) + "," + std::to_string(user_id)));
}
