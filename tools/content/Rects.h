#pragma once

#include "content/Source.h"

/// The fields of a RectTransform, from the short form of a node's `rect`.
Json CompileRect(const Source& rect);

/// Moves the rect of a repeated node on by its `step`, that many times.
void StepRect(Source& rect, int times);
