#pragma once

#include <string>
#include <vector>

#include "content/Build.h"

/// Compiles all content, and gives the errors, each "file:line: problem". docs/content.md describes the sources.
std::vector<std::string> CompileContent(const Build::Folders& folders);

/// The server offers every bundle, and the package holds them all for the time before the first download.
void EmitBundle(Build& build, const std::string& category_name, const std::string& name, ByteView zip);
