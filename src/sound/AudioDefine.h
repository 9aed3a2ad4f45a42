#pragma once

/// The constants of the sound library. Volume runs from 0 to 1, pan from -1 to 1, and pitch is in cents.
namespace Vexa::AudioDefine {

/// Whether a phone's silent mode silences the game.
inline constexpr bool ANDROID_MANNER_MODE_MUTE = false;

// Arguments that stand for the label's own value.
inline constexpr float DEFAULT_VOLUME = -2000;
inline constexpr float DEFAULT_PAN = -2000;
inline constexpr int DEFAULT_PITCH = -2000;
inline constexpr float DEFAULT_FADE = -1;
inline constexpr float DEFAULT_DELAY = -1;

/// No voice was made.
inline constexpr int INSTANCE_ID_ERROR = 0;

inline constexpr float VOLUME_MIN = 0;
inline constexpr float VOLUME_MAX = 1;
inline constexpr float PAN_LEFT = -1;
inline constexpr float PAN_CENTER = 0;
inline constexpr float PAN_RIGHT = 1;
inline constexpr int PITCH_MIN = -1200;
inline constexpr int PITCH_NORMAL = 0;
inline constexpr int PITCH_MAX = 1200;

inline constexpr int LIST_CAPACITY = 20;

/// "Soon" is while the fade runs.
enum class INSTANCE_STATUS { STOP, STOP_SOON, PREPARE, PLAY, PAUSE, PAUSE_SOON };

enum class LOAD_STATUS { STANDBY, LOADING, FINISH, ERROR };
using LOAD_XML_STATUS = LOAD_STATUS;
using LOAD_JSON_STATUS = LOAD_STATUS;

} // namespace Vexa::AudioDefine
