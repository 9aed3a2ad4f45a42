#pragma once

namespace AppCpu {

/// How strong a computer opponent is.
enum class eLevel { None, VeryEasy, Easy, Normal, Hard, VeryHard, AutoMode, Max = VeryHard };

} // namespace AppCpu
