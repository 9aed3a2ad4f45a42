#pragma once

#include <string>
#include <vector>

#include "base/Files.h"
#include "schema/sound/SoundTables.h"

class Build;
struct Source;

/// Makes a mono 16-bit WAV at 44.1 kHz from a clip's description (docs/content.md). Its loudest moment is at `gain`,
/// and a looping clip starts and ends in silence, so that its seam does not click. Throws SourceError.
Bytes SynthesizeClip(const std::string& name, const Source& description);

/// The labels of a `tables.yaml`, each with its category's `each` applied, one for every fighter of a label whose name
/// holds "{code}" and one for every variant of a label with `variants`. Throws SourceError.
std::vector<Vexa::LabelColumns> ReadSoundLabels(const Source& tables);

/// Makes the sound bundles from content/sounds: a bundle for each clip, the binary settings tables of the masters,
/// categories and labels, and the three name lists that lead to those tables.
void CompileSounds(Build& build);
