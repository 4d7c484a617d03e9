#pragma once

#include "platform/message_service.h"

#include <QIcon>

namespace kit {

// Edge length of the message pictures, in pixels.
constexpr int MessagePictureSize = 32;

// The picture of a message kind: a yellow warning triangle, a red error disc, a blue information
// disc, a blue question disc. Drawn by code at one and at two device pixels per pixel, so that a
// 200 % screen shows it sharp.
QIcon MessagePicture(bv::platform::TMessageKind kind);

} // namespace kit
