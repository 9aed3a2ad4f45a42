#pragma once

#include <string>
#include <vector>

#include "content/Build.h"

/// Compiles all content, and gives the errors, each "file:line: problem". docs/content.md describes the sources.
std::vector<std::string> CompileContent(const Build::Folders& folders);
