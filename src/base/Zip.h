#pragma once

#include <map>
#include <string>

#include "base/Files.h"

/// A zip file of these files, by path. The same files always give the same bytes. Throws std::runtime_error.
Bytes PackZip(const std::map<std::string, Bytes>& files);
