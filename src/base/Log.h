#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Delegate.h"

/// The program's log, written to standard error. Any thread may write to it.
namespace Log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);

/// Something outside the program went wrong (a file, the network, a peer), and the program deals with it.
void Error(std::string_view message);

/// Our own code or content is wrong: an escaped exception, a missing blueprint. The game goes on, but a test fails.
void Fault(std::string_view message);

/// The faults since the last call, oldest first.
std::vector<std::string> TakeFaults();

/// Lines below this level are not written. It starts at Warning.
void SetThreshold(Level level);

/// Hears every line logged on the main thread, whatever the threshold.
Event<void(Level, std::string_view)>& OnLine();

} // namespace Log
