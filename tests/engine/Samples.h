#pragma once

#include <memory>
#include <string>

#include "engine/assets/Bundle.h"

/// The compiled files of tests/content, as a zip.
Bytes PackSamples();

std::shared_ptr<Bundle> OpenSamples();

/// A glTF column, 3 high, whose upper half follows the bone "Top". The clip "Bend" tips that over by 90 degrees.
Bytes MakeColumnModel();
