#pragma once

#include <string>

#include "framework/vqBase.h"

/// A player's title, made of up to three title words from the master table: a first word and up to two last words.
class AppRanknameContainer : public vqBase {
public:
    static AppRanknameContainer& GetInstance();

    /// Drops the one instance; the next `GetInstance` makes another.
    void Dispose() override;

    // It keeps no cache: each text is read from the table when it is asked for.
    void ClearCache() {}
    void InnerClearCache() {}

    /// The word of that id; empty for an id of 0 or less, or one that the table lacks.
    std::string GetRanknameString(int rankname_id) const;

    /// The first id must name a first word, the other two last words; a word in the wrong place is left out.
    std::string GetRanknameString(int rankname_id1, int rankname_id2, int rankname_id3) const;
};
