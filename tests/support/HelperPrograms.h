#pragma once

#include <string>
#include <vector>

/// The environment of a program that a test starts to play beside what it proves, in place of its own: a server of the
/// rooms' tests, the members that such a test seats, and the stand-ins' games that such a server starts in turn. Under
/// the sanitizers each of them keeps a shorter quarantine of freed memory and no stacks for returned frames, which in a
/// test with dozens of them held most of its memory; the tests' own process and the games that they play keep every
/// check. Options that the test itself was given come after these, and so win.
std::vector<std::string> GetHelperEnvironment();
