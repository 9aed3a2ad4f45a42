#pragma once

#include <string>

#include "base/Files.h"

/// Two lower-case digits for each byte.
std::string ToHex(ByteView bytes);

Bytes Md5(ByteView bytes);
Bytes HmacMd5(ByteView key, ByteView message);

/// From the system's generator: for ids that no seed may repeat.
Bytes MakeSecureRandomBytes(int count);
