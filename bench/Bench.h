#pragma once

#include <filesystem>

class Driver;

// The parts of the bench. Each prints its own figures, or "n/a" with the reason.

/// A new player from the title to home, through the terms and the first download, and past what home opens with.
void BenchFirstStart(Driver& driver);

/// A seeded fight of four computer teams, entered through the battle's own sections: steps undrawn, then frames drawn.
void BenchFight(Driver& driver);

/// A long list of the toolkit's, flung up and down, drawn.
void BenchTable(Driver& driver);

/// The game launched again, in a process of its own, from nothing to home on a profile that has all its downloads.
void BenchWarmStart(const std::filesystem::path& profile, const std::filesystem::path& server_data);
